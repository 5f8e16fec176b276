#pragma once

#include "readback/CellUse.h"

#include <cstdint>
#include <string>

// "セル数 1234 / 1800 (68.6 %)", or "セル数 1234 (上限なし)" in mode 2.
std::string CellTotalText(uint32_t cells, int createMode);

// The cell under pixel (x, y) of a sheet shown zoom times enlarged, -1 where there is none:
// outside the sheet or past the last cell.
int64_t CellAtPixel(int x, int y, int zoom, TPatternFormat format, uint32_t cellCount);

// One line per place of a cell: "No 00012  (x 144, y 208)".
std::string CellPlaceText(const TCellPlace& place);
