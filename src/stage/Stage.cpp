/*
 * Draws the 16-bit stage: a plain or checkered background, an image placed by its offsets and
 * guide lines on top. The drawing functions work on a TPixels16, which PixelsOf makes from a TDIB
 * or a bare buffer without copying pixels. Colours and key are 5-6-5 values, so an image must be
 * converted to that layout before it is drawn.
 */
#include "stage/Stage.h"

#include "platform/Errors.h"
#include "platform/FileNames.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

// Inverting twice restores the pixel, so guide lines that meet must not share one.
void Invert(const TPixels16& stage, int x, int y) {
    uint8_t* row = stage.Row(y);
    SetPixel16(row, x, static_cast<uint16_t>(~Pixel16(row, x)));
}

void InvertRow(const TPixels16& stage, int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x)
        Invert(stage, x, y);
}

void InvertColumn(const TPixels16& stage, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        Invert(stage, x, y);
}

// 41 runs of 16 pixels starting with colour 2: rows of even bands copy from pixel 16, odd from 0.
constexpr int PatternLength = StageWidth + 16;

} // namespace

// Red is in the low byte of color: 0xFF8040 has red 0x40, green 0x80 and blue 0xFF, giving 0x441F.
uint16_t ColorTo16(int32_t color) {
    const uint32_t red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

TPixels16 PixelsOf(TDIB& dib) {
    return {dib.TopPBitsWrite(), dib.Width(), dib.Height(), dib.NextLine()};
}

// Rows are packed without padding, 1280 bytes apart at width 640; the buffer must outlive the
// result.
TPixels16 PixelsOf(uint16_t* buffer, int width, int height) {
    return {reinterpret_cast<uint8_t*>(buffer), width, height, static_cast<ptrdiff_t>(width) * 2};
}

TDIB MakeStage() {
    TDIB stage;
    stage.SetChannelMasks(5, 6, 5);
    stage.SetSize(StageWidth, StageHeight, 16);
    return stage;
}

void FillPixels16(uint16_t* row, int count, uint16_t value) {
    if (count > 0) std::fill_n(row, count, value);
}

// Writes through SetPixel16 because a byte buffer need not be aligned for uint16_t.
void FillPixels16(uint8_t* row, int count, uint16_t value) {
    for (int i = 0; i < count; ++i)
        SetPixel16(row, i, value);
}

void FillStageBackground(const TPixels16& stage, int32_t color1, int32_t color2, bool checker) {
    const uint16_t c1 = ColorTo16(color1);
    const uint16_t c2 = checker ? ColorTo16(color2) : c1;
    std::array<uint8_t, PatternLength * 2> pattern;
    for (int run = 0; run < PatternLength / 16; ++run)
        FillPixels16(pattern.data() + run * 32, 16, run % 2 == 0 ? c2 : c1);
    const size_t bytes = static_cast<size_t>(std::min(stage.Width, StageWidth)) * 2;
    for (int y = 0; y < stage.Height; ++y) {
        // Starting at pixel 16 skips the first run of colour 2, so (0, 0) gets colour 1 while (16,
        // 0) and (0, 16) get colour 2.
        const int start = (y / 16) % 2 == 0 ? 16 : 0;
        std::memcpy(stage.Row(y), pattern.data() + start * 2, bytes);
    }
}

void DrawEntryImage(const TPixels16& stage, const TDIB& image, int x, int y, uint16_t key) {
    if (image.BitCount() != 16) throw EInvalidOperation("the work image must have 16 bits");
    const int w = image.Width(), h = image.Height();
    // The offsets move the image from the middle column and base row 367: a 32x48 image at 0, 0 on
    // a 640-wide stage covers columns 304 to 335 and rows 320 to 367.
    const int left = stage.Width / 2 + x - w / 2;
    const int top = 368 + y - h;
    // An image whose base row falls below the stage is not drawn at all, not even its top rows.
    if (367 + y >= stage.Height) return;
    // Clips to the stage: with left at -5 drawing starts at image column 5. An image wholly off
    // one side leaves an empty range.
    const int c0 = std::max(0, -left), c1 = std::min(w, stage.Width - left);
    for (int r = std::max(0, -top); r < h && top + r < stage.Height; ++r) {
        const uint8_t* source = image.ScanLine(r);
        const uint8_t* alpha = image.AlphaLine(r);
        uint8_t* target = stage.Row(top + r);
        for (int c = c0; c < c1; ++c) {
            const uint16_t pixel = Pixel16(source, c);
            if (pixel != key && !(alpha && alpha[c] < TDIB::OpaqueAlpha))
                SetPixel16(target, left + c, pixel);
        }
    }
}

void DrawStageGuides(const TPixels16& stage) {
    InvertRow(stage, 144, 160, 479);
    InvertRow(stage, 383, 160, 479);
    // Columns stop one pixel short of both rows, and the row at 367 skips 160 and 479, so no pixel
    // is inverted twice.
    InvertColumn(stage, 160, 145, 382);
    InvertColumn(stage, 479, 145, 382);
    InvertRow(stage, 367, 0, 159);
    InvertRow(stage, 367, 161, 478);
    InvertRow(stage, 367, 480, 639);
}

void DrawAlignGuides(const TPixels16& stage) {
    InvertRow(stage, 128, 160, 479);
    InvertRow(stage, 367, 160, 479);
    InvertColumn(stage, 160, 129, 366);
    InvertColumn(stage, 479, 129, 366);
    InvertRow(stage, 367, 0, 159);
    InvertRow(stage, 367, 480, 639);
}

void DrawCenterLine(const TPixels16& stage) {
    InvertColumn(stage, stage.Width / 2, 0, stage.Height - 1);
}

// The key is the top left pixel of the first row's image; 0 comes back when there is no row or its
// image cannot be used.
uint16_t UpdateKeyColor(const TListEntries& rows, const std::string& folder, uint32_t pngKeyColor) {
    if (rows.empty()) return 0;
    const std::string name = ResolveFileName(rows.front().FileName, folder);
    if (!ListedFileExists(name)) return 0;
    TDIB image;
    try {
        image.LoadFromFile(ListedNativePath(name));
        if (image.BitCount() != 8 && image.BitCount() != 24) return 0;
        image.Expand();
        // pngKeyColor has red in the high byte but ColorTo16 wants it low, so the two are swapped:
        // 0xFF8040 becomes 0x4080FF, then 0xFC08.
        if (image.Transparent(0, 0))
            return ColorTo16(static_cast<int32_t>(
                (pngKeyColor >> 16 & 0xFF) | (pngKeyColor & 0xFF00) | (pngKeyColor & 0xFF) << 16));
        // The same conversion as in ComposeStage, so the key equals the pixels DrawEntryImage
        // compares with it.
        image.SetChannelMasks(5, 6, 5);
        image.SetBitCount(16);
        return Pixel16(image.ScanLine(0), 0);
    } catch (const EPlatformError&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
