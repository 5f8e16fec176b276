#include "pattern/FramePhase.h"

#include "pattern/PatternFile.h"
#include "pattern/Screen.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The screen area modes 0 and 1 cut, in pixels: columns 2..19, rows 0..14.
constexpr int CutLeft = CellSize * FirstNumberedColumn;

// Per pixel value of an 8-bit image, whether it is drawn.
std::array<bool, 256> DrawnIndices(const TDIB& image, bool palette, uint32_t keyPixel) {
    std::array<bool, 256> drawn{};
    const TColorTable& table = image.ColorTable();
    for (size_t i = 0; i < drawn.size(); ++i) {
        const uint32_t pixel =
            palette ? uint32_t(i)
                    : table[i].Blue | uint32_t{table[i].Green} << 8 | uint32_t{table[i].Red} << 16;
        drawn[i] = pixel != keyPixel;
    }
    return drawn;
}

} // namespace

TCutCells PhaseCutCells(int width, int height, bool numbered, TPhase phase) {
    TCutCells cells = CutCells(width, height, false);
    if (phase.X > 0) --cells.FirstColumn;
    if (phase.Y > 0) --cells.FirstRow;
    if (numbered) {
        cells.FirstColumn = std::clamp(cells.FirstColumn, FirstNumberedColumn, ScreenColumns - 1);
        cells.LastColumn = std::clamp(cells.LastColumn, FirstNumberedColumn, ScreenColumns - 1);
        cells.FirstRow = std::clamp(cells.FirstRow, 0, ScreenRows - 1);
    }
    return cells;
}

TDrawnPixels::TDrawnPixels(const TDIB& image, bool palette, uint32_t keyPixel, bool numbered)
    : width_(image.Width()), height_(image.Height()), numbered_(numbered) {
    if (image.Empty()) return;
    const bool eightBits = image.BitCount() == 8;
    const std::array<bool, 256> indices = DrawnIndices(image, palette, keyPixel);
    const uint8_t key[3] = {uint8_t(keyPixel), uint8_t(keyPixel >> 8), uint8_t(keyPixel >> 16)};
    auto drawnAt = [&](const uint8_t* row, int x) {
        return eightBits ? indices[row[x]] : std::memcmp(row + 3 * size_t(x), key, 3) != 0;
    };
    // Modes 0 and 1 keep screen x 32..319 and y 0..239; a phase moves that up to 15 pixels.
    const int64_t screenLeft = ScreenWidth / 2 - width_ / 2;
    const int64_t screenTop = ScreenHeight - int64_t{height_};
    if (numbered_) {
        windowX_ = std::max<int64_t>(CutLeft - screenLeft, 0);
        windowY_ = std::max<int64_t>(-screenTop, 0);
        const int64_t right = std::min<int64_t>(ScreenWidth - screenLeft + CellSize - 1, width_);
        const int64_t bottom = std::min<int64_t>(ScreenHeight - screenTop + CellSize - 1, height_);
        windowWidth_ = static_cast<int>(std::max<int64_t>(right - windowX_, 0));
        windowHeight_ = static_cast<int>(std::max<int64_t>(bottom - windowY_, 0));
        sums_.assign(size_t(windowWidth_ + 1) * size_t(windowHeight_ + 1), 0);
    }
    left_ = width_, top_ = height_;
    const size_t stride = size_t(windowWidth_) + 1;
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = image.ScanLine(y);
        const bool inWindow = numbered_ && y >= windowY_ && y < windowY_ + windowHeight_;
        uint32_t rowCount = 0;
        for (int x = 0; x < width_; ++x) {
            const bool drawn = drawnAt(row, x);
            if (drawn) {
                ++total_;
                left_ = std::min(left_, x), right_ = std::max(right_, x + 1);
                top_ = std::min(top_, y), bottom_ = std::max(bottom_, y + 1);
            }
            if (!inWindow || x < windowX_ || x >= windowX_ + windowWidth_) continue;
            rowCount += drawn;
            const size_t at = size_t(y - windowY_ + 1) * stride + size_t(x - windowX_ + 1);
            sums_[at] = sums_[at - stride] + rowCount;
        }
    }
    if (total_ == 0) left_ = top_ = 0;
}

uint64_t TDrawnPixels::Count(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
    if (!numbered_) return 0;
    x0 = std::clamp<int64_t>(x0 - windowX_, 0, windowWidth_);
    x1 = std::clamp<int64_t>(x1 - windowX_, 0, windowWidth_);
    y0 = std::clamp<int64_t>(y0 - windowY_, 0, windowHeight_);
    y1 = std::clamp<int64_t>(y1 - windowY_, 0, windowHeight_);
    if (x0 >= x1 || y0 >= y1) return 0;
    const size_t stride = size_t(windowWidth_) + 1;
    auto at = [&](int64_t x, int64_t y) { return uint64_t{sums_[size_t(y) * stride + size_t(x)]}; };
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
}

namespace {

// The screen area modes 0 and 1 keep, in image pixels of a picture cut at phase.
struct TKept {
    int64_t X0, Y0, X1, Y1;
};

TKept KeptArea(const TDrawnPixels& drawn, TPhase phase) {
    const int64_t screenLeft = ScreenWidth / 2 - drawn.Width() / 2;
    const int64_t screenTop = ScreenHeight - int64_t{drawn.Height()};
    return {CutLeft - screenLeft + phase.X, -screenTop + phase.Y,
            ScreenWidth - screenLeft + phase.X, ScreenHeight - screenTop + phase.Y};
}

uint64_t CountIn(const TDrawnPixels& drawn, const TKept& area) {
    return drawn.Count(area.X0, area.Y0, area.X1, area.Y1);
}

// A phase may keep only the drawn pixels that phase 0 keeps, every one of them.
bool KeepsPicture(const TDrawnPixels& drawn, TPhase phase) {
    const TKept plain = KeptArea(drawn, {});
    const TKept moved = KeptArea(drawn, phase);
    const TKept both{moved.X0, moved.Y0, plain.X1, plain.Y1};
    const uint64_t kept = CountIn(drawn, plain);
    return CountIn(drawn, moved) == kept && CountIn(drawn, both) == kept;
}

} // namespace

TPictureBox BoxAgainstCorner(const TDIB& picture) {
    TPictureBox box{picture.Width(), picture.Height(), 0, 0};
    if (picture.Empty()) return {};
    const size_t pixelBytes = picture.BitCount() == 8 ? 1 : 3;
    const uint8_t* corner = picture.ScanLine(0);
    for (int y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            if (std::memcmp(row + size_t(x) * pixelBytes, corner, pixelBytes) == 0 ||
                picture.Transparent(x, y))
                continue;
            box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                   std::max(box.Bottom, y + 1)};
        }
    }
    return box.Right > box.Left ? box : TPictureBox{};
}

bool SavedPictureKeeps(const TPictureBox& box, int width, int height, int shiftX, int shiftY) {
    if (box.Right <= box.Left) return true;
    const int64_t left = ScreenWidth / 2 - width / 2 + int64_t{shiftX};
    const int64_t top = ScreenHeight - int64_t{height} + shiftY;
    return left + box.Left >= 0 && top + box.Top >= 0 && left + box.Right <= ScreenWidth &&
           top + box.Bottom <= ScreenHeight;
}

bool ShiftInsideKeeps(const TDrawnPixels& drawn, const TDIB& image, TPhase phase) {
    if (drawn.Left() < phase.X || drawn.Top() < phase.Y) return false;
    if (phase.X >= image.Width() || phase.Y >= image.Height()) return phase.Zero();
    const size_t pixelBytes = image.BitCount() / 8;
    return std::memcmp(image.ScanLine(phase.Y) + size_t(phase.X) * pixelBytes, image.ScanLine(0),
                       pixelBytes) == 0;
}

TPatRowEnds RowZeroEnds(const TDrawnPixels& drawn, TPhase phase) {
    TPatRowEnds ends;
    const TCutCells cells = PhaseCutCells(drawn.Width(), drawn.Height(), true, phase);
    if (cells.FirstRow > 0) return ends;
    const int64_t y0 = int64_t{drawn.Height()} - ScreenHeight + phase.Y;
    for (int column = cells.FirstColumn; column <= cells.LastColumn; ++column) {
        const int64_t x0 =
            int64_t{CellSize} * column + drawn.Width() / 2 - ScreenWidth / 2 + phase.X;
        if (drawn.Count(x0, y0, x0 + CellSize, y0 + CellSize) == 0) continue;
        if (ends.First == 0) ends.First = column;
        ends.Last = column;
    }
    return ends;
}

TPhasePlan PlanPhase(const TDrawnPixels& drawn, TPhase phase, int32_t offsetX, int32_t offsetY) {
    TPhasePlan plan{true, offsetX, offsetY};
    if (phase.Zero() || !drawn.Numbered()) return plan;
    if (!KeepsPicture(drawn, phase)) return {false, offsetX, offsetY};
    plan.Carried = PatPhaseOffsets(phase, RowZeroEnds(drawn, {}), RowZeroEnds(drawn, phase),
                                   plan.OffsetX, plan.OffsetY);
    if (!plan.Carried) return {false, offsetX, offsetY};
    return plan;
}
