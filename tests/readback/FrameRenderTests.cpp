#include "readback/FrameRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

namespace {

// A 24-bit sheet whose cell n has colour (n, 16 * py + px, 0x80) at (px, py), so every pixel
// tells which cell and which place it came from.
TDIB Sheet(int cellsPerRow, int cellRows) {
    TDIB sheet;
    sheet.SetSize(16 * cellsPerRow, 16 * cellRows, 24);
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) {
            uint8_t* pixel = sheet.ScanLineWrite(y) + 3 * x;
            pixel[0] = uint8_t((y / 16) * cellsPerRow + x / 16);
            pixel[1] = uint8_t(16 * (y % 16) + x % 16);
            pixel[2] = 0x80;
        }
    return sheet;
}

// Packs the bytes as Sheet writes them, first byte lowest. Cell 42 at (3, 15) gives 42 | 243 << 8
// | 0x80 << 16.
TSheetPixel CellPixel(int cell, int px, int py) {
    return uint32_t(cell) | uint32_t(16 * py + px) << 8 | 0x80u << 16;
}

TPatternFrame Frame(std::vector<TPatternRun> runs, int width = 0, int height = 0) {
    TPatternFrame frame;
    frame.Number = 5;
    frame.Width = width;
    frame.Height = height;
    for (const TPatternRun& run : runs)
        frame.Rects.Add(run);
    return frame;
}

// Half the width is rounded up to whole cells on both sides of x 160, and the height is rounded up
// above y 240. Width 33 has a half of 16.5, so 32 pixels per side, x 128 to 191. With Numbered set
// the area is also limited to x 32..319 and y 0..239.
TEST(FrameRenderTest, CutAreasFollowTheBuildersPlacement) {
    const struct {
        int Width, Height;
        bool Numbered;
        TScreenArea Area;
    } cases[] = {
        {32, 32, true, {144, 208, 32, 32}},      {16, 16, true, {144, 224, 32, 16}},
        {33, 20, true, {128, 208, 64, 32}},      {640, 300, true, {32, 0, 288, 240}},
        {400, 300, false, {-48, -64, 416, 304}}, {0, 0, true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutArea(c.Width, c.Height, c.Numbered), c.Area) << c.Width << " x " << c.Height;
}

TEST(FrameRenderTest, PatFramesDrawChainsAndRepeatsOnTheScreen) {
    const TDIB sheet = Sheet(40, 2);
    const TPatternFrame frame = Frame({{41, 2, 64, 224}, {7, -3, 288 - 32, 0}});
    TRenderedFrame out;
    ASSERT_EQ(RenderFrame(frame, TPatternFormat::Pat, sheet, 0x123456,
                          FrameArea(frame, TPatternFormat::Pat), out),
              "");
    EXPECT_EQ(out.Area, (TScreenArea{0, 0, 320, 240}));
    EXPECT_EQ(SheetPixelAt(out.Picture, 64, 224), CellPixel(41, 0, 0));
    EXPECT_EQ(SheetPixelAt(out.Picture, 80 + 3, 224 + 15), CellPixel(42, 3, 15));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(SheetPixelAt(out.Picture, 256 + 16 * k + 2, 1), CellPixel(7, 2, 1));
    EXPECT_EQ(SheetPixelAt(out.Picture, 96, 224), 0x123456u);
    EXPECT_EQ(SheetPixelAt(out.Picture, 0, 0), 0x123456u);
    EXPECT_EQ(out.Covered[224 * 320 + 64], 1);
    EXPECT_EQ(out.Covered[224 * 320 + 96], 0);
}

// A 400 x 300 image reaches 3 columns left of the screen and 4 rows above it.
TEST(FrameRenderTest, PptFramesKeepCellsOffTheScreen) {
    const TDIB sheet = Sheet(32, 1);
    const TPatternFrame frame = Frame({{3, 2, -48, -64}, {9, 1, 400, 224}}, 400, 300);
    const TScreenArea area = FrameArea(frame, TPatternFormat::Ppt);
    EXPECT_EQ(area, (TScreenArea{-48, -64, 464, 304}));
    TRenderedFrame out;
    ASSERT_EQ(RenderFrame(frame, TPatternFormat::Ppt, sheet, 0, area, out), "");
    EXPECT_EQ(SheetPixelAt(out.Picture, 0, 0), CellPixel(3, 0, 0));
    EXPECT_EQ(SheetPixelAt(out.Picture, 16 + 5, 6), CellPixel(4, 5, 6));
    EXPECT_EQ(SheetPixelAt(out.Picture, 448 + 15, 288 + 15), CellPixel(9, 15, 15));
}

TEST(FrameRenderTest, CellsOutsideTheSheetAndWrongSheetsAreRefused) {
    const TDIB sheet = Sheet(32, 1);
    TRenderedFrame out;
    const TPatternFrame frame = Frame({{30, 3, 0, 0}});
    EXPECT_EQ(RenderFrame(frame, TPatternFormat::Ppt, sheet, 0,
                          FrameArea(frame, TPatternFormat::Ppt), out),
              "No 5: cell 32 lies outside the sheet, which holds 32 cells (512 x 16 pixels)");
    EXPECT_EQ(RenderFrame(frame, TPatternFormat::Pat, sheet, 0,
                          FrameArea(frame, TPatternFormat::Pat), out),
              "the sheet is 512 pixels wide; the sheet of a .PAT file is 640");
    const TPatternFrame huge = Frame({{0, -2000000000, 0, 0}});
    EXPECT_EQ(
        RenderFrame(huge, TPatternFormat::Ppt, sheet, 0, FrameArea(huge, TPatternFormat::Ppt), out),
        "No 5: the frame's cells span 1073741823 x 16 pixels, too large to draw: a picture is at "
        "most 32768 pixels wide and high, so that it fits in memory");
}

TEST(FrameRenderTest, SizesNearTheLargestIntegerAreMeasuredAndRefused) {
    // A lying ".PPT" frame or a huge bitmap: the cut area is clamped, never overflows.
    const TDIB sheet = Sheet(32, 1);
    TRenderedFrame out;
    for (const auto& [width, height] : {std::pair{INT32_MAX, 16}, std::pair{16, INT32_MAX},
                                        std::pair{INT32_MAX - 14, INT32_MAX - 14}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const TPatternFrame frame = Frame({{0, 1, 0, 224}}, width, height);
        const TScreenArea area = FrameArea(frame, TPatternFormat::Ppt);
        EXPECT_GT(std::max(area.Width, area.Height), 32768);
        EXPECT_GE(std::min(area.Width, area.Height), 16);
        EXPECT_NE(RenderFrame(frame, TPatternFormat::Ppt, sheet, 0, area, out).find("too large"),
                  std::string::npos);
    }
}

// The area as first defined: the cut together with the box of every pixel drawn, clamped as a
// screen area is.
TScreenArea CutAndDrawnArea(const TPatternFrame& frame, const TDIB& sheet, TSheetPixel key) {
    const TScreenArea cut = CutArea(std::max(frame.Width, 0), std::max(frame.Height, 0), false);
    const TScreenArea drawn = DrawnArea(frame, TPatternFormat::Ppt, sheet, key);
    int64_t left = cut.X, top = cut.Y, right = left + cut.Width, bottom = top + cut.Height;
    if (drawn.Width > 0 && drawn.Height > 0) {
        const bool none = cut.Width <= 0 || cut.Height <= 0;
        left = none ? drawn.X : std::min<int64_t>(left, drawn.X);
        top = none ? drawn.Y : std::min<int64_t>(top, drawn.Y);
        right = std::max<int64_t>(none ? INT64_MIN : right, int64_t{drawn.X} + drawn.Width);
        bottom = std::max<int64_t>(none ? INT64_MIN : bottom, int64_t{drawn.Y} + drawn.Height);
    }
    if (left >= right || top >= bottom) return {};
    auto side = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };
    return {side(left), side(top), side(std::min<int64_t>(right - left, INT32_MAX / 2)),
            side(std::min<int64_t>(bottom - top, INT32_MAX / 2))};
}

TEST(FrameRenderTest, AreaLooksOnlyAtCellsOutsideTheCutYetEqualsTheWholeDefinition) {
    // Cells that draw part of their square or nothing, runs inside, across and far outside the
    // cut (near the largest places), frames of every size.
    std::mt19937 random(7);
    TDIB sheet = Sheet(32, 4);
    const TSheetPixel key = CellPixel(200, 15, 15); // a colour no cell of 128 holds
    for (int cell = 0; cell < 128; ++cell) {
        const int left = int(random() % 17), top = int(random() % 17);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (x < left || y < top || cell % 9 == 0) {
                    uint8_t* pixel =
                        sheet.ScanLineWrite(16 * (cell / 32) + y) + 3 * (16 * (cell % 32) + x);
                    pixel[0] = uint8_t(key), pixel[1] = uint8_t(key >> 8),
                    pixel[2] = uint8_t(key >> 16);
                }
    }
    const int sizes[] = {0, 16, 100, 160, 320, INT32_MAX - 14, INT32_MAX};
    const int32_t far[] = {INT32_MIN / 2 - 16, INT32_MIN / 2, -(1 << 29),    1 << 29,
                           INT32_MAX / 2 - 16, INT32_MAX / 2, INT32_MAX - 64};
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<TPatternRun> runs;
        for (int n = int(random() % 6); n > 0; --n) {
            const bool away = random() % 5 == 0;
            const int32_t x = away ? far[random() % 7] : 16 * (int(random() % 30) - 5);
            const int32_t y =
                away && random() % 2 ? far[random() % 7] : 16 * (int(random() % 22) - 4);
            const int32_t count =
                random() % 3 ? int32_t(random() % 3 + 1) : -int32_t(random() % 2 + 2);
            runs.push_back({uint32_t(random() % 140), count, x, y});
        }
        const TPatternFrame frame = Frame(runs, sizes[random() % 7], sizes[random() % 7]);
        ASSERT_EQ(FrameArea(frame, TPatternFormat::Ppt, sheet, key),
                  CutAndDrawnArea(frame, sheet, key))
            << "trial " << trial;
    }
}

TEST(FrameRenderTest, BackgroundComesFromAnUnusedCellPlace) {
    TDIB sheet = Sheet(32, 2);
    TPatternFile file;
    file.Format = TPatternFormat::Ppt;
    TReadFrame read;
    read.Frame = Frame({{0, 5, 0, 0}});
    file.Frames.push_back(read);
    bool guessed = true;
    // Cells 0 to 4 of 64 are used. The colour comes from the last place, 63, not from the first
    // free one.
    EXPECT_EQ(DefaultBackground(sheet, file, guessed), CellPixel(63, 0, 0));
    EXPECT_FALSE(guessed);
    // Now the last place is used too. Cells 0 to 59 are free, yet the result is cell 0's corner,
    // marked as a guess.
    file.Frames[0].Frame = Frame({{60, 4, 0, 0}});
    EXPECT_EQ(DefaultBackground(sheet, file, guessed), CellPixel(0, 0, 0));
    EXPECT_TRUE(guessed);
}

} // namespace
