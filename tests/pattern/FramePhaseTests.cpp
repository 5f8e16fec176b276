#include "pattern/FramePhase.h"

#include "analysis/AnalysisFixtures.h"
#include "pattern/PatternBuilder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr uint32_t KeyPixel = 0xFF00FF; // Key as blue | green << 8 | red << 16

// A picture of key colour with ink at the given pixels.
TDIB Dots(int width, int height, const std::set<std::pair<int, int>>& ink) {
    return MakeImage24(width, height, [&](int x, int y) { return ink.count({x, y}) ? Ink : Key; });
}

TPhasePlan Plan(const TDIB& picture, TPhase phase, bool numbered, int32_t x = 0, int32_t y = 0) {
    return PlanPhase(TDrawnPixels(picture, false, KeyPixel, numbered), phase, x, y);
}

// A ".PAT" frame carries a phase in offsets moved by it, only where row 0 leaves them room and 16
// bits hold them.
TEST(FramePhase, PatOffsetsCarryThePhaseWhereRowZeroLeavesRoom) {
    const TPatRowEnds none{0, 0}, atNineteen{19, 19}, atEighteen{18, 18};
    struct TCase {
        TPhase Phase;
        TPatRowEnds Plain, Fitted;
        int32_t X, Y;
        bool Carried;
        int32_t WantX, WantY;
    } cases[] = {
        {{3, 5}, none, none, 10, -2, true, 13, 3},
        // Plain row 0 had no room for Y: the runtime read 0, so 0 plus the phase.
        {{0, 4}, atNineteen, none, 10, -2, true, 10, 4},
        // The fitted row takes the Y place: a Y offset other than 0 is lost.
        {{1, 4}, none, atNineteen, 0, 7, false, 0, 0},
        // ... but an offset of 0 reads back the same unrecorded.
        {{1, 0}, none, atNineteen, 0, 0, true, 1, 0},
        {{2, 0}, none, atEighteen, 5, 0, false, 0, 0},
        {{15, 0}, none, none, 32760, 0, false, 0, 0},
    };
    for (const TCase& c : cases) {
        int32_t x = c.X, y = c.Y;
        ASSERT_EQ(PatPhaseOffsets(c.Phase, c.Plain, c.Fitted, x, y), c.Carried)
            << c.Phase.X << "," << c.Phase.Y;
        if (c.Carried) {
            EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.WantX, c.WantY));
        }
    }
}

// Modes 0 and 1 cut screen x 32..319 and y 0..239; a phase moves the picture left and up.
TEST(FramePhase, NumberedPhasesNeverLoseADrawnPixel) {
    // 256 wide: the picture's left edge stands at screen x 32.
    const TDIB atLeftEdge = Dots(256, 16, {{0, 8}});
    EXPECT_FALSE(Plan(atLeftEdge, {1, 0}, true).Carried);
    EXPECT_TRUE(Plan(atLeftEdge, {0, 9}, true).Carried);
    EXPECT_TRUE(Plan(atLeftEdge, {1, 0}, false).Carried) << "mode 2 cuts the whole picture";
    // 240 high with ink in its top row: no phase may move it up.
    EXPECT_FALSE(Plan(Dots(32, 240, {{10, 0}}), {0, 1}, true).Carried);
    // 258 wide: image x 0 stands at screen x 31 and is lost at every phase, so a phase that keeps
    // exactly the other pixels is allowed, one that loses image x 5 as well is not.
    const TDIB overflowing = Dots(258, 16, {{0, 8}, {5, 8}});
    EXPECT_TRUE(Plan(overflowing, {3, 0}, true).Carried);
    EXPECT_FALSE(Plan(overflowing, {6, 0}, true).Carried);
}

TEST(FramePhase, NumberedPhaseNeedsRoomForTheOffsets) {
    // A 32-wide picture stands at screen x 144..175; 290 wide: x 15..304; its top row is row 0.
    const TDIB tall = Dots(290, 240, {{289, 0}, {100, 100}});
    // Ink at screen x 304 (column 19) moves into column 18 at phase 1: row 0 then holds a cell in
    // column 18 inside its span, and the X offset has no place left.
    EXPECT_FALSE(Plan(tall, {1, 0}, true, 4, 0).Carried);
    const TPhasePlan plan = Plan(Dots(32, 32, {{3, 5}}), {3, 5}, true, 10, 20);
    EXPECT_TRUE(plan.Carried);
    EXPECT_EQ(std::make_pair(plan.OffsetX, plan.OffsetY), std::make_pair(13, 25));
}

class FittedBuild : public ::testing::Test {
  protected:
    // A 32 x 32 bitmap with a 16 x 16 ink square at (3, 5): the plain build cuts four cells.
    TBuildList List() const {
        return WriteList(temp_, {MakeImage24(32, 32, [](int x, int y) {
                             return x >= 3 && x < 19 && y >= 5 && y < 21 ? Ink : Key;
                         })});
    }
    TTempFolder temp_;
};

// Mode 2 records the one cell where its pixels are; the offsets stay.
TEST_F(FittedBuild, PptRunsLieWhereThePixelsAre) {
    const TBuildList list = List();
    EXPECT_EQ(MakePatternForMode(list, 2, false, nullptr).Pattern->Frames(0).Rects.Count(), 2);
    const TBuildOutput out =
        MakePatternForMode(list, 2, false, nullptr, DefaultPngKeyColor, 1, {{0, TPhase{3, 5}}});
    const TPatternFrame& frame = out.Pattern->Frames(0);
    ASSERT_EQ(frame.Rects.Count(), 1);
    const TPatternRun run = frame.Rects.Runs()[0];
    EXPECT_EQ(run.CellNo, 0u);
    EXPECT_EQ(run.Count, 1);
    // The picture's left edge is at screen x 144, its top at 208.
    EXPECT_EQ(std::make_pair(run.X, run.Y), std::make_pair(147, 213));
    EXPECT_EQ(std::make_pair(frame.OffsetX, frame.OffsetY), std::make_pair(0, 0));
    EXPECT_TRUE(out.Unfitted.empty());
}

// Mode 1 cuts the picture moved onto the grid and records the phase in the offsets; a phase its
// format cannot carry leaves the frame as the plain build makes it.
TEST_F(FittedBuild, PatOffsetsCarryThePhase) {
    const TBuildList list = List();
    const TBuildOutput out =
        MakePatternForMode(list, 1, false, nullptr, DefaultPngKeyColor, 1, {{0, TPhase{3, 5}}});
    const TPatternFrame& frame = out.Pattern->Frames(0);
    ASSERT_EQ(frame.Rects.Count(), 1);
    EXPECT_EQ(std::make_pair(frame.Rects.Runs()[0].X, frame.Rects.Runs()[0].Y),
              std::make_pair(144, 208));
    EXPECT_EQ(std::make_pair(frame.OffsetX, frame.OffsetY), std::make_pair(3, 5));

    const TBuildList edge = WriteList(temp_, {Dots(256, 16, {{0, 8}})});
    const TBuildOutput kept =
        MakePatternForMode(edge, 1, false, nullptr, DefaultPngKeyColor, 1, {{0, TPhase{1, 0}}});
    EXPECT_EQ(kept.Pattern->PatBytes(),
              MakePatternForMode(edge, 1, false, nullptr).Pattern->PatBytes());
    EXPECT_EQ(kept.Unfitted, std::vector<int32_t>{0});
}

} // namespace
