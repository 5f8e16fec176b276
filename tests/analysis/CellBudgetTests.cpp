// What a list costs, on lists made so that the answers are known.
#include "AnalysisFixtures.h"
#include "analysis/CellBudget.h"

namespace {

// Two 32 x 16 frames: the right cells are alike, the left cells differ in pixel (5, 9).
std::vector<TDIB> TwoFramesOnePixelApart() {
    std::vector<TDIB> images;
    for (int frame = 0; frame < 2; ++frame)
        images.push_back(MakeImage24(32, 16, [=](int x, int y) {
            // Both frames have the key colour at (0, 0), so this pixel adds no difference between
            // them.
            if (x == 0 && y == 0) return Key;
            if (frame == 1 && x == 5 && y == 9) return TColor{200, 0, 0};
            // The largest values are 31 * 7 = 217 and 15 * 13 = 195, so nothing wraps, and the
            // constant 90 keeps these pixels from equalling Key.
            return TColor{uint8_t(x * 7), uint8_t(y * 13), 90};
        }));
    return images;
}

} // namespace

TEST(CellBudget, CountsNewAndSharedCellsAndFindsTheOnePixelNearDuplicate) {
    TTempFolder folder;
    const TBuildList list = WriteList(folder, TwoFramesOnePixelApart());
    for (int mode : {0, 1, 2}) {
        const TCellBudget budget = MeasureCellBudget(list, BudgetOptions(mode, false, 4));
        ASSERT_EQ(budget.Error, "");
        EXPECT_EQ(budget.Total(), 3u);
        EXPECT_EQ(budget.Limit, mode == 0 ? 1800u : mode == 1 ? 65535u : 0u);
        ASSERT_EQ(budget.Entries.size(), 2u);
        EXPECT_EQ(budget.Entries[0].Drawn, 2u);
        EXPECT_EQ(budget.Entries[0].New, 2u);
        EXPECT_EQ(budget.Entries[0].Shared, 1u);
        EXPECT_EQ(budget.Entries[1].Drawn, 2u);
        EXPECT_EQ(budget.Entries[1].New, 1u);
        EXPECT_EQ(budget.Entries[1].Shared, 1u);
        ASSERT_EQ(budget.Groups.size(), 1u);
        const TNearGroup& group = budget.Groups[0];
        EXPECT_EQ(group.Cells, (std::vector<uint32_t>{0, 2}));
        EXPECT_EQ(group.Entries, (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(group.Places, std::vector<int>{9 * 16 + 5});
        EXPECT_EQ(budget.Saved(), 1u);
    }
    EXPECT_TRUE(MeasureCellBudget(list, BudgetOptions(2, false, 0)).Groups.empty());
}

TEST(CellBudget, KeyPixelsCountAsDifferencesAndGroupsChain) {
    TTempFolder folder;
    // Frames 1 and 2 are frame 0 with 3 and 7 key pixels in its left cell: 0 and 1 differ in
    // 3 pixels, 1 and 2 in 4, 0 and 2 in 7. A palette build compares colour-table indices.
    std::vector<TDIB> images;
    for (int holes : {0, 3, 7})
        images.push_back(MakeImage8(16, 16, [=](int x, int y) -> uint8_t {
            if (x == 0 && y == 0) return 0;
            return y == 15 && x < holes ? 0 : uint8_t(1 + x + y);
        }));
    const TBuildList list = WriteList(folder, images);
    const TCellBudget three = MeasureCellBudget(list, BudgetOptions(2, true, 3));
    ASSERT_EQ(three.Error, "");
    EXPECT_EQ(three.PixelBytes, 1u);
    EXPECT_EQ(three.Total(), 4u); // the image straddles two cells; the right one is shared
    ASSERT_EQ(three.Groups.size(), 1u);
    EXPECT_EQ(three.Groups[0].Cells, (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(three.Groups[0].Entries, (std::vector<int32_t>{0, 1}));
    const TCellBudget four = MeasureCellBudget(list, BudgetOptions(2, true, 4));
    ASSERT_EQ(four.Groups.size(), 1u);
    EXPECT_EQ(four.Groups[0].Cells, (std::vector<uint32_t>{0, 2, 3}));
    EXPECT_EQ(four.Groups[0].Entries, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(four.Groups[0].Places.size(), 7u);
    EXPECT_EQ(four.Saved(), 2u);
}

TEST(CellBudget, ReportsTheBuildsMessageWhenTheListCannotBeBuilt) {
    TTempFolder folder;
    TBuildList list = WriteList(folder, TwoFramesOnePixelApart());
    list.push_back(
        TBuildRecord{.Number = 7, .FileName = FromNativePath(folder.Native("gone.bmp"))});
    const TCellBudget budget = MeasureCellBudget(list, BudgetOptions(2, false, 4));
    EXPECT_NE(budget.Error.find("No 7 のファイル"), std::string::npos) << budget.Error;
    EXPECT_EQ(budget.Total(), 0u);
}

TEST(CellBudget, OverModeZerosLimitTheCellsAreCountedAllTheSame) {
    TTempFolder folder;
    std::vector<TDIB> images;
    for (int seed = 0; seed < 7; ++seed)
        images.push_back(NoisePicture(seed));
    const TBuildList list = WriteList(folder, images);
    const TCellBudget budget = MeasureCellBudget(list, BudgetOptions(0, false, 0));
    EXPECT_EQ(budget.Error, "");
    EXPECT_NE(budget.Overflow.find("No 6 のファイル"), std::string::npos) << budget.Overflow;
    EXPECT_EQ(budget.Total(), 7u * 270u);
    EXPECT_EQ(budget.Limit, 1800u);
    EXPECT_EQ(budget.Entries.back().New, 270u);
    EXPECT_EQ(MeasureCellBudget(list, BudgetOptions(1, false, 0)).Overflow, "");
}
