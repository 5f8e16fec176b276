#include "analysis/ShiftCost.h"

#include "analysis/PhaseCells.h"
#include "pattern/FramePhase.h"
#include "pattern/PatternBuilder.h"
#include "pattern/Screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <tuple>
#include <utility>

namespace {

// The alignment window keeps its shift within these.
constexpr int MostShiftX = 319;
constexpr int MostShiftY = 239;

} // namespace

// Returning early leaves store_ null, which is what Ready reports.
TListCells::TListCells(const TCellBudget& budget)
    : numbered_(budget.CreateMode != cmXVexa), pixelBytes_(budget.PixelBytes) {
    if (!budget.Error.empty() || budget.KeyCell.empty()) return;
    store_ = std::make_unique<TCellStore>(CellPixels * pixelBytes_, 32, 0xFFFFFFFE,
                                          budget.KeyCell.data());
    // Cells go in by ascending budget number because UsedByOthers indexes users_ and firstUser_
    // with the store's number, so both numberings have to agree.
    for (uint32_t n = 0; n < budget.Total(); ++n) {
        uint32_t number = 0;
        store_->FindOrAdd(budget.Cell(n), number);
    }
    users_.assign(budget.Total(), 0);
    firstUser_.assign(budget.Total(), -1);
    // An entry lists a cell once, so users_ counts entries, not drawings; firstUser_ matters while
    // that count is 1.
    for (const TBudgetEntry& entry : budget.Entries)
        for (uint32_t cell : entry.Cells)
            if (users_[cell]++ == 0) firstUser_[cell] = entry.Number;
}

// Needs Ready. With two or more users the answer is true whatever except is; with one, firstUser_
// decides.
bool TListCells::UsedByOthers(const uint8_t* cell, int32_t except) const {
    const uint32_t n = store_->Find(cell);
    if (n == TCellStore::EmptyNumber) return false;
    return users_[n] > 1 || firstUser_[n] != except;
}

namespace {

// The picture as the build takes it: its transparent pixels (a PNG's) in the key colour.
const TDIB& Keyed(const TDIB& picture, const TListCells& cells, TDIB& copy) {
    // The result refers either to picture or to copy, so the caller must keep both alive while
    // using it.
    if (!picture.HasAlpha() || !cells.Ready()) return picture;
    uint32_t key = 0;
    // The first byte lands lowest: key bytes 1, 2, 3 give 0x030201.
    for (size_t i = 0; i < cells.PixelBytes(); ++i)
        key |= uint32_t{cells.KeyCell()[i]} << (8 * i);
    copy.Assign(picture);
    FillKeyIntoTransparent(copy, key);
    return copy;
}

TShiftCost PriceKeyed(const TDIB& picture, int shiftX, int shiftY, const TListCells& cells,
                      int32_t entry) {
    TShiftCost cost{shiftX, shiftY, 0, 0};
    if (!cells.Ready() || picture.Empty()) return cost;
    const size_t pixelBytes = cells.PixelBytes();
    const size_t cellBytes = CellPixels * pixelBytes;
    std::vector<uint8_t> fill(cellBytes);
    for (size_t i = 0; i < cellBytes; i += pixelBytes)
        std::memcpy(&fill[i], picture.TopPBits(), pixelBytes);
    // The saved picture puts the image's bottom edge, centred, on its own, moved by the shift.
    const int left = ScreenWidth / 2 - picture.Width() / 2 + shiftX;
    const int top = ScreenHeight - picture.Height() + shiftY;
    const TCellGrid grid{-left, -top, CutCells(ScreenWidth, ScreenHeight, cells.Numbered())};
    const std::vector<uint8_t> distinct =
        DistinctCells(picture, grid, pixelBytes, fill.data(), cells.KeyCell());
    for (size_t at = 0; at < distinct.size(); at += cellBytes) {
        ++cost.Cells;
        if (!cells.UsedByOthers(&distinct[at], entry)) ++cost.NewCells;
    }
    return cost;
}

} // namespace

TShiftCost PriceShift(const TDIB& picture, int shiftX, int shiftY, const TListCells& cells,
                      int32_t entry) {
    TDIB copy;
    return PriceKeyed(Keyed(picture, cells, copy), shiftX, shiftY, cells, entry);
}

namespace {

struct TCandidate {
    TShiftCost Cost;
    int Move = 0; // |dx| + |dy| from the current shift
    int DY = 0, DX = 0;
};

// Fewest new cells, then fewest cells, then the shortest move; equal moves in scan order.
bool Cheaper(const TCandidate& a, const TCandidate& b) {
    // DY and DX settle the remaining ties, so the choice does not depend on how many threads
    // shared the work.
    return std::tie(a.Cost.NewCells, a.Cost.Cells, a.Move, a.DY, a.DX) <
           std::tie(b.Cost.NewCells, b.Cost.Cells, b.Move, b.DY, b.DX);
}

} // namespace

TShiftSuggestion SuggestShift(const TDIB& original, int shiftX, int shiftY, const TListCells& cells,
                              int32_t entry) {
    TDIB copy;
    const TDIB& picture = Keyed(original, cells, copy);
    const TCandidate current{PriceKeyed(picture, shiftX, shiftY, cells, entry)};
    // The places are priced apart from each other, so a few threads share them.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<TCandidate> best(threads, current);
    // A place that pushes a drawn pixel off the saved picture saves cells by losing it.
    const TPictureBox box = BoxAgainstCorner(picture);
    auto price = [&](size_t slice) {
        for (size_t i = slice; i < CellSize * CellSize; i += threads) {
            const int x =
                std::clamp(shiftX + int(i % CellSize) - CellSize / 2, -MostShiftX, MostShiftX);
            const int y =
                std::clamp(shiftY + int(i / CellSize) - CellSize / 2, -MostShiftY, MostShiftY);
            if (!SavedPictureKeeps(box, picture.Width(), picture.Height(), x, y)) continue;
            const TCandidate candidate{PriceKeyed(picture, x, y, cells, entry),
                                       std::abs(x - shiftX) + std::abs(y - shiftY), y - shiftY,
                                       x - shiftX};
            if (candidate.Move > 0 && Cheaper(candidate, best[slice])) best[slice] = candidate;
        }
    };
    std::vector<std::thread> workers;
    for (size_t slice = 1; slice < threads; ++slice)
        workers.emplace_back(price, slice);
    price(0);
    for (std::thread& worker : workers)
        worker.join();
    TCandidate chosen = current;
    for (const TCandidate& candidate : best)
        if (Cheaper(candidate, chosen)) chosen = candidate;
    return {current.Cost, chosen.Cost};
}
