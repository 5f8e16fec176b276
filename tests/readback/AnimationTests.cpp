#include "platform/Errors.h"
#include "readback/Animation.h"
#include "readback/CellUse.h"
#include "readback/ReadbackFixtures.h"

#include <gif_lib.h>

#include <cstring>

#include <gtest/gtest.h>

namespace {

TPatternRun CellRun(uint32_t cell, int32_t count, int32_t x, int32_t y) {
    TPatternRun run;
    run.CellNo = cell;
    run.Count = count;
    run.X = x;
    run.Y = y;
    return run;
}

TReadFrame Frame(int32_t number, std::vector<TPatternRun> runs) {
    TReadFrame read;
    read.Frame.Number = number;
    for (const TPatternRun& run : runs)
        read.Frame.Rects.Add(run);
    return read;
}

TEST(CellUseTest, RunsExpandToTheirPlacesBothWays) {
    TPatternFile file;
    file.Format = TPatternFormat::Ppt;
    // A negative count repeats one cell, a positive one counts the cell number up, each step 16
    // pixels to the right. So (2, -3, 16, 32) gives cell 2 at x 16, 32 and 48, and (1, 2, 0, -16)
    // gives cell 1 at x 0 and cell 2 at x 16.
    file.Frames = {Frame(5, {CellRun(2, -3, 16, 32)}), Frame(7, {CellRun(1, 2, 0, -16)})};
    const TCellUseIndex index(file);
    // The count is the highest cell used plus one, so cell 0 is counted although nothing uses it.
    EXPECT_EQ(index.CellCount(), 3u);
    EXPECT_TRUE(index.Uses(0).empty());
    EXPECT_EQ(index.Uses(1), (std::vector<TCellPlace>{{7, 0, -16}}));
    EXPECT_EQ(index.Uses(2),
              (std::vector<TCellPlace>{{5, 16, 32}, {5, 32, 32}, {5, 48, 32}, {7, 16, -16}}));
    // A cell or a frame the file does not have gives an empty list, not an error.
    EXPECT_TRUE(index.Uses(99).empty());
    EXPECT_EQ(index.CellsOf(7), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(index.CellsOf(5), (std::vector<uint32_t>{2}));
    EXPECT_TRUE(index.CellsOf(6).empty());
}

TGifSink StringSink(std::string& bytes) {
    return [&bytes](const uint8_t* data, size_t size) {
        bytes.append(reinterpret_cast<const char*>(data), size);
    };
}

// Decodes a GIF with the same library, frame by frame, as 0xRRGGBB or -1 for transparent.
std::vector<std::vector<int64_t>> DecodeGif(const std::string& bytes, int& width, int& height,
                                            int& delay) {
    struct TReader {
        const std::string* Bytes;
        size_t At = 0;
    } reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(
        &reader,
        [](GifFileType* file, GifByteType* out, int size) {
            auto* r = static_cast<TReader*>(file->UserData);
            // Capping at the bytes left yields short reads and finally 0, which giflib takes as
            // the end of input.
            const size_t n = std::min(size_t(size), r->Bytes->size() - r->At);
            std::memcpy(out, r->Bytes->data() + r->At, n);
            r->At += n;
            return int(n);
        },
        &error);
    EXPECT_NE(gif, nullptr);
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    width = gif->SWidth;
    height = gif->SHeight;
    std::vector<std::vector<int64_t>> frames;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        // The caller gets the delay of the last frame.
        delay = control.DelayTime;
        const SavedImage& image = gif->SavedImages[i];
        const ColorMapObject* map = gif->SColorMap;
        std::vector<int64_t>& pixels = frames.emplace_back();
        // Walks the whole screen for each image, so every image must cover the full width and
        // height, and its colours must come from the global table.
        for (int p = 0; p < width * height; ++p) {
            const int index = image.RasterBits[p];
            const GifColorType& c = map->Colors[index];
            pixels.push_back(index == control.TransparentColor
                                 ? -1
                                 : int64_t(c.Red) << 16 | int64_t(c.Green) << 8 | c.Blue);
        }
    }
    // Frees the rasters and the colour map; the pixels have been copied out by now.
    DGifCloseFile(gif, &error);
    return frames;
}

int64_t RgbAt(const TDIB& sheet, const TDIB& picture, int x, int y) {
    const TSheetPixel pixel = SheetPixelAt(picture, x, y);
    // On an 8-bit sheet the picture holds indexes into the sheet's colour table; at other depths
    // the pixel is the colour already.
    if (sheet.BitCount() != 8) return pixel;
    const TRGBQuad& q = sheet.ColorTable()[pixel];
    return int64_t(q.Red) << 16 | int64_t(q.Green) << 8 | q.Blue;
}

// Every pixel the renderer draws comes back from the GIF, the key colour as transparency,
// and every cell place of the index shows that cell of the sheet.
TEST(AnimationTest, GifReadBackGivesTheRenderedFramesAndTheIndexMatchesThem) {
    const TVariant variants[] = {{0, -1}, {1, 3}, {2, 1}, {2, -1}};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const TVariant& variant = variants[seed % 4];
        SCOPED_TRACE(testing::Message() << "seed " << seed << " mode " << variant.Mode);
        const TRandomList random(seed, variant);
        const TBuiltOutputs built = BuildOutputs(random.BuildList(), variant);
        const TPatternReadResult read = ReadPatternBytes(built.Pattern);
        ASSERT_EQ(read.Error, "");
        bool guessed = false;
        const TSheetPixel key = DefaultBackground(built.Sheet, read.File, guessed);
        std::vector<int32_t> numbers;
        for (const TReadFrame& frame : read.File.Frames)
            numbers.push_back(frame.Frame.Number);
        TAnimationFrames frames;
        ASSERT_EQ(RenderAnimation(read.File, built.Sheet, key, numbers, frames), "");
        bool reduced = true;
        std::string bytes;
        TScreenArea area;
        ASSERT_EQ(WriteGifAnimation(read.File, built.Sheet, key, numbers, 7, 1, StringSink(bytes),
                                    area, reduced),
                  "");
        ASSERT_FALSE(reduced);
        EXPECT_EQ(area, frames.Area);
        int width = 0, height = 0, delay = 0;
        const auto decoded = DecodeGif(bytes, width, height, delay);
        ASSERT_EQ(decoded.size(), numbers.size());
        EXPECT_EQ(delay, 14); // 100 / 7 centiseconds, rounded
        ASSERT_EQ(width, frames.Area.Width);
        ASSERT_EQ(height, frames.Area.Height);
        for (size_t f = 0; f < decoded.size(); ++f) {
            const TDIB& picture = frames.Frames[f].Picture;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const int64_t expected =
                        SheetPixelAt(picture, x, y) == key ? -1 : RgbAt(built.Sheet, picture, x, y);
                    ASSERT_EQ(decoded[f][size_t(y * width + x)], expected)
                        << "frame " << numbers[f] << " at " << x << ", " << y;
                }
        }
        const TCellUseIndex index(read.File);
        const int perRow = SheetCellsPerRow(read.File.Format);
        for (uint32_t cell = 0; cell < index.CellCount(); ++cell)
            for (const TCellPlace& place : index.Uses(cell)) {
                const size_t f = size_t(std::find(numbers.begin(), numbers.end(), place.Number) -
                                        numbers.begin());
                const TCellPlace inSheet = SheetPlace(cell, perRow);
                const TPatternFrame& drawn = read.File.Find(place.Number)->Frame;
                const int px = place.X + drawn.OffsetX - frames.Area.X;
                const int py = place.Y + drawn.OffsetY - frames.Area.Y;
                if (px < 0 || py < 0 || px + 16 > width || py + 16 > height) continue;
                for (int d = 0; d < 256; d += 17)
                    ASSERT_EQ(SheetPixelAt(frames.Frames[f].Picture, px + d % 16, py + d / 16),
                              SheetPixelAt(built.Sheet, inSheet.X + d % 16, inSheet.Y + d / 16));
            }
    }
}

TEST(AnimationTest, EnlargingMakesSquaresOfEveryPixel) {
    const std::vector<uint8_t> row = {4, 4, 4, 7, 7, 7};
    std::vector<uint8_t> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(EnlargeFrame({4, 7}, 2, 3), expected);
    EXPECT_EQ(EnlargeFrame({1, 2, 3, 4}, 2, 2)[14], 4); // row 3, column 2: pixel (1, 1)
}

// Colours are exact in the order first met while they fit; past that the quantiser maps every
// pixel of a colour alike into one table, and a frame of them is written and read back.
TEST(AnimationTest, ManyColoursAreReducedToOneTable) {
    TGifColors few(255);
    for (uint32_t rgb : {0x102030u, 0x405060u, 0x102030u, 0x000001u})
        few.Count(rgb);
    bool reduced = true;
    EXPECT_EQ(few.MakeTable(reduced), (std::vector<uint32_t>{0x102030, 0x405060, 0x000001}));
    EXPECT_FALSE(reduced);
    EXPECT_EQ(few.IndexOf(0x000001), 2);

    TGifColors many(255);
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 32 * 16; ++i)
        pixels.push_back((i * 8 & 0xFF) << 16 | (i / 32 * 16) << 8 | (i % 32 + i / 32));
    for (uint32_t rgb : pixels)
        many.Count(rgb);
    TGifShape shape;
    shape.Colors = many.MakeTable(reduced);
    EXPECT_TRUE(reduced);
    ASSERT_LE(shape.Colors.size(), 255u);
    std::vector<uint8_t> indices;
    for (uint32_t rgb : pixels) {
        indices.push_back(many.IndexOf(rgb));
        ASSERT_LT(indices.back(), shape.Colors.size());
    }
    shape.Width = 32, shape.Height = 16, shape.DelayCentiseconds = 2;
    std::string bytes;
    TGifWriter writer(shape, StringSink(bytes));
    writer.AddFrame(indices);
    writer.Finish();
    int width = 0, height = 0, delay = 0;
    const auto decoded = DecodeGif(bytes, width, height, delay);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(delay, 2);
    EXPECT_EQ(decoded[0][37], shape.Colors[indices[37]]);
}

// A sink that fails (a full disk) ends the GIF with its own error, from whichever call met it.
TEST(AnimationTest, AFailingSinkEndsTheGifWithItsError) {
    TGifShape shape;
    shape.Width = 2, shape.Height = 1, shape.Colors = {0x000000, 0xFFFFFF};
    for (size_t failingCall : {1u, 2u, 5u}) {
        size_t calls = 0;
        const TGifSink sink = [&](const uint8_t*, size_t) {
            if (++calls >= failingCall) throw EWriteError("disk full");
        };
        try {
            TGifWriter writer(shape, sink);
            for (int frame = 0; frame < 3; ++frame)
                writer.AddFrame({0, 1});
            writer.Finish();
            ADD_FAILURE() << "no error, call " << failingCall;
        } catch (const EWriteError& error) {
            EXPECT_STREQ(error.what(), "disk full");
        }
    }
}

} // namespace
