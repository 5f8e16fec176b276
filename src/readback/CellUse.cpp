#include "readback/CellUse.h"

#include <algorithm>

namespace {

// Calls place(cell, x, y) for every cell a run draws.
template <class Place> void ForEachCell(const TPatternRun& run, Place place) {
    const int64_t count = run.Count >= 1 ? run.Count : -static_cast<int64_t>(run.Count);
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t cell = run.Count >= 1 ? run.CellNo + static_cast<uint32_t>(i) : run.CellNo;
        place(cell, static_cast<int32_t>(run.X + 16 * i), run.Y);
    }
}

} // namespace

TCellUseIndex::TCellUseIndex(const TPatternFile& file) {
    for (const TReadFrame& read : file.Frames) {
        std::vector<uint32_t>& cells = cellsOf_[read.Frame.Number];
        for (const TPatternRun& run : read.Frame.Rects.Runs()) {
            ForEachCell(run, [&](uint32_t cell, int32_t x, int32_t y) {
                cells.push_back(cell);
                // A lying file could name cell 0xFFFFFFFF; the index stays as large as the sheet
                // could ever be instead of following it.
                if (cell >= (1u << 26)) return;
                if (cell >= uses_.size()) uses_.resize(cell + 1);
                uses_[cell].push_back({read.Frame.Number, x, y});
            });
        }
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    }
    for (std::vector<TCellPlace>& places : uses_)
        std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
            if (a.Number != b.Number) return a.Number < b.Number;
            return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
        });
}

const std::vector<TCellPlace>& TCellUseIndex::Uses(uint32_t cell) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<TCellPlace> none;
    return cell < uses_.size() ? uses_[cell] : none;
}

std::vector<uint32_t> TCellUseIndex::CellsOf(int32_t number) const {
    const auto found = cellsOf_.find(number);
    return found == cellsOf_.end() ? std::vector<uint32_t>() : found->second;
}
