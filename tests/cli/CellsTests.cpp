// vzi cells as a process: its total against the sheets vzi build writes, its texts and exits.
#include "CliProcess.h"
#include "pattern/PatternFile.h"

#include <iterator>
#include <random>
#include <regex>

namespace {

namespace fs = std::filesystem;

const fs::path GoldenRoot = fs::path(VZI_SOURCE_DIR) / "tests" / "golden";
const TColor Key{255, 0, 255};

// The golden cases' arguments, one a line and none with a blank.
std::vector<std::string> Arguments(const fs::path& file) {
    // Extraction with >> splits at any white space and drops line ends, so CRLF files work too; an
    // argument containing a blank would fall apart.
    std::istringstream in(ReadBytes(file.string()));
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

long JsonTotal(const std::string& json) {
    std::smatch match;
    // Takes the first "total" in the text and gives -1 when there is none, a value that SheetCells
    // cannot return.
    if (!std::regex_search(json, match, std::regex("\"total\": ([0-9]+)"))) return -1;
    return std::stol(match[1]);
}

// The cells a written sheet holds: the cell numbers its pattern file draws with.
long SheetCells(const std::string& patternFile) {
    const TPatternReadResult read = ReadPatternFile(patternFile);
    EXPECT_EQ(read.Error, "");
    long cells = 0;
    for (const TReadFrame& frame : read.File.Frames)
        for (const TPatternRun& run : frame.Frame.Rects.Runs())
            cells = std::max(cells, long(run.CellNo) + std::max(run.Count, 1));
    return cells;
}

std::string PatternFileIn(const fs::path& folder) {
    // The extension is compared with its case, and the first match is returned, so the folder
    // should hold a single pattern file.
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().extension() == ".PAT" || item.path().extension() == ".PPT")
            return item.path().string();
    return "";
}

// Images of random sizes whose 8 x 8 blocks come from a small pool, so frames share cells
// and some cells recur in one frame.
void WriteRandomList(const TTempFolder& folder, std::mt19937& random) {
    std::string list;
    // Gives 3 to 7 images, 8 to 127 pixels wide and 8 to 107 high. All values come from the
    // caller's generator, so adding or moving a draw changes every later picture.
    const int entries = 3 + int(random() % 5);
    for (int i = 0; i < entries; ++i) {
        const int width = 8 + int(random() % 120), height = 8 + int(random() % 100);
        // Sizes are rounded up to whole blocks: a width of 20 needs (20 + 7) / 8 = 3 columns, the
        // last one cut off by the image edge.
        std::vector<uint32_t> blocks(size_t((width + 7) / 8 * ((height + 7) / 8)));
        for (uint32_t& block : blocks)
            block = random() % 6;
        const TDIB image = MakeImage24(width, height, [&](int x, int y) {
            if (x == 0 && y == 0) return Key;
            const uint32_t block = blocks[size_t(y / 8 * ((width + 7) / 8) + x / 8)];
            if (block == 0) return Key;
            // The colour depends on the block's value and the position inside the block, not on
            // the place in the image. Equal values therefore give equal pixels, which is what lets
            // cells recur. The largest channel is 7 * 30 = 210, so nothing wraps.
            return TColor{uint8_t(block * 40), uint8_t((x % 8) * 30), uint8_t((y % 8) * 30)};
        });
        const std::string name = "f" + std::to_string(i) + ".bmp";
        image.SaveToFile(folder.Native(name));
        // Numbers go up in steps of 3, so the list has gaps between its entries.
        list += std::to_string(i * 3) + " " + name + "\r\n";
    }
    WriteBytes(folder.Native("chara.lst"), list);
}

} // namespace

// Compares the total that cells prints with the highest cell used in a pattern file, first for the
// stored golden results and then for random lists that are built on the spot.
TEST(CellsCommand, TotalEqualsTheCellsOfTheSheetVziBuildWrites) {
    size_t cases = 0;
    for (const auto& item : fs::directory_iterator(GoldenRoot)) {
        if (!fs::exists(item.path() / "expected")) continue;
        std::vector<std::string> args = Arguments(item.path() / "args");
        TTempFolder work;
        fs::copy(item.path() / "input", work.Native(), fs::copy_options::recursive);
        // The stored arguments hold just the options and the list, so the command goes in front of
        // them.
        args.insert(args.begin(), {"cells", "--json"});
        const TCliRun run = RunVziProcess(work.Native(), args);
        EXPECT_EQ(run.Status, 0) << item.path() << run.Err;
        EXPECT_EQ(JsonTotal(run.Out), SheetCells(PatternFileIn(item.path() / "expected")))
            << item.path();
        ++cases;
    }
    // Guards against a moved or empty golden folder, with which the loop above would pass without
    // checking anything.
    EXPECT_GE(cases, 5u);
    // The fixed seed makes the pictures the same on each run, while the generator runs on through
    // the rounds and modes, so each combination gets its own list.
    std::mt19937 random(4);
    for (int round = 0; round < 4; ++round)
        for (const char* mode : {"0", "1", "2"}) {
            TTempFolder work;
            WriteRandomList(work, random);
            const TCliRun cells = RunVziProcess(
                work.Native(), {"cells", "--json", "--mode", mode, "--reduce", "off", "chara.lst"});
            const TCliRun build = RunVziProcess(
                work.Native(), {"build", "-q", "--mode", mode, "--reduce", "off", "chara.lst"});
            ASSERT_EQ(cells.Status, 0) << cells.Err;
            ASSERT_EQ(build.Status, 0) << build.Err;
            EXPECT_EQ(JsonTotal(cells.Out), SheetCells(PatternFileIn(work.Path())))
                << "mode " << mode << ", round " << round;
            EXPECT_GT(JsonTotal(cells.Out), 3);
        }
}

// Entry 4 brings cells 0 and 1, and entry 9 adds cell 2 and reuses cell 1, hence 3 cells in total
// and one shared cell in both rows. 3 of 1800 is 0.17 %, printed as 0.2. Cells 0 and 2 differ in
// one pixel and form the one group.
TEST(CellsCommand, PrintsTheBudgetAndDrawsTheNearDuplicates) {
    TTempFolder folder;
    // Two 32 x 16 frames whose left cells differ in pixel (5, 9); the right cells are alike.
    for (int frame = 0; frame < 2; ++frame)
        MakeImage24(32, 16, [=](int x, int y) {
            if (x == 0 && y == 0) return Key;
            if (frame == 1 && x == 5 && y == 9) return TColor{200, 0, 0};
            return TColor{uint8_t(x * 7), uint8_t(y * 13), 90};
        }).SaveToFile(folder.Native("f" + std::to_string(frame) + ".bmp"));
    WriteBytes(folder.Native("BMP3.LST"), "  4 f0.bmp\r\n  9 f1.bmp\r\n");
    const TCliRun run =
        RunVziProcess(folder.Native(), {"cells", "--mode", "0", "--sheet", "near.bmp", "BMP3.LST"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, "total: 3 of 1800 cells (0.2 %), mode 0\n"
                       "\n"
                       "entries adding the most new cells (2 of 2):\n"
                       "         No   drawn     new  shared  file\n"
                       "          4       2       2       1  f0.bmp\n"
                       "          9       2       1       1  f1.bmp\n"
                       "\n"
                       "near-duplicate cells (at most 4 differing pixels): 1 group, 1 cell "
                       "saved if each were one cell\n"
                       "   1. saves 1: cells 0 2; entries 4 9; differing pixels (5,9)\n");
    TDIB sheet;
    sheet.LoadFromFile(folder.Native("near.bmp"));
    // Each 16-pixel cell is drawn six times as large, 96 pixels, with a margin of 8 around and a
    // gap of 4 between the two.
    EXPECT_EQ(sheet.Width(), 8 + 96 + 4 + 96 + 8);
    EXPECT_EQ(sheet.Height(), 8 + 96 + 8);
    // The differing pixel is framed in red, or in cyan where it is red itself (the
    // second cell); inside the frame it keeps its colour (blue, green, red).
    auto pixel = [&](int x, int y) {
        // A 24-bit line stores blue, green, red, so the expected values below are in that order.
        const uint8_t* at = sheet.ScanLine(y) + x * 3;
        return std::vector<int>{at[0], at[1], at[2]};
    };
    // Pixel (5, 9) starts at 8 + 9 * 6 = 62 from the top, and at 38 from the left in the first
    // cell and 138 in the second.
    const int top = 8 + 9 * 6;
    for (const int left : {8 + 5 * 6, 8 + 96 + 4 + 5 * 6}) {
        const bool second = left > 96;
        EXPECT_EQ(pixel(left, top),
                  second ? (std::vector<int>{255, 255, 0}) : (std::vector<int>{0, 0, 255}));
        // Two pixels further in is past the frame but still in the 6 x 6 square. The first cell
        // shows red 5 * 7 = 35, green 9 * 13 = 117 and blue 90.
        EXPECT_EQ(pixel(left + 2, top + 2),
                  second ? (std::vector<int>{0, 0, 200}) : (std::vector<int>{90, 117, 35}));
    }
    EXPECT_EQ(pixel(8 + 2, 8 + 2), (std::vector<int>{255, 0, 255})); // no frame elsewhere
}

// Status 1 stands for a list that cannot be built and status 2 for wrong arguments. For the first
// the error text must equal that of build, whose output serves as the reference.
TEST(CellsCommand, ExitsLikeVerify) {
    TTempFolder folder;
    WriteBytes(folder.Native("chara.lst"), "  1 gone.bmp\r\n");
    const TCliRun build = RunVziProcess(folder.Native(), {"build", "-q", "chara.lst"});
    const TCliRun failed = RunVziProcess(folder.Native(), {"cells", "chara.lst"});
    EXPECT_EQ(failed.Status, 1);
    EXPECT_EQ(failed.Err, build.Err);
    EXPECT_EQ(failed.Out, "");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"cells"},
                                                 {"cells", "--near", "65", "chara.lst"},
                                                 {"cells", "--near", "x", "chara.lst"},
                                                 {"cells", "--sheet"},
                                                 {"cells", "--mode", "5"}}) {
        const TCliRun usage = RunVziProcess(folder.Native(), args);
        EXPECT_EQ(usage.Status, 2) << args.back();
        EXPECT_TRUE(usage.Err.starts_with("vzi cells: ")) << usage.Err;
    }
    // Over mode 0's 1800 cells: the build's message and status 1, and the budget all the same.
    std::string list;
    // Seven noise pictures with hardly any equal cells need 1890 cells, 90 more than allowed,
    // which is 105.0 %.
    for (int seed = 0; seed < 7; ++seed) {
        MakeImage24(320, 240, [=](int x, int y) {
            if (x == 0 && y == 0) return Key;
            // Multiplying by an odd number modulo 2^32 maps different inputs to different results,
            // so neighbouring pixels and pictures get unrelated colours. The unsigned product may
            // wrap. In the next line the shift binds before the |, so red is odd and no pixel is
            // black.
            const uint32_t v = uint32_t(seed * 1000003 + y * 320 + x) * 2654435761u;
            return TColor{uint8_t(v >> 24 | 1), uint8_t(v >> 16), uint8_t(v >> 8)};
        }).SaveToFile(folder.Native("n" + std::to_string(seed) + ".bmp"));
        list += std::to_string(seed) + " n" + std::to_string(seed) + ".bmp\r\n";
    }
    WriteBytes(folder.Native("big.lst"), list);
    const TCliRun overBuild =
        RunVziProcess(folder.Native(), {"build", "-q", "--mode", "0", "big.lst"});
    const TCliRun over = RunVziProcess(folder.Native(), {"cells", "--mode", "0", "big.lst"});
    EXPECT_EQ(overBuild.Status, 1);
    EXPECT_EQ(over.Status, 1);
    EXPECT_EQ(over.Err, overBuild.Err);
    EXPECT_TRUE(over.Out.starts_with("total: 1890 of 1800 cells (105.0 %), mode 0\n")) << over.Out;

    const TCliRun help = RunVziProcess(folder.Native(), {"cells", "--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: vzi cells")) << help.Out;
}

// Pixels that are neither clear nor opaque are counted per entry, under the entry's number. The
// list lies outside the working folder and is passed by its full path.
TEST(CellsCommand, CountsTheSemiTransparentPixelsOfPngPictures) {
    const std::string list =
        (fs::path(VZI_SOURCE_DIR) / "tests" / "equivalence" / "truecolour" / "png.lst").string();
    TTempFolder folder;
    const TCliRun run = RunVziProcess(folder.Native(), {"cells", "--png-key", "#00ff00", list});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("\npixels of alpha 1..254 (built opaque from 128 up, as the key colour "
                           "below; the runtime has no alpha):\n"
                           "          0 半透明のピクセル 395\n"
                           "          4 半透明のピクセル 228\n"
                           "          7 半透明のピクセル 72\n"),
              std::string::npos)
        << run.Out;
    // Run without a key option, yet the first picture has the same 395 pixels: the count comes
    // from the alpha values and not from the chosen key colour.
    const TCliRun json = RunVziProcess(folder.Native(), {"cells", "--json", list});
    EXPECT_NE(json.Out.find("\"file\": \"rgba.png\", \"drawn\": 12, \"new\": 12, \"shared\": 0, "
                            "\"semi_transparent\": 395}"),
              std::string::npos)
        << json.Out;
}
