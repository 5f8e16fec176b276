#include "analysis/FitSearch.h"

#include "AnalysisFixtures.h"
#include "analysis/CellBudget.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A small figure: a 20 x 28 box of a few colours, the same whatever its place.
TColor FigurePixel(int x, int y, int kind) {
    if (x < 0 || y < 0 || x >= 20 || y >= 28) return Key;
    if ((x + y + kind) % 7 == 0) return Key;
    return TColor{uint8_t(40 + 9 * ((x * 3 + y + kind * 5) % 13)), uint8_t(10 * kind),
                  uint8_t(y * 8)};
}

// Figures of two kinds drawn 0..15 pixels into 40 x 48 bitmaps, one of them mirrored.
std::vector<TDIB> UnalignedFigures(int count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<TDIB> pictures;
    for (int i = 0; i < count; ++i) {
        const int dx = int(random() % 16), dy = int(random() % 16), kind = int(random() % 2);
        const bool mirrored = i == 3;
        pictures.push_back(MakeImage24(40, 48, [=](int x, int y) {
            return FigurePixel(mirrored ? 19 - (x - dx) : x - dx, y - dy, kind);
        }));
    }
    return pictures;
}

// Distinct cells a build draws.
uint32_t BuiltCells(const TBuildList& list, int mode, const TPhaseTable& phases) {
    const TBuildOutput out =
        MakePatternForMode(list, mode, false, nullptr, DefaultPngKeyColor, 1, phases);
    uint32_t cells = 0;
    for (int f = 0; f < out.Pattern->Count(); ++f)
        for (const TPatternRun& run : out.Pattern->Frames(f).Rects.Runs())
            cells = std::max(cells, run.CellNo + uint32_t(std::max(run.Count, 1)));
    return cells;
}

// The fit's totals are the builds' own, it never costs cells, and copies of one picture end on
// one phase relative to their content.
TEST(FitSearch, FitsCopiesOfAPictureToOnePhase) {
    TTempFolder temp;
    const TBuildList list = WriteList(temp, UnalignedFigures(12, 28));
    for (const int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        TBuildChoices options;
        options.Mode = TCreateMode(mode);
        options.FitEffort = 500000;
        const TFitResult fit = FitPhases(list, options);
        ASSERT_EQ(fit.Error, "");
        EXPECT_EQ(fit.Before, BuiltCells(list, mode, {}));
        EXPECT_EQ(fit.After, BuiltCells(list, mode, fit.Table()));
        // Two kinds, each cut like its first copy, and the mirrored one alone.
        const TFitResult aligned = FitPhases(WriteList(temp, UnalignedFigures(1, 28)), options);
        EXPECT_LT(fit.After, fit.Before / 3);
        EXPECT_EQ(fit.Groups.size(), 2u);
        EXPECT_EQ(fit.Entries[3].Group, -1);
        EXPECT_LE(aligned.After, fit.After);
    }
}

// The same list and effort give the same phases on any number of threads.
TEST(FitSearch, IsTheSameForAnyJobCount) {
    TTempFolder temp;
    const TBuildList list = WriteList(temp, UnalignedFigures(20, 5));
    TBuildChoices options;
    options.FitEffort = 200000;
    options.Jobs = 1;
    const TPhaseTable one = FitPhases(list, options).Table();
    options.Jobs = 7;
    EXPECT_EQ(FitPhases(list, options).Table(), one);
}

// A 258-wide picture overflows modes 0 and 1 at screen x 31: moving its box onto the grid would
// push the ink at x 32..46 off as well, so it keeps phase 0 in x. Mode 2 cuts it whole and takes
// the smallest move that saves a column of cells (its box of 41 pixels from screen x 31).
TEST(FitSearch, NeverMovesADrawnPixelOffTheCutArea) {
    TTempFolder temp;
    const TDIB blank = MakeImage24(16, 16, [](int, int) { return Key; });
    const TDIB wide =
        MakeImage24(258, 20, [](int x, int y) { return x < 41 && y > 3 ? Ink : Key; });
    const TBuildList list = WriteList(temp, {blank, wide});
    for (const int mode : {0, 2}) {
        TBuildChoices options;
        options.Mode = TCreateMode(mode);
        options.FitEffort = 500000;
        const TFitResult fit = FitPhases(list, options);
        EXPECT_EQ(fit.Entries[1].Phase.X, mode == 0 ? 0 : 8) << mode;
        EXPECT_LE(fit.After, fit.Before);
    }
}

} // namespace
