#pragma once

#include "buildrun/BuildChoices.h"
#include "document/BuildList.h"
#include "document/ListFile.h"
#include "pattern/PatternBuilder.h"
#include "platform/Dib.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What one entry costs in a build.
struct TBudgetEntry {
    int32_t Number = 0;
    std::string FileName;         // as in the build record
    uint32_t Drawn = 0;           // distinct cells its image draws
    uint32_t New = 0;             // of them, cells no earlier entry draws (build order)
    uint32_t Shared = 0;          // of them, cells some other entry draws too
    std::vector<uint32_t> Cells;  // the distinct cells it draws, ascending
    uint64_t SemiTransparent = 0; // pixels of alpha 1..254 (PNG), which the runtime cannot show
};

// Distinct cells so alike that one cell could stand for all of them.
struct TNearGroup {
    std::vector<uint32_t> Cells;  // ascending
    std::vector<int32_t> Entries; // the entries that draw them, in build order
    std::vector<int> Places;      // pixels y * 16 + x in which the cells are not all alike
    uint32_t Saved() const { return static_cast<uint32_t>(Cells.size()) - 1; }
};

struct TBudgetOptions {
    TBuildChoices Choices; // the build measured; its resolution and reduction change no cell
    int Near = 4;          // most differing pixels of a near duplicate; below 1: no search
};

// The cells of a build made in memory by the build's own builder.
struct TCellBudget {
    std::string Error; // the build's message when the list cannot be built
    // Mode 0 only: the build's message when the cells overflow its store. The list is then
    // measured by mode 1's store, which cuts alike, so that the author sees where they go.
    std::string Overflow;
    int CreateMode = 2;
    int Near = 4;
    uint32_t Limit = 0;    // 1800 in mode 0, 65535 in mode 1, 0: no limit
    size_t PixelBytes = 3; // 1 in a palette build
    TColorTable Colors{};  // the sheet's colour table in a palette build
    std::vector<uint8_t> KeyCell;
    std::vector<uint8_t> CellData;     // every distinct cell by number, 256 * PixelBytes bytes each
    std::vector<TBudgetEntry> Entries; // build order
    std::vector<TNearGroup> Groups;    // most cells saved first

    uint32_t Total() const { return static_cast<uint32_t>(CellData.size() / (256 * PixelBytes)); }
    const uint8_t* Cell(uint32_t number) const {
        return CellData.data() + static_cast<size_t>(number) * 256 * PixelBytes;
    }
    uint32_t Saved() const;
};

// Builds list (image names absolute) and measures the result; report may stop the build.
TCellBudget MeasureCellBudget(const TBuildList& list, const TBudgetOptions& options,
                              const TProgressReport& report = nullptr);
// The same for a list document, checked and resolved as the build command does.
TCellBudget MeasureDocumentBudget(const TListDocument& document, const TBudgetOptions& options,
                                  const TProgressReport& report = nullptr);
