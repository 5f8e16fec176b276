/*
 * Feeds BMP files built in memory to the loader and checks the decoded rows, colour table and
 * channel masks, or the kind of error. A test fills in a file description, turns it into bytes and
 * loads them; many then change the depth to 24 bits, so that different formats can be compared as
 * plain blue, green, red pixels. The run-length tests pass hand-written codes, and the refusal
 * tests mostly alter one working 8-bit file and sort the outcome into a few classes. Row 0 is the
 * top of the picture, whichever way the file stores it.
 */
#include "platform/Dib.h"

#include "platform/DibFixtures.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

// Copies the bytes, so the result stays valid when the image is a temporary, as in Row(Load(...),
// 1, 6). bytes must not exceed the row size; a count beyond the pixel bytes takes in the fill as
// well.
std::vector<uint8_t> Row(const TDIB& dib, int y, size_t bytes) {
    const uint8_t* p = dib.ScanLine(y);
    return std::vector<uint8_t>(p, p + bytes);
}

TDIB Load(const std::string& bytes) {
    TDIB dib;
    dib.LoadFromBytes(bytes);
    return dib;
}

// Two rows of two pixels, top row first: 1 to 6 above, 7 to 12 below. Each row is 6 bytes and
// needs 2 bytes of fill in a file.
const std::vector<uint8_t> kBgr2x2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

TEST(DibLoad, TwentyFourBitsBottomUpPutsFileLastRowAtTop) {
    const std::string file = MakeBmp24(2, 2, kBgr2x2);
    // The file itself stores the bottom row first.
    ASSERT_EQ(file[54], 7);
    const TDIB dib = Load(file);
    EXPECT_EQ(dib.Width(), 2);
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(dib.BitCount(), 24);
    EXPECT_FALSE(dib.Compressed());
    EXPECT_EQ(dib.RowBytes(), 8u);
    // A positive step means that the rows lie top to bottom in memory, the reverse of this file.
    EXPECT_EQ(dib.NextLine(), 8);
    EXPECT_EQ(dib.TopPBits(), dib.ScanLine(0));
    EXPECT_EQ(Row(dib, 0, 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Row(dib, 1, 6), (std::vector<uint8_t>{7, 8, 9, 10, 11, 12}));
}

TEST(DibLoad, TopDownRowsStayInOrder) {
    TBmpFileSpec layout;
    layout.width = 2;
    // A negative height marks a file that stores its top row first. Height() must still report 2,
    // and the rows must not be flipped.
    layout.height = -2;
    layout.pixels = BmpRows(kBgr2x2, 6, 2, true);
    const TDIB dib = Load(MakeBmpFile(layout));
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(Row(dib, 0, 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Row(dib, 1, 6), (std::vector<uint8_t>{7, 8, 9, 10, 11, 12}));
}

TEST(DibLoad, ShortColourTableIsPaddedWithZeros) {
    const std::vector<TRGBQuad> palette = {{10, 20, 30, 0}, {40, 50, 60, 99}};
    // Index 7 lies beyond the file's two entries.
    const TDIB dib = Load(MakeBmp8(3, 1, {0, 1, 7}, palette));
    EXPECT_EQ(dib.BitCount(), 8);
    EXPECT_EQ(Row(dib, 0, 3), (std::vector<uint8_t>{0, 1, 7}));
    EXPECT_EQ(dib.ColorTable()[0], (TRGBQuad{10, 20, 30, 0}));
    EXPECT_EQ(dib.ColorTable()[1], (TRGBQuad{40, 50, 60, 0})) << "reserved is kept 0";
    for (size_t i = 2; i < 256; ++i)
        EXPECT_EQ(dib.ColorTable()[i], TRGBQuad{}) << i;
    TDIB wide = dib;
    // The padded entries matter here: index 7 has to find a zero entry and come out black instead
    // of reading past the loaded colours.
    wide.SetBitCount(24);
    EXPECT_EQ(Row(wide, 0, 9), (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 0, 0, 0}));
}

// Each info header size, with the masks where the header holds them.
TEST(DibLoad, EveryInfoHeaderSizeReadsTheSamePixels) {
    for (uint32_t headerSize : {40u, 52u, 56u, 108u, 124u}) {
        SCOPED_TRACE(headerSize);
        TBmpFileSpec layout;
        layout.headerSize = headerSize;
        layout.width = 2;
        layout.height = 2;
        layout.pixels = BmpRows(kBgr2x2, 6, 2);
        TDIB dib = Load(MakeBmpFile(layout));
        EXPECT_EQ(Row(dib, 0, 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));

        // 16-bit BI_BITFIELDS 5-6-5: pure red, green, blue and white.
        layout.bitCount = 16;
        layout.compression = 3;
        // With a 40-byte header the masks follow it as separate data, while the larger headers
        // contain them. The same pixels must result either way.
        layout.masks = {0xF800, 0x07E0, 0x001F};
        // Each pixel is stored low byte first, so 0x00, 0xF8 is 0xF800, pure red. After the
        // conversion it reads 0, 0, 255, because red is the last of the three bytes.
        layout.pixels = BmpRows({0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF}, 4, 2);
        dib = Load(MakeBmpFile(layout));
        EXPECT_EQ(dib.BitCount(), 16);
        EXPECT_EQ(dib.RedMask(), 0xF800u);
        dib.SetBitCount(24);
        EXPECT_EQ(Row(dib, 0, 6), (std::vector<uint8_t>{0, 0, 255, 0, 255, 0}));
        EXPECT_EQ(Row(dib, 1, 6), (std::vector<uint8_t>{255, 0, 0, 255, 255, 255}));
    }
}

TEST(DibLoad, CoreHeaderUsesThreeByteColourEntries) {
    TBmpFileSpec layout;
    layout.headerSize = 12;
    layout.width = 3;
    layout.height = 2;
    layout.bitCount = 4;
    layout.palette.resize(16);
    layout.palette[1] = {1, 2, 3, 0};
    layout.palette[15] = {7, 8, 9, 0};
    layout.pixels = BmpRows(PackIndices({1, 15, 0, 15, 1, 1}, 3, 2, 4), 2, 2);
    const std::string file = MakeBmpFile(layout);
    // 14 + 12 bytes of headers, 16 colours of 3 bytes, and two rows of 2 bytes each padded to 4
    // make 82 bytes. This confirms that the built file really uses the short colour entries.
    ASSERT_EQ(file.size(), 14u + 12 + 16 * 3 + 8);
    TDIB dib = Load(file);
    EXPECT_EQ(dib.BitCount(), 4);
    EXPECT_EQ(dib.ColorTable()[15], (TRGBQuad{7, 8, 9, 0}));
    // Two pixels share a byte with the left one in the high nibble, so indices 1, 15, 0 become
    // 0x1F, 0x00.
    EXPECT_EQ(Row(dib, 0, 2), (std::vector<uint8_t>{0x1F, 0x00}));
    dib.SetBitCount(24);
    EXPECT_EQ(Row(dib, 0, 9), (std::vector<uint8_t>{1, 2, 3, 7, 8, 9, 0, 0, 0}));
    EXPECT_EQ(Row(dib, 1, 9), (std::vector<uint8_t>{7, 8, 9, 1, 2, 3, 1, 2, 3}));
}

TEST(DibLoad, CoreHeaderEightAndTwentyFourBits) {
    TBmpFileSpec layout;
    layout.headerSize = 12;
    layout.width = 1;
    layout.height = 2;
    layout.bitCount = 8;
    // The 12-byte header has no field for the number of colours, so the table has to be complete
    // for its depth.
    layout.palette.resize(256);
    layout.palette[200] = {5, 6, 7, 0};
    layout.pixels = BmpRows({200, 0}, 1, 2);
    TDIB dib = Load(MakeBmpFile(layout));
    EXPECT_EQ(dib.ScanLine(0)[0], 200);
    EXPECT_EQ(dib.ColorTable()[200], (TRGBQuad{5, 6, 7, 0}));

    layout.bitCount = 24;
    layout.palette.clear();
    layout.pixels = BmpRows({1, 2, 3, 4, 5, 6}, 3, 2);
    dib = Load(MakeBmpFile(layout));
    EXPECT_EQ(Row(dib, 1, 3), (std::vector<uint8_t>{4, 5, 6}));
}

TEST(DibLoad, OneBitRowsConvertThroughTheTable) {
    TBmpFileSpec layout;
    layout.width = 10;
    layout.height = 1;
    layout.bitCount = 1;
    layout.palette = {{0, 0, 0, 0}, {255, 128, 64, 0}};
    const std::vector<uint8_t> bits = {1, 0, 0, 0, 0, 0, 0, 1, 1, 0};
    layout.pixels = BmpRows(PackIndices(bits, 10, 1, 1), 2, 1);
    TDIB dib = Load(MakeBmpFile(layout));
    EXPECT_EQ(dib.BitCount(), 1);
    // The leftmost pixel is the highest bit: 1000 0001 gives 0x81, and the remaining two pixels 1,
    // 0 give 0x80.
    EXPECT_EQ(Row(dib, 0, 2), (std::vector<uint8_t>{0x81, 0x80}));
    dib.SetBitCount(24);
    for (int x = 0; x < 10; ++x) {
        const uint8_t* p = dib.ScanLine(0) + 3 * x;
        EXPECT_EQ(p[0], bits[size_t(x)] ? 255 : 0) << x;
        EXPECT_EQ(p[2], bits[size_t(x)] ? 64 : 0) << x;
    }
}

TEST(DibLoad, SixteenBitRgbIsFiveFiveFive) {
    TBmpFileSpec layout;
    layout.width = 3;
    layout.height = 1;
    layout.bitCount = 16;
    // 0x7C00 red, 0x03E0 green, 0x0001 the lowest blue step.
    layout.pixels = BmpRows({0x00, 0x7C, 0xE0, 0x03, 0x01, 0x00}, 6, 1);
    TDIB dib = Load(MakeBmpFile(layout));
    EXPECT_EQ(dib.RedMask(), 0x7C00u);
    EXPECT_EQ(dib.GreenMask(), 0x03E0u);
    EXPECT_EQ(dib.BlueMask(), 0x001Fu);
    dib.SetBitCount(24);
    // The lowest blue step, 1 of 31, widens to 8, while a full channel must reach 255. Shifting
    // left by 3 alone would satisfy the first but turn 31 into 248.
    EXPECT_EQ(Row(dib, 0, 9), (std::vector<uint8_t>{0, 0, 255, 0, 255, 0, 8, 0, 0}));
}

TEST(DibLoad, ThirtyTwoBitsPlainAndWithMasks) {
    TBmpFileSpec layout;
    layout.width = 2;
    layout.height = 1;
    layout.bitCount = 32;
    // The 99 in the fourth byte of each pixel belongs to no channel and must not show up in the
    // result.
    layout.pixels = {1, 2, 3, 99, 4, 5, 6, 99};
    TDIB dib = Load(MakeBmpFile(layout));
    EXPECT_EQ(dib.BitCount(), 32);
    dib.SetBitCount(24);
    EXPECT_EQ(Row(dib, 0, 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));

    // Red in the low byte this time; the masks follow the 40-byte header.
    layout.compression = 3;
    layout.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
    dib = Load(MakeBmpFile(layout));
    dib.SetBitCount(24);
    // The pixel bytes are the same as before, but 1 now counts as red and 3 as blue, so the first
    // pixel comes out reversed as 3, 2, 1.
    EXPECT_EQ(Row(dib, 0, 6), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
}

TEST(DibLoad, OddFieldsThatDoNotMatter) {
    TBmpFileSpec layout;
    layout.width = 2;
    layout.height = 2;
    layout.pixels = BmpRows(kBgr2x2, 6, 2);
    // The image size, file size and plane count are all wrong here, and the loader must rely on
    // the dimensions and the real length instead.
    layout.sizeImage = 12345;
    layout.fileSize = 7;
    layout.planes = 3;
    EXPECT_EQ(Row(Load(MakeBmpFile(layout)), 1, 6), (std::vector<uint8_t>{7, 8, 9, 10, 11, 12}));

    // Pixel data placed after a gap.
    layout.pixelOffset = 80;
    EXPECT_EQ(Row(Load(MakeBmpFile(layout)), 0, 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(DibLoad, PixelOffsetInsideTheColourTableShortensTheTable) {
    TBmpFileSpec layout;
    layout.width = 4;
    layout.height = 1;
    layout.bitCount = 8;
    layout.palette = {{1, 1, 1, 0}, {2, 2, 2, 0}};
    // The header declares 256 colours but the pixels start right after two entries.
    layout.colorsUsed = 0;
    layout.pixels = {0, 1, 1, 0};
    // The pixels start at 54 + 2 * 4 = 62. A loader that trusted the declared 256 colours would
    // take the pixel bytes 0, 1, 1, 0 for entry 2.
    const TDIB dib = Load(MakeBmpFile(layout));
    EXPECT_EQ(Row(dib, 0, 4), (std::vector<uint8_t>{0, 1, 1, 0}));
    EXPECT_EQ(dib.ColorTable()[1], (TRGBQuad{2, 2, 2, 0}));
    EXPECT_EQ(dib.ColorTable()[2], TRGBQuad{}) << "pixel bytes must not be read as colours";
}

TEST(DibLoad, FromFileAndFileErrors) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vzi_dib_load_" + std::to_string(getpid()));
    // The process id in the name keeps test processes running side by side from sharing this
    // directory.
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "a.bmp").string();
    WriteBinaryFile(path, MakeBmp24(2, 2, kBgr2x2));
    TDIB dib;
    dib.LoadFromFile(path);
    EXPECT_EQ(Row(dib, 1, 6), (std::vector<uint8_t>{7, 8, 9, 10, 11, 12}));
    EXPECT_THROW(dib.LoadFromFile((dir / "missing.bmp").string()), EFOpenError);
    EXPECT_THROW(dib.LoadFromFile(dir.string()), EFOpenError);
    const std::string file = MakeBmp24(2, 2, kBgr2x2);
    // The byte cut off is fill at the end of the last stored row, so a file is refused as too
    // short even when its visible pixels are complete.
    WriteBinaryFile(path, file.substr(0, file.size() - 1));
    EXPECT_THROW(dib.LoadFromFile(path), EReadError);
    WriteBinaryFile(path, "GIF89a......................................................");
    EXPECT_THROW(dib.LoadFromFile(path), EInvalidGraphic);
    std::filesystem::remove_all(dir);
}

// ---- run-length files ----

std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

// bitCount must be 8 or 4, which selects compression 1 or 2 and a full table of 256 or 16 colours.
// The codes go in unchanged, since run-length data has no row padding.
std::string RleFile(int width, int height, int bitCount, const std::vector<uint8_t>& data) {
    TBmpFileSpec layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = static_cast<uint16_t>(bitCount);
    layout.compression = bitCount == 8 ? 1 : 2;
    layout.palette.resize(size_t{1} << bitCount);
    layout.pixels = data;
    return MakeBmpFile(layout);
}

// The codes describe the bottom row first. In the top row the delta skips columns 0 and 1, which
// stay 0, the 4 goes to column 2, and the run of five 6s starts at column 3, where just one fits.
// The other four are dropped; carried on, they would overwrite the 7 at the start of the next row.
TEST(DibRle, Rle8RunsLiteralsDeltaAndClipping) {
    const auto data = Bytes({
        3, 5, 0, 0,                   // bottom row: 5 5 5, end of line
        0, 3, 7, 8, 9, 0, 1, 1, 0, 0, // literal 7 8 9 (padded), run of one 1, end of line
        0, 2, 2, 0, 1, 4, 5, 6, 0, 1, // move right by 2, a 4, a run of 6 past the edge, end
    });
    TDIB dib = Load(RleFile(4, 3, 8, data));
    EXPECT_EQ(dib.BitCount(), 8);
    EXPECT_TRUE(dib.Compressed());
    EXPECT_EQ(Row(dib, 0, 4), Bytes({0, 0, 4, 6}));
    EXPECT_EQ(Row(dib, 1, 4), Bytes({7, 8, 9, 1})) << "a run past the edge must not wrap";
    EXPECT_EQ(Row(dib, 2, 4), Bytes({5, 5, 5, 0}));
    // The rows could already be read in decoded form, so Expand changes the compressed state but
    // not the pixels.
    dib.Expand();
    EXPECT_FALSE(dib.Compressed());
    EXPECT_EQ(Row(dib, 0, 4), Bytes({0, 0, 4, 6}));
}

// Counts are in pixels, not bytes, and a run alternates its two nibbles: 5, 0x12 gives 1 2 1 2 1,
// stored as 0x12, 0x12, 0x10. In the middle row the run of 6 7 starts in a low nibble, because the
// literal before it has an odd length, so the bytes become 0x34, 0x56, 0x70.
TEST(DibRle, Rle4NibblesAndPadding) {
    const auto data = Bytes({
        5, 0x12, 0,    0,                      // bottom: 1 2 1 2 1
        0, 3,    0x34, 0x50, 2,    0x67, 0, 0, // literal 3 4 5 (two bytes, no pad), run 6 7
        0, 5,    0xAB, 0xCD, 0xE0, 0,    0, 1, // literal of five: three bytes plus a pad, end
    });
    TDIB dib = Load(RleFile(5, 3, 4, data));
    EXPECT_EQ(dib.BitCount(), 4);
    EXPECT_TRUE(dib.Compressed());
    EXPECT_EQ(Row(dib, 0, 3), Bytes({0xAB, 0xCD, 0xE0}));
    EXPECT_EQ(Row(dib, 1, 3), Bytes({0x34, 0x56, 0x70}));
    EXPECT_EQ(Row(dib, 2, 3), Bytes({0x12, 0x12, 0x10}));
}

// Damaged run-length data is decoded as far as it stays inside the image.
TEST(DibRle, DamagedDataStaysInsideTheImage) {
    struct TCase {
        const char* name;
        std::vector<uint8_t> data;
        std::vector<uint8_t> top, bottom;
    };
    // None of these may throw, and pixels drawn before the damage are kept. A literal with missing
    // bytes is dropped whole: after 1, 3 the row has one free column, yet the 1 of the cut literal
    // does not appear there. Moves and line ends may leave the image, and whatever is drawn after
    // that has no effect.
    const std::vector<TCase> cases = {
        {"no end code", Bytes({2, 9}), {0, 0}, {9, 9}},
        {"empty data", {}, {0, 0}, {0, 0}},
        {"delta above the top", Bytes({0, 2, 0, 200, 2, 9, 0, 1}), {0, 0}, {0, 0}},
        {"delta far right", Bytes({0, 2, 250, 0, 0, 2, 250, 1, 2, 9}), {0, 0}, {0, 0}},
        {"literal cut short", Bytes({1, 3, 0, 5, 1, 2}), {0, 0}, {3, 0}},
        {"delta cut short", Bytes({1, 3, 0, 2, 1}), {0, 0}, {3, 0}},
        {"too many lines", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 7}), {0, 0}, {0, 0}},
        {"long literal clipped", Bytes({0, 4, 1, 2, 3, 4, 1, 5}), {0, 0}, {1, 2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TDIB dib = Load(RleFile(2, 2, 8, c.data));
        EXPECT_EQ(Row(dib, 0, 2), c.top);
        EXPECT_EQ(Row(dib, 1, 2), c.bottom);
    }
}

// ---- refused files ----

enum class TOutcome { Loaded, ReadError, InvalidGraphic, Other };

// Turns the exception into a value, so that a table can list the expected result of each file.
// Anything unexpected, such as a failed allocation for a huge size, becomes Other, which no case
// expects.
TOutcome TryLoad(const std::string& bytes) {
    try {
        TDIB dib;
        dib.LoadFromBytes(bytes);
        return TOutcome::Loaded;
    } catch (const EReadError&) {
        return TOutcome::ReadError;
    } catch (const EInvalidGraphic&) {
        return TOutcome::InvalidGraphic;
    } catch (...) {
        return TOutcome::Other;
    }
}

// Four colours put the table at bytes 54 to 69 and the pixels at 70. The two rows take 4 bytes
// each with fill, which makes 78 bytes; the cuts at 12, 30 and 60 in the cases rely on this
// layout.
TBmpFileSpec Valid8() {
    TBmpFileSpec layout;
    layout.width = 2;
    layout.height = 2;
    layout.bitCount = 8;
    layout.palette.resize(4);
    layout.colorsUsed = 4;
    layout.pixels = BmpRows({0, 1, 2, 3}, 2, 2);
    return layout;
}

// The change is made to the description before the file is built, on a fresh copy each time, so
// the cases cannot affect one another.
std::string With(const std::function<void(TBmpFileSpec&)>& change) {
    TBmpFileSpec layout = Valid8();
    change(layout);
    return MakeBmpFile(layout);
}

// Overwrites four bytes of the finished file, low byte first, and leaves the rest as built. The
// cases use position 10 for the pixel offset and 14 for the header size. at + 3 must lie inside
// the file.
std::string Patched(size_t at, uint32_t value) {
    std::string s = MakeBmpFile(Valid8());
    for (int i = 0; i < 4; ++i)
        s[at + size_t(i)] = static_cast<char>(value >> (8 * i));
    return s;
}

TEST(DibLoad, BadFilesAreRefusedWithTheirError) {
    using O = TOutcome;
    // Also the first case: if it loads, the refusals below come from the change made and not from
    // the base file.
    const std::string valid = MakeBmpFile(Valid8());
    struct TCase {
        const char* name;
        std::string bytes;
        TOutcome expected;
    };
    // Data that ends too early gives ReadError, and header values that make no sense give
    // InvalidGraphic. A plain image of huge size counts as too short, so its size has to be worked
    // out without overflow: INT32_MAX squared at 4 bytes a pixel is just under 2^64. Colour counts
    // are checked against the depth, so 17 colours at 4 bits are refused even though the file
    // holds all 17.
    const std::vector<TCase> cases = {
        {"the valid base", valid, O::Loaded},
        {"empty", "", O::ReadError},
        {"one byte", "B", O::ReadError},
        {"no BM", "PK" + valid.substr(2), O::InvalidGraphic},
        {"ends in the file header", valid.substr(0, 12), O::ReadError},
        {"ends in the info header", valid.substr(0, 30), O::ReadError},
        {"ends in the colour table", valid.substr(0, 60), O::ReadError},
        {"ends in the pixels", valid.substr(0, valid.size() - 1), O::ReadError},
        {"header size 0", With([](auto& s) { s.headerSize = 0; }), O::InvalidGraphic},
        {"header size 64", With([](auto& s) { s.headerSize = 64; }), O::InvalidGraphic},
        {"header size huge", Patched(14, 0xFFFFFFF0), O::InvalidGraphic},
        {"width 0", With([](auto& s) { s.width = 0; }), O::InvalidGraphic},
        {"width negative", With([](auto& s) { s.width = -2; }), O::InvalidGraphic},
        {"height 0", With([](auto& s) { s.height = 0; }), O::InvalidGraphic},
        {"height INT32_MIN", With([](auto& s) { s.height = INT32_MIN; }), O::InvalidGraphic},
        {"2 bits", With([](auto& s) { s.bitCount = 2; }), O::InvalidGraphic},
        {"0 bits", With([](auto& s) { s.bitCount = 0; }), O::InvalidGraphic},
        {"48 bits", With([](auto& s) { s.bitCount = 48; }), O::InvalidGraphic},
        {"core 16 bits", With([](auto& s) { s.headerSize = 12, s.bitCount = 16; }),
         O::InvalidGraphic},
        {"JPEG", With([](auto& s) { s.compression = 4; }), O::InvalidGraphic},
        {"compression huge", With([](auto& s) { s.compression = 0x80000001; }), O::InvalidGraphic},
        {"RLE8 with 4 bits", With([](auto& s) { s.compression = 1, s.bitCount = 4; }),
         O::InvalidGraphic},
        {"RLE8 with 24 bits", With([](auto& s) { s.compression = 1, s.bitCount = 24; }),
         O::InvalidGraphic},
        {"RLE4 with 8 bits", With([](auto& s) { s.compression = 2; }), O::InvalidGraphic},
        {"bit fields with 8 bits", With([](auto& s) { s.compression = 3; }), O::InvalidGraphic},
        {"bit fields with 24 bits", With([](auto& s) { s.compression = 3, s.bitCount = 24; }),
         O::InvalidGraphic},
        {"RLE8 top-down", With([](auto& s) { s.compression = 1, s.height = -2; }),
         O::InvalidGraphic},
        {"257 colours", With([](auto& s) { s.colorsUsed = 257; }), O::InvalidGraphic},
        {"colours 0xFFFFFFFF", With([](auto& s) { s.colorsUsed = 0xFFFFFFFF; }), O::InvalidGraphic},
        {"17 colours at 4 bits",
         With([](auto& s) { s.bitCount = 4, s.colorsUsed = 17, s.palette.resize(17); }),
         O::InvalidGraphic},
        {"300 colours at 24 bits", With([](auto& s) { s.bitCount = 24, s.colorsUsed = 300; }),
         O::InvalidGraphic},
        {"offset inside the file header", With([](auto& s) { s.pixelOffset = 10; }),
         O::InvalidGraphic},
        {"offset inside the info header", With([](auto& s) { s.pixelOffset = 53; }),
         O::InvalidGraphic},
        {"offset past the end", Patched(10, 5000), O::ReadError},
        {"offset 0xFFFFFFFF", Patched(10, 0xFFFFFFFF), O::ReadError},
        {"huge size, few bytes, plain",
         With([](auto& s) { s.width = INT32_MAX, s.height = INT32_MAX, s.bitCount = 32; }),
         O::ReadError},
        {"huge size, top-down",
         With([](auto& s) { s.width = INT32_MAX, s.height = -INT32_MAX, s.bitCount = 24; }),
         O::ReadError},
        {"one row too many", With([](auto& s) { s.height = 3; }), O::ReadError},
        {"RLE over 2^28 pixels",
         With([](auto& s) { s.compression = 1, s.width = 65536, s.height = 4097; }),
         O::InvalidGraphic},
        {"RLE4 over 2^28 pixels", With([](auto& s) {
             // The length of run-length data says nothing about the picture size, so a limit on
             // the pixel count has to refuse this one instead.
             s.compression = 2, s.bitCount = 4, s.width = INT32_MAX, s.height = INT32_MAX;
         }),
         O::InvalidGraphic},
        {"masks cut off after a 40-byte header", With([](auto& s) {
                                                     // The three masks take bytes 54 to 65, and the cut
                                                     // at 60 falls within the second one.
                                                     s.bitCount = 16, s.compression = 3,
                                                     s.palette.clear(), s.colorsUsed = 0;
                                                     s.pixels.clear();
                                                 }).substr(0, 60),
         O::ReadError},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TryLoad(c.bytes), c.expected) << c.name;
}

// 8192 * 8192 is 67108864 pixels, and a row more passes the limit. An image can be this large from
// two bytes of codes, which is why the file size cannot serve as the check.
TEST(DibLoad, RleAtTheCapLoadsAndAFailedLoadKeepsTheOldImage) {
    // 2^26 pixels exactly is still allowed; the data is just an end code. One row more is not.
    TDIB dib;
    dib.LoadFromBytes(RleFile(8192, 8192, 8, Bytes({0, 1})));
    EXPECT_EQ(dib.Width(), 8192);
    // The lone end code draws nothing, so even the last pixel must exist and be 0.
    EXPECT_EQ(dib.ScanLine(8191)[8191], 0);
    EXPECT_THROW(dib.LoadFromBytes(RleFile(8192, 8193, 8, Bytes({0, 1}))), EInvalidGraphic);

    dib.LoadFromBytes(MakeBmp24(2, 2, kBgr2x2));
    // The signature is right but the headers are absent, so loading fails partway. The 2 by 2
    // image loaded just before must survive, which means a load may replace the old image only
    // once it has succeeded.
    EXPECT_THROW(dib.LoadFromBytes(std::string("BM")), EReadError);
    EXPECT_EQ(dib.Width(), 2);
    EXPECT_EQ(Row(dib, 0, 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

} // namespace
