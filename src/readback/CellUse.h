#pragma once

#include "pattern/PatternFile.h"

#include <cstdint>
#include <map>
#include <vector>

// One place where a frame draws a cell: the frame's number and the cell's top-left screen pixel.
struct TCellPlace {
    int32_t Number = 0;
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TCellPlace&) const = default;
};

// Which frames draw which cells of a pattern file, both ways: the runs expanded as the runtime
// draws them (Count n >= 1: CellNo .. CellNo + n - 1; n <= -1: CellNo -n times).
class TCellUseIndex {
  public:
    explicit TCellUseIndex(const TPatternFile& file);

    // One more than the highest cell number any frame draws.
    uint32_t CellCount() const { return static_cast<uint32_t>(uses_.size()); }
    // The places of a cell, by frame number and then row by row; empty past CellCount.
    const std::vector<TCellPlace>& Uses(uint32_t cell) const;
    // The distinct cells a frame draws, ascending; empty for a number the file lacks.
    std::vector<uint32_t> CellsOf(int32_t number) const;

  private:
    std::vector<std::vector<TCellPlace>> uses_;
    std::map<int32_t, std::vector<uint32_t>> cellsOf_;
};

// Where cell n lies in a sheet of cellsPerRow cells per row: its top-left pixel.
inline TCellPlace SheetPlace(uint32_t cell, int cellsPerRow) {
    return {0, static_cast<int32_t>(cell % static_cast<uint32_t>(cellsPerRow)) * 16,
            static_cast<int32_t>(cell / static_cast<uint32_t>(cellsPerRow)) * 16};
}
// 40 cells per sheet row for ".PAT", 32 for ".PPT".
inline int SheetCellsPerRow(TPatternFormat format) {
    return format == TPatternFormat::Pat ? 40 : 32;
}
