#include "models/AnimationPlayer.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationPlayerTest, NumberRanges) {
    const struct {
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
        ASSERT_EQ(range.has_value(), c.Range.has_value()) << c.Text;
        if (range) EXPECT_EQ(std::pair(range->First, range->Last), *c.Range) << c.Text;
    }
}

TEST(AnimationPlayerTest, FramesComeFromTheRangeTheSelectionOrTheWholeList) {
    TListEntries rows;
    for (int32_t number : {0, 1, 10, 11, 12, 20})
        rows.push_back({number, "", "", "", "a.bmp"});
    using V = std::vector<int32_t>;
    EXPECT_EQ(AnimationNumbers(rows, {}, std::nullopt), (V{0, 1, 10, 11, 12, 20}));
    EXPECT_EQ(AnimationNumbers(rows, {11}, std::nullopt), (V{0, 1, 10, 11, 12, 20}));
    EXPECT_EQ(AnimationNumbers(rows, {20, 1, 11}, std::nullopt), (V{1, 11, 20}));
    EXPECT_EQ(AnimationNumbers(rows, {20, 1}, TNumberRange{10, 15}), (V{10, 11, 12}));
    EXPECT_EQ(AnimationNumbers(rows, {}, TNumberRange{13, 19}), V{});
}

TEST(AnimationPlayerTest, PlayingFollowsTheClockAndLoops) {
    TAnimationPlayer player;
    player.SetFrames({10, 11, 12});
    EXPECT_EQ(player.Rate(), 10);
    EXPECT_EQ(player.IntervalMs(), 100);
    player.Play(1000);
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
    EXPECT_EQ(player.IntervalMs(), 16);
    player.Update(2050 + 34); // two frames of 1/60 s
    EXPECT_EQ(player.Current(), 10);
    player.SetRate(0, 3000);
    EXPECT_EQ(player.Rate(), 1);
    player.SetRate(99, 3000);
    EXPECT_EQ(player.Rate(), 60);
}

TEST(AnimationPlayerTest, PauseAndStepHoldTheFrame) {
    TAnimationPlayer player;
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
    player.Step(-3);
    EXPECT_EQ(player.Current(), 6);
    player.Step(1);
    EXPECT_EQ(player.Current(), 3);
    player.Play(10000);
    player.Step(1);
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.Current(), 4);
    player.Play(20000);
    player.Update(20100);
    EXPECT_EQ(player.Current(), 5);
}

} // namespace
