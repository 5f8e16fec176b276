#include "platform/Dib.h"

#include "platform/DibFixtures.h"
#include "platform/Errors.h"
#include "platform/LittleEndian.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<uint8_t> Row(const TDIB& dib, int y, size_t bytes) {
    const uint8_t* p = dib.ScanLine(y);
    return std::vector<uint8_t>(p, p + bytes);
}

// Lowest byte first, as BMP stores its numbers: Le(1078, 4) gives 36 04 00 00 in hex. bytes must
// not exceed 4, since shifting a 32-bit value by 32 or more is undefined.
std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>(v >> (8 * i));
    return s;
}

// The pixel offset is 14 + 40 = 54 bytes of headers, plus 256 entries of 4 bytes for 8-bit images,
// which makes 1078. rowBytes has to include the fill, because the image size is rowBytes times
// height. The closing 16 zero bytes cover the two resolution fields and the two colour counts.
std::string ExpectedHeader(uint32_t width, uint32_t height, uint16_t bitCount, uint32_t rowBytes) {
    const uint32_t offset = bitCount == 8 ? 1078 : 54;
    const uint32_t image = rowBytes * height;
    return "BM" + Le(offset + image, 4) + Le(0, 4) + Le(offset, 4) + Le(40, 4) + Le(width, 4) +
           Le(height, 4) + Le(1, 2) + Le(bitCount, 2) + Le(0, 4) + Le(image, 4) +
           std::string(16, '\0');
}

// 640 pixels of 3 bytes make 1920, already a multiple of 4, so there is no fill and 16 rows take
// 30720 bytes. Row y is tagged with y + 1, so the file must begin with 16 and its last row with 1.
TEST(DibSave, SheetOfTwentyFourBitsHasTheExactHeaderAndBottomUpRows) {
    TDIB dib;
    dib.SetSize(640, 16, 24);
    for (int y = 0; y < 16; ++y)
        dib.ScanLineWrite(y)[0] = static_cast<uint8_t>(y + 1);
    const std::string bytes = dib.SaveToBytes();
    ASSERT_EQ(bytes.size(), 54u + 30720);
    EXPECT_EQ(bytes.substr(0, 54), ExpectedHeader(640, 16, 24, 1920));
    // Bottom row first.
    EXPECT_EQ(bytes[54], 16);
    EXPECT_EQ(bytes[54 + 1920 * 15], 1);
}

// Three one-byte pixels round up to a 4-byte row, which leaves one fill byte. The 77 in a reserved
// byte and the 0xEE in the fill must both come out as 0, whatever memory holds.
TEST(DibSave, EightBitsWritesTheFullTableWithZeroReservedAndZeroFill) {
    TDIB dib;
    dib.SetSize(3, 2, 8);
    dib.ColorTable()[0] = {1, 2, 3, 77};
    dib.ColorTable()[255] = {4, 5, 6, 0};
    std::memcpy(dib.ScanLineWrite(0), "\x0A\x0B\x0C\xEE", 4); // fill byte dirtied on purpose
    std::memcpy(dib.ScanLineWrite(1), "\x01\x02\xFF\xEE", 4);
    const std::string bytes = dib.SaveToBytes();
    ASSERT_EQ(bytes.size(), 1078u + 8);
    EXPECT_EQ(bytes.substr(0, 54), ExpectedHeader(3, 2, 8, 4));
    // The explicit length keeps the trailing zero, where a plain C string would end.
    EXPECT_EQ(bytes.substr(54, 4), std::string("\x01\x02\x03\x00", 4));
    EXPECT_EQ(bytes.substr(54 + 4 * 255, 4), std::string("\x04\x05\x06\x00", 4));
    EXPECT_EQ(bytes.substr(58, 4 * 254), std::string(4 * 254, '\0'));
    EXPECT_EQ(bytes.substr(1078), std::string("\x01\x02\xFF\x00\x0A\x0B\x0C\x00", 8));
}

TEST(DibSave, RoundTripThroughAFileKeepsEveryByte) {
    TTempFolder dir;
    TDIB dib;
    dib.SetSize(5, 3, 24);
    // Fifteen pixel bytes per row need one fill byte, and the values 0 to 44 all differ, so a
    // swapped row or a shifted byte would show.
    for (int y = 0; y < 3; ++y)
        for (int i = 0; i < 15; ++i)
            dib.ScanLineWrite(y)[i] = static_cast<uint8_t>(y * 15 + i);
    dib.SaveToFile(dir.Native("a.bmp"));
    EXPECT_EQ(ReadBinaryFile(dir.Native("a.bmp")), dib.SaveToBytes());
    TDIB back;
    back.LoadFromFile(dir.Native("a.bmp"));
    EXPECT_EQ(back.Width(), 5);
    EXPECT_EQ(back.BitCount(), 24);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(Row(back, y, 15), Row(dib, y, 15));

    TDIB palette;
    palette.LoadFromBytes(MakeBmp8(2, 2, {1, 2, 3, 4}, {{9, 9, 9, 0}, {1, 2, 3, 0}}));
    palette.SaveToFile(dir.Native("b.bmp"));
    // back still holds the 24-bit image, so this load must replace depth, table and pixels
    // together.
    back.LoadFromFile(dir.Native("b.bmp"));
    EXPECT_EQ(back.BitCount(), 8);
    EXPECT_EQ(back.ColorTable(), palette.ColorTable());
    EXPECT_EQ(Row(back, 0, 2), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(Row(back, 1, 2), (std::vector<uint8_t>{3, 4}));
}

// Larger than one write chunk, so the rows cross chunk boundaries, and than a large page of
// memory; read back, it gives the same bytes.
TEST(DibSave, LargeSheetWrittenInChunksMatchesTheBytes) {
    TTempFolder dir;
    TDIB dib;
    dib.SetSize(512, 1400, 24);
    for (int y = 0; y < 1400; ++y) {
        dib.ScanLineWrite(y)[0] = static_cast<uint8_t>(y);
        dib.ScanLineWrite(y)[1535] = static_cast<uint8_t>(y >> 8);
    }
    dib.SaveToFile(dir.Native("big.bmp"));
    const std::string bytes = ReadBinaryFile(dir.Native("big.bmp"));
    ASSERT_EQ(bytes.size(), 54u + 1536u * 1400);
    EXPECT_EQ(bytes, dib.SaveToBytes());
    for (int y : {0, 1, 682, 683, 1399}) {
        const size_t at = 54 + 1536 * size_t(1399 - y);
        EXPECT_EQ(static_cast<uint8_t>(bytes[at]), static_cast<uint8_t>(y)) << y;
        EXPECT_EQ(static_cast<uint8_t>(bytes[at + 1535]), static_cast<uint8_t>(y >> 8)) << y;
    }
    TDIB back;
    back.LoadFromFile(dir.Native("big.bmp"));
    EXPECT_EQ(back.SaveToBytes(), bytes);
}

// A failed save must not disturb the disk: the read-only file keeps its old content, and a refused
// depth leaves no file behind.
TEST(DibSave, FailuresAndRefusedDepths) {
    TTempFolder dir;
    TDIB dib;
    dib.SetSize(2, 2, 24);
    EXPECT_THROW(dib.SaveToFile(dir.Native("no/such/folder/a.bmp")), EFCreateError);
    const std::string readOnly = dir.Native("ro.bmp");
    WriteBinaryFile(readOnly, "old");
    chmod(readOnly.c_str(), 0444);
    if (access(readOnly.c_str(), W_OK) != 0) { // root may write anyway
        EXPECT_THROW(dib.SaveToFile(readOnly), EFCreateError);
        EXPECT_EQ(ReadBinaryFile(readOnly), "old");
    }
    for (int depth : {1, 4, 16, 32}) {
        TDIB other;
        other.SetSize(2, 2, depth);
        EXPECT_THROW(other.SaveToBytes(), EInvalidOperation) << depth;
        EXPECT_THROW(other.SaveToFile(dir.Native("x.bmp")), EInvalidOperation) << depth;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Native("x.bmp")));
}

// ---- size and conversions ----

TEST(DibSize, SetSizeClearsPixelsAndKeepsTheColourTable) {
    TDIB dib;
    dib.LoadFromBytes(MakeBmp8(2, 1, {7, 7}, {{1, 2, 3, 0}}));
    // 3 pixels of 3 bytes are 9, rounded up to 12 per row. The table loaded with the 8-bit image
    // stays, although 24-bit pixels do not use it.
    dib.SetSize(3, 2, 24);
    EXPECT_EQ(dib.Width(), 3);
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(dib.BitCount(), 24);
    EXPECT_EQ(dib.RowBytes(), 12u);
    EXPECT_EQ(Row(dib, 1, 12), std::vector<uint8_t>(12, 0));
    EXPECT_EQ(dib.ColorTable()[0], (TRGBQuad{1, 2, 3, 0}));
    EXPECT_EQ(dib.ScanLineWrite(1) - dib.TopPBitsWrite(), dib.NextLine());
    EXPECT_THROW(dib.ScanLine(2), EInvalidOperation);
    EXPECT_THROW(dib.ScanLine(-1), EInvalidOperation);
    EXPECT_THROW(dib.SetSize(-1, 2, 24), EInvalidOperation);
    EXPECT_THROW(dib.SetSize(2, 2, 12), EInvalidOperation);

    // The arguments are bit widths for red, green and blue, with red placed highest: 5 bits
    // shifted by 11 give 0xF800.
    dib.SetChannelMasks(5, 6, 5);
    dib.SetSize(640, 480, 16);
    EXPECT_EQ(dib.RowBytes(), 1280u);
    EXPECT_EQ(dib.RedMask(), 0xF800u);
    EXPECT_EQ(dib.GreenMask(), 0x07E0u);
    EXPECT_EQ(dib.BlueMask(), 0x001Fu);
    EXPECT_THROW(dib.SetChannelMasks(0, 6, 5), EInvalidOperation);
    EXPECT_THROW(dib.SetChannelMasks(9, 8, 8), EInvalidOperation);
}

TEST(DibConvert, EightToTwentyFourThroughTheColourTable) {
    std::vector<TRGBQuad> palette(256);
    palette[3] = {30, 31, 32, 0};
    palette[250] = {250, 251, 252, 0};
    TDIB dib;
    dib.LoadFromBytes(MakeBmp8(3, 2, {3, 250, 0, 250, 3, 3}, palette));
    dib.SetChannelMasks(8, 8, 8);
    dib.SetBitCount(24);
    EXPECT_EQ(dib.BitCount(), 24);
    EXPECT_EQ(dib.RowBytes(), 12u);
    EXPECT_EQ(Row(dib, 0, 12), (std::vector<uint8_t>{30, 31, 32, 250, 251, 252, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Row(dib, 1, 9), (std::vector<uint8_t>{250, 251, 252, 30, 31, 32, 30, 31, 32}));
}

uint16_t Pixel16(const TDIB& dib, int x, int y) {
    return LittleEndian::Read16(dib.ScanLine(y) + 2 * x);
}

// Drops the low 3, 2 and 3 bits instead of rounding: (8, 4, 8) gives 0x0800 | 0x0020 | 0x0001 =
// 0x0821, while (7, 3, 7) gives 0. Inputs must be 0 to 255, or a channel spills into its
// neighbour.
uint16_t Pack565(int r, int g, int b) {
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

TEST(DibConvert, TwentyFourToSixteenPacksFiveSixFive) {
    // Blue, green, red per pixel; the values straddle the dropped low bits.
    const std::vector<uint8_t> bgr = {0, 0, 255, 0, 255, 0, 255, 0,   0,
                                      7, 3, 7,   8, 4,   8, 255, 255, 255};
    TDIB dib;
    dib.LoadFromBytes(MakeBmp24(3, 2, bgr));
    dib.SetChannelMasks(5, 6, 5);
    dib.SetBitCount(16);
    EXPECT_EQ(dib.BitCount(), 16);
    EXPECT_EQ(dib.RowBytes(), 8u);
    EXPECT_EQ(Pixel16(dib, 0, 0), 0xF800);
    EXPECT_EQ(Pixel16(dib, 1, 0), 0x07E0);
    EXPECT_EQ(Pixel16(dib, 2, 0), 0x001F);
    EXPECT_EQ(Pixel16(dib, 0, 1), 0x0000);
    EXPECT_EQ(Pixel16(dib, 1, 1), Pack565(8, 4, 8));
    EXPECT_EQ(Pixel16(dib, 2, 1), 0xFFFF);
    EXPECT_EQ(Row(dib, 0, 8)[6], 0) << "fill bytes stay zero";
}

TEST(DibConvert, EightToSixteenThroughTheColourTable) {
    std::vector<TRGBQuad> palette(256);
    palette[1] = {200, 100, 50, 0}; // blue, green, red
    palette[2] = {255, 255, 255, 0};
    TDIB dib;
    dib.LoadFromBytes(MakeBmp8(3, 1, {1, 2, 0}, palette));
    dib.SetChannelMasks(5, 6, 5);
    dib.SetBitCount(16);
    EXPECT_EQ(Pixel16(dib, 0, 0), Pack565(50, 100, 200));
    EXPECT_EQ(Pixel16(dib, 1, 0), 0xFFFF);
    EXPECT_EQ(Pixel16(dib, 2, 0), 0x0000);
}

TEST(DibConvert, OtherDepthsToSixteenAndThirtyTwo) {
    // Default masks (8,8,8) cannot fit 16 bits and give 5-6-5 as well.
    TBmpFileSpec layout;
    layout.width = 2;
    layout.height = 1;
    layout.bitCount = 4;
    layout.palette.resize(16);
    layout.palette[9] = {0, 0, 255, 0};
    // The high nibble is the left pixel, so 0x90 means index 9, then index 0; the other three
    // bytes are fill.
    layout.pixels = {0x90, 0, 0, 0};
    TDIB dib;
    dib.LoadFromBytes(MakeBmpFile(layout));
    dib.SetBitCount(16);
    EXPECT_EQ(Pixel16(dib, 0, 0), 0xF800);
    EXPECT_EQ(Pixel16(dib, 1, 0), 0x0000);

    // 16 bits 5-5-5 to 5-6-5: a repack through the masks.
    layout.bitCount = 16;
    layout.palette.clear();
    layout.pixels = {0xFF, 0x7F, 0x1F, 0x00}; // white, full blue
    dib.LoadFromBytes(MakeBmpFile(layout));
    // The depth is 16 before and after, yet the call must still repack: green 31 of 31 becomes 63
    // of 63, which turns 0x7FFF into 0xFFFF.
    dib.SetBitCount(16);
    EXPECT_EQ(Pixel16(dib, 0, 0), 0xFFFF);
    EXPECT_EQ(Pixel16(dib, 1, 0), 0x001F);

    dib.SetBitCount(32);
    EXPECT_EQ(Row(dib, 0, 8), (std::vector<uint8_t>{255, 255, 255, 0, 255, 0, 0, 0}));
    dib.SetBitCount(24);
    EXPECT_EQ(Row(dib, 0, 6), (std::vector<uint8_t>{255, 255, 255, 255, 0, 0}));
}

// A refused depth must throw before it touches the pixels. Asking for the current depth is
// accepted, even 8 bits, which cannot be reached from 24.
TEST(DibConvert, RefusedChangesLeaveTheImage) {
    TDIB dib;
    dib.LoadFromBytes(MakeBmp24(1, 1, {1, 2, 3}));
    EXPECT_THROW(dib.SetBitCount(8), EInvalidOperation);
    EXPECT_THROW(dib.SetBitCount(4), EInvalidOperation);
    EXPECT_THROW(dib.SetBitCount(7), EInvalidOperation);
    EXPECT_EQ(dib.BitCount(), 24);
    EXPECT_EQ(Row(dib, 0, 3), (std::vector<uint8_t>{1, 2, 3}));
    dib.SetBitCount(24);
    EXPECT_EQ(Row(dib, 0, 3), (std::vector<uint8_t>{1, 2, 3}));

    TDIB palette;
    palette.SetSize(2, 2, 8);
    palette.SetBitCount(8);
    EXPECT_EQ(palette.BitCount(), 8);
}

TEST(DibConvert, RunLengthImageConvertsBeforeOrAfterExpand) {
    TBmpFileSpec layout;
    layout.width = 2;
    layout.height = 1;
    layout.bitCount = 8;
    layout.compression = 1;
    layout.palette = {{0, 0, 0, 0}, {10, 20, 30, 0}};
    layout.colorsUsed = 2;
    layout.pixels = {2, 1, 0, 1};
    TDIB dib;
    dib.LoadFromBytes(MakeBmpFile(layout));
    // The codes mean a run of two pixels of index 1, then the end. The depth changes while the
    // image still counts as compressed, and the later Expand must leave the converted pixels
    // alone.
    dib.SetBitCount(24);
    dib.Expand();
    EXPECT_EQ(Row(dib, 0, 6), (std::vector<uint8_t>{10, 20, 30, 10, 20, 30}));
}

TEST(DibConvert, AssignCopiesEverything) {
    TDIB dib;
    dib.LoadFromBytes(MakeBmp8(2, 1, {1, 0}, {{0, 0, 0, 0}, {1, 2, 3, 0}}));
    TDIB copy;
    copy.Assign(dib);
    // Changing the copy shows that it shares no pixels with its source.
    copy.SetChannelMasks(5, 6, 5);
    copy.SetBitCount(16);
    EXPECT_EQ(dib.BitCount(), 8);
    EXPECT_EQ(copy.BitCount(), 16);
    EXPECT_EQ(Row(dib, 0, 2), (std::vector<uint8_t>{1, 0}));
}

} // namespace
