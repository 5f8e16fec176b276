// The cheapest shift of an entry's picture, on pictures made so that the answer is known.
#include "AnalysisFixtures.h"
#include "analysis/FitCells.h"
#include "analysis/ShiftCost.h"
#include "models/AlignPictures.h"
#include "pattern/PatternBuilder.h"

#include <functional>
#include <random>
#include <tuple>

namespace {

TDIB Loaded(const TBuildRecord& record) {
    TDIB picture;
    TFolderListings listings;
    EXPECT_EQ(LoadEntryImage(record.Number, record.FileName, false, picture, listings), "");
    return picture;
}

} // namespace

TEST(ShiftCost, SquareAcrossFourCellsCostsOneAfterTheShiftThatAlignsIt) {
    TTempFolder folder;
    // Entry 1's square covers parts of cells (8..9, 12..13); (3, 5) puts it on cell (9, 13).
    // Entry 0 draws that aligned square elsewhere, so after the shift it costs no new cell.
    const TBuildList list = WriteList(folder, {SquarePicture(64, 64), SquarePicture(141, 203)});
    for (int mode : {0, 2}) {
        const TCellBudget budget = MeasureCellBudget(list, BudgetOptions(mode, false, 0));
        ASSERT_EQ(budget.Error, "");
        const TListCells cells(budget);
        ASSERT_TRUE(cells.Ready());
        const TDIB picture = Loaded(list[1]);
        const TShiftSuggestion suggestion = SuggestShift(picture, 0, 0, cells, 1);
        EXPECT_EQ(suggestion.Current.Cells, 4u);
        EXPECT_EQ(suggestion.Current.NewCells, 4u);
        EXPECT_EQ(suggestion.Best.ShiftX, 3);
        EXPECT_EQ(suggestion.Best.ShiftY, 5);
        EXPECT_EQ(suggestion.Best.Cells, 1u);
        EXPECT_EQ(suggestion.Best.NewCells, 0u);
        // From a shift already made, the same place is a smaller move.
        const TShiftSuggestion again = SuggestShift(picture, 1, 1, cells, 1);
        EXPECT_EQ(again.Best.ShiftX, 3);
        EXPECT_EQ(again.Best.ShiftY, 5);
        // Entry 0's aligned square is a cell of its own; moved by (-3, -5) it is cut into the
        // four pieces entry 1 draws: more cells, but none new.
        const TShiftSuggestion other = SuggestShift(Loaded(list[0]), 0, 0, cells, 0);
        EXPECT_EQ(other.Current.Cells, 1u);
        EXPECT_EQ(other.Current.NewCells, 1u);
        EXPECT_EQ(other.Best.ShiftX, -3);
        EXPECT_EQ(other.Best.ShiftY, -5);
        EXPECT_EQ(other.Best.Cells, 4u);
        EXPECT_EQ(other.Best.NewCells, 0u);
    }
}

TEST(ShiftCost, CutsTheSavedPictureByTheModesRules) {
    TTempFolder folder;
    // A square at x 8 of the saved picture: columns 0 and 1 are not cut in modes 0 and 1.
    const TBuildList list = WriteList(folder, {SquarePicture(8, 100)});
    const TDIB picture = Loaded(list[0]);
    const TListCells numbered(MeasureCellBudget(list, BudgetOptions(1, false, 0)));
    const TListCells whole(MeasureCellBudget(list, BudgetOptions(2, false, 0)));
    EXPECT_EQ(PriceShift(picture, 0, 0, numbered, 0).Cells, 0u);
    EXPECT_EQ(PriceShift(picture, 0, 0, whole, 0).Cells, 4u);
    EXPECT_EQ(PriceShift(picture, 24, 12, numbered, 0).Cells, 1u);
    // Moved out of the saved picture, the square costs nothing.
    EXPECT_EQ(PriceShift(picture, -40, 0, whole, 0).Cells, 0u);
}

// What the window prices is what a build of the saved picture costs: pictures of 16 x 16 blocks
// from a small pool on the cell grid, saved at shifts that keep the grid (cells shared with the
// other entries) or break it, then built.
TEST(ShiftCost, PriceIsWhatTheBuildOfTheSavedPictureCosts) {
    std::mt19937 random(11);
    uint32_t shared = 0;
    for (const bool palette : {false, true})
        for (const int mode : {0, 2})
            for (int round = 0; round < 4; ++round) {
                TTempFolder folder;
                std::vector<TDIB> images;
                for (int i = 0; i < 3; ++i) {
                    const int width = 32 * (1 + int(random() % 8));
                    const int height = 16 * (1 + int(random() % 12));
                    const auto block = [](int x, int y) {
                        return x == 0 && y == 0 ? 0u : uint32_t(x / 16 * 7 + y / 16 * 3) % 5;
                    };
                    if (palette)
                        images.push_back(MakeImage8(width, height, [=](int x, int y) {
                            return uint8_t(block(x, y) * 40 + (x % 16 == y % 16));
                        }));
                    else
                        images.push_back(MakeImage24(width, height, [=](int x, int y) {
                            const uint32_t b = block(x, y);
                            return b == 0 ? Key : TColor{uint8_t(b * 40), uint8_t(x % 16), 9};
                        }));
                }
                TBuildList list = WriteList(folder, images);
                const TCellBudget before = MeasureCellBudget(list, BudgetOptions(mode, palette, 0));
                ASSERT_EQ(before.Error, "");
                const TListCells cells(before);
                TDIB target;
                TFolderListings listings;
                ASSERT_EQ(LoadEntryImage(1, list[1].FileName, palette, target, listings), "");
                const int step = round % 2 ? 16 : 1;
                const int shiftX = step * (int(random() % 9) - 4);
                const int shiftY = step * (int(random() % 7) - 3);
                const TShiftCost price = PriceShift(target, shiftX, shiftY, cells, 1);

                const std::string saved = FromNativePath(folder.Native("saved.bmp"));
                ASSERT_EQ(SaveShiftedTarget(images[1], shiftX, shiftY, saved), "");
                list[1] = TBuildRecord{.Number = 1, .FileName = saved};
                const TCellBudget after = MeasureCellBudget(list, BudgetOptions(mode, palette, 0));
                ASSERT_EQ(after.Error, "");
                const TBudgetEntry& entry = after.Entries[1];
                uint32_t own = 0;
                for (uint32_t cell : entry.Cells) {
                    bool elsewhere = false;
                    for (size_t e : {size_t{0}, size_t{2}}) {
                        const auto& others = after.Entries[e].Cells;
                        elsewhere =
                            elsewhere || std::binary_search(others.begin(), others.end(), cell);
                    }
                    own += !elsewhere;
                }
                SCOPED_TRACE(testing::Message() << "palette " << palette << " mode " << mode
                                                << " shift " << shiftX << ", " << shiftY);
                EXPECT_EQ(price.Cells, entry.Drawn);
                EXPECT_EQ(price.NewCells, own);
                shared += price.Cells - price.NewCells;
            }
    EXPECT_GT(shared, 10u); // the sets are only a test if shared cells are common
}

TEST(ShiftCost, PngTargetIsPricedAsTheBuildOfItsSavedPictureCosts) {
    // The sample's PNG frame: its transparent background fills whole cells, which only count
    // as empty once they take the key colour.
    const std::string sample = std::string(VZI_SOURCE_DIR) + "/examples/sample/";
    for (const int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        TTempFolder folder;
        TBuildList list;
        for (const char* name : {"stand.bmp", "blink.bmp", "cheer.png"})
            list.push_back(TBuildRecord{.Number = int32_t(list.size()),
                                        .FileName = FromNativePath(sample + name)});
        const TBudgetOptions options = BudgetOptions(mode, false, 0);
        const TListCells cells(MeasureCellBudget(list, options));
        ASSERT_TRUE(cells.Ready());
        TDIB target;
        TFolderListings listings;
        ASSERT_EQ(LoadEntryImage(2, list[2].FileName, false, target, listings), "");
        const TShiftCost price = PriceShift(target, 5, -3, cells, 2);
        TDIB picture;
        picture.LoadFromFile(sample + "cheer.png");
        const std::string saved = FromNativePath(folder.Native("saved.png"));
        ASSERT_EQ(SaveShiftedTarget(picture, 5, -3, saved), "");
        list[2] = TBuildRecord{.Number = 2, .FileName = saved};
        const TCellBudget after = MeasureCellBudget(list, options);
        ASSERT_EQ(after.Error, "");
        EXPECT_EQ(price.Cells, after.Entries[2].Drawn);
        EXPECT_EQ(price.NewCells, after.Entries[2].Drawn - after.Entries[2].Shared);
        EXPECT_EQ(SuggestShift(target, 5, -3, cells, 2).Current.Cells, price.Cells);
    }
}

// A 32 x 240 picture with a band on its top rows: moving it up would delete the band and save
// its cells, so the cheapest place the window offers is one that keeps every drawn pixel.
TEST(ShiftCost, NeverSuggestsAShiftThatLosesADrawnPixel) {
    TTempFolder folder;
    const TDIB banded =
        MakeImage24(32, 240, [](int, int y) { return y >= 2 && y < 5 ? Ink : Key; });
    const TBuildList list = WriteList(folder, {banded});
    for (int mode : {0, 2}) {
        const TListCells cells(MeasureCellBudget(list, BudgetOptions(mode, false, 0)));
        const TShiftSuggestion suggestion = SuggestShift(Loaded(list[0]), 0, 0, cells, 0);
        EXPECT_EQ(suggestion.Current.Cells, 1u); // two alike cells side by side
        EXPECT_GE(suggestion.Best.ShiftY, -2) << mode;
        EXPECT_GE(suggestion.Best.Cells, 1u) << mode;
    }
}

// The window's price of a shift and the fit's of the phase it makes are one price: a picture
// moved by (-dx, -dy) is cut as the fit cuts it at phase (dx, dy).
TEST(ShiftCost, AgreesWithTheFitOnEveryPhaseOfATable) {
    // Each picture as values, 0 the key colour: a square, a pattern, a box of varied pixels.
    using TPaint = std::function<int(int, int)>;
    const std::vector<std::tuple<int, int, TPaint>> paints = {
        {320, 240, [](int x, int y) { return x >= 64 && x < 80 && y >= 64 && y < 80; }},
        {40, 28, [](int x, int y) { return (x * 7 + y * 3 + 5) % 11 < 4 ? 1 : 0; }},
        {50, 90,
         [](int x, int y) { return x > 4 && y > 6 && (x ^ y) % 5 ? 1 + x % 7 + y % 3 : 0; }},
    };
    auto picture = [](const std::tuple<int, int, TPaint>& paint, bool palette) {
        const auto& [width, height, value] = paint;
        if (palette)
            return MakeImage8(width, height, [&](int x, int y) { return uint8_t(value(x, y)); });
        return MakeImage24(width, height, [&](int x, int y) {
            const int v = value(x, y);
            return v ? TColor{uint8_t(v * 30), uint8_t(y), 7} : Key;
        });
    };
    const std::vector<TPhase> phases = {{0, 0}, {3, 5}, {15, 15}, {8, 0}, {0, 11}, {1, 14}};
    for (const bool palette : {false, true})
        for (const int mode : {0, 2}) {
            TTempFolder folder;
            std::vector<TDIB> pictures;
            for (const auto& paint : paints)
                pictures.push_back(picture(paint, palette));
            const TBuildList list = WriteList(folder, pictures);
            const TBudgetOptions options = BudgetOptions(mode, palette, 0);
            const TListCells cells(MeasureCellBudget(list, options));
            ASSERT_TRUE(cells.Ready());
            const TFitCells fit = CutFitCells(list, options.Choices, nullptr, TFitTarget::Build);
            ASSERT_EQ(fit.Error, "");
            for (size_t entry = 0; entry < list.size(); ++entry) {
                TDIB loaded;
                TFolderListings listings;
                ASSERT_EQ(LoadEntryImage(list[entry].Number, list[entry].FileName, palette, loaded,
                                         listings),
                          "");
                for (const TPhase phase : phases) {
                    SCOPED_TRACE(testing::Message()
                                 << "palette " << palette << " mode " << mode << " entry " << entry
                                 << " phase " << phase.X << ", " << phase.Y);
                    const uint32_t window =
                        PriceShift(loaded, -phase.X, -phase.Y, cells, list[entry].Number).Cells;
                    EXPECT_EQ(window, fit.CellsAt(entry, phase.Y * 16 + phase.X).size());
                    EXPECT_GT(window, 0u);
                }
            }
        }
}
