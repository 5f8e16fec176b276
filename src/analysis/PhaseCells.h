#pragma once

#include "pattern/PatternBuilder.h"
#include "platform/Dib.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a picture is cut: the cell of column c and row r of Range has its top-left corner at
// image pixel (X + 16 c, Y + 16 r).
struct TCellGrid {
    int64_t X = 0, Y = 0;
    TCutCells Range;
};

// What a picture costs cut on one grid, the one price of a phase that the alignment window's
// suggestion and the fit share: its distinct cells other than the key cell, each once, one after
// another (16 x 16 x pixelBytes bytes each). Pixels outside the image take fill's cell.
std::vector<uint8_t> DistinctCells(const TDIB& image, const TCellGrid& grid, size_t pixelBytes,
                                   const uint8_t* fill, const uint8_t* keyCell);
