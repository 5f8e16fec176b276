#include "readback/FrameRender.h"

#include "pattern/PatternBuilder.h"
#include "pattern/Screen.h"
#include "platform/IntText.h"
#include "readback/ReadbackTexts.h"

#include <algorithm>
#include <cstring>

namespace {

// A foreign file may place runs anywhere; a picture larger than this is refused.
constexpr int64_t MaximumSide = 32768;
// 268435456 pixels, for example 16384 x 16384. Two sides at MaximumSide would make four times
// that, so the side limit alone is not enough.
constexpr int64_t MaximumPixels = int64_t{1} << 28;

int CellsPerSheetRow(TPatternFormat format) {
    return format == TPatternFormat::Pat ? 40 : 32;
}

int64_t RunCells(const TPatternRun& run) {
    return run.Count >= 1 ? run.Count : -int64_t{run.Count};
}

// Floor division, for screen places left of or above 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    // b must be positive. FloorDiv(-1, 16) is -1 and FloorDiv(-17, 16) is -2, where plain division
    // would give 0 and -1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Edges in 64 bits, so that runs near the ends of the int range can be joined and measured without
// overflow.
struct TBounds {
    int64_t Left, Top, Right, Bottom; // right and bottom exclusive
    bool Empty() const { return Left >= Right || Top >= Bottom; }
};

TScreenArea AreaOf(const TBounds& bounds) {
    if (bounds.Empty()) return {};
    auto clampSide = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };
    // Position and size are each held to half the int range, so X + Width still fits an int. The
    // size comes from the unclamped edges.
    return {clampSide(bounds.Left), clampSide(bounds.Top),
            clampSide(std::min(bounds.Right - bounds.Left, int64_t{INT32_MAX / 2})),
            clampSide(std::min(bounds.Bottom - bounds.Top, int64_t{INT32_MAX / 2}))};
}

void Include(TBounds& bounds, const TBounds& other) {
    // A run with Count 0 has no width; its position must not stretch the bounds.
    if (other.Empty()) return;
    if (bounds.Empty()) {
        bounds = other;
        return;
    }
    bounds = {std::min(bounds.Left, other.Left), std::min(bounds.Top, other.Top),
              std::max(bounds.Right, other.Right), std::max(bounds.Bottom, other.Bottom)};
}

// Copies the part of a sheet cell that falls inside the picture.
void CopyCell(const TSheetSource& sheet, int64_t cell, int64_t x, int64_t y, TRenderedFrame& out) {
    const TScreenArea& area = out.Area;
    const int64_t left = std::max<int64_t>(x, area.X);
    const int64_t right = std::min<int64_t>(x + CellSize, int64_t{area.X} + area.Width);
    const int64_t top = std::max<int64_t>(y, area.Y);
    const int64_t bottom = std::min<int64_t>(y + CellSize, int64_t{area.Y} + area.Height);
    if (left >= right || top >= bottom) return;
    const size_t pixelBytes = sheet.BitCount() == 8 ? 1 : 3;
    const size_t bytes = static_cast<size_t>(right - left) * pixelBytes;
    for (int64_t row = top; row < bottom; ++row) {
        const uint8_t* source = sheet.CellRow(cell, static_cast<int>(row - y)) +
                                static_cast<size_t>(left - x) * pixelBytes;
        const int outY = static_cast<int>(row - area.Y);
        const size_t outX = static_cast<size_t>(left - area.X);
        std::memcpy(out.Picture.ScanLineWrite(outY) + outX * pixelBytes, source, bytes);
        std::fill_n(out.Covered.begin() +
                        static_cast<ptrdiff_t>(size_t(outY) * size_t(area.Width) + outX),
                    right - left, uint8_t{1});
    }
}

int64_t SheetCells(const TSheetSource& sheet, TPatternFormat format) {
    return int64_t{CellsPerSheetRow(format)} * (sheet.Height() / CellSize);
}

std::string CellOutsideSheet(int32_t number, int64_t cell, const TSheetSource& sheet,
                             TPatternFormat format) {
    return ReadbackTexts::CellOutsideSheet(number, static_cast<long long>(cell),
                                           static_cast<long long>(SheetCells(sheet, format)),
                                           sheet.Width(), sheet.Height());
}

std::string DrawRun(const TPatternRun& run, int32_t number, TPatternFormat format,
                    const TSheetSource& sheet, TRenderedFrame& out) {
    const TScreenArea& area = out.Area;
    if (run.Y + int64_t{CellSize} <= area.Y || run.Y >= int64_t{area.Y} + area.Height) return "";
    const int64_t first =
        std::max<int64_t>(0, FloorDiv(int64_t{area.X} - run.X - CellSize, CellSize) + 1);
    const int64_t end =
        std::min(RunCells(run), FloorDiv(int64_t{area.X} + area.Width - run.X - 1, CellSize) + 1);
    const int64_t sheetCells = SheetCells(sheet, format);
    for (int64_t k = first; k < end; ++k) {
        const int64_t cell = run.Count >= 1 ? int64_t{run.CellNo} + k : int64_t{run.CellNo};
        if (cell >= sheetCells) return CellOutsideSheet(number, cell, sheet, format);
        CopyCell(sheet, cell, run.X + CellSize * k, run.Y, out);
    }
    return "";
}

void FillPicture(TDIB& picture, TSheetPixel background) {
    const size_t pixelBytes = picture.BitCount() == 8 ? 1 : 3;
    // Lowest byte first, the order in which SheetPixelAt puts a pixel together.
    const uint8_t bytes[3] = {uint8_t(background), uint8_t(background >> 8),
                              uint8_t(background >> 16)};
    if (picture.Empty()) return;
    // The first row pixel by pixel, every other row as a copy of it.
    uint8_t* first = picture.TopPBitsWrite();
    // The bytes of the pixels alone, without the padding that may end a row.
    const size_t used = size_t(picture.Width()) * pixelBytes;
    if (pixelBytes == 1) {
        std::memset(first, bytes[0], used);
    } else {
        for (size_t x = 0; x < used; x += pixelBytes)
            std::memcpy(first + x, bytes, pixelBytes);
    }
    for (int y = 1; y < picture.Height(); ++y)
        std::memcpy(picture.ScanLineWrite(y), first, used);
}

} // namespace

// CutCells names the last column and row inclusively, hence the + 1: columns 0 to 2 of 16 pixels
// end at 48.
TScreenArea CutArea(int width, int height, bool numbered) {
    const TCutCells cells = CutCells(width, height, numbered);
    // In pixels a cut of an image near 2^31 pixels wide or high no longer fits an int.
    return AreaOf({int64_t{CellSize} * cells.FirstColumn, int64_t{CellSize} * cells.FirstRow,
                   int64_t{CellSize} * (int64_t{cells.LastColumn} + 1),
                   int64_t{CellSize} * (int64_t{cells.LastRow} + 1)});
}

TScreenArea FrameArea(const TPatternFrame& frame, TPatternFormat format) {
    return FrameArea(frame, format, frame.Width, frame.Height);
}

TScreenArea FrameArea(const TPatternFrame& frame, TPatternFormat format, int width, int height) {
    if (format == TPatternFormat::Pat) return {0, 0, ScreenWidth, ScreenHeight};
    const TScreenArea cut = CutArea(std::max(width, 0), std::max(height, 0), false);
    TBounds bounds{cut.X, cut.Y, int64_t{cut.X} + cut.Width, int64_t{cut.Y} + cut.Height};
    for (const TPatternRun& run : frame.Rects.Runs())
        Include(bounds,
                {run.X, run.Y, run.X + CellSize * RunCells(run), run.Y + int64_t{CellSize}});
    return AreaOf(bounds);
}

namespace {

// The box of a sheet cell's pixels other than background, in the cell's own pixels.
TBounds CellDrawnBox(const TDIB& sheet, int sheetX, int sheetY, TSheetPixel background) {
    TBounds box{CellSize, CellSize, 0, 0};
    const bool indexed = sheet.BitCount() == 8;
    for (int y = 0; y < CellSize; ++y) {
        const uint8_t* line = sheet.ScanLine(sheetY + y);
        for (int x = 0; x < CellSize; ++x) {
            const uint8_t* pixel = line + (indexed ? 1 : 3) * static_cast<size_t>(sheetX + x);
            const TSheetPixel value =
                indexed ? pixel[0] : pixel[0] | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16;
            if (value != background)
                box = {std::min<int64_t>(box.Left, x), std::min<int64_t>(box.Top, y),
                       std::max<int64_t>(box.Right, x + 1), std::max<int64_t>(box.Bottom, y + 1)};
        }
    }
    return box;
}

bool Within(const TBounds& inner, const TBounds& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// A box that AreaOf gives back unchanged, as it does every box inside it.
bool Unclamped(const TBounds& bounds) {
    return bounds.Empty() || (bounds.Left >= INT32_MIN / 2 && bounds.Top >= INT32_MIN / 2 &&
                              bounds.Right <= INT32_MAX / 2 && bounds.Bottom <= INT32_MAX / 2 &&
                              bounds.Right - bounds.Left <= INT32_MAX / 2 &&
                              bounds.Bottom - bounds.Top <= INT32_MAX / 2);
}

// The box of the pixels the frame's cells draw, leaving out the cells whose whole square lies
// within `known` (none when it is null).
TBounds DrawnBounds(const TPatternFrame& frame, TPatternFormat format, const TDIB& sheet,
                    TSheetPixel background, const TBounds* known) {
    TBounds bounds{0, 0, 0, 0};
    const int perRow = CellsPerSheetRow(format);
    const int64_t sheetCells = SheetCells(sheet, format);
    auto include = [&](int64_t cell, int64_t x, int64_t y, int64_t repeats) {
        if (known && Within({x, y, x + CellSize * repeats, y + CellSize}, *known)) return;
        const TBounds box = CellDrawnBox(sheet, CellSize * static_cast<int>(cell % perRow),
                                         CellSize * static_cast<int>(cell / perRow), background);
        if (box.Empty()) return;
        Include(bounds, {x + box.Left, y + box.Top, x + CellSize * (repeats - 1) + box.Right,
                         y + box.Bottom});
    };
    for (const TPatternRun& run : frame.Rects.Runs()) {
        if (run.Count < 0) {
            if (run.CellNo < sheetCells) include(run.CellNo, run.X, run.Y, RunCells(run));
            continue;
        }
        for (int64_t k = 0; k < RunCells(run) && run.CellNo + k < sheetCells; ++k)
            include(run.CellNo + k, run.X + CellSize * k, run.Y, 1);
    }
    return bounds;
}

} // namespace

TScreenArea DrawnArea(const TPatternFrame& frame, TPatternFormat format, const TDIB& sheet,
                      TSheetPixel background) {
    return AreaOf(DrawnBounds(frame, format, sheet, background, nullptr));
}

TScreenArea FrameArea(const TPatternFrame& frame, TPatternFormat format, const TDIB& sheet,
                      TSheetPixel background) {
    if (format == TPatternFormat::Pat) return FrameArea(frame, format);
    const TScreenArea cut = CutArea(std::max(frame.Width, 0), std::max(frame.Height, 0), false);
    TBounds bounds{cut.X, cut.Y, int64_t{cut.X} + cut.Width, int64_t{cut.Y} + cut.Height};
    // A cell wholly inside the cut adds nothing to it, so only the others are looked at (the
    // cells of a plain build all lie inside) - unless the sides are so far out that the area
    // would be clamped, which depends on every cell.
    const TBounds outside = DrawnBounds(frame, format, sheet, background, &bounds);
    TBounds hull = bounds;
    Include(hull, outside);
    const TScreenArea drawn =
        Unclamped(hull) ? AreaOf(outside) : DrawnArea(frame, format, sheet, background);
    Include(bounds,
            {drawn.X, drawn.Y, int64_t{drawn.X} + drawn.Width, int64_t{drawn.Y} + drawn.Height});
    return AreaOf(bounds);
}

int32_t ShiftedPlace(int32_t value, int32_t by) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{value} + by, INT32_MIN / 2, INT32_MAX / 2));
}

TPatternFrame FrameAtOffsets(const TPatternFrame& frame) {
    TPatternFrame moved = frame;
    moved.Rects.Clear();
    for (TPatternRun run : frame.Rects.Runs()) {
        run.X = ShiftedPlace(run.X, frame.OffsetX);
        run.Y = ShiftedPlace(run.Y, frame.OffsetY);
        moved.Rects.Add(run);
    }
    return moved;
}

// Gives the colour index at 8 bits, otherwise the three bytes packed into one number. x and y must
// lie inside the picture, as neither is checked here.
TSheetPixel SheetPixelAt(const TDIB& sheet, int x, int y) {
    const uint8_t* line = sheet.ScanLine(y);
    if (sheet.BitCount() == 8) return line[x];
    const uint8_t* pixel = line + 3 * static_cast<size_t>(x);
    return pixel[0] | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16;
}

TSheetPixel DefaultBackground(const TDIB& sheet, const TPatternFile& file, bool& guessed) {
    guessed = true;
    if (sheet.Empty()) return 0;
    const int64_t perRow = std::max(sheet.Width() / CellSize, 1);
    const int64_t places = perRow * (sheet.Height() / CellSize);
    int64_t used = 0;
    for (const TReadFrame& read : file.Frames)
        for (const TPatternRun& run : read.Frame.Rects.Runs())
            used = std::max(used, int64_t{run.CellNo} + (run.Count >= 1 ? run.Count : 1));
    if (used >= places) return SheetPixelAt(sheet, 0, 0);
    guessed = false;
    return SheetPixelAt(sheet, static_cast<int>(CellSize * ((places - 1) % perRow)),
                        static_cast<int>(CellSize * ((places - 1) / perRow)));
}

std::string CheckSheet(const TSheetSource& sheet, TPatternFormat format) {
    if (sheet.BitCount() != 8 && sheet.BitCount() != 24)
        return ReadbackTexts::SheetDepth(sheet.BitCount());
    const int width = CellSize * CellsPerSheetRow(format);
    if (sheet.Width() != width)
        return ReadbackTexts::SheetWidth(sheet.Width(),
                                         format == TPatternFormat::Pat ? ".PAT" : ".PPT", width);
    return "";
}

std::string CheckCellNumbers(const TPatternFrame& frame, TPatternFormat format,
                             const TSheetSource& sheet) {
    const int64_t sheetCells = SheetCells(sheet, format);
    for (const TPatternRun& run : frame.Rects.Runs()) {
        const int64_t cells = RunCells(run);
        if (cells == 0) continue;
        // Cells are drawn in ascending order; the first the sheet lacks is the larger of these.
        const int64_t last = run.Count >= 1 ? int64_t{run.CellNo} + cells - 1 : run.CellNo;
        const int64_t missing = std::max<int64_t>(run.CellNo, sheetCells);
        if (missing <= last) return CellOutsideSheet(frame.Number, missing, sheet, format);
    }
    return "";
}

std::string RenderFrame(const TPatternFrame& frame, TPatternFormat format,
                        const TSheetSource& sheet, TSheetPixel background, const TScreenArea& area,
                        TRenderedFrame& out) {
    if (std::string error = CheckSheet(sheet, format); !error.empty()) return error;
    if (area.Width < 0 || area.Height < 0)
        return ReadbackTexts::NoPicture(frame.Number, area.Width, area.Height);
    if (area.Width > MaximumSide || area.Height > MaximumSide)
        return ReadbackTexts::FrameTooWide(frame.Number, area.Width, area.Height,
                                           static_cast<long long>(MaximumSide));
    if (int64_t{area.Width} * area.Height > MaximumPixels)
        return ReadbackTexts::FrameTooManyPixels(frame.Number, area.Width, area.Height,
                                                 static_cast<long long>(MaximumPixels),
                                                 static_cast<long long>(MaximumPixels * 3 >> 20));
    out.Area = area;
    out.Picture = TDIB();
    out.Picture.SetSize(area.Width, area.Height, sheet.BitCount());
    if (sheet.BitCount() == 8) out.Picture.ColorTable() = sheet.ColorTable();
    FillPicture(out.Picture, background);
    out.Covered.assign(size_t(area.Width) * size_t(area.Height), 0);
    for (const TPatternRun& run : frame.Rects.Runs())
        if (std::string error = DrawRun(run, frame.Number, format, sheet, out); !error.empty())
            return error;
    return "";
}
