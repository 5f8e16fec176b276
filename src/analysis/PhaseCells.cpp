#include "analysis/PhaseCells.h"

#include "pattern/CellStore.h"
#include "pattern/Screen.h"

#include <algorithm>
#include <cstring>
#include <utility>

std::vector<uint8_t> DistinctCells(const TDIB& image, const TCellGrid& grid, size_t pixelBytes,
                                   const uint8_t* fill, const uint8_t* keyCell) {
    const size_t cellBytes = CellPixels * pixelBytes;
    const TCutCells& range = grid.Range;
    const size_t columns = size_t(std::max(0, range.LastColumn - range.FirstColumn + 1));
    const size_t rows = size_t(std::max(0, range.LastRow - range.FirstRow + 1));
    std::vector<uint8_t> taken(columns * rows * cellBytes);
    std::vector<std::pair<uint32_t, size_t>> hashes;
    size_t count = 0;
    for (int row = range.FirstRow; row <= range.LastRow; ++row)
        for (int column = range.FirstColumn; column <= range.LastColumn; ++column) {
            uint8_t* cell = &taken[count * cellBytes];
            if (!CutImageCell(image, grid.X + int64_t{CellSize} * column,
                              grid.Y + int64_t{CellSize} * row, pixelBytes, fill, cell))
                std::memcpy(cell, fill, cellBytes);
            if (std::memcmp(cell, keyCell, cellBytes) == 0) continue;
            hashes.push_back({TCellStore::HashCell(cell, cellBytes), count++});
        }
    std::sort(hashes.begin(), hashes.end());
    std::vector<uint8_t> distinct;
    for (size_t i = 0; i < hashes.size(); ++i) {
        const uint8_t* cell = &taken[hashes[i].second * cellBytes];
        bool repeated = false;
        for (size_t j = i; j-- > 0 && hashes[j].first == hashes[i].first && !repeated;)
            repeated = std::memcmp(&taken[hashes[j].second * cellBytes], cell, cellBytes) == 0;
        if (!repeated) distinct.insert(distinct.end(), cell, cell + cellBytes);
    }
    return distinct;
}
