#include "readback/Animation.h"

#include "platform/Errors.h"
#include "platform/IntText.h"
#include "readback/ReadbackTexts.h"

#include <algorithm>

namespace {

TScreenArea Union(const TScreenArea& a, const TScreenArea& b) {
    // An area without extent must not pull the union towards its corner; the union of an animation
    // also starts out as such an area.
    if (a.Width == 0 || a.Height == 0) return b;
    if (b.Width == 0 || b.Height == 0) return a;
    // Frames of a lying file may lie far apart: the span is measured in 64 bits and clamped,
    // and the renderer then refuses a picture that large.
    const int left = std::min(a.X, b.X), top = std::min(a.Y, b.Y);
    // X -16 with width 32 and X 40 with width 16 give left -16, right 56 and so a width of 72.
    const int64_t right = std::max(int64_t{a.X} + a.Width, int64_t{b.X} + b.Width);
    const int64_t bottom = std::max(int64_t{a.Y} + a.Height, int64_t{b.Y} + b.Height);
    const auto side = [](int64_t length) {
        return static_cast<int>(std::min<int64_t>(length, INT32_MAX / 2));
    };
    return {left, top, side(right - left), side(bottom - top)};
}

TScreenArea Moved(TScreenArea area, const TPatternFrame& frame) {
    if (area.Width == 0 || area.Height == 0) return area;
    area.X = ShiftedPlace(area.X, frame.OffsetX);
    area.Y = ShiftedPlace(area.Y, frame.OffsetY);
    return area;
}

// An 8-bit pixel is an index into the sheet's colour table; otherwise the low 24 bits already hold
// red, green and blue in the order returned here.
uint32_t RgbOf(const TDIB& sheet, TSheetPixel pixel) {
    if (sheet.BitCount() != 8) return pixel & 0xFFFFFF;
    const TRGBQuad& entry = sheet.ColorTable()[pixel & 0xFF];
    return static_cast<uint32_t>(entry.Red) << 16 | static_cast<uint32_t>(entry.Green) << 8 |
           entry.Blue;
}

// The frames moved to their offsets and the area they share.
std::string PlanAnimation(const TPatternFile& file, const std::vector<int32_t>& numbers,
                          std::vector<TPatternFrame>& moved, TScreenArea& area) {
    area = TScreenArea();
    for (int32_t number : numbers) {
        const TReadFrame* read = file.Find(number);
        if (!read) return ReadbackTexts::NoFrame(number);
        moved.push_back(FrameAtOffsets(read->Frame));
        area = file.Format == TPatternFormat::Pat
                   ? FrameArea(read->Frame, file.Format)
                   : Union(area, Moved(FrameArea(read->Frame, file.Format), read->Frame));
    }
    if (area.Width == 0 || area.Height == 0) return ReadbackTexts::FramesDrawNoCell();
    return "";
}

} // namespace

std::string RenderAnimation(const TPatternFile& file, const TDIB& sheet, TSheetPixel background,
                            const std::vector<int32_t>& numbers, TAnimationFrames& out) {
    out = TAnimationFrames();
    std::vector<TPatternFrame> moved;
    if (std::string error = PlanAnimation(file, numbers, moved, out.Area); !error.empty())
        return error;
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

std::string WriteGifAnimation(const TPatternFile& file, const TDIB& sheet, TSheetPixel key,
                              const std::vector<int32_t>& numbers, int framesPerSecond, int scale,
                              const TGifSink& sink, TScreenArea& area, bool& reduced) {
    std::vector<TPatternFrame> moved;
    if (std::string error = PlanAnimation(file, numbers, moved, area); !error.empty()) return error;
    // Only visible pixels take part in the colour table; the last entry is transparency.
    TGifColors colors(255);
    TRenderedFrame rendered;
    for (const TPatternFrame& frame : moved) {
        if (std::string error = RenderFrame(frame, file.Format, sheet, key, area, rendered);
            !error.empty())
            return error;
        for (int y = 0; y < area.Height; ++y)
            for (int x = 0; x < area.Width; ++x)
                if (const TSheetPixel pixel = SheetPixelAt(rendered.Picture, x, y); pixel != key)
                    colors.Count(RgbOf(sheet, pixel));
    }
    TGifShape shape;
    shape.Width = area.Width * scale;
    shape.Height = area.Height * scale;
    shape.DelayCentiseconds = std::max(1, (100 + framesPerSecond / 2) / framesPerSecond);
    shape.Colors = colors.MakeTable(reduced);
    shape.Transparent = static_cast<int>(shape.Colors.size());
    shape.Colors.push_back(0);
    TGifWriter writer(shape, sink);
    std::vector<uint8_t> indices(size_t(area.Width) * size_t(area.Height));
    for (const TPatternFrame& frame : moved) {
        RenderFrame(frame, file.Format, sheet, key, area, rendered); // drawn once already
        for (int y = 0; y < area.Height; ++y)
            for (int x = 0; x < area.Width; ++x) {
                const TSheetPixel pixel = SheetPixelAt(rendered.Picture, x, y);
                indices[size_t(y) * size_t(area.Width) + size_t(x)] =
                    pixel == key ? static_cast<uint8_t>(shape.Transparent)
                                 : colors.IndexOf(RgbOf(sheet, pixel));
            }
        writer.AddFrame(EnlargeFrame(indices, area.Width, scale));
    }
    writer.Finish();
    return "";
}
