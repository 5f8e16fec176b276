#include "pattern/PatternBuilder.h"

#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "platform/SafeFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

namespace {

// Blue, green, red is the byte order of a 24-bit DIB pixel, so brace lists such as {0, 0, 1} read
// blue first: that one is a very dark red.
struct TRgb {
    uint8_t B, G, R;
};

using TPixelFunction = std::function<TRgb(int x, int y)>;

TDIB Image24(int width, int height, const TPixelFunction& pixel) {
    TDIB dib;
    dib.SetSize(width, height, 24);
    for (int y = 0; y < height; ++y) {
        uint8_t* line = dib.ScanLineWrite(y);
        for (int x = 0; x < width; ++x) {
            const TRgb c = pixel(x, y);
            line[3 * x] = c.B;
            line[3 * x + 1] = c.G;
            line[3 * x + 2] = c.R;
        }
    }
    return dib;
}

// Every pixel but the top-left one differs from the top-left one, which becomes the key.
TRgb Gradient(int x, int y) {
    // Blue and green keep the low eight bits of x and y, and red keeps the higher ones, so no two
    // pixels match while x stays below 1024 and red does not overflow. Pixel (300, 260) gives blue
    // 44, green 4, red 1 + 1 + 4 = 6. Red is 1 at the corner, so the key here is {0, 0, 1}, not
    // black.
    return {uint8_t(x), uint8_t(y), uint8_t(1 + (x >> 8) + 4 * (y >> 8))};
}

// Cell ids laid out in a grid of cells; id -1 is all key colour (black). A cell with an id has
// a black top-left pixel and its id in every other pixel, so all cells differ.
TRgb IdPixel(int id, int px, int py) {
    // The black corner makes black the key even when the first cell of an image has an id.
    if (id < 0 || (px == 0 && py == 0)) return {0, 0, 0};
    // px + py is at most 30 and stays clear of bit 0x80, so red is never 0 and even id 0 cannot be
    // mistaken for key colour. The id has 16 bits to live in; ids that differ by 65536 would give
    // equal cells.
    return {uint8_t(id), uint8_t(id >> 8), uint8_t(0x80 | (px + py))};
}

// The width comes from the first row, so ids must hold at least one row and the other rows must be
// as long as the first.
TDIB CellImage(const std::vector<std::vector<int>>& ids) {
    return Image24(static_cast<int>(ids[0].size()) * 16, static_cast<int>(ids.size()) * 16,
                   [&](int x, int y) { return IdPixel(ids[y / 16][x / 16], x % 16, y % 16); });
}

// n distinct cells in rows of `columns` cells, numbered in scan order from `first`.
TDIB CountedCells(int n, int columns, int first = 0) {
    // The row count is rounded up, and places after the nth stay -1: 41 cells in 16 columns make 3
    // rows, the last with 9 cells and 7 empty places. Callers use an even column count, because
    // the image is centred on x 160 and an odd count would shift its cells by 8 pixels against the
    // screen grid.
    std::vector<std::vector<int>> ids((n + columns - 1) / columns, std::vector<int>(columns, -1));
    for (int i = 0; i < n; ++i)
        ids[i / columns][i % columns] = first + i;
    return CellImage(ids);
}

// A plain 32-bit BMP (which neither build takes), written byte by byte.
std::string Bmp32Bytes(int width, int height) {
    std::string bytes;
    // Writes the low `size` bytes of value, lowest byte first, as BMP fields are stored.
    auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    // Rows of 4-byte pixels already end on a 4-byte boundary, so no row padding is counted.
    const uint32_t pixels = static_cast<uint32_t>(width * height * 4);
    bytes += "BM";
    // 54 is the 14-byte file header plus the 40-byte info header; without a colour table it is
    // also the offset of the pixels.
    put(54 + pixels, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(32, 2);
    put(0, 4);
    put(pixels, 4);
    // Resolution, colours used and important colours: four zero fields that complete the 40-byte
    // header.
    bytes.append(16, '\0');
    bytes.append(pixels, '\x33');
    return bytes;
}

class PatternBuilder : public ::testing::Test {
  protected:
    // Path for the test's own file access; records carry the same file in list form instead.
    std::string NativePath(const std::string& name) const { return folder_ + "/" + name; }

    // A build record naming the file in list-file form, as the build command hands it on.
    TBuildRecord Record(int32_t number, const std::string& name, int32_t offsetX = 0,
                        int32_t offsetY = 0, int32_t axisY = NoAxisY) const {
        return {number, offsetX, offsetY, axisY, FromNativePath(NativePath(name)), ""};
    }

    // The image must be on disk before the build runs, since the builder loads it by the name in
    // the record. Saving under a name already used replaces that file for earlier records too.
    TBuildRecord Save(int32_t number, const std::string& name, const TDIB& dib) const {
        dib.SaveToFile(NativePath(name));
        return Record(number, name);
    }

    TTempFolder temp_;
    // Initialised from temp_, so it has to stay declared after it: members are built in
    // declaration order.
    const std::string folder_ = temp_.Native();
};

// The builders of a build, picked as a run of the given mode picks them.
using TBuilder = TBuildOutput (*)(const TBuildList&, int, const TProgressReport&);
TBuildOutput TrueColourBuild(const TBuildList& list, int mode, const TProgressReport& report) {
    return MakePatternForMode(list, mode, false, report);
}
TBuildOutput PaletteBuild(const TBuildList& list, int mode, const TProgressReport& report) {
    return MakePatternForMode(list, mode, true, report);
}

std::string FileNameOf(const TBuildRecord& record) {
    return record.FileName;
}

// The screen as the pattern draws it: screen cell (column, row) -> the sheet's cell bytes.
using TScreen = std::map<std::pair<int, int>, std::vector<uint8_t>>;

TScreen Render(const TBuildOutput& out, int frame, int bytesPerPixel, int perRow) {
    TScreen screen;
    const TPatternRunList& runs = out.Pattern->Frames(frame).Rects;
    for (int i = 0; i < runs.Count(); ++i) {
        const TPatternRun& run = runs.Runs()[i];
        const int cells = run.Count >= 1 ? run.Count : -run.Count;
        for (int k = 0; k < cells; ++k) {
            const uint32_t n = run.Count >= 1 ? run.CellNo + k : run.CellNo;
            std::vector<uint8_t> cell;
            for (int y = 0; y < 16; ++y) {
                const uint8_t* line = out.Sheet->ScanLine(static_cast<int>(n / perRow) * 16 + y);
                const uint8_t* at = line + (n % perRow) * 16 * bytesPerPixel;
                cell.insert(cell.end(), at, at + 16 * bytesPerPixel);
            }
            EXPECT_TRUE(screen.emplace(std::make_pair(run.X / 16 + k, run.Y / 16), cell).second);
        }
    }
    return screen;
}

// The cell at screen (column, row) of an image placed with its middle on x 160 and its bottom
// on y 240, pixel by pixel; outside pixels are the key.
std::vector<uint8_t> ExpectedCell(const TDIB& image, int column, int row, const uint8_t* key) {
    std::vector<uint8_t> cell;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Turns a screen position into an image position. For a 32 x 32 image, column 9 and
            // row 13 start at ix = 144 - 160 + 16 = 0 and iy = 208 - 240 + 32 = 0, the image's
            // top-left pixel.
            const int ix = 16 * column + x - 160 + image.Width() / 2;
            const int iy = 16 * row + y - 240 + image.Height();
            const bool inside = ix >= 0 && iy >= 0 && ix < image.Width() && iy < image.Height();
            // The test for inside comes first, so ScanLine is not asked for a line the image
            // lacks. The factor 3 limits this helper to 24-bit images, and key must point to three
            // bytes.
            const uint8_t* p = inside ? image.ScanLine(iy) + 3 * ix : key;
            cell.insert(cell.end(), p, p + 3);
        }
    }
    return cell;
}

} // namespace

TEST_F(PatternBuilder, CutRangesPlaceImagesOnTheScreen) {
    struct Case {
        int width, height;
        bool vexa;
        int firstColumn, lastColumn, firstRow;
    };
    const Case cases[] = {
        {32, 32, false, 9, 10, 13}, {16, 16, false, 9, 10, 14},   {33, 16, false, 8, 11, 14},
        {16, 20, false, 9, 10, 13}, {640, 16, false, 2, 19, 14},  {32, 300, false, 9, 10, 0},
        {16, 16, true, 9, 10, 14},  {400, 300, true, -3, 22, -4}, {640, 16, true, -10, 29, 14},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(Format("%dx%d vexa %d", test.width, test.height, int(test.vexa)));
        const TDIB image = Image24(test.width, test.height, Gradient);
        const TBuildList list = {Save(4, "a.bmp", image)};
        const TBuildOutput out = MakePatternForMode(list, test.vexa ? 2 : 1, false, nullptr);
        ASSERT_EQ(out.Message, "");
        ASSERT_EQ(out.Pattern->Count(), 1);
        const TPatternFrame& frame = out.Pattern->Frames(0);
        EXPECT_EQ(frame.Number, 4);
        EXPECT_EQ(frame.Width, test.width);
        EXPECT_EQ(frame.Height, test.height);
        TScreen screen = Render(out, 0, 3, test.vexa ? 32 : 40);
        const uint8_t key[3] = {0, 0, 1};
        const std::vector<uint8_t> keyCell = ExpectedCell(image, 1000, 1000, key);
        for (int row = test.firstRow; row <= 14; ++row) {
            for (int column = test.firstColumn; column <= test.lastColumn; ++column) {
                const std::vector<uint8_t> expected = ExpectedCell(image, column, row, key);
                const auto drawn = screen.find({column, row});
                if (expected == keyCell) {
                    EXPECT_EQ(drawn, screen.end()) << column << "," << row;
                    continue;
                }
                ASSERT_NE(drawn, screen.end()) << column << "," << row;
                EXPECT_EQ(drawn->second, expected) << column << "," << row;
                screen.erase(drawn);
            }
        }
        EXPECT_TRUE(screen.empty()) << "cells outside the cut range";
    }
}

TEST_F(PatternBuilder, VexaRunsMayStartOffTheScreen) {
    const TBuildList list = {Save(70000, "a.bmp", Image24(400, 300, Gradient))};
    const TBuildOutput out = MakePatternForMode(list, 2, false, nullptr);
    ASSERT_EQ(out.Message, "");
    bool left = false, top = false;
    const TPatternRunList& runs = out.Pattern->Frames(0).Rects;
    for (int i = 0; i < runs.Count(); ++i) {
        left = left || runs.Runs()[i].X == -48;
        top = top || runs.Runs()[i].Y == -64;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(top);
    EXPECT_EQ(out.Pattern->Frames(0).Number, 70000);
}

TEST_F(PatternBuilder, RunRules) {
    struct Case {
        std::vector<int> row;                     // cell ids; -1 empty
        std::vector<std::array<int32_t, 3>> runs; // CellNo, Count, X
    };
    // ids 0..47 are numbered first by the first image, so an id is its cell number
    const Case cases[] = {
        {{7, 8, 9, -1, 9, 9, 9, -1}, {{7, 3, 96}, {9, -3, 160}}},
        {{31, 32}, {{31, 1, 144}, {32, 1, 160}}},
        {{5, 6, 6, -1}, {{5, 2, 128}, {6, 1, 160}}},
        {{6, 6, 7, -1}, {{6, -2, 128}, {7, 1, 160}}},
        {{3, 3, 4, 5, 5, 5}, {{3, -2, 112}, {4, 2, 144}, {5, -2, 176}}},
    };
    for (const Case& test : cases) {
        const TBuildList list = {Save(0, "numbers.bmp", CountedCells(48, 16)),
                                 Save(1, "row.bmp", CellImage({test.row}))};
        const TBuildOutput out = MakePatternForMode(list, 1, false, nullptr);
        ASSERT_EQ(out.Message, "");
        ASSERT_EQ(out.Sheet->Height(), 32) << "no new cells in the second image";
        const TPatternRunList& runs = out.Pattern->Frames(1).Rects;
        ASSERT_EQ(runs.Count(), static_cast<int>(test.runs.size())) << test.row[0];
        for (int i = 0; i < runs.Count(); ++i) {
            EXPECT_EQ(runs.Runs()[i].CellNo, uint32_t(test.runs[i][0])) << i;
            EXPECT_EQ(runs.Runs()[i].Count, test.runs[i][1]) << i;
            EXPECT_EQ(runs.Runs()[i].X, test.runs[i][2]) << i;
            EXPECT_EQ(runs.Runs()[i].Y, 224) << i;
        }
    }
}

// Mode 0 gives a fixed 640 x 720 sheet, whatever the number of cells. Modes 1 and 2 grow by whole
// rows of 40 and 32 cells and keep at least one row: 34 cells in mode 2 need two rows, hence 512 x
// 32.
TEST_F(PatternBuilder, SheetSizesAndCellPlaces) {
    struct Case {
        TBuilder builder;
        int mode;
        int cells;
        int width, height;
    };
    const Case cases[] = {
        {TrueColourBuild, 0, 5, 640, 720}, {TrueColourBuild, 1, 41, 640, 32},
        {TrueColourBuild, 1, 42, 640, 32}, {TrueColourBuild, 0, 0, 640, 720},
        {TrueColourBuild, 1, 0, 640, 16},  {TrueColourBuild, 2, 32, 512, 16},
        {TrueColourBuild, 2, 34, 512, 32}, {TrueColourBuild, 2, 0, 512, 16},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(Format("mode %d, %d cells", test.mode, test.cells));
        // With first = -1 the only cell counted gets id -1, which makes a 32 x 16 image of pure
        // key colour. It builds without a message but adds no frame.
        const TDIB image = test.cells ? CountedCells(test.cells, 16) : CountedCells(1, 2, -1);
        const TBuildOutput out = test.builder({Save(0, "a.bmp", image)}, test.mode, nullptr);
        ASSERT_EQ(out.Message, "");
        ASSERT_EQ(out.Sheet->Width(), test.width);
        ASSERT_EQ(out.Sheet->Height(), test.height);
        EXPECT_EQ(out.Sheet->BitCount(), 24);
        EXPECT_EQ(out.Pattern->Count(), test.cells ? 1 : 0);
        const int perRow = test.width / 16;
        for (int y = 0; y < test.height; ++y) {
            for (int x = 0; x < test.width; ++x) {
                const int n = (y / 16) * perRow + x / 16;
                // Ids were given in scan order, so sheet cell n must show id n; places past the
                // last cell must be black, the key.
                const TRgb expected = IdPixel(n < test.cells ? n : -1, x % 16, y % 16);
                const uint8_t* p = out.Sheet->ScanLine(y) + 3 * x;
                ASSERT_TRUE(p[0] == expected.B && p[1] == expected.G && p[2] == expected.R)
                    << x << "," << y;
            }
        }
    }
}

// Both images have index 9 in the corner but different colour tables. The palette build copies
// indices and keeps the table of a.bmp, so the shifted table of b.bmp must leave no trace in the
// sheet.
TEST_F(PatternBuilder, PaletteBuildKeepsTheFirstColourTable) {
    auto paletteImage = [](int width, int height, int shift) {
        TDIB dib;
        dib.SetSize(width, height, 8);
        for (int i = 0; i < 256; ++i)
            dib.ColorTable()[i] = {uint8_t(i + shift), uint8_t(255 - i), uint8_t(i ^ 0x5A), 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                dib.ScanLineWrite(y)[x] = uint8_t(x == 0 && y == 0 ? 9 : (x + 3 * y) % 256);
        return dib;
    };
    const TBuildList list = {Save(0, "a.bmp", paletteImage(32, 16, 0)),
                             Save(1, "b.bmp", paletteImage(16, 16, 7))};
    const TBuildOutput palette = MakePatternForMode(list, 2, true, nullptr);
    ASSERT_EQ(palette.Message, "");
    EXPECT_EQ(palette.Sheet->BitCount(), 8);
    EXPECT_EQ(palette.Sheet->ColorTable(), paletteImage(1, 1, 0).ColorTable());
    // cell 0: the left half of a.bmp; the sheet's background is the key index 9
    EXPECT_EQ(palette.Sheet->ScanLine(0)[0], 9);
    EXPECT_EQ(palette.Sheet->ScanLine(1)[2], (2 + 3) % 256);
    // The last pixel of the first cell row belongs to a place no cell fills in a sheet 512 wide.
    EXPECT_EQ(palette.Sheet->ScanLine(15)[511], 9);

    // The true-colour build converts 8-bit images through their own colour tables.
    const TBuildOutput trueColor = MakePatternForMode(list, 0, false, nullptr);
    ASSERT_EQ(trueColor.Message, "");
    EXPECT_EQ(trueColor.Sheet->BitCount(), 24);
    // Entry 9 of the unshifted table is blue 9, green 246, red 83: the key index seen through the
    // first image's own table.
    const TRGBQuad keyColor = paletteImage(1, 1, 0).ColorTable()[9];
    const uint8_t* corner = trueColor.Sheet->ScanLine(719) + 3 * 639;
    EXPECT_EQ(corner[0], keyColor.Blue);
    EXPECT_EQ(corner[1], keyColor.Green);
    EXPECT_EQ(corner[2], keyColor.Red);
}

TEST_F(PatternBuilder, FrameTakesTheRecordsFields) {
    const TDIB image = CountedCells(2, 2);
    image.SaveToFile(NativePath("a.bmp"));
    const TBuildList list = {Record(3, "a.bmp", -5, 0), Record(8, "a.bmp", 0, 7, -9)};
    const TBuildOutput out = MakePatternForMode(list, 2, false, nullptr);
    ASSERT_EQ(out.Message, "");
    ASSERT_EQ(out.Pattern->Count(), 2);
    const TPatternFrame& first = out.Pattern->Frames(0);
    EXPECT_EQ(first.OffsetX, -5);
    EXPECT_EQ(first.OffsetY, 0);
    EXPECT_EQ(first.AxisY, 2147483647);
    const TPatternFrame& second = out.Pattern->Frames(1);
    EXPECT_EQ(second.OffsetX, 0);
    EXPECT_EQ(second.OffsetY, 7);
    EXPECT_EQ(second.AxisY, -9);
    EXPECT_EQ(second.Reserved, 0);
}

// An empty list and an image number too high for the mode are refused before any file is opened or
// progress is reported. The limit depends on both mode and build: mode 2 accepts even 2147483647.
TEST_F(PatternBuilder, StartChecks) {
    for (const int mode : {0, 2}) {
        for (const TBuilder builder : {TrueColourBuild, PaletteBuild}) {
            const TBuildOutput out = builder({}, mode, nullptr);
            EXPECT_EQ(out.Message, "有効なデータがありません");
            EXPECT_FALSE(out.Sheet || out.Pattern);
        }
    }
    struct Case {
        TBuilder builder;
        int mode;
        int32_t highest;
        std::string message;
    };
    const Case cases[] = {
        {TrueColourBuild, 0, 300, "画像番号 300 は有効な範囲を超えています"},
        {PaletteBuild, 0, 256, "画像番号 256 は有効な範囲を超えています"},
        {TrueColourBuild, 1, 65535, "画像番号 65535 は有効な範囲を超えています"},
        // missing files show that the number check passed and loading began
        {TrueColourBuild, 0, 12,
         "\"No 1 のファイル\r\n\"" + MessagePath(FileNameOf(Record(1, "none.bmp"))) +
             "\"を開けません"},
        {TrueColourBuild, 2, 2147483647,
         "\"No 1 のファイル\r\n\"" + MessagePath(FileNameOf(Record(1, "none.bmp"))) +
             "\"を開けません"},
    };
    for (const Case& test : cases) {
        int reports = 0;
        const TBuildOutput out =
            test.builder({Record(1, "none.bmp"), Record(test.highest, "none.bmp")}, test.mode,
                         [&](int, int32_t, const std::string&, bool&) { ++reports; });
        EXPECT_EQ(out.Message, test.message);
        // A refused number gives no report. Otherwise the first record is reported once, then
        // fails to open, and the second is never reached.
        EXPECT_EQ(reports, test.message.starts_with("画像番号") ? 0 : 1);
        EXPECT_FALSE(out.Sheet || out.Pattern);
    }
}

// The callback gets the position in the list, the record's number and the file name in list form.
// Entry 2 names a missing file, so the stop message also proves that a stop takes effect before
// that entry's load error can surface.
TEST_F(PatternBuilder, StopAtTheThirdEntry) {
    const TBuildList list = {Save(2, "a.bmp", CountedCells(3, 4)),
                             Save(5, "b.bmp", CountedCells(3, 4, 3)), Record(9, "missing.bmp"),
                             Record(11, "missing.bmp")};
    std::vector<std::string> calls;
    const TBuildOutput out = MakePatternForMode(
        list, 0, false, [&](int index, int32_t number, const std::string& name, bool& stop) {
            EXPECT_FALSE(stop);
            calls.push_back(Format("%d %d %s", index, number, name.c_str()));
            stop = index == 2;
        });
    EXPECT_EQ(out.Message, "中止");
    EXPECT_FALSE(out.Sheet || out.Pattern);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"0 2 " + FileNameOf(list[0]), "1 5 " + FileNameOf(list[1]),
                                        "2 9 " + FileNameOf(list[2])}));
}

// A mode 0 sheet has 40 x 45 = 1800 places. Images 0 to 6 fill 1680 of them, so image 7 overflows
// at its 121st cell.
TEST_F(PatternBuilder, FullStoreNamesTheEntry) {
    // 16 x 15 = 240 distinct cells per image: the 1801st cell is met in the eighth image.
    TBuildList list;
    for (int i = 0; i < 9; ++i)
        list.push_back(Save(i, Format("i%d.bmp", i), CountedCells(240, 16, 240 * i)));
    const TBuildOutput out = MakePatternForMode(list, 0, false, nullptr);
    EXPECT_EQ(out.Message, "No 7 のファイル\r\n\"" + MessagePath(FileNameOf(list[7])) +
                               "\" を処理中にサイズオーバーになりました");
    EXPECT_TRUE(out.StoreFull);
    EXPECT_FALSE(out.Sheet || out.Pattern);
    list.resize(7);
    // 1680 + 120 is exactly 1800: a store filled to the last place still succeeds.
    list.push_back(Save(7, "last.bmp", CountedCells(120, 16, 240 * 7)));
    const TBuildOutput exact = MakePatternForMode(list, 0, false, nullptr);
    ASSERT_EQ(exact.Message, "");
    EXPECT_FALSE(exact.StoreFull);
    EXPECT_EQ(exact.Pattern->Count(), 8);
}

TEST_F(PatternBuilder, LoadingFailures) {
    const std::string bmp = CountedCells(2, 2).SaveToBytes();
    // Only pixel data is cut off; the header stays whole. That makes it a read error rather than
    // the format error text.bmp gives.
    WriteFileSafely(NativePath("short.bmp"), bmp.substr(0, bmp.size() - 40));
    WriteFileSafely(NativePath("text.bmp"), std::string(200, 'x'));
    TDIB palette;
    palette.SetSize(16, 16, 8);
    palette.SaveToFile(NativePath("p8.bmp"));
    CountedCells(2, 2).SaveToFile(NativePath("t24.bmp"));
    WriteFileSafely(NativePath("t32.bmp"), Bmp32Bytes(4, 2));
    // PNG files fail with the same messages, and the depth checks look at the decoded picture.
    const std::string source = VZI_SOURCE_DIR;
    for (const auto& [from, to] : {std::pair{"/fuzz/corpus/png/cut_in_idat.png", "cut.png"},
                                   {"/fuzz/corpus/png/bad_crc.png", "crc.png"},
                                   {"/tests/equivalence/truecolour/rgb.png", "rgb.png"}})
        std::filesystem::copy_file(source + from, NativePath(to));
    struct Case {
        TBuilder builder;
        int mode;
        std::string file;
        // Used as a format string, so it must hold exactly one %s, which receives the path as
        // messages show it.
        const char* message;
    };
    const Case cases[] = {
        {TrueColourBuild, 1, "missing.bmp", "\"No 6 のファイル\r\n\"%s\"を開けません"},
        {PaletteBuild, 1, "short.bmp",
         "\"No 6 のファイル\r\n\"%s\"の読み込み中にエラーが発生しました"},
        {TrueColourBuild, 2, "text.bmp",
         "\"No 6 のファイル\r\n\"%s\"の形式が正しくないかサポートされていない形式です"},
        {PaletteBuild, 1, "t24.bmp", "No 6 のファイル\r\n\"%s\" は8Bitカラーの画像ではありません"},
        {PaletteBuild, 2, "t24.bmp", "No 6 のファイル\r\n\"%s\" は8Bitカラーの画像ではありません"},
        {TrueColourBuild, 1, "t32.bmp",
         "No 6 のファイル\r\n\"%s\" は8Bitまたは24Bitカラーの画像ではありません"},
        {TrueColourBuild, 1, "cut.png",
         "\"No 6 のファイル\r\n\"%s\"の読み込み中にエラーが発生しました"},
        {PaletteBuild, 2, "crc.png",
         "\"No 6 のファイル\r\n\"%s\"の形式が正しくないかサポートされていない形式です"},
        {PaletteBuild, 1, "rgb.png", "No 6 のファイル\r\n\"%s\" は8Bitカラーの画像ではありません"},
    };
    for (const Case& test : cases) {
        // The 8-bit first image is accepted by both builds, so the failure has to come from the
        // second record, and the message must name its number, 6, rather than its position, 1.
        const TBuildList list = {Record(0, "p8.bmp"), Record(6, test.file)};
        const TBuildOutput out = test.builder(list, test.mode, nullptr);
        EXPECT_EQ(out.Message, Format(test.message, MessagePath(FileNameOf(list[1])).c_str()))
            << test.file;
        EXPECT_FALSE(out.Sheet || out.Pattern);
    }
}

// The setting, written as 0xRRGGBB, counts only when the first image has a transparent corner.
// Swapping the two true-colour files shows this: with rgb.png first, the background is that
// picture's own corner colour.
TEST_F(PatternBuilder, TransparentFirstCornerTakesThePngKeyColor) {
    const std::string set = std::string(VZI_SOURCE_DIR) + "/tests/equivalence/";
    std::filesystem::copy_file(set + "truecolour/rgba.png", NativePath("rgba.png"));
    std::filesystem::copy_file(set + "truecolour/rgb.png", NativePath("rgb.png"));
    std::filesystem::copy_file(set + "palette/index8.png", NativePath("index8.png"));
    // Mode 0 sheets are 640 x 720 with room to spare: their last pixel is the background.
    const auto background = [](const TBuildOutput& out) {
        const uint8_t* p = out.Sheet->ScanLine(719) + 3 * 639;
        // Joins the blue, green, red bytes into 0xRRGGBB, so the result compares directly with the
        // setting.
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    const TBuildOutput rgba = MakePatternForMode({Record(0, "rgba.png"), Record(1, "rgb.png")}, 0,
                                                 false, nullptr, 0x00FF00);
    ASSERT_EQ(rgba.Message, "");
    EXPECT_EQ(background(rgba), 0x00FF00u);
    // An opaque corner is the key as in any picture; the setting plays no part.
    const TBuildOutput rgb = MakePatternForMode({Record(0, "rgb.png"), Record(1, "rgba.png")}, 0,
                                                false, nullptr, 0x00FF00);
    ASSERT_EQ(rgb.Message, "");
    EXPECT_EQ(background(rgb), 0xC81E1Eu);
    // The palette build keeps the key index and shows the setting's colour there.
    const TBuildOutput palette =
        MakePatternForMode({Record(0, "index8.png")}, 2, true, nullptr, 0x123456);
    ASSERT_EQ(palette.Message, "");
    // 0x123456 is stored blue first as 56, 34, 12. Only the key entry, index 0, changes; entry 1
    // keeps the picture's own colour.
    EXPECT_EQ(palette.Sheet->ColorTable()[0], (TRGBQuad{0x56, 0x34, 0x12, 0}));
    EXPECT_EQ(palette.Sheet->ColorTable()[1], (TRGBQuad{30, 30, 200, 0}));
}

// Random lists of 8 and 24-bit images of random sizes, drawn from a small pool of cells so that
// cells repeat within and across images: every thread count gives the bytes of one thread, and
// an 8-bit image gives what its 24-bit conversion gives.
TEST_F(PatternBuilder, AnyJobCountGivesTheSameBytes) {
    // The seed is fixed and the standard defines mt19937's output, so a failing round can be
    // repeated. Adding or reordering pick calls changes all images that follow.
    std::mt19937 random(20);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(Format("round %d", round));
        const bool eightBits = round > 0;
        TColorTable table{};
        for (int i = 0; i < 256; ++i)
            table[i] = {uint8_t(i * 7), uint8_t(i ^ 0x33), uint8_t(255 - i), 0};
        // Both lists keep the same numbers in the same order, so their results may be compared
        // byte for byte.
        TBuildList list, converted;
        for (int i = 0; i < 24; ++i) {
            const int width = 1 + pick(400), height = 1 + pick(280);
            const int pool = 1 + pick(6);
            TDIB image;
            image.SetSize(width, height, eightBits ? 8 : 24);
            image.ColorTable() = table;
            for (int y = 0; y < height; ++y) {
                uint8_t* line = image.ScanLineWrite(y);
                for (size_t x = 0; x < image.RowBytes(); ++x)
                    line[x] = uint8_t((x / 48 + y / 16) % pool == 0 ? 0 : (x * 13 + y) % pool);
            }
            list.push_back(Save(i * 3, Format("r%d.bmp", i), image));
            TDIB wide = image;
            wide.SetBitCount(24);
            converted.push_back(Save(i * 3, Format("w%d.bmp", i), wide));
        }
        for (int mode : {0, 1, 2}) {
            // Mode 0 has room for 1800 cells only, and a list that overfills it ends in a message
            // with no sheet to compare, so it gets the first 12 images.
            const TBuildList used(list.begin(), list.begin() + (mode == 0 ? 12 : 24));
            for (bool palette : {false, true}) {
                // The palette build turns 24-bit images down, so it has nothing to compare in
                // round 0.
                if (palette && !eightBits) continue;
                const TBuildOutput one =
                    MakePatternForMode(used, mode, palette, nullptr, DefaultPngKeyColor, 1);
                ASSERT_EQ(one.Message, "") << mode;
                const std::string pattern =
                    mode == 2 ? one.Pattern->PptBytes() : one.Pattern->PatBytes();
                const std::string sheet = one.Sheet->SaveToBytes();
                for (int jobs : {2, 8}) {
                    const TBuildOutput many =
                        MakePatternForMode(used, mode, palette, nullptr, DefaultPngKeyColor, jobs);
                    ASSERT_EQ(many.Message, "");
                    EXPECT_EQ(mode == 2 ? many.Pattern->PptBytes() : many.Pattern->PatBytes(),
                              pattern)
                        << mode << " " << palette << " " << jobs;
                    // EXPECT_TRUE keeps a mismatch from printing two whole sheets of binary data.
                    EXPECT_TRUE(many.Sheet->SaveToBytes() == sheet) << mode << palette << jobs;
                }
                if (palette || !eightBits) continue;
                const TBuildList wide(converted.begin(), converted.begin() + used.size());
                const TBuildOutput reference =
                    MakePatternForMode(wide, mode, false, nullptr, DefaultPngKeyColor, 3);
                // The colour table gives each index a different colour, so cells that differ as
                // indices still differ after conversion and the same cells are found again.
                EXPECT_TRUE(reference.Sheet->SaveToBytes() == sheet) << mode;
                EXPECT_EQ(mode == 2 ? reference.Pattern->PptBytes() : reference.Pattern->PatBytes(),
                          pattern);
            }
        }
    }
}

// Cancel ends the threads' work at the next image; a failing image reports only when the
// build reaches it in list order, after every earlier image was taken.
TEST_F(PatternBuilder, PoolStopsAndFailsInListOrder) {
    TBuildList list;
    for (int i = 0; i < 30; ++i)
        list.push_back(i == 20 ? Record(i, "missing.bmp")
                               : Save(i, Format("p%d.bmp", i), CountedCells(3, 4, 3 * i)));
    for (int jobs : {1, 8}) {
        int reports = 0;
        const TBuildOutput stopped = MakePatternForMode(
            list, 1, false,
            [&](int index, int32_t, const std::string&, bool& stop) {
                ++reports;
                stop = index == 5;
            },
            DefaultPngKeyColor, jobs);
        EXPECT_EQ(stopped.Message, "中止");
        // Entries 0 to 5 are reported, the last being the one that asks to stop; work done ahead
        // by other threads must not add reports.
        EXPECT_EQ(reports, 6);
        // 240 new cells in each of entries 10.. : the 1801st cell is met in entry 17.
        TBuildList full = list;
        // Entries 0 to 9 hold 30 cells and entries 10 to 16 add 1680, which makes 1710, so entry
        // 17 crosses 1800. The missing file at entry 20 must not win, even if a thread has already
        // tried it. New file names leave the p files intact for the builds that follow.
        for (int i = 10; i < 19; ++i)
            full[i] = Save(i, Format("f%d.bmp", i), CountedCells(240, 16, 5000 + 240 * i));
        const TBuildOutput failed =
            MakePatternForMode(full, 0, false, nullptr, DefaultPngKeyColor, jobs);
        EXPECT_EQ(failed.Message, "No 17 のファイル\r\n\"" + MessagePath(FileNameOf(full[17])) +
                                      "\" を処理中にサイズオーバーになりました");
        reports = 0;
        const TBuildOutput missing = MakePatternForMode(
            list, 1, false, [&](int, int32_t, const std::string&, bool&) { ++reports; },
            DefaultPngKeyColor, jobs);
        EXPECT_EQ(missing.Message, "\"No 20 のファイル\r\n\"" + MessagePath(FileNameOf(list[20])) +
                                       "\"を開けません");
        // Entries 0 to 20 are 21 reports: the failing entry is itself announced before its error
        // ends the build.
        EXPECT_EQ(reports, 21);
    }
}
