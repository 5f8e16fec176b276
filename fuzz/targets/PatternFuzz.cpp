// Any bytes as a pattern file: the ".PAT" and ".PPT" readers, then every frame read drawn with
// the renderer on cell sheets of both depths, as `vzi render` and `vzi verify --files` do.
#include "FuzzCheck.h"
#include "pattern/PatternFile.h"
#include "readback/Animation.h"
#include "readback/FrameRender.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr size_t kPatRecord = 600;
constexpr size_t kPatMinimumRecords = 256;
// Frames are drawn in windows of at most this size; the renderer's own limits are checked on
// the whole area without drawing it.
constexpr int kWindow = 256;
constexpr int64_t kMaximumSide = 32768;
constexpr int64_t kMaximumPixels = int64_t{1} << 28;
// A file may hold 65535 frames; drawing the first ones reaches every path.
constexpr size_t kDrawnFrames = 64;
// Animated frames are drawn whole on their common area: a few, and only small areas.
constexpr size_t kAnimatedFrames = 4;
constexpr int64_t kAnimatedPixels = int64_t{1} << 20;

// Sheets of two cell rows with a different pixel in every place, so a wrong copy shows.
TDIB MakeSheet(TPatternFormat format, int bitCount) {
    TDIB sheet;
    sheet.SetSize(format == TPatternFormat::Pat ? 640 : 512, 32, bitCount);
    const size_t rowBytes = size_t(sheet.Width()) * size_t(bitCount / 8);
    for (int y = 0; y < sheet.Height(); ++y)
        for (size_t i = 0; i < rowBytes; ++i)
            sheet.ScanLineWrite(y)[i] = uint8_t(i * 7 + size_t(y) * 13);
    return sheet;
}

const TDIB& Sheet(TPatternFormat format, int bitCount) {
    static const TDIB sheets[4] = {
        MakeSheet(TPatternFormat::Pat, 24), MakeSheet(TPatternFormat::Pat, 8),
        MakeSheet(TPatternFormat::Ppt, 24), MakeSheet(TPatternFormat::Ppt, 8)};
    return sheets[(format == TPatternFormat::Ppt ? 2 : 0) + (bitCount == 8 ? 1 : 0)];
}

void CheckSameFrame(const TReadFrame& a, const TReadFrame& b) {
    FUZZ_CHECK(a.Frame.Number == b.Frame.Number);
    FUZZ_CHECK(a.Frame.OffsetX == b.Frame.OffsetX && a.Frame.OffsetY == b.Frame.OffsetY);
    FUZZ_CHECK(a.OffsetXRecorded == b.OffsetXRecorded && a.OffsetYRecorded == b.OffsetYRecorded);
    const auto& runs = a.Frame.Rects.Runs();
    const auto& again = b.Frame.Rects.Runs();
    FUZZ_CHECK(runs.size() == again.size());
    for (size_t i = 0; i < runs.size(); ++i)
        FUZZ_CHECK(runs[i].CellNo == again[i].CellNo && runs[i].Count == again[i].Count &&
                   runs[i].X == again[i].X && runs[i].Y == again[i].Y);
}

TPatternSet PatternOf(const TPatternFile& file) {
    TPatternSet pattern;
    pattern.Version = file.Version;
    pattern.Resolution = file.Resolution;
    for (const TReadFrame& read : file.Frames)
        pattern.AddFrame(read.Frame);
    return pattern;
}

// What the writers make of a file read must read back as the same frames; a ".PPT" file
// whose frames all hold runs is written back byte for byte.
void CheckRoundTrip(const std::string& bytes, const TPatternFile& file) {
    const TPatternSet pattern = PatternOf(file);
    if (file.Format == TPatternFormat::Ppt) {
        bool allRuns = true;
        for (const TReadFrame& read : file.Frames)
            allRuns = allRuns && !read.Frame.IsEmpty();
        if (allRuns) FUZZ_CHECK(pattern.PptBytes() == bytes);
        return;
    }
    const TPatternReadResult again = ReadPatBytes(pattern.PatBytes());
    FUZZ_CHECK(again.Error.empty());
    FUZZ_CHECK(again.File.Frames.size() == file.Frames.size());
    for (size_t i = 0; i < file.Frames.size(); ++i)
        CheckSameFrame(file.Frames[i], again.File.Frames[i]);
}

void Draw(const TPatternFrame& frame, TPatternFormat format, const TDIB& sheet) {
    const TScreenArea area = FrameArea(frame, format);
    FUZZ_CHECK(area.Width >= 0 && area.Height >= 0);
    TRenderedFrame out;
    if (area.Width > kMaximumSide || area.Height > kMaximumSide ||
        int64_t{area.Width} * area.Height > kMaximumPixels) {
        FUZZ_CHECK(!RenderFrame(frame, format, sheet, 0, area, out).empty());
        return;
    }
    const TScreenArea window{area.X, area.Y, std::min(area.Width, kWindow),
                             std::min(area.Height, kWindow)};
    if (!RenderFrame(frame, format, sheet, 1, window, out).empty()) return;
    FUZZ_CHECK(out.Picture.Width() == window.Width && out.Picture.Height() == window.Height);
    FUZZ_CHECK(out.Covered.size() == size_t(window.Width) * size_t(window.Height));
}

// Whether the first frames, each at its offsets, are cheap to animate: they span few pixels, or
// more than the renderer draws (a span in between is drawn by the same code, at more cost).
bool SmallAnimation(const TPatternFile& file, size_t count) {
    if (file.Format == TPatternFormat::Pat) return true;
    int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (size_t i = 0; i < count; ++i) {
        const TPatternFrame& frame = file.Frames[i].Frame;
        const TScreenArea area = FrameArea(frame, file.Format);
        if (area.Width == 0 || area.Height == 0) continue;
        left = std::min(left, int64_t{area.X} + frame.OffsetX);
        top = std::min(top, int64_t{area.Y} + frame.OffsetY);
        right = std::max(right, int64_t{area.X} + frame.OffsetX + area.Width);
        bottom = std::max(bottom, int64_t{area.Y} + frame.OffsetY + area.Height);
    }
    if (left > right) return true;
    const int64_t width = right - left, height = bottom - top;
    // Beyond the renderer's limits the frames are refused before anything is drawn.
    if (width > kMaximumSide || height > kMaximumSide) return true;
    return width * height <= kAnimatedPixels || width * height > kMaximumPixels;
}

void CheckFile(const std::string& bytes) {
    const TPatternReadResult read = ReadPatternBytes(bytes);
    if (!read.Error.empty()) return;
    const TPatternFile& file = read.File;
    for (size_t i = 1; i < file.Frames.size(); ++i)
        FUZZ_CHECK(uint32_t(file.Frames[i - 1].Frame.Number) <
                   uint32_t(file.Frames[i].Frame.Number));
    for (const TReadFrame& frame : file.Frames)
        FUZZ_CHECK(file.Find(frame.Frame.Number) == &frame);
    CheckRoundTrip(bytes, file);
    // The frames played one after another, as `vzi render --gif` does, on their common area.
    std::vector<int32_t> numbers;
    for (size_t i = 0; i < file.Frames.size() && i < kAnimatedFrames; ++i)
        numbers.push_back(file.Frames[i].Frame.Number);
    TAnimationFrames frames;
    if (!numbers.empty() && SmallAnimation(file, numbers.size()) &&
        RenderAnimation(file, Sheet(file.Format, 24), 0, numbers, frames).empty()) {
        FUZZ_CHECK(frames.Frames.size() == numbers.size());
        for (const TRenderedFrame& frame : frames.Frames)
            FUZZ_CHECK(frame.Picture.Width() == frames.Area.Width &&
                       frame.Picture.Height() == frames.Area.Height);
    }
    for (int bitCount : {24, 8}) {
        const TDIB& sheet = Sheet(file.Format, bitCount);
        bool guessed = false;
        DefaultBackground(sheet, file, guessed);
        for (size_t i = 0; i < file.Frames.size() && i < kDrawnFrames; ++i)
            Draw(file.Frames[i].Frame, file.Format, sheet);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckFile(bytes);
    // A ".PAT" file holds at least 256 records of 600 bytes; short inputs are also read as the
    // start of one, filled up with empty records, so small inputs reach the record rules.
    if (bytes.starts_with("PPAT") || size >= kPatRecord * kPatMinimumRecords) return 0;
    std::string record;
    AppendPatRecord(record, nullptr);
    std::string padded = bytes.substr(0, size / kPatRecord * kPatRecord);
    if (size % kPatRecord != 0)
        padded += bytes.substr(padded.size()) + record.substr(size % kPatRecord);
    while (padded.size() < kPatRecord * kPatMinimumRecords)
        padded += record;
    CheckFile(padded);
    return 0;
}
