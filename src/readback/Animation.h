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

// The frames as a GIF at framesPerSecond: pixels of the key colour (the background the frames
// were drawn over) are transparent. More than 255 other colours are reduced by the encoder's
// quantiser (reduced tells so).
TGifAnimation MakeGifAnimation(const TAnimationFrames& frames, const TDIB& sheet, TSheetPixel key,
                               int framesPerSecond, bool& reduced);
