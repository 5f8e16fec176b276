/*
 * Checks the stage drawing operations pixel by pixel, then the key colour and the preview image
 * read from files. Most drawing tests start from a fresh MakeStage image, 640 x 480 with 16-bit
 * pixels that begin as 0, draw on it, and measure one pixel value with BoundsOf or look at single
 * points with PixelAt. An expected count therefore also catches gaps and stray pixels that the
 * bounds alone would miss. The file tests write small images into a folder of their own and pass
 * list rows that name them.
 */
#include "stage/Preview.h"
#include "stage/Stage.h"

#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

// Joins the two bytes low byte first. There is no range check, so x and y must lie inside the
// image.
uint16_t PixelAt(const TDIB& dib, int x, int y) {
    const uint8_t* row = dib.ScanLine(y);
    return static_cast<uint16_t>(row[2 * x] | (row[2 * x + 1] << 8));
}

// A 16-bit image of one colour with a different top-left pixel when asked.
TDIB SolidImage16(int width, int height, uint16_t value) {
    TDIB image;
    image.SetChannelMasks(5, 6, 5);
    image.SetSize(width, height, 16);
    for (int y = 0; y < height; ++y)
        FillPixels16(image.ScanLineWrite(y), width, value);
    return image;
}

// The bounds start inside out, so the first match sets all four sides. With no match they stay at
// 10000 and -1, and only Count, then 0, is meaningful.
struct TBounds {
    int Left = 10000, Top = 10000, Right = -1, Bottom = -1;
    int Count = 0;
};

TBounds BoundsOf(const TDIB& stage, uint16_t value) {
    TBounds b;
    for (int y = 0; y < stage.Height(); ++y)
        for (int x = 0; x < stage.Width(); ++x)
            if (PixelAt(stage, x, y) == value) {
                b.Left = std::min(b.Left, x);
                b.Right = std::max(b.Right, x);
                b.Top = std::min(b.Top, y);
                b.Bottom = std::max(b.Bottom, y);
                ++b.Count;
            }
    return b;
}

// Must differ from the backgrounds used here, 0 and white, and from the key colours passed, or
// BoundsOf would count pixels the image did not draw.
constexpr uint16_t Ink = 0x1234;

TEST(StageTests, ImagePlacedByMiddleColumnAndBottomRow) {
    struct TCase {
        int X, Y, Left, Right, Top, Bottom;
    };
    const TCase cases[] = {
        {0, 0, 270, 370, 318, 367},   // column 50 on 320, bottom row on 367
        {5, -10, 275, 375, 308, 357}, // positive X right, negative Y up
        {-300, 0, 0, 70, 318, 367},   // clipped on the left
    };
    // Column 50 lands on 320 + X and the bottom row on 367 + Y. For X = -300 the image would span
    // columns -30 to 70, so columns 0 to 70 remain.
    for (const TCase& c : cases) {
        TDIB stage = MakeStage();
        DrawEntryImage(stage, SolidImage16(101, 50, Ink), c.X, c.Y, 0);
        const TBounds b = BoundsOf(stage, Ink);
        EXPECT_EQ(b.Left, c.Left) << c.X;
        EXPECT_EQ(b.Right, c.Right) << c.X;
        EXPECT_EQ(b.Top, c.Top) << c.Y;
        EXPECT_EQ(b.Bottom, c.Bottom) << c.Y;
        // A count equal to the area of the bounds shows that the drawn rectangle has no holes.
        EXPECT_EQ(b.Count, (b.Right - b.Left + 1) * (b.Bottom - b.Top + 1));
    }
}

// With Y = 113 the bottom row would be 367 + 113 = 480, one past the last row. Rows 431 to 479
// would still fit, yet nothing is drawn: an image reaching below the stage is dropped whole, not
// clipped. Y = 112 puts the bottom on 479 and the image appears in full.
TEST(StageTests, ImageBelowTheStageDrawsNothing) {
    TDIB stage = MakeStage();
    DrawEntryImage(stage, SolidImage16(101, 50, Ink), 0, 113, 0);
    EXPECT_EQ(BoundsOf(stage, Ink).Count, 0);
    DrawEntryImage(stage, SolidImage16(101, 50, Ink), 0, 112, 0);
    const TBounds b = BoundsOf(stage, Ink);
    EXPECT_EQ(b.Top, 430);
    EXPECT_EQ(b.Bottom, 479);
}

// The bottom row stays on 367, so 400 rows would start at -32. The 32 rows above the stage are cut
// and 368 remain.
TEST(StageTests, TallImageLosesTopRows) {
    TDIB stage = MakeStage();
    DrawEntryImage(stage, SolidImage16(10, 400, Ink), 0, 0, 0);
    const TBounds b = BoundsOf(stage, Ink);
    EXPECT_EQ(b.Top, 0);
    EXPECT_EQ(b.Bottom, 367);
    EXPECT_EQ(b.Count, 10 * 368);
}

// One of the four rows holds the key colour, which leaves 16 - 4 = 12 ink pixels.
TEST(StageTests, KeyColourPixelsAreLeftOut) {
    TDIB stage = MakeStage();
    FillStageBackground(stage, 0xFFFFFF, 0, false);
    TDIB image = SolidImage16(4, 4, Ink);
    FillPixels16(image.ScanLineWrite(0), 4, 0x0F0F);
    DrawEntryImage(stage, image, 0, 0, 0x0F0F);
    EXPECT_EQ(BoundsOf(stage, Ink).Count, 12);
    EXPECT_EQ(BoundsOf(stage, 0x0F0F).Count, 0);
}

TEST(StageTests, TransparentPixelsAreLeftOut) {
    TDIB stage = MakeStage();
    FillStageBackground(stage, 0xFFFFFF, 0, false);
    TDIB image;
    image.LoadFromFile(std::string(VZI_SOURCE_DIR) + "/tests/equivalence/truecolour/rgba.png");
    // Counted before the conversion to 16 bits, so the expected number comes from the picture as
    // loaded. The final sum holds only while the whole picture fits on the stage and no opaque
    // pixel packs to the key 0x0F0F.
    int opaque = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            opaque += !image.Transparent(x, y);
    image.SetChannelMasks(5, 6, 5);
    image.SetBitCount(16);
    DrawEntryImage(stage, image, 0, 0, 0x0F0F);
    // None of the picture's colours is white, so the white left is what it did not cover.
    EXPECT_EQ(BoundsOf(stage, 0xFFFF).Count, 640 * 480 - opaque);
}

// Red and blue keep their upper 5 bits and green its upper 6. 0x080408 and 0x0F070F both reduce to
// 1, 1, 1.
TEST(StageTests, ColourPackingDropsLowBits) {
    EXPECT_EQ(ColorTo16(0xFFFFFF), 0xFFFF);
    EXPECT_EQ(ColorTo16(0x0000FF), 0xF800); // red in the low byte of the colour
    EXPECT_EQ(ColorTo16(0x00FF00), 0x07E0);
    EXPECT_EQ(ColorTo16(0xFF0000), 0x001F);
    // Colours that differ only in the dropped bits give the same key.
    EXPECT_EQ(ColorTo16(0x080408), ColorTo16(0x0F070F));
    // Blue 0x10 reduces to 2 where 0x08 gives 1, so the first kept bit does change the key.
    EXPECT_NE(ColorTo16(0x080408), ColorTo16(0x100408));
}

// Cells are 16 x 16 pixels, and a cell whose column and row numbers add up to an even number gets
// colour one.
TEST(StageTests, CheckerStartsWithColourOne) {
    const int32_t c1 = 0xC0C0C0, c2 = 0x808080;
    TDIB stage = MakeStage();
    FillStageBackground(stage, c1, c2, true);
    const uint16_t p1 = ColorTo16(c1), p2 = ColorTo16(c2);
    // First two cells of the top band, the cell below the first, and the bottom-right cell.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(PixelAt(stage, x, y), p1);
            ASSERT_EQ(PixelAt(stage, x + 16, y), p2);
            ASSERT_EQ(PixelAt(stage, x, y + 16), p2);
            ASSERT_EQ(PixelAt(stage, x + 16, y + 16), p1);
        }
    EXPECT_EQ(PixelAt(stage, 639, 479), p1); // cell (39, 29): 39 + 29 is even
    FillStageBackground(stage, c1, c2, false);
    EXPECT_EQ(BoundsOf(stage, p1).Count, 640 * 480);
}

TEST(StageTests, GuidesInvertEachPixelOnce) {
    TDIB stage = MakeStage();
    DrawStageGuides(stage);
    // Box corners (160,144)-(479,383), base line on row 367 across the whole width.
    const TBounds b = BoundsOf(stage, 0xFFFF);
    EXPECT_EQ(b.Left, 0);
    EXPECT_EQ(b.Right, 639);
    EXPECT_EQ(b.Top, 144);
    EXPECT_EQ(b.Bottom, 383);
    // Two box edges of 320, two sides of 238 without their corners, and the 640 of the base line,
    // less the 2 pixels where it crosses the sides. Inverting those two twice would turn them back
    // to 0.
    EXPECT_EQ(b.Count, 2 * 320 + 2 * 238 + 640 - 2);
    EXPECT_EQ(PixelAt(stage, 160, 367), 0xFFFF);
    EXPECT_EQ(PixelAt(stage, 479, 367), 0xFFFF);
    EXPECT_EQ(PixelAt(stage, 161, 145), 0);
    // Drawing the guides a second time inverts the same pixels again and so removes them.
    DrawStageGuides(stage);
    EXPECT_EQ(BoundsOf(stage, 0).Count, 640 * 480);
}

TEST(StageTests, CentreLineCrossesGuidesBack) {
    TDIB stage = MakeStage();
    DrawStageGuides(stage);
    DrawCenterLine(stage);
    // On these rows the guides had already inverted column 320, so the centre line turns the pixel
    // back to 0.
    for (int y : {144, 367, 383})
        EXPECT_EQ(PixelAt(stage, 320, y), 0) << y;
    for (int y : {0, 143, 200, 479})
        EXPECT_EQ(PixelAt(stage, 320, y), 0xFFFF) << y;
    EXPECT_EQ(PixelAt(stage, 319, 367), 0xFFFF);
}

TEST(StageTests, AlignGuidesShareTheBaseLine) {
    TDIB stage = MakeStage();
    DrawAlignGuides(stage);
    const TBounds b = BoundsOf(stage, 0xFFFF);
    EXPECT_EQ(b.Top, 128);
    EXPECT_EQ(b.Bottom, 367);
    // The base line doubles as the bottom edge of the box, so outside the box it adds only 160
    // pixels on each side.
    EXPECT_EQ(b.Count, 2 * 320 + 2 * 238 + 2 * 160);
    EXPECT_EQ(PixelAt(stage, 0, 367), 0xFFFF);
    EXPECT_EQ(PixelAt(stage, 300, 367), 0xFFFF);
}

// The first and last elements act as guards against writing outside the range. A zero or negative
// count must write nothing.
TEST(StageTests, FillPixelsOnPlainBuffer) {
    std::vector<uint16_t> row(7, 1);
    FillPixels16(row.data() + 1, 5, 0xABCD);
    EXPECT_EQ(row, (std::vector<uint16_t>{1, 0xABCD, 0xABCD, 0xABCD, 0xABCD, 0xABCD, 1}));
    FillPixels16(row.data(), -3, 9);
    FillPixels16(row.data(), 0, 9);
    EXPECT_EQ(row[0], 1);
    // The plain-buffer view works with the stage operations too.
    std::vector<uint16_t> buffer(640 * 480, 0);
    DrawCenterLine(PixelsOf(buffer.data(), 640, 480));
    EXPECT_EQ(buffer[320], 0xFFFF);
    EXPECT_EQ(buffer[479 * 640 + 320], 0xFFFF);
    EXPECT_EQ(buffer[321], 0);
}

class TStageFileTests : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vzi-stage-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Folder() const { return FromNativePath(folder_.string()) + "\\"; }
    void SaveImage(const std::string& name, uint8_t b, uint8_t g, uint8_t r) {
        TDIB image;
        image.SetSize(3, 2, 24);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                uint8_t* p = image.ScanLineWrite(y) + 3 * x;
                p[0] = b;
                p[1] = g;
                p[2] = r;
            }
        // Changes the blue byte of the bottom-left pixel, the one a BMP file usually stores first.
        // Reading the key from there would give 0xFC0A for a.bmp instead of 0xFC00.
        image.ScanLineWrite(1)[0] = 0x55; // not the top-left pixel
        image.SaveToFile((folder_ / name).string());
    }
    std::filesystem::path folder_;
};

TEST_F(TStageFileTests, KeyColourFromTheFirstRowsTopLeftPixel) {
    SaveImage("a.bmp", 0x00, 0x80, 0xFF);
    SaveImage("b.bmp", 0x10, 0x10, 0x10);
    const TListEntries rows = {{1, "", "", "", "a.bmp"}, {2, "", "", "", "b.bmp"}};
    // Only the first list row counts, so b.bmp has no influence. An empty list or a missing file
    // gives 0.
    EXPECT_EQ(UpdateKeyColor(rows, Folder()), ColorTo16(0x0080FF));
    EXPECT_EQ(UpdateKeyColor({}, Folder()), 0);
    EXPECT_EQ(UpdateKeyColor({{1, "", "", "", "missing.bmp"}}, Folder()), 0);
    // A transparent top-left pixel (PNG) stands for the PNG key colour setting.
    const std::string set = std::string(VZI_SOURCE_DIR) + "/tests/equivalence/truecolour/";
    std::filesystem::copy_file(set + "rgba.png", folder_ / "rgba.png");
    const TListEntries png = {{0, "", "", "", "rgba.png"}};
    EXPECT_EQ(UpdateKeyColor(png, Folder()), ColorTo16(0xFF00FF));
    // The setting has red in its high byte while ColorTo16 expects it in the low byte, hence the
    // swapped bytes. The default 0xFF00FF reads the same both ways and could not show this.
    EXPECT_EQ(UpdateKeyColor(png, Folder(), 0x123456), ColorTo16(0x563412));
}

TEST_F(TStageFileTests, PreviewMessages) {
    SaveImage("a.bmp", 1, 2, 3);
    TPreviewSource shown = LoadPreviewImage({1, "7", "-3", "", "a.bmp"}, Folder());
    ASSERT_TRUE(shown.Image);
    EXPECT_EQ(shown.X, 7);
    EXPECT_EQ(shown.Y, -3);
    EXPECT_EQ(LoadPreviewImage({1, "", "", "", "none.bmp"}, Folder()).Message,
              "ファイルが存在しません");
    // The file exists but its content is no bitmap, which must give a different message from a
    // missing file.
    std::FILE* bad = std::fopen((folder_ / "bad.bmp").string().c_str(), "wb");
    std::fputs("not a bitmap at all, just text", bad);
    std::fclose(bad);
    EXPECT_EQ(LoadPreviewImage({1, "", "", "", "bad.bmp"}, Folder()).Message,
              "不正なBitmapファイルです");
}

} // namespace
