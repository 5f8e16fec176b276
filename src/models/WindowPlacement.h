#pragma once

#include "models/AlignWindowState.h"
#include "models/KeyValueStore.h"

#include <optional>
#include <string>

// Where windows open: the rectangles a user last gave them (kept in the settings), fitted to
// the screen's available area, or a first size that shows the work.

// Rectangles as "left,top,right,bottom"; anything else reads as nothing remembered.
std::string RectText(const TAlignRect& rect);
std::optional<TAlignRect> RectFromText(const std::string& text);

// FitToScreen on an area that need not start at (0, 0), such as a screen less its panels.
TAlignRect FitToArea(const TAlignRect& rect, const TAlignRect& area);

// A window of the wanted size, kept between its minimum and the area, centred on the area.
TAlignRect FirstPlacement(int wantedWidth, int wantedHeight, int minimumWidth, int minimumHeight,
                          const TAlignRect& area);

// The main window's first place: most of the area (four fifths of each side, so the list, the
// stage and the budget panel all have room), centred, at least its minimum.
TAlignRect MainFirstPlacement(const TAlignRect& area, int minimumWidth, int minimumHeight);

// A window opening beside another (both views at once): right of the other or below it, each
// fitted to the area, whichever covers less of it (right when equal); the other, when it may move
// (it too has no place of the user's), is first moved so the pair is centred on the area. What it
// covers of the other is then its picture's far edge, never the controls along its top.
struct TPlacedPair {
    TAlignRect Other;
    TAlignRect Window;
    bool operator==(const TPlacedPair&) const = default;
};
TPlacedPair PlaceBeside(const TAlignRect& window, const TAlignRect& other, bool otherMoves,
                        const TAlignRect& area);

// The preview's zoom (0..2) on a first start: the largest at which the 320 x 240 guide box, with
// room around it for the base lines, fits a view of that size.
int FirstStartZoom(int viewWidth, int viewHeight);

// The main window's width shared by the list, the stage and the budget panel. A pane's wanted
// width shows its columns whole; its narrowest keeps the number columns whole and the file names
// readable in part. The panel (wanted 0 while hidden) takes up to a quarter of the total and the
// list up to half of what the panel leaves; the stage the rest, but at least the 320 x 240 guide
// box at 100 % with a margin (stageChrome: the view's frame and scroll bar). For that the panel
// gives up width first, then the list, neither below its narrowest.
struct TPaneWidth {
    int Wanted = 0;
    int Narrowest = 0;
};
struct TMainWidths {
    int List = 0;
    int Stage = 0;
    int Panel = 0;
    bool operator==(const TMainWidths&) const = default;
};
TMainWidths ShareMainWidth(int total, int stageChrome, TPaneWidth list, TPaneWidth panel);

// Scrolling a zoomed stage picture (magnification 1 << zoom, inside a 1-pixel frame) along one
// axis: the stage pixel at the view's centre, and the scroll position that centres a pixel.
int CentrePixel(int scroll, int viewport, int zoom);
int ScrollCentring(int stagePixel, int viewport, int zoom);

// The windows' places kept across runs (section "Options").
struct TWindowSettings {
    TAlignRect MainBounds;      // the main window's client rectangle
    TAlignRect AlignBounds;     // the alignment and offset windows' rectangle
    int32_t AlignZoomIndex = 0; // their zoom, 0..2
};

TWindowSettings ReadWindowSettings(const TKeyValueStore& store);
void WriteWindowSettings(TKeyValueStore& store, const TWindowSettings& settings);
