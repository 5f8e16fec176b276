// The cheapest shift of an entry's picture, on pictures made so that the answer is known.
#include "AnalysisFixtures.h"
#include "analysis/ShiftCost.h"
#include "pattern/PatternBuilder.h"

namespace {

TDIB Loaded(const TBuildRecord& record) {
    TDIB picture;
    EXPECT_EQ(LoadEntryImage(record.Number, ReadBuildFields(record).FileName, false, picture), "");
    return picture;
}

} // namespace

TEST(ShiftCost, SquareAcrossFourCellsCostsOneAfterTheShiftThatAlignsIt) {
    TTempFolder folder;
    // Entry 1's square covers parts of cells (8..9, 12..13); (3, 5) puts it on cell (9, 13).
    // Entry 0 draws that aligned square elsewhere, so after the shift it costs no new cell.
    const TBuildList list = WriteList(folder, {SquarePicture(64, 64), SquarePicture(141, 203)});
    for (int mode : {0, 2}) {
        const TCellBudget budget = MeasureCellBudget(list, {mode, false, 0});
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
    const TListCells numbered(MeasureCellBudget(list, {1, false, 0}));
    const TListCells whole(MeasureCellBudget(list, {2, false, 0}));
    EXPECT_EQ(PriceShift(picture, 0, 0, numbered, 0).Cells, 0u);
    EXPECT_EQ(PriceShift(picture, 0, 0, whole, 0).Cells, 4u);
    EXPECT_EQ(PriceShift(picture, 24, 12, numbered, 0).Cells, 1u);
    // Moved out of the saved picture, the square costs nothing.
    EXPECT_EQ(PriceShift(picture, -40, 0, whole, 0).Cells, 0u);
}
