#include "analysis/CellBudget.h"

#include "analysis/NearCells.h"
#include "buildrun/BuildCommand.h"
#include "pattern/Screen.h"
#include "platform/FileNames.h"

#include <algorithm>
#include <cstring>

namespace {

// The cells straight from the store, as the sheet would show them.
void TakeCells(const TCellStore& store, TCellBudget& budget) {
    const size_t cellBytes = CellPixels * budget.PixelBytes;
    budget.CellData.resize(store.Count() * cellBytes);
    for (uint32_t n = 0; n < store.Count(); ++n)
        std::memcpy(budget.CellData.data() + n * cellBytes, store.Cell(n), cellBytes);
}

std::vector<uint32_t> FrameCells(const TPatternFrame& frame) {
    std::vector<uint32_t> cells;
    for (const TPatternRun& run : frame.Rects.Runs())
        for (int32_t k = 0; k < std::max(run.Count, 1); ++k)
            cells.push_back(run.CellNo + static_cast<uint32_t>(k));
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

void CountEntries(const TBuildList& list, const TBuildOutput& output, TCellBudget& budget) {
    const TPatternSet& pattern = *output.Pattern;
    const uint32_t total = budget.Total();
    std::vector<uint32_t> users(total, 0);
    std::vector<bool> seen(total, false);
    int frame = 0;
    for (const TBuildRecord& record : list) {
        TBudgetEntry entry;
        entry.Number = record.Number;
        entry.FileName = record.FileName;
        const size_t index = budget.Entries.size();
        if (index < output.SemiTransparent.size())
            entry.SemiTransparent = output.SemiTransparent[index];
        // Frames are ascending by number like the build list; an empty image has none.
        if (frame < pattern.Count() && pattern.Frames(frame).Number == record.Number)
            entry.Cells = FrameCells(pattern.Frames(frame++));
        entry.Drawn = static_cast<uint32_t>(entry.Cells.size());
        for (uint32_t cell : entry.Cells) {
            ++users[cell];
            if (!seen[cell]) ++entry.New;
            seen[cell] = true;
        }
        budget.Entries.push_back(std::move(entry));
    }
    for (TBudgetEntry& entry : budget.Entries)
        for (uint32_t cell : entry.Cells)
            if (users[cell] > 1) ++entry.Shared;
}

void GroupNearCells(TCellBudget& budget) {
    if (budget.Near < 1) return;
    const std::vector<std::vector<uint32_t>> found =
        FindNearGroups(budget.CellData.data(), budget.Total(), budget.PixelBytes, budget.Near);
    // Maps a cell to its index in Groups, or -1 when it is in none.
    std::vector<int> groupOf(budget.Total(), -1);
    for (const std::vector<uint32_t>& cells : found) {
        TNearGroup group;
        group.Cells = cells;
        const uint8_t* first = budget.Cell(cells[0]);
        for (size_t pixel = 0; pixel < CellPixels; ++pixel) {
            const size_t at = pixel * budget.PixelBytes;
            // Comparing with the first cell is enough: if all equal it, they equal each other. The
            // break lists a differing pixel once.
            for (uint32_t other : cells)
                if (std::memcmp(budget.Cell(other) + at, first + at, budget.PixelBytes) != 0) {
                    group.Places.push_back(static_cast<int>(pixel));
                    break;
                }
        }
        for (uint32_t cell : cells)
            groupOf[cell] = static_cast<int>(budget.Groups.size());
        budget.Groups.push_back(std::move(group));
    }
    for (const TBudgetEntry& entry : budget.Entries)
        for (uint32_t cell : entry.Cells) {
            const int g = groupOf[cell];
            if (g < 0) continue;
            std::vector<int32_t>& entries = budget.Groups[static_cast<size_t>(g)].Entries;
            // Entries are visited one at a time, so a repeat can only be the last number added.
            if (entries.empty() || entries.back() != entry.Number) entries.push_back(entry.Number);
        }
    // Sorting comes last because groupOf holds positions from before it.
    std::stable_sort(
        budget.Groups.begin(), budget.Groups.end(),
        [](const TNearGroup& a, const TNearGroup& b) { return a.Saved() > b.Saved(); });
}

} // namespace

uint32_t TCellBudget::Saved() const {
    uint32_t saved = 0;
    for (const TNearGroup& group : Groups)
        saved += group.Saved();
    return saved;
}

TCellBudget MeasureCellBudget(const TBuildList& list, const TBudgetOptions& options,
                              const TProgressReport& report) {
    const TBuildChoices& choices = options.Choices;
    const bool palette = choices.IsPaletteBuild();
    TCellBudget budget;
    budget.CreateMode = choices.Mode;
    budget.Near = options.Near;
    budget.Limit = CellLimit(choices.Mode);
    budget.PixelBytes = palette ? 1 : 3;
    // The cells are read from the store; no sheet is made.
    TBuildOutput output =
        MakePatternCells(list, choices.Mode, palette, report, choices.PngKeyColor, choices.Jobs);
    if (choices.Mode == cmQoro && output.StoreFull) {
        budget.Overflow = output.Message;
        output =
            MakePatternCells(list, cmXExtended, palette, report, choices.PngKeyColor, choices.Jobs);
    }
    if (!output.Message.empty()) {
        budget.Error = output.Message;
        return budget;
    }
    // The key is the first image's top-left pixel, as the builder took it.
    TDIB first;
    TFolderListings listings;
    if (LoadEntryImage(list[0].Number, list[0].FileName, palette, first, listings).empty()) {
        const uint32_t key = BuildKeyPixel(first, palette, choices.PngKeyColor);
        const uint8_t pixel[3] = {uint8_t(key), uint8_t(key >> 8), uint8_t(key >> 16)};
        budget.KeyCell.resize(CellPixels * budget.PixelBytes, 0);
        for (size_t i = 0; i < budget.KeyCell.size(); i += budget.PixelBytes)
            std::memcpy(&budget.KeyCell[i], pixel, budget.PixelBytes);
    }
    if (palette) budget.Colors = output.Cells->ColorTable();
    TakeCells(output.Cells->Store(), budget);
    CountEntries(list, output, budget);
    GroupNearCells(budget);
    return budget;
}

TCellBudget MeasureDocumentBudget(const TListDocument& document, const TBudgetOptions& options,
                                  const TProgressReport& report) {
    TBuildListResult built =
        MakeResolvedBuildList(document, options.Choices.Mode, options.Choices.Jobs);
    if (!built.Error.empty()) {
        TCellBudget budget;
        budget.CreateMode = options.Choices.Mode;
        budget.Error = built.Error;
        return budget;
    }
    return MeasureCellBudget(built.List, options, report);
}
