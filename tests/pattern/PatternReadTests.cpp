#include "pattern/PatternFile.h"
#include "platform/LittleEndian.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TPatternRun MakeRun(uint32_t cell, int32_t count, int32_t x, int32_t y) {
    return TPatternRun{cell, count, x, y};
}

TPatternFrame Frame(int32_t number, std::vector<TPatternRun> runs, int32_t offsetX = 0,
                    int32_t offsetY = 0) {
    TPatternFrame frame;
    frame.Number = number;
    for (const TPatternRun& run : runs)
        frame.Rects.Add(run);
    frame.Rects.Sort();
    frame.OffsetX = offsetX;
    frame.OffsetY = offsetY;
    frame.Width = 40;
    frame.Height = 30;
    frame.AxisY = -7;
    return frame;
}

std::vector<std::tuple<uint32_t, int32_t, int32_t, int32_t>> RunsOf(const TPatternFrame& f) {
    std::vector<std::tuple<uint32_t, int32_t, int32_t, int32_t>> runs;
    for (const TPatternRun& r : f.Rects.Runs())
        runs.emplace_back(r.CellNo, r.Count, r.X, r.Y);
    return runs;
}

// Row 0 decides from words 0 and 1 whether words 18 and 19 hold cells or the offsets.
TEST(PatternReadTest, PatRowZeroOffsetPlacesFollowTheRowsCells) {
    struct TCase {
        std::vector<TPatternRun> RowZero;
        bool XRecorded, YRecorded;
    } cases[] = {
        {{}, true, true},
        {{MakeRun(3, 2, 32, 0)}, true, true},     // columns 2..3
        {{MakeRun(4, 1, 288, 0)}, false, true},   // column 18 is a cell
        {{MakeRun(5, 1, 304, 0)}, true, false},   // only column 19: word 0 is 19
        {{MakeRun(6, -2, 288, 0)}, false, false}, // columns 18 and 19
        {{MakeRun(7, 1, 32, 0), MakeRun(9, 1, 304, 0)},
         false,
         false}, // 18 empty but inside the row
    };
    for (const TCase& c : cases) {
        std::vector<TPatternRun> runs = c.RowZero;
        runs.push_back(MakeRun(1, 3, 144, 224));
        TPatternSet pattern;
        pattern.AddFrame(Frame(3, runs, -32768, 32767));
        const TPatternReadResult read = ReadPatBytes(pattern.PatBytes());
        ASSERT_EQ(read.Error, "");
        ASSERT_EQ(read.File.Frames.size(), 1u);
        const TReadFrame& frame = read.File.Frames[0];
        EXPECT_EQ(frame.Frame.Number, 3);
        EXPECT_EQ(RunsOf(frame.Frame), RunsOf(pattern.Frames(0)));
        EXPECT_EQ(frame.OffsetXRecorded, c.XRecorded);
        EXPECT_EQ(frame.OffsetYRecorded, c.YRecorded);
        EXPECT_EQ(frame.Frame.OffsetX, c.XRecorded ? -32768 : 0);
        EXPECT_EQ(frame.Frame.OffsetY, c.YRecorded ? 32767 : 0);
    }
}

TEST(PatternReadTest, PatRecordsGiveFramesOnlyWhereCellsStand) {
    TPatternSet pattern;
    pattern.AddFrame(Frame(0, {MakeRun(0, 2, 32, 16)}));
    pattern.AddFrame(Frame(
        300, {MakeRun(31, 1, 64, 32), MakeRun(32, 1, 80, 32), MakeRun(9, -4, 96, 48)}, 5, -3));
    const TPatternReadResult read = ReadPatBytes(pattern.PatBytes());
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.File.Records, 301u);
    ASSERT_EQ(read.File.Frames.size(), 2u);
    EXPECT_EQ(read.File.Find(300)->Frame.OffsetX, 5);
    EXPECT_EQ(read.File.Find(300)->Frame.OffsetY, -3);
    EXPECT_EQ(RunsOf(read.File.Find(300)->Frame), RunsOf(pattern.Frames(1)));
    EXPECT_EQ(read.File.Find(1), nullptr);
}

TEST(PatternReadTest, PptRoundTripKeepsEveryField) {
    TPatternSet pattern;
    pattern.Resolution = 3;
    pattern.AddFrame(Frame(7, {MakeRun(0, 3, -48, -64), MakeRun(40, -5, 400, 224)}, -4, 9));
    pattern.AddFrame(Frame(2147483647, {MakeRun(1, 1, 0, 0)}));
    const TPatternReadResult read = ReadPptBytes(pattern.PptBytes());
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.File.Version, 0x01010000u);
    EXPECT_EQ(read.File.Resolution, 3);
    ASSERT_EQ(read.File.Frames.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const TPatternFrame& got = read.File.Frames[size_t(i)].Frame;
        const TPatternFrame& want = pattern.Frames(i);
        EXPECT_EQ(
            std::tie(got.Number, got.Width, got.Height, got.OffsetX, got.OffsetY, got.AxisY),
            std::tie(want.Number, want.Width, want.Height, want.OffsetX, want.OffsetY, want.AxisY));
        EXPECT_EQ(RunsOf(got), RunsOf(want));
    }
    EXPECT_EQ(ReadPatternBytes(pattern.PptBytes()).File.Format, TPatternFormat::Ppt);
}

// Files before version 0x01010000 carry no resolution: the frame count follows the version.
TEST(PatternReadTest, PptOfAnOlderVersionHasNoResolution) {
    std::string bytes = std::string("PPAT") + std::string("\x00\x00\x00\x01", 4) +
                        std::string("\x00\x00\x00\x00", 4);
    const TPatternReadResult read = ReadPptBytes(bytes);
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.File.Version, 0x01000000u);
    EXPECT_TRUE(read.File.Frames.empty());
}

TEST(PatternReadTest, DamagedAndForeignFilesAreNamed) {
    TPatternSet pattern;
    pattern.AddFrame(Frame(1, {MakeRun(2, 2, 64, 16)}));
    pattern.AddFrame(Frame(4, {MakeRun(0, 1, 64, 16)}));
    const std::string pat = pattern.PatBytes();
    const std::string ppt = pattern.PptBytes();
    std::string badEnds = pat;
    LittleEndian::Write16(badEnds.data() + 600 + 40,
                          5); // record 1, row 1: word 0 says column 5, the cells start at 4
    std::string descending = ppt;
    descending[16] = 9; // first frame's number 9, then 4
    std::string manyRuns = ppt;
    manyRuns[20] = 100;
    const struct {
        std::string Bytes;
        bool Ppt;
        std::string Error;
    } cases[] = {
        {"", false, "the file is empty"},
        {pat.substr(0, pat.size() - 1), false,
         "truncated: 153599 bytes are no whole number of "
         "600-byte records (record 255 holds only 599 bytes)"},
        {pat.substr(0, 600 * 255), false,
         "truncated: 255 records, but a .PAT file holds at least 256"},
        {badEnds, false,
         "record 1 (No 1), row 1: words 0 and 1 read 5 and 5, but the row's cells "
         "run from column 4 to 5"},
        {"PPA", true, "truncated: the file ends inside its \"PPAT\" mark"},
        {"BM\x36\x00", true, "not a .PPT pattern file: it does not start with \"PPAT\""},
        {ppt.substr(0, 14), true, "truncated: 14 bytes, too short for the file's head"},
        {ppt.substr(0, 40), true,
         "truncated: frame 1 of 2 starts at byte 16 but its 32-byte head "
         "ends after the end of the file (40 bytes)"},
        {ppt.substr(0, 60), true,
         "truncated: frame 1 of 2 (No 1) has 1 runs, which end after the "
         "end of the file (60 bytes)"},
        {manyRuns, true,
         "truncated: frame 1 of 2 (No 1) has 100 runs, which end after the end of "
         "the file (112 bytes)"},
        {ppt + "xx", true, "2 bytes follow the last of the 2 frames"},
        {descending, true, "frame 2 (No 4) follows No 9: frame numbers must ascend"},
    };
    for (const auto& c : cases) {
        const TPatternReadResult read = c.Ppt ? ReadPptBytes(c.Bytes) : ReadPatBytes(c.Bytes);
        EXPECT_EQ(read.Error, c.Error);
    }
}

} // namespace
