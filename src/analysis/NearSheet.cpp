/*
 * Draws near-duplicate groups as an enlarged picture, in two passes over the same groups. The
 * first pass adds up lines and the widest band to fix the picture's size, and the second places
 * each cell by the same steps. The two sums must stay in step, since the pixel writer checks no
 * bounds. Colours come from the budget, directly or through its colour table.
 */
#include "analysis/NearSheet.h"

#include "pattern/Screen.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int Zoom = 6;
constexpr int CellView = CellSize * Zoom;
constexpr int Gap = 4;
constexpr int Margin = 8;
constexpr int CellsPerLine = 10;
constexpr uint8_t Background[3] = {64, 64, 64}; // blue, green, red

struct TRgb {
    uint8_t Blue, Green, Red;
};

// A one-byte pixel is an index into the budget's colour table; a three-byte pixel holds blue,
// green and red in that order.
TRgb PixelColor(const TCellBudget& budget, const uint8_t* pixel) {
    if (budget.PixelBytes == 1) {
        const TRGBQuad& quad = budget.Colors[*pixel];
        return {quad.Blue, quad.Green, quad.Red};
    }
    return {pixel[0], pixel[1], pixel[2]};
}

void Put(TDIB& picture, int x, int y, TRgb color) {
    uint8_t* at = picture.ScanLineWrite(y) + x * 3;
    at[0] = color.Blue;
    at[1] = color.Green;
    at[2] = color.Red;
}

void DrawCell(TDIB& picture, int left, int top, const TCellBudget& budget, uint32_t number,
              const std::vector<bool>& marked) {
    const uint8_t* cell = budget.Cell(number);
    for (int pixel = 0; pixel < CellSize * CellSize; ++pixel) {
        const TRgb color = PixelColor(budget, cell + pixel * budget.PixelBytes);
        // Red would not show on red or magenta (a common key colour).
        const bool reddish = color.Red > 160 && color.Green < 100;
        const TRgb frame = reddish ? TRgb{255, 255, 0} : TRgb{0, 0, 255};
        // The remainder gives the column and the quotient the row, each scaled by Zoom: pixel 17
        // of a 16-pixel-wide cell starts 6 right and 6 down.
        const int x0 = left + pixel % CellSize * Zoom, y0 = top + pixel / CellSize * Zoom;
        for (int y = 0; y < Zoom; ++y)
            for (int x = 0; x < Zoom; ++x) {
                const bool edge = x == 0 || y == 0 || x == Zoom - 1 || y == Zoom - 1;
                Put(picture, x0 + x, y0 + y, marked[pixel] && edge ? frame : color);
            }
    }
}

// Rounds up: 10 cells take one line, 11 take two.
int LinesOf(const TNearGroup& group) {
    return static_cast<int>((group.Cells.size() + CellsPerLine - 1) / CellsPerLine);
}

} // namespace

TDIB MakeNearSheet(const TCellBudget& budget, size_t groupCount) {
    groupCount = std::min(groupCount, budget.Groups.size());
    size_t widest = 1;
    int lines = 0;
    for (size_t g = 0; g < groupCount; ++g) {
        widest = std::max(widest, std::min<size_t>(budget.Groups[g].Cells.size(), CellsPerLine));
        lines += LinesOf(budget.Groups[g]);
    }
    const int bandGap = 2 * Gap;
    // The last cell of a line has no gap after it, hence the subtracted Gap: three cells of 96
    // pixels give 16 + 3 * 100 - 4 = 312.
    const int width = 2 * Margin + static_cast<int>(widest) * (CellView + Gap) - Gap;
    // With no groups, one line is still reserved, so the picture is never of zero height.
    const int height = 2 * Margin + std::max(lines, 1) * (CellView + Gap) +
                       std::max<int>(static_cast<int>(groupCount) - 1, 0) * bandGap - Gap;
    TDIB picture;
    picture.SetSize(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(picture.ScanLineWrite(y) + x * 3, Background, 3);
    int top = Margin;
    for (size_t g = 0; g < groupCount; ++g) {
        const TNearGroup& group = budget.Groups[g];
        std::vector<bool> marked(CellSize * CellSize, false);
        for (int place : group.Places)
            marked[static_cast<size_t>(place)] = true;
        for (size_t i = 0; i < group.Cells.size(); ++i) {
            const int column = static_cast<int>(i % CellsPerLine);
            const int line = static_cast<int>(i / CellsPerLine);
            DrawCell(picture, Margin + column * (CellView + Gap), top + line * (CellView + Gap),
                     budget, group.Cells[i], marked);
        }
        // The gap below the last line stays, so bands lie Gap + bandGap = 12 pixels apart.
        top += LinesOf(group) * (CellView + Gap) + bandGap;
    }
    return picture;
}
