// Hand-counted bytes of the golden outputs, so the expected files themselves are checked
// against the formats, not only against our own build.
#include "buildrun/BuildFixtures.h"
#include "platform/IntText.h"
#include "platform/LittleEndian.h"

namespace {

std::string Golden(const std::string& path) {
    return ReadBytes(std::string(VZI_SOURCE_DIR) + "/tests/golden/" + path);
}

uint32_t U16(const std::string& bytes, size_t at) {
    return LittleEndian::Read16(bytes.data() + at);
}

int32_t I32(const std::string& bytes, size_t at) {
    return static_cast<int32_t>(LittleEndian::Read32(bytes.data() + at));
}

std::string Hex(const std::string& bytes, size_t at, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += Format("%02X", uint8_t(bytes[at + i]));
    return text;
}

} // namespace

TEST(GoldenBytes, Mode0PatternRecords) {
    const std::string pat = Golden("mode0-truecolour/expected/PATTERN2.PAT");
    ASSERT_EQ(pat.size(), 256u * 600u);
    // Record 0, row 14 (byte 560): first column 9, last 10, cell 0 in word 9, cell 1 in word 10.
    EXPECT_EQ(U16(pat, 560), 9u);
    EXPECT_EQ(U16(pat, 562), 10u);
    EXPECT_EQ(U16(pat, 560 + 16), 0xFFFFu);
    EXPECT_EQ(U16(pat, 560 + 18), 0u);
    EXPECT_EQ(U16(pat, 560 + 20), 1u);
    // Record 5 (byte 3000), row 0: X offset 3 -> word 18 = 2, Y offset -2 -> word 19 = 0xFFFD.
    EXPECT_EQ(U16(pat, 3000), 0u);
    EXPECT_EQ(U16(pat, 3000 + 36), 2u);
    EXPECT_EQ(U16(pat, 3000 + 38), 0xFFFDu);
    EXPECT_EQ(U16(pat, 3000 + 560 + 18), 1u);
    EXPECT_EQ(U16(pat, 3000 + 560 + 20), 1u);
    // Record 1 is empty: 0, 0, then 0xFFFF.
    EXPECT_EQ(Hex(pat, 600, 6), "00000000FFFF");
}

TEST(GoldenBytes, Mode0SheetIs640By720TrueColour) {
    const std::string bmp = Golden("mode0-truecolour/expected/CHARA2.BMP");
    ASSERT_EQ(bmp.size(), 54u + 640u * 720u * 3u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(I32(bmp, 10), 54);
    EXPECT_EQ(I32(bmp, 18), 640);
    EXPECT_EQ(I32(bmp, 22), 720);
    EXPECT_EQ(U16(bmp, 28), 24u);
    // Rows are stored bottom-up: the top row starts at 54 + 719 x 1920. Pixels are B, G, R.
    const size_t top = 54 + 719 * 1920;
    EXPECT_EQ(Hex(bmp, top, 3), "FF00FF");          // key corner of cell 0
    EXPECT_EQ(Hex(bmp, top + 3, 3), "0000FF");      // red
    EXPECT_EQ(Hex(bmp, top + 16 * 3, 3), "FF0000"); // cell 1, blue
    EXPECT_EQ(Hex(bmp, top + 32 * 3, 3), "FF00FF"); // background
}

TEST(GoldenBytes, Mode2PatternFrames) {
    const std::string ppt = Golden("mode2-truecolour/expected/PPATTERN.PPT");
    ASSERT_EQ(ppt.size(), 16u + 2u * (32u + 16u));
    EXPECT_EQ(Hex(ppt, 0, 16), "5050415400000101"
                               "0200000002000000");
    // Frame 5 at 64: number, runs, width, height, X offset, Y offset, reserved, axis, run.
    const int32_t frame[] = {5, 1, 32, 16, 3, -2, 0, 40, 1, -2, 144, 224};
    for (size_t i = 0; i < std::size(frame); ++i)
        EXPECT_EQ(I32(ppt, 64 + 4 * i), frame[i]) << i;
    EXPECT_EQ(I32(ppt, 16 + 28), 2147483647); // frame 0 has no axis
}

TEST(GoldenBytes, EightBitSheets) {
    struct TCase {
        std::string Path;
        int Width;
        std::string Entries012; // colour table entries 0..2, B G R 0 each
        uint8_t Corner, Left, Right, Background;
    };
    const TCase cases[] = {
        {"palette/expected/PCHARA7.BMP", 512,
         "FF00FF00"
         "FF000000"
         "0000FF00",
         0, 2, 1, 0},
        {"mode1-reduce1/expected/CHARA.BMP", 640,
         "FF00FF00"
         "0000FF00"
         "FF000000",
         0, 1, 2, 0},
        {"reduce2/expected/PCHARA.BMP", 512,
         "FF00FF00"
         "63656300"
         "0008FF00",
         0, 1, 2, 0},
        {"reduce0/expected/PCHARA.BMP", 512,
         "00000000"
         "00004000"
         "00008000",
         255, 167, 4, 255},
    };
    for (const TCase& c : cases) {
        const std::string bmp = Golden(c.Path);
        ASSERT_EQ(bmp.size(), 1078u + size_t(c.Width) * 16u) << c.Path;
        EXPECT_EQ(I32(bmp, 10), 1078);
        EXPECT_EQ(U16(bmp, 28), 8u);
        EXPECT_EQ(Hex(bmp, 54, 12), c.Entries012) << c.Path;
        const size_t top = 1078 + 15 * size_t(c.Width);
        EXPECT_EQ(uint8_t(bmp[top]), c.Corner) << c.Path;
        EXPECT_EQ(uint8_t(bmp[top + 1]), c.Left) << c.Path;
        EXPECT_EQ(uint8_t(bmp[top + 16]), c.Right) << c.Path;
        EXPECT_EQ(uint8_t(bmp[top + 32]), c.Background) << c.Path;
    }
    // Method 0: entry 167 is the A colour (96, 96, 96), entry 255 the key.
    const std::string reduced = Golden("reduce0/expected/PCHARA.BMP");
    EXPECT_EQ(Hex(reduced, 54 + 4 * 167, 4), "60606000");
    EXPECT_EQ(Hex(reduced, 54 + 4 * 255, 4), "FF00FF00");
}
