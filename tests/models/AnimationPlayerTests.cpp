/*
 * Checks the animation preview's logic without a window or a real clock. Number text is parsed
 * into a range, the range or the selection picks frame numbers from the list rows, and the player
 * turns the millisecond times passed to it into the frame shown. Further tests send the view
 * settings through an in-memory store and turn pointer positions on the cell sheet into cell
 * numbers. The player tests depend on call order, since each step starts from the frame the step
 * before it left.
 */
#include "models/AnimationPlayer.h"
#include "models/SheetView.h"
#include "models/ViewSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationPlayerTest, NumberRanges) {
    const struct {
        // A range is two numbers, or one that stands for both ends, with spaces allowed around
        // them. The upper limit is the largest int32_t, so 2147483647 parses and 2147483648 does
        // not; a reversed range is refused, not swapped.
        std::string Text;
        std::optional<std::pair<int32_t, int32_t>> Range;
    } cases[] = {
        {"10-17", std::pair{10, 17}}, {" 3 - 5 ", std::pair{3, 5}},
        {"7", std::pair{7, 7}},       {"0-2147483647", std::pair{0, 2147483647}},
        {"17-10", std::nullopt},      {"", std::nullopt},
        {"-5", std::nullopt},         {"1-", std::nullopt},
        {"a-3", std::nullopt},        {"$10-20", std::nullopt},
        {"1-2-3", std::nullopt},      {"0-2147483648", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<TNumberRange> range = ParseNumberRange(c.Text);
        // ASSERT stops the test on a mismatch, so c.Range surely holds a value when it is
        // dereferenced below.
        ASSERT_EQ(range.has_value(), c.Range.has_value()) << c.Text;
        if (range) {
            EXPECT_EQ(std::pair(range->First, range->Last), *c.Range) << c.Text;
        }
    }
}

TEST(AnimationPlayerTest, FramesComeFromTheRangeTheSelectionOrTheWholeList) {
    TListEntries rows;
    for (int32_t number : {0, 1, 10, 11, 12, 20})
        rows.push_back({number, "", "", "", "a.bmp"});
    using V = std::vector<int32_t>;
    EXPECT_EQ(AnimationNumbers(rows, {}, std::nullopt), (V{0, 1, 10, 11, 12, 20}));
    // One selected row counts as no selection and the whole list plays; from two rows on, the
    // selection decides.
    EXPECT_EQ(AnimationNumbers(rows, {11}, std::nullopt), (V{0, 1, 10, 11, 12, 20}));
    // Frames come out in the order of the list, not in the order of the selection.
    EXPECT_EQ(AnimationNumbers(rows, {20, 1, 11}, std::nullopt), (V{1, 11, 20}));
    // A range wins over the selection, and one that matches no row gives no frames instead of
    // falling back to the whole list.
    EXPECT_EQ(AnimationNumbers(rows, {20, 1}, TNumberRange{10, 15}), (V{10, 11, 12}));
    EXPECT_EQ(AnimationNumbers(rows, {}, TNumberRange{13, 19}), V{});
}

TEST(AnimationPlayerTest, PlayingFollowsTheClockAndLoops) {
    TAnimationPlayer player;
    player.SetFrames({10, 11, 12});
    EXPECT_EQ(player.Rate(), 10);
    EXPECT_EQ(player.IntervalMs(), 100);
    player.Play(1000);
    // Frames are counted from the start time: at 1250, 250 ms make two frames and show 12, and at
    // 1300 the third wraps to 10. At 1950 nine frames have passed, which is 10 again, so Update
    // reports no change although the animation went round twice.
    const struct {
        int64_t Now;
        int32_t Shown;
        bool Changed;
    } steps[] = {{1000, 10, false}, {1099, 10, false}, {1100, 11, true}, {1250, 12, true},
                 {1300, 10, true},  {1950, 10, false}, {2010, 11, true}};
    for (const auto& step : steps) {
        EXPECT_EQ(player.Update(step.Now), step.Changed) << step.Now;
        EXPECT_EQ(player.Current(), step.Shown) << step.Now;
    }
    // A new rate keeps the frame shown and counts from now.
    player.SetRate(60, 2050);
    EXPECT_EQ(player.Current(), 11);
    // 1000 / 60 is cut down to 16.
    EXPECT_EQ(player.IntervalMs(), 16);
    // From 11 the two frames lead over 12 and wrap to 10.
    player.Update(2050 + 34); // two frames of 1/60 s
    EXPECT_EQ(player.Current(), 10);
    // Rates outside 1 to 60 are clamped to the nearest limit.
    player.SetRate(0, 3000);
    EXPECT_EQ(player.Rate(), 1);
    player.SetRate(99, 3000);
    EXPECT_EQ(player.Rate(), 60);
}

TEST(AnimationPlayerTest, PauseAndStepHoldTheFrame) {
    TAnimationPlayer player;
    // Without frames the current number is -1, and Step and Update must cope with the empty list.
    EXPECT_EQ(player.Current(), -1);
    player.Step(1);
    EXPECT_FALSE(player.Update(5000));
    player.SetFrames({3, 4, 5, 6});
    player.TogglePlay(0);
    EXPECT_TRUE(player.Playing());
    player.TogglePlay(250); // two frames on, then paused
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.Current(), 5);
    EXPECT_FALSE(player.Update(9999));
    EXPECT_EQ(player.Current(), 5);
    // Stepping wraps backwards too: index 2 - 3 = -1 becomes index 3 of four frames, which is 6.
    player.Step(-3);
    EXPECT_EQ(player.Current(), 6);
    player.Step(1);
    EXPECT_EQ(player.Current(), 3);
    player.Play(10000);
    // Stepping during play also pauses, so the frame chosen by hand stays.
    player.Step(1);
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.Current(), 4);
    // Play resumes from the frame shown, 4, and not from the first one.
    player.Play(20000);
    player.Update(20100);
    EXPECT_EQ(player.Current(), 5);
}

} // namespace

namespace {

TEST(ViewSettingsTest, RoundTripDefaultsAndClamping) {
    TMemoryStore store;
    // An empty store reads as the defaults.
    EXPECT_EQ(ReadViewSettings(store), TViewSettings());
    TViewSettings changed;
    changed.AnimationSource = 1;
    changed.AnimationRate = 24;
    changed.AnimationZoom = 2;
    changed.AnimationRange = "10-17";
    changed.AnimationGeometry = "AdnQywADAAA=";
    changed.SheetSource = 1;
    changed.SheetZoom = 3;
    WriteViewSettings(store, changed);
    EXPECT_EQ(store.Read("Animation", "Rate"), "24");
    EXPECT_EQ(ReadViewSettings(store), changed);
    // Bad stored values must not reach the view: 600 is clamped to 60, -1 to 0, and text that is
    // no number gives 0 in place of the 1 written before.
    store.Write("Animation", "Rate", "600");
    store.Write("Animation", "Zoom", "-1");
    store.Write("CellSheet", "Source", "x");
    const TViewSettings read = ReadViewSettings(store);
    EXPECT_EQ(read.AnimationRate, 60);
    EXPECT_EQ(read.AnimationZoom, 0);
    EXPECT_EQ(read.SheetSource, 0);
}

} // namespace

namespace {

TEST(SheetViewTest, TotalsAndCellsUnderThePointer) {
    // The limit depends on the mode given second: 1800 cells in mode 0, 65535 in mode 1 and none
    // in mode 2.
    EXPECT_EQ(CellTotalText(900, 0), "セル数 900 / 1800 (50.0 %)");
    EXPECT_EQ(CellTotalText(65535, 1), "セル数 65535 / 65535 (100.0 %)");
    EXPECT_EQ(CellTotalText(123456, 2), "セル数 123456 (上限なし)");
    // A cell is 16 pixels times the zoom, with 40 cells to a row for Pat and 32 for Ppt. At zoom 2
    // in Ppt, (63, 32) is column 1 of row 1, so 32 + 1 = 33. With 70 cells, row 3 of Ppt would
    // start at 96 and gives -1. A negative x needs its own check, as -1 / 16 is 0 in C++.
    const struct {
        int X, Y, Zoom;
        TPatternFormat Format;
        int64_t Cell;
    } cases[] = {
        {0, 0, 1, TPatternFormat::Pat, 0},    {15, 15, 1, TPatternFormat::Pat, 0},
        {16, 0, 1, TPatternFormat::Pat, 1},   {0, 16, 1, TPatternFormat::Pat, 40},
        {0, 16, 1, TPatternFormat::Ppt, 32},  {63, 32, 2, TPatternFormat::Ppt, 33},
        {639, 0, 1, TPatternFormat::Pat, 39}, {640, 0, 1, TPatternFormat::Pat, -1},
        {512, 0, 1, TPatternFormat::Ppt, -1}, {0, 48, 1, TPatternFormat::Ppt, -1},
        {-1, 0, 1, TPatternFormat::Pat, -1},  {16 * 3, 0, 3, TPatternFormat::Pat, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellAtPixel(c.X, c.Y, c.Zoom, c.Format, 70), c.Cell) << c.X << ", " << c.Y;
    EXPECT_EQ(CellPlaceText({12, -16, 208}), "No 00012  (x -16, y 208)");
}

} // namespace
