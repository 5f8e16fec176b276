#pragma once

#include "pattern/PatternBuilder.h"
#include "pattern/Phase.h"
#include "platform/Dib.h"

#include <cstdint>
#include <vector>

// The cells cut for an image at a phase: the plain cut (CutCells) and, where the phase moves the
// picture, one more column on the left and one more row on top, within the screen in modes 0
// and 1.
TCutCells PhaseCutCells(int width, int height, bool numbered, TPhase phase);

// An image's drawn pixels (neither the key nor outside the image), as the builders cut it: the
// box around all of them, and in modes 0 and 1 a count of them for any rectangle near the cut
// area, where a phase may push them off.
class TDrawnPixels {
  public:
    // image: as the builder cuts it, transparency already in the key; keyPixel as BuildKeyPixel.
    TDrawnPixels(const TDIB& image, bool palette, uint32_t keyPixel, bool numbered);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Numbered() const { return numbered_; }
    bool Empty() const { return total_ == 0; }
    uint64_t Total() const { return total_; }
    // The box of drawn pixels in image pixels, right and bottom exclusive.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }
    // Drawn pixels in [x0, x1) x [y0, y1) of the image; numbered builds only, and only within the
    // cut area of phase 0 widened by 15 pixels to the right and below.
    uint64_t Count(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;

  private:
    int width_, height_;
    bool numbered_;
    uint64_t total_ = 0;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    int64_t windowX_ = 0, windowY_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    std::vector<uint32_t> sums_; // (windowWidth_ + 1) x (windowHeight_ + 1) prefix sums
};

// Row 0's first and last column that hold a cell when the picture is cut at phase (modes 0
// and 1).
TPatRowEnds RowZeroEnds(const TDrawnPixels& drawn, TPhase phase);

// The box of a picture's drawn pixels as the alignment window sees them: neither transparent
// nor of the top-left pixel's value, which fills the rest of the picture it saves; right and
// bottom exclusive, empty when Right <= Left.
struct TPictureBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
TPictureBox BoxAgainstCorner(const TDIB& picture);
// Whether the 320 x 240 picture that the alignment window saves at a shift (the image's bottom
// edge centred on its own, moved by the shift) keeps every pixel of the image's box.
bool SavedPictureKeeps(const TPictureBox& box, int width, int height, int shiftX, int shiftY);

// Whether a bitmap's picture can be moved phase.X pixels left and phase.Y up inside its own size
// (the fit written into the bitmaps): no drawn pixel lies left of or above the move, and the
// pixel that becomes the top-left one, which gives the list its key colour, is the top-left one
// now. image: as the builder cuts it.
bool ShiftInsideKeeps(const TDrawnPixels& drawn, const TDIB& image, TPhase phase);

// How a build records a frame cut at a phase, or that it cannot.
struct TPhasePlan {
    bool Carried = true;              // false: the frame stays at phase 0
    int32_t OffsetX = 0, OffsetY = 0; // the offsets the frame records
};

// Whether the frame can be cut at phase with the same picture on screen: in modes 0 and 1 the
// phase must keep exactly the drawn pixels that phase 0 keeps, and the ".PAT" record must carry
// it in its offsets. offsetX, offsetY: the entry's offsets.
TPhasePlan PlanPhase(const TDrawnPixels& drawn, TPhase phase, int32_t offsetX, int32_t offsetY);
