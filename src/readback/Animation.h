#pragma once

#include "platform/GifFile.h"
#include "readback/FrameRender.h"

#include <string>
#include <vector>

// Frames of a pattern file drawn on one common area at their offsets, as the runtime moves the
// cells cut at offset 0.
struct TAnimationFrames {
    TScreenArea Area; // the 320 x 240 screen for ".PAT"; the union of the moved frames for ".PPT"
    std::vector<TRenderedFrame> Frames;
};

// Draws the frames with the given numbers (each must be in the file) over background.
// Returns the error text.
std::string RenderAnimation(const TPatternFile& file, const TDIB& sheet, TSheetPixel background,
                            const std::vector<int32_t>& numbers, TAnimationFrames& out);

// The frames with the given numbers as a GIF at framesPerSecond, every pixel a square of
// scale x scale, its bytes given to sink in order. Pixels of the key colour (the background the
// frames are drawn over) are transparent; more than 255 other colours are reduced by the
// encoder's quantiser (reduced tells so). The frames are drawn one at a time, twice (first for
// the colour table, then to be written), so an animation of any length needs the memory of one
// frame. area: the common area the frames were drawn on. Returns the error text.
std::string WriteGifAnimation(const TPatternFile& file, const TDIB& sheet, TSheetPixel key,
                              const std::vector<int32_t>& numbers, int framesPerSecond, int scale,
                              const TGifSink& sink, TScreenArea& area, bool& reduced);
