#include "readback/ReadbackFixtures.h"

#include "pattern/PatternFile.h"
#include "platform/IntText.h"
#include "readback/FrameRender.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const int Reductions[] = {-1, 0, 1, 2, 3};

// The first 15 seeds reach each pair of 3 modes and 5 reductions once. Seed 7 gives mode 1 and,
// from 7 / 3 = 2, reduction 1.
TVariant VariantOf(unsigned seed) {
    return {int(seed % 3), Reductions[(seed / 3) % 5]};
}

// Brings 8-bit and 24-bit sheets to one form with blue in the low byte. Colours are compared
// instead of indices because two indices can hold the same colour.
uint32_t ColorAt(const TDIB& sheet, int x, int y) {
    const TSheetPixel pixel = SheetPixelAt(sheet, x, y);
    if (sheet.BitCount() != 8) return pixel;
    const TRGBQuad& q = sheet.ColorTable()[pixel];
    return q.Blue | q.Green << 8 | q.Red << 16;
}

// Mode 2 writes .PPT, whose sheet has 32 cells in a row; the sheet of a .PAT file has 40.
int PerRow(const TVariant& variant) {
    return variant.Mode == 2 ? 32 : 40;
}

uint32_t CellColor(const TDIB& sheet, const TVariant& variant, uint32_t cell, int px, int py) {
    return ColorAt(sheet, 16 * int(cell % PerRow(variant)) + px,
                   16 * int(cell / PerRow(variant)) + py);
}

// Every cell place of a frame: (cell, screen x, screen y).
struct TPlace {
    uint32_t Cell;
    int X, Y;
};

std::vector<TPlace> PlacesOf(const TPatternFrame& frame) {
    std::vector<TPlace> places;
    for (const TPatternRun& run : frame.Rects.Runs()) {
        const int cells = run.Count >= 1 ? run.Count : -run.Count;
        for (int j = 0; j < cells; ++j)
            places.push_back(
                {run.Count >= 1 ? run.CellNo + uint32_t(j) : run.CellNo, run.X + 16 * j, run.Y});
    }
    return places;
}

TPatternFile ReadOutputs(const TBuiltOutputs& outputs) {
    const TPatternReadResult read = ReadPatternBytes(outputs.Pattern);
    EXPECT_EQ(read.Error, "");
    return read.File;
}

// The start of a difference text. Tests match it as a prefix, which leaves the colours after it
// open.
std::string At(int x, int y) {
    return Format(" at (%d, %d): ", x, y);
}

// The entries that differ, with the start of their difference text.
std::vector<std::pair<int32_t, std::string>> Differences(const TVerifyReport& report) {
    std::vector<std::pair<int32_t, std::string>> differing;
    for (const TEntryCheck& entry : report.Entries)
        if (!entry.Matches) differing.emplace_back(entry.Number, entry.Difference);
    return differing;
}

// Changes one pixel of one used cell of the sheet; the first entry that draws the cell must
// differ at the first screen place where the pixel stands, and only entries that draw it.
void ExpectSheetCorruptionCaught(const TRandomList& list, const TVariant& variant,
                                 TBuiltOutputs outputs, std::mt19937& random) {
    const TPatternFile file = ReadOutputs(outputs);
    if (file.Frames.empty()) return;
    const TPatternFrame& chosen = file.Frames[random() % file.Frames.size()].Frame;
    const uint32_t cell = PlacesOf(chosen)[0].Cell;
    const int px = int(random() % 16), py = int(random() % 16);
    const int sx = 16 * int(cell % PerRow(variant)) + px,
              sy = 16 * int(cell / PerRow(variant)) + py;
    uint8_t* pixel =
        outputs.Sheet.ScanLineWrite(sy) + (outputs.Sheet.BitCount() == 8 ? sx : 3 * sx);
    if (outputs.Sheet.BitCount() == 8) {
        const uint32_t before = ColorAt(outputs.Sheet, sx, sy);
        while (ColorAt(outputs.Sheet, sx, sy) == before)
            ++*pixel;
    } else {
        *pixel ^= 0x5A;
    }
    const TVerifyReport report =
        VerifyOutputs(list.BuildList(), variant.Choices(), outputs.Pattern, outputs.Sheet);
    ASSERT_EQ(report.Error, "");
    std::vector<std::pair<int32_t, std::string>> expected;
    for (const TReadFrame& read : file.Frames) {
        std::optional<std::pair<int, int>> first;
        for (const TPlace& place : PlacesOf(read.Frame))
            if (place.Cell == cell) {
                const std::pair<int, int> at{place.Y + py, place.X + px};
                if (!first || at < *first) first = at;
            }
        if (first) expected.emplace_back(read.Frame.Number, At(first->second, first->first));
    }
    const auto differing = Differences(report);
    ASSERT_EQ(differing.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(differing[i].first, expected[i].first);
        EXPECT_TRUE(differing[i].second.starts_with(expected[i].second))
            << differing[i].second << " vs " << expected[i].second;
    }
}

// The first pixel, row by row, where cells a and b look different.
std::optional<std::pair<int, int>> FirstDifference(const TDIB& sheet, const TVariant& variant,
                                                   uint32_t a, uint32_t b) {
    for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 16; ++px)
            if (CellColor(sheet, variant, a, px, py) != CellColor(sheet, variant, b, px, py))
                return std::pair{px, py};
    return std::nullopt;
}

// Counts 16 bytes for the file head, 32 per frame head and 16 per run. Run 0 of frame 1, behind a
// frame of 2 runs, starts at 16 + 64 + 32 = 112; its first 4 bytes are the cell number.
size_t PptRunOffset(const TPatternFile& file, size_t frameIndex, size_t runIndex) {
    size_t at = 16;
    for (size_t i = 0; i < frameIndex; ++i)
        at += 32 + 16 * size_t(file.Frames[i].Frame.Rects.Count());
    return at + 32 + 16 * runIndex;
}

// Gives one place of one frame another cell: in ".PAT" one word, in ".PPT" a run of one cell.
void ExpectPatternCorruptionCaught(const TRandomList& list, const TVariant& variant,
                                   TBuiltOutputs outputs, std::mt19937& random) {
    const TPatternFile file = ReadOutputs(outputs);
    uint32_t cells = 0;
    for (const TReadFrame& read : file.Frames)
        for (const TPlace& place : PlacesOf(read.Frame))
            cells = std::max(cells, place.Cell + 1);
    for (size_t f = 0; f < file.Frames.size(); ++f) {
        const TPatternFrame& frame = file.Frames[f].Frame;
        for (int r = 0; r < frame.Rects.Count(); ++r) {
            const TPatternRun& run = frame.Rects.Runs()[r];
            if (run.Count != 1 && variant.Mode == 2) continue;
            const uint32_t other = uint32_t(random() % cells);
            const auto first = FirstDifference(outputs.Sheet, variant, run.CellNo, other);
            if (!first) continue;
            std::string& bytes = outputs.Pattern;
            if (variant.Mode == 2) {
                const size_t at = PptRunOffset(file, f, size_t(r));
                for (int i = 0; i < 4; ++i)
                    bytes[at + size_t(i)] = char(other >> (8 * i));
            } else {
                const size_t at =
                    size_t(frame.Number) * 600 + size_t(run.Y / 16) * 40 + size_t(run.X / 16) * 2;
                bytes[at] = char(other & 0xFF);
                bytes[at + 1] = char(other >> 8);
            }
            const TVerifyReport report =
                VerifyOutputs(list.BuildList(), variant.Choices(), bytes, outputs.Sheet);
            ASSERT_EQ(report.Error, "");
            const auto differing = Differences(report);
            ASSERT_EQ(differing.size(), 1u);
            EXPECT_EQ(differing[0].first, frame.Number);
            EXPECT_TRUE(
                differing[0].second.starts_with(At(run.X + first->first, run.Y + first->second)))
                << differing[0].second;
            return;
        }
    }
}

TEST(VerifyPropertyTest, RandomBuildsMatchAndCorruptionIsCaughtWhereItIs) {
    for (unsigned seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(Format("seed %u", seed));
        const TVariant variant = VariantOf(seed);
        const TRandomList list(seed, variant);
        const TVerifyReport report = VerifyList(variant.Options(list.NativeListFile()));
        ASSERT_EQ(report.Error, "");
        EXPECT_TRUE(report.AllMatch()) << FormatVerifyReport(report);
        EXPECT_EQ(report.Entries.size(), list.Rows().size());
        EXPECT_EQ(report.LargestDistance >= 0, variant.Reduce == 0);

        // The files a real build writes verify the same way.
        TRecordingMessages messages;
        TScriptedProgress progress;
        TBuildRunSettings settings;
        settings.OutputFolder = list.Folder().Folder();
        settings.Suffix = "3";
        settings.List = list.BuildList();
        settings.Choices = variant.Choices();
        ASSERT_EQ(RunBuild(settings, progress, messages), brOK);
        const TVerifyReport files = VerifyList(variant.Options(list.NativeListFile(), true));
        EXPECT_EQ(files.Error, "");
        EXPECT_TRUE(files.AllMatch()) << FormatVerifyReport(files);

        const TBuiltOutputs outputs = BuildOutputs(list.BuildList(), variant);
        std::mt19937 random(seed);
        ExpectSheetCorruptionCaught(list, variant, outputs, random);
        ExpectPatternCorruptionCaught(list, variant, outputs, random);
    }
}

// One image in a list of its own, built in the given variant.
class TSingleImageTest : public ::testing::Test {
  protected:
    std::string AddImage(const TDIB& image, int32_t number, const std::string& offsetX = "") {
        const std::string name = Format("i%d.bmp", number);
        image.SaveToFile(folder_.Native(name));
        TListEntry row;
        row.Number = number;
        row.OffsetX = offsetX;
        row.FileName = name;
        document_.Rows.push_back(row);
        document_.CurrentFile = folder_.Folder() + "chars.lst";
        EXPECT_EQ(SaveListFile(document_, document_.CurrentFile), "");
        return name;
    }
    TBuildList List(int mode) const {
        TBuildList list = MakeBuildList(document_.Rows, mode).List;
        for (TBuildRecord& record : list)
            record.FileName = folder_.Folder() + record.FileName;
        return list;
    }
    TVerifyOptions Options(const TVariant& variant) const {
        return variant.Options(folder_.Native("chars.lst"));
    }

    TTempFolder folder_;
    TListDocument document_;
};

// 400 x 250 on the screen of mode 0: image x 0..71 fall left of x 32, x 360.. right of 319,
// and the top 10 rows between them above y 0. The key pixel itself is not counted.
TEST_F(TSingleImageTest, ModeZeroReportsTheVisiblePixelsItDrops) {
    AddImage(MakeImage24(400, 250,
                         [](int x, int y) {
                             return x == 0 && y == 0 ? TColor{0, 0, 0} : TColor{200, 10, 10};
                         }),
             4);
    const TVerifyReport numbered = VerifyList(Options({0, -1}));
    ASSERT_EQ(numbered.Error, "");
    ASSERT_EQ(numbered.Entries.size(), 1u);
    EXPECT_TRUE(numbered.Entries[0].Matches);
    // Left and Right count whole columns of 250 pixels, corners included, so Above has only the
    // 288 columns from x 32 to 319. The sum is 17999 + 10000 + 2880 = 30879.
    EXPECT_EQ(numbered.Entries[0].Dropped.Left, 72u * 250 - 1);
    EXPECT_EQ(numbered.Entries[0].Dropped.Right, 40u * 250);
    EXPECT_EQ(numbered.Entries[0].Dropped.Above, 288u * 10);
    const std::string text = FormatVerifyReport(numbered);
    EXPECT_NE(text.find("No 00004 ok  cells 1 new 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("pixels dropped by the screen (left of x 32, right of x 319, above y 0):\n"
                        "No 00004 lost 30879 visible pixels (left 17999, right 10000, above 2880)\n"
                        "total cells 1 / 1800\nall 1 entries match\n"),
              std::string::npos)
        << text;
    // The image starts at (-40, -10), off the 16-pixel grid, and ends at y 240 on it. That gives 6
    // different cells: a plain inner one, the left, right and top edges, and the two top corners.
    const TVerifyReport whole = VerifyList(Options({2, -1}));
    EXPECT_TRUE(whole.AllMatch());
    EXPECT_EQ(whole.Entries[0].Dropped.Total(), 0u);
    EXPECT_NE(FormatVerifyReport(whole).find("pixels dropped by the screen: none (mode 2 cuts "
                                             "every image whole)\ntotal cells 6\n"),
              std::string::npos)
        << FormatVerifyReport(whole);
}

TEST_F(TSingleImageTest, AFrameTheListLacksAndAWrongOffsetDiffer) {
    AddImage(MakeImage24(20, 20,
                         [](int x, int y) {
                             return TColor{uint8_t(x), uint8_t(y), 9};
                         }),
             1, "5");
    AddImage(MakeImage24(20, 20, [](int x, int) { return TColor{7, uint8_t(x), 9}; }), 2);
    const TVariant variant{1, -1};
    TBuiltOutputs outputs = BuildOutputs(List(1), variant);
    TBuildList shorter = List(1);
    shorter.pop_back();
    EXPECT_EQ(
        Differences(VerifyOutputs(shorter, variant.Choices(), outputs.Pattern, outputs.Sheet)),
        (std::vector<std::pair<int32_t, std::string>>{
            {2, ": the pattern file holds this frame, but the list has no such entry"}}));
    outputs.Pattern[600 + 36] = 9; // record 1, row 0, word 18: X offset 10 instead of 5
    EXPECT_EQ(
        Differences(VerifyOutputs(List(1), variant.Choices(), outputs.Pattern, outputs.Sheet)),
        (std::vector<std::pair<int32_t, std::string>>{
            {1, ": OffsetX is 10 in the pattern file, but 5 is expected"}}));
}

// A palette build takes the first image's colour table; an image with another table would
// show other colours in the game.
TEST_F(TSingleImageTest, PaletteBuildsShowAnImageWithAnotherColourTable) {
    AddImage(MakeImage8(16, 16, [](int x, int) { return uint8_t(x / 4); }), 0);
    TDIB other = MakeImage8(16, 16, [](int x, int) { return uint8_t(x / 4); });
    // Index 2 covers image x 8 to 11. The 16-pixel image starts at (152, 224), so the first pixel
    // with another colour is at (160, 224). The indices agree, and only looking them up in both
    // tables shows the difference.
    other.ColorTable()[2] = TRGBQuad{1, 2, 3, 0};
    AddImage(other, 1);
    const TVerifyReport report = VerifyList(Options({2, 3}));
    ASSERT_EQ(report.Error, "");
    EXPECT_EQ(Differences(report),
              (std::vector<std::pair<int32_t, std::string>>{
                  {1, " at (160, 224): expected #030201 got #02fd07 (index 2 in both: the image's "
                      "colour table differs from the sheet's)"}}));
}

TEST_F(TSingleImageTest, ASheetWithTooManyColoursIsComparedAtTwentyFourBits) {
    // No colour repeats, so there are 32 * 32 = 1024 of them.
    AddImage(MakeImage24(32, 32,
                         [](int x, int y) {
                             return TColor{uint8_t(8 * x), uint8_t(8 * y), 1};
                         }),
             0);
    const TVerifyReport report = VerifyList(Options({2, 1}));
    EXPECT_TRUE(report.AllMatch());
    EXPECT_EQ(report.Notes,
              std::vector<std::string>{"the sheet keeps 24 bits: it has more than 256 colours"});
}

// Verify compares tile by tile: an image far wider than `vzi render` draws at once still
// verifies, while runs that reach far beyond the image are a difference without a comparison.
TEST_F(TSingleImageTest, AnyImageThatBuildsVerifiesAndFarRunsDiffer) {
    AddImage(MakeImage24(40000, 16,
                         [](int x, int) {
                             return x == 0 ? TColor{0, 0, 0} : TColor{uint8_t(x / 16), 7, 9};
                         }),
             0);
    const TVariant variant{2, -1};
    EXPECT_TRUE(VerifyList(Options(variant)).AllMatch());
    TBuiltOutputs outputs = BuildOutputs(List(2), variant);
    const size_t lastRunX = outputs.Pattern.size() - 8;
    for (int i = 0; i < 4; ++i)
        outputs.Pattern[lastRunX + size_t(i)] = char(0x40000000 >> (8 * i));
    const auto differing =
        Differences(VerifyOutputs(List(2), variant.Choices(), outputs.Pattern, outputs.Sheet));
    ASSERT_EQ(differing.size(), 1u);
    EXPECT_TRUE(
        differing[0].second.ends_with("far beyond the 40000 x 16 pixels cut from the image"))
        << differing[0].second;
}

TEST_F(TSingleImageTest, MissingFilesAndWrongSheetsStopTheCheck) {
    AddImage(MakeImage24(16, 16, [](int x, int) { return TColor{uint8_t(x), 0, 0}; }), 0);
    TVerifyOptions options = Options({2, 1});
    options.FromFiles = true;
    EXPECT_TRUE(VerifyList(options).Error.starts_with("cannot read PPATTERN.PPT: "));
    const TBuiltOutputs outputs = BuildOutputs(List(2), {2, -1});
    EXPECT_EQ(
        VerifyOutputs(List(2), TVariant{2, 0}.Choices(), outputs.Pattern, outputs.Sheet).Error,
        "the sheet has 24 bits per pixel, but the reduction gives 8");
    EXPECT_EQ(
        VerifyOutputs(List(2), TVariant{0, -1}.Choices(), outputs.Pattern, outputs.Sheet).Error,
        "the pattern file cannot be read: truncated: 64 bytes are no whole number of "
        "600-byte records (record 0 holds only 64 bytes)");
}

} // namespace
