#include "readback/Animation.h"

#include "platform/Errors.h"
#include "platform/IntText.h"
#include "readback/ReadbackTexts.h"

#include <algorithm>

namespace {

TScreenArea Union(const TScreenArea& a, const TScreenArea& b) {
    if (a.Width == 0 || a.Height == 0) return b;
    if (b.Width == 0 || b.Height == 0) return a;
    // Frames of a lying file may lie far apart: the span is measured in 64 bits and clamped,
    // and the renderer then refuses a picture that large.
    const int left = std::min(a.X, b.X), top = std::min(a.Y, b.Y);
    const int64_t right = std::max(int64_t{a.X} + a.Width, int64_t{b.X} + b.Width);
    const int64_t bottom = std::max(int64_t{a.Y} + a.Height, int64_t{b.Y} + b.Height);
    const auto side = [](int64_t length) {
        return static_cast<int>(std::min<int64_t>(length, INT32_MAX / 2));
    };
    return {left, top, side(right - left), side(bottom - top)};
}

int32_t Shifted(int32_t value, int32_t by) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{value} + by, INT32_MIN / 2, INT32_MAX / 2));
}

// The frame as the runtime draws it at its offsets: the cells cut at offset 0, moved.
TPatternFrame AtOffsets(const TPatternFrame& frame) {
    TPatternFrame moved = frame;
    moved.Rects.Clear();
    for (TPatternRun run : frame.Rects.Runs()) {
        run.X = Shifted(run.X, frame.OffsetX);
        run.Y = Shifted(run.Y, frame.OffsetY);
        moved.Rects.Add(run);
    }
    return moved;
}

TScreenArea Moved(TScreenArea area, const TPatternFrame& frame) {
    if (area.Width == 0 || area.Height == 0) return area;
    area.X = Shifted(area.X, frame.OffsetX);
    area.Y = Shifted(area.Y, frame.OffsetY);
    return area;
}

uint32_t RgbOf(const TDIB& sheet, TSheetPixel pixel) {
    if (sheet.BitCount() != 8) return pixel & 0xFFFFFF;
    const TRGBQuad& entry = sheet.ColorTable()[pixel & 0xFF];
    return static_cast<uint32_t>(entry.Red) << 16 | static_cast<uint32_t>(entry.Green) << 8 |
           entry.Blue;
}

} // namespace

std::string RenderAnimation(const TPatternFile& file, const TDIB& sheet, TSheetPixel background,
                            const std::vector<int32_t>& numbers, TAnimationFrames& out) {
    out = TAnimationFrames();
    std::vector<TPatternFrame> moved;
    for (int32_t number : numbers) {
        const TReadFrame* read = file.Find(number);
        if (!read) return ReadbackTexts::NoFrame(number);
        moved.push_back(AtOffsets(read->Frame));
        out.Area = file.Format == TPatternFormat::Pat
                       ? FrameArea(read->Frame, file.Format)
                       : Union(out.Area, Moved(FrameArea(read->Frame, file.Format), read->Frame));
    }
    if (out.Area.Width == 0 || out.Area.Height == 0) return ReadbackTexts::FramesDrawNoCell();
    for (const TPatternFrame& frame : moved) {
        TRenderedFrame rendered;
        if (std::string error =
                RenderFrame(frame, file.Format, sheet, background, out.Area, rendered);
            !error.empty())
            return error;
        out.Frames.push_back(std::move(rendered));
    }
    return "";
}

TGifAnimation MakeGifAnimation(const TAnimationFrames& frames, const TDIB& sheet, TSheetPixel key,
                               int framesPerSecond, bool& reduced) {
    TGifAnimation gif;
    gif.Width = frames.Area.Width;
    gif.Height = frames.Area.Height;
    gif.DelayCentiseconds = std::max(1, (100 + framesPerSecond / 2) / framesPerSecond);
    // Only visible pixels take part in the colour table; the last entry is transparency.
    std::vector<uint32_t> drawn;
    std::vector<std::vector<uint8_t>> visible;
    for (const TRenderedFrame& frame : frames.Frames) {
        std::vector<uint8_t>& shown = visible.emplace_back(frame.Covered.size(), 0);
        for (int y = 0; y < gif.Height; ++y)
            for (int x = 0; x < gif.Width; ++x) {
                const TSheetPixel pixel = SheetPixelAt(frame.Picture, x, y);
                if (pixel == key) continue;
                shown[static_cast<size_t>(y) * gif.Width + x] = 1;
                drawn.push_back(RgbOf(sheet, pixel));
            }
    }
    std::vector<uint8_t> indices;
    gif.Colors = IndexColors(drawn, 255, indices, reduced);
    gif.Transparent = static_cast<int>(gif.Colors.size());
    gif.Colors.push_back(0);
    size_t next = 0;
    for (const std::vector<uint8_t>& shown : visible) {
        std::vector<uint8_t> pixels(shown.size(), static_cast<uint8_t>(gif.Transparent));
        for (size_t i = 0; i < pixels.size(); ++i)
            if (shown[i]) pixels[i] = indices[next++];
        gif.Frames.push_back(std::move(pixels));
    }
    return gif;
}
