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
