/*
 * Checks the reduction of a 24-bit sheet to 8 bits by its three methods: 0 maps to a fixed general
 * palette, 1 numbers the exact colours, and 2 quantises to 565 before numbering. The sheet is
 * reduced in place, so tests build a small one, call ReduceColorDepth and read the indices and
 * colour table back from the same object. The first pixel plays a special part, as its colour is
 * the kept one: it gets entry 0 in methods 1 and 2 and entry 255 in method 0. A false result, from
 * too many colours or a stop, must leave the sheet as it was.
 */
#include "buildrun/ColorReduce.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TRgb {
    int Red, Green, Blue;
};

// Takes red, green, blue in reading order and stores them in TRGBQuad's blue-first order.
TRGBQuad Quad(int red, int green, int blue) {
    return TRGBQuad{uint8_t(blue), uint8_t(green), uint8_t(red), 0};
}

// A 24-bit sheet from colours given row by row.
TDIB MakeSheet(int width, int height, const std::vector<TRgb>& pixels) {
    TDIB sheet;
    sheet.SetSize(width, height, 24);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = sheet.ScanLineWrite(y);
        for (int x = 0; x < width; ++x) {
            // The list must hold at least width * height colours; any beyond that are ignored,
            // which the progress test uses to share one list among several heights.
            const TRgb& c = pixels[size_t(y * width + x)];
            row[3 * x] = uint8_t(c.Blue);
            row[3 * x + 1] = uint8_t(c.Green);
            row[3 * x + 2] = uint8_t(c.Red);
        }
    }
    return sheet;
}

// A sheet of count distinct colours, the first one being (0, 0, 1).
TDIB DistinctColorSheet(int count) {
    std::vector<TRgb> pixels;
    // The count runs through blue and carries into green: 255 gives (0, 0, 255), 256 gives (0, 1,
    // 0) and 257 gives (0, 1, 1). Starting at 1 keeps black out of the sheet, so it cannot be
    // confused with unused black entries.
    for (int i = 1; i <= count; ++i)
        pixels.push_back({0, i >> 8, i & 0xFF});
    return MakeSheet(count, 1, pixels);
}

uint8_t IndexAt(const TDIB& sheet, int x, int y) {
    return sheet.ScanLine(y)[x];
}

std::vector<uint8_t> Bytes(const TDIB& dib) {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < dib.Height(); ++y)
        bytes.insert(bytes.end(), dib.ScanLine(y), dib.ScanLine(y) + dib.RowBytes());
    return bytes;
}

// The index that method 0 gives a one-pixel colour placed after a kept colour of (1, 2, 3).
int GeneralIndexOf(TRgb color) {
    // The first pixel takes entry 255 as the kept colour, so the second one's index shows the
    // nearest-colour choice. Passing (1, 2, 3) itself would give 255 instead.
    TDIB sheet = MakeSheet(2, 1, {{1, 2, 3}, color});
    EXPECT_TRUE(ReduceColorDepth(sheet, 0, nullptr));
    return IndexAt(sheet, 1, 0);
}

} // namespace

TEST(ColorReduce, OnlyTheKeptColourGivesEntryZeroAndBlackElsewhere) {
    TDIB sheet = MakeSheet(3, 2, std::vector<TRgb>(6, {200, 100, 50}));
    ASSERT_TRUE(ReduceColorDepth(sheet, 1, nullptr));
    EXPECT_EQ(sheet.BitCount(), 8);
    EXPECT_EQ(sheet.Width(), 3);
    EXPECT_EQ(sheet.Height(), 2);
    EXPECT_EQ(sheet.ColorTable()[0], Quad(200, 100, 50));
    for (int i = 1; i < 256; ++i)
        EXPECT_EQ(sheet.ColorTable()[i], TRGBQuad{}) << i;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(IndexAt(sheet, x, y), 0);
}

TEST(ColorReduce, ExactMethodNumbersColoursInOrderOfFirstAppearance) {
    // Black is not the kept colour here, so it needs an entry of its own although the unused
    // entries hold black too.
    TDIB sheet = MakeSheet(3, 2,
                           {{9, 9, 9},
                            {255, 0, 0},
                            {0, 0, 0}, //
                            {255, 0, 0},
                            {9, 9, 9},
                            {0, 255, 0}});
    ASSERT_TRUE(ReduceColorDepth(sheet, 1, nullptr));
    const TColorTable& table = sheet.ColorTable();
    EXPECT_EQ(table[0], Quad(9, 9, 9));
    EXPECT_EQ(table[1], Quad(255, 0, 0));
    EXPECT_EQ(table[2], Quad(0, 0, 0));
    EXPECT_EQ(table[3], Quad(0, 255, 0));
    const uint8_t expected[2][3] = {{0, 1, 2}, {1, 0, 3}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(IndexAt(sheet, x, y), expected[y][x]) << x << y;
}

TEST(ColorReduce, ExactMethodHoldsAtMost256Colours) {
    TDIB fits = DistinctColorSheet(256);
    ASSERT_TRUE(ReduceColorDepth(fits, 1, nullptr));
    EXPECT_EQ(IndexAt(fits, 255, 0), 255);
    EXPECT_EQ(fits.ColorTable()[255], Quad(0, 1, 0)); // the 256th colour, 0x100

    TDIB tooMany = DistinctColorSheet(257);
    // Taken before the call because the sheet is changed in place; afterwards there would be
    // nothing to compare with.
    const std::vector<uint8_t> before = Bytes(tooMany);
    EXPECT_FALSE(ReduceColorDepth(tooMany, 1, nullptr));
    EXPECT_EQ(tooMany.BitCount(), 24);
    EXPECT_EQ(Bytes(tooMany), before);
}

TEST(ColorReduce, QuantisingMethodMapsTo565Colours) {
    EXPECT_EQ(QuantizeColor(Quad(1, 1, 1)), Quad(0, 0, 0));
    // The top bits are copied into the cleared low ones, so white stays white: 0xF8 | 0x07 and
    // 0xFC | 0x03 are both 0xFF. For 10 the copied bits are zero, which leaves 8.
    EXPECT_EQ(QuantizeColor(Quad(255, 255, 255)), Quad(255, 255, 255));
    EXPECT_EQ(QuantizeColor(Quad(10, 10, 10)), Quad(8, 8, 8));
    // 0x8F: five bits 0x88 | 0x04 = 0x8C; six bits 0x8C | 0x02 = 0x8E.
    EXPECT_EQ(QuantizeColor(Quad(0x8F, 0x8F, 0x8F)), Quad(0x8C, 0x8E, 0x8C));

    // The kept colour is quantised too; a colour equal to it after quantisation shares entry 0.
    TDIB sheet = MakeSheet(3, 1, {{10, 10, 10}, {9, 9, 9}, {1, 1, 1}});
    ASSERT_TRUE(ReduceColorDepth(sheet, 2, nullptr));
    EXPECT_EQ(sheet.ColorTable()[0], Quad(8, 8, 8));
    EXPECT_EQ(sheet.ColorTable()[1], Quad(0, 0, 0));
    EXPECT_EQ(IndexAt(sheet, 0, 0), 0);
    EXPECT_EQ(IndexAt(sheet, 1, 0), 0);
    EXPECT_EQ(IndexAt(sheet, 2, 0), 1);
}

TEST(ColorReduce, QuantisingRescuesSheetsWhoseColoursCollapse) {
    // 300 colours differing only in the low three bits of red collapse to 38 after quantising
    // (0..299 in steps of one: red 0..255 and 0..43 with green 1).
    std::vector<TRgb> pixels;
    for (int i = 0; i < 300; ++i)
        pixels.push_back({i & 0xFF, i >> 8, 0});
    TDIB exact = MakeSheet(300, 1, pixels);
    // All 300 colours are distinct, more than the 256 entries the exact method can number.
    EXPECT_FALSE(ReduceColorDepth(exact, 1, nullptr));
    TDIB quantised = MakeSheet(300, 1, pixels);
    ASSERT_TRUE(ReduceColorDepth(quantised, 2, nullptr));
    EXPECT_EQ(quantised.BitCount(), 8);
    EXPECT_EQ(IndexAt(quantised, 7, 0), 0);  // red 7 -> 0, the kept colour (0, 0, 0)
    EXPECT_EQ(IndexAt(quantised, 8, 0), 1);  // red 8 -> 8
    EXPECT_EQ(IndexAt(quantised, 15, 0), 1); // red 15 -> 8
}

// Entries 0 to 124 are a grid of five levels per channel, indexed red + 5 * green + 25 * blue;
// white is 4 + 20 + 100 = 124. From 125 come pairs for a grid of four levels, at 125 + 2 * (red +
// 4 * green + 16 * blue), each followed by the same colour darkened by 16. The last pair is 251
// and 252, since 125 + 2 * 63 = 251. Two light greys follow, and the kept colour closes the table.
TEST(ColorReduce, GeneralPaletteLayout) {
    const TColorTable palette = GeneralPalette(Quad(1, 2, 3));
    EXPECT_EQ(palette[0], Quad(0, 0, 0));
    EXPECT_EQ(palette[1], Quad(64, 0, 0)); // red varies fastest
    EXPECT_EQ(palette[5], Quad(0, 64, 0));
    EXPECT_EQ(palette[25], Quad(0, 0, 64));
    EXPECT_EQ(palette[124], Quad(255, 255, 255));
    EXPECT_EQ(palette[125], Quad(32, 32, 32));
    EXPECT_EQ(palette[126], Quad(16, 16, 16));
    EXPECT_EQ(palette[127], Quad(96, 32, 32));
    EXPECT_EQ(palette[133], Quad(32, 96, 32)); // 125 + 2 * 4
    EXPECT_EQ(palette[157], Quad(32, 32, 96)); // 125 + 2 * 16
    EXPECT_EQ(palette[251], Quad(224, 224, 224));
    EXPECT_EQ(palette[252], Quad(208, 208, 208));
    EXPECT_EQ(palette[253], Quad(240, 240, 240));
    EXPECT_EQ(palette[254], Quad(248, 248, 248));
    EXPECT_EQ(palette[255], Quad(1, 2, 3));
}

// Distance is the plain sum of squared channel differences, without weights. For (96, 0, 0), entry
// 128 is (80, 16, 16), the darker half of the pair at 127, and lies 3 * 16 * 16 = 768 away, while
// (64, 0, 0) lies 32 * 32 = 1024 away.
TEST(ColorReduce, GeneralPaletteNearestColours) {
    struct TCase {
        TRgb Color;
        int Index;
    };
    const TCase cases[] = {
        {{32, 32, 32}, 125},
        {{16, 16, 16}, 126},
        {{255, 255, 255}, 124},
        {{250, 250, 250}, 254}, // 3 x 2 x 2 = 12 from (248, 248, 248)
        {{112, 0, 0}, 2},       // 256 from (128, 0, 0)
        {{96, 0, 0}, 128},      // (80, 16, 16) at 768 beats (64, 0, 0) and (128, 0, 0) at 1024
        {{1, 0, 0}, 0},
        // Ties of 192 or 768 go to the lower index.
        {{8, 8, 8}, 0},      // (0, 0, 0) and (16, 16, 16)
        {{24, 24, 24}, 125}, // (32, 32, 32) and (16, 16, 16)
        {{48, 48, 48}, 31},  // (64, 64, 64) and (32, 32, 32)
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GeneralIndexOf(c.Color), c.Index)
            << c.Color.Red << "," << c.Color.Green << "," << c.Color.Blue;
}

TEST(ColorReduce, GeneralPaletteKeepsOnlyTheExactKeptColourInEntry255) {
    // The kept colour is black, which entry 0 holds as well; it still gets 255.
    TDIB sheet = MakeSheet(3, 1, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(ReduceColorDepth(sheet, 0, nullptr));
    EXPECT_EQ(IndexAt(sheet, 0, 0), 255);
    EXPECT_EQ(IndexAt(sheet, 1, 0), 255);
    // Entries 0 and 255 are both black and equally near to (1, 0, 0), but 255 is left to pixels
    // that equal the kept colour exactly.
    EXPECT_EQ(IndexAt(sheet, 2, 0), 0);
    EXPECT_EQ(sheet.ColorTable()[255], Quad(0, 0, 0));
    EXPECT_EQ(sheet.ColorTable()[0], Quad(0, 0, 0));
}

// A method number out of range is not an error: the indices are those of method 0, with 255 for
// the kept colour and 124 for white.
TEST(ColorReduce, OtherMethodsCountAsGeneralPalette) {
    for (const int method : {-1, 3, 7}) {
        TDIB sheet = MakeSheet(2, 1, {{1, 2, 3}, {255, 255, 255}});
        ASSERT_TRUE(ReduceColorDepth(sheet, method, nullptr));
        EXPECT_EQ(IndexAt(sheet, 0, 0), 255) << method;
        EXPECT_EQ(IndexAt(sheet, 1, 0), 124) << method;
    }
}

TEST(ColorReduce, ProgressAfterEveryRow) {
    const std::vector<TRgb> pixels(6, {5, 5, 5});
    struct TCase {
        int Method, Height;
        std::vector<int> Reports;
    };
    // Each report is the finished rows * 100 / height, rounded down: with six rows, 100 / 6 gives
    // 16 and 200 / 6 gives 33. Methods 1 and 2 also report 0 before the first row; method 0 does
    // not. The last report is 100 in each case.
    const TCase cases[] = {{1, 3, {0, 33, 66, 100}},
                           {2, 3, {0, 33, 66, 100}},
                           {0, 3, {33, 66, 100}},
                           {1, 1, {0, 100}},
                           {0, 1, {100}},
                           {0, 6, {16, 33, 50, 66, 83, 100}}};
    for (const TCase& c : cases) {
        TDIB sheet = MakeSheet(1, c.Height, pixels);
        std::vector<int> reports;
        ASSERT_TRUE(ReduceColorDepth(sheet, c.Method,
                                     [&](int percent, bool&) { reports.push_back(percent); }));
        EXPECT_EQ(reports, c.Reports) << c.Method << " " << c.Height;
    }
}

TEST(ColorReduce, StopLeavesTheSheetUnchanged) {
    for (const int method : {0, 1, 2}) {
        for (const int stopAt : {0, 1, 2}) { // which report asks to stop
            TDIB sheet = MakeSheet(2, 2, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});
            const std::vector<uint8_t> before = Bytes(sheet);
            int calls = 0;
            // The callback compares the number of earlier calls with stopAt and then counts
            // itself, so exactly one report asks to stop.
            const bool reduced =
                ReduceColorDepth(sheet, method, [&](int, bool& stop) { stop = calls++ == stopAt; });
            // With two rows, method 0 reports 50 and 100, the others 0, 50 and 100. For method 0 a
            // stopAt of 2 is therefore never reached and the reduction completes.
            const int reportsOfMethod = method == 0 ? 2 : 3;
            if (stopAt < reportsOfMethod) {
                EXPECT_FALSE(reduced) << method << stopAt;
                // No report may follow the one that asked to stop. A stop at the final 100 counts
                // too, so the sheet must not be replaced until that report has returned.
                EXPECT_EQ(calls, stopAt + 1);
                EXPECT_EQ(sheet.BitCount(), 24);
                EXPECT_EQ(Bytes(sheet), before);
            } else {
                EXPECT_TRUE(reduced);
            }
        }
    }
}
