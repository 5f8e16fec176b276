/*
 * Turns cell counts and places into display text, and maps a pixel of the enlarged sheet back to
 * the number of the cell drawn there.
 */
#include "models/SheetView.h"

#include "models/ModelTexts.h"
#include "pattern/PatternBuilder.h"
#include "platform/IntText.h"

std::string CellTotalText(uint32_t cells, int createMode) {
    const uint32_t limit = CellLimit(createMode);
    if (limit == 0) return ModelTexts::CellTotal(cells);
    return ModelTexts::CellTotalOfLimit(cells, limit);
}

int64_t CellAtPixel(int x, int y, int zoom, TPatternFormat format, uint32_t cellCount) {
    if (x < 0 || y < 0 || zoom < 1) return -1;
    const int side = 16 * zoom;
    const int perRow = SheetCellsPerRow(format);
    if (x >= side * perRow) return -1;
    // At zoom 2 a side is 32, so with 40 cells per row pixel (70, 40) gives 1 * 40 + 2 = 42.
    const int64_t cell = int64_t{y / side} * perRow + x / side;
    return cell < cellCount ? cell : -1;
}

std::string CellPlaceText(const TCellPlace& place) {
    return Format("No %05d  (x %d, y %d)", place.Number, place.X, place.Y);
}
