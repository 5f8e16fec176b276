#pragma once

#include "pattern/PatternFile.h"
#include "platform/Dib.h"
#include "readback/SheetSource.h"

#include <cstdint>
#include <string>
#include <vector>

// A rectangle of the game screen in pixels; x and y may be negative in mode 2.
struct TScreenArea {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const TScreenArea&) const = default;
};

// The screen cells that the builders cut (CutCells) for an image of width x height, in pixels.
TScreenArea CutArea(int width, int height, bool numbered);

// The picture a frame draws on: the 320 x 240 screen for ".PAT"; for ".PPT" the cells cut
// from an image of the frame's size together with every cell its runs place.
TScreenArea FrameArea(const TPatternFrame& frame, TPatternFormat format);
// The same area for an image of the given size.
TScreenArea FrameArea(const TPatternFrame& frame, TPatternFormat format, int width, int height);

// A pixel value as the sheet holds it: blue | green << 8 | red << 16, or a colour-table index.
using TSheetPixel = uint32_t;
TSheetPixel SheetPixelAt(const TDIB& sheet, int x, int y);

// The box of the pixels other than background that the frame's cells draw (cells the sheet
// lacks left out); empty when there are none.
TScreenArea DrawnArea(const TPatternFrame& frame, TPatternFormat format, const TDIB& sheet,
                      TSheetPixel background);
// FrameArea with the runs' cells counted by the pixels they draw: a ".PPT" frame cut at a
// phase places cells beyond its image, and only their background lies there.
TScreenArea FrameArea(const TPatternFrame& frame, TPatternFormat format, const TDIB& sheet,
                      TSheetPixel background);

// A place moved by an offset, clamped so that a lying file cannot overflow it.
int32_t ShiftedPlace(int32_t value, int32_t by);
// The frame as the runtime draws it at its offsets (as the preview places its picture): the
// cells cut at offset 0, moved.
TPatternFrame FrameAtOffsets(const TPatternFrame& frame);

// Background of a rendered frame: the top-left pixel of the sheet's last cell place when no
// frame uses that place (the builders fill unused places with the key colour), otherwise the
// sheet's top-left pixel, a guess. guessed tells which.
TSheetPixel DefaultBackground(const TDIB& sheet, const TPatternFile& file, bool& guessed);

struct TRenderedFrame {
    TDIB Picture;                 // the sheet's depth and colour table
    TScreenArea Area;             // where the picture lies on the screen
    std::vector<uint8_t> Covered; // per pixel, row by row: 1 where a cell was drawn
};

// Checks that the sheet fits the format (24 or 8 bits; 640 pixels wide for ".PAT", 512 for
// ".PPT"); returns the error text.
std::string CheckSheet(const TSheetSource& sheet, TPatternFormat format);

// The error RenderFrame gives for the frame's first cell, in drawing order, that lies outside
// the sheet when it draws the whole frame; empty when the sheet holds every cell.
std::string CheckCellNumbers(const TPatternFrame& frame, TPatternFormat format,
                             const TSheetSource& sheet);

// Draws every cell of the frame's runs as the runtime places them (Count n >= 1: the numbers
// CellNo .. CellNo + n - 1 side by side; n <= -1: CellNo -n times) over background, clipped
// to area. Returns the error text: a cell number outside the sheet, an area too large.
std::string RenderFrame(const TPatternFrame& frame, TPatternFormat format,
                        const TSheetSource& sheet, TSheetPixel background, const TScreenArea& area,
                        TRenderedFrame& out);
