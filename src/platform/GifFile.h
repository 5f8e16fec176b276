#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An animated GIF: every frame the full logical screen, one colour table for all.
struct TGifAnimation {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Colors;             // 0xRRGGBB, at most 256
    int Transparent = -1;                     // index of the transparent colour, -1 for none
    int DelayCentiseconds = 10;               // between frames
    std::vector<std::vector<uint8_t>> Frames; // Width x Height indices, top row first
};

// Every pixel becomes a square of scale x scale (pixel art is shared enlarged).
void Enlarge(TGifAnimation& animation, int scale);

// The file's bytes (GIF89a, looping for ever); EWriteError when the encoder fails.
std::string GifBytes(const TGifAnimation& animation);
// Through the safe writer: EFCreateError / EWriteError pass to the caller.
void SaveGifFile(const std::string& nativePath, const TGifAnimation& animation);

// Maps 0xRRGGBB pixels (several frames of one size) to at most maxColors entries: exact when
// they have no more distinct colours, otherwise through giflib's median-cut quantiser.
// Returns the colour table; indices receives one index per pixel, reduced whether it was needed.
std::vector<uint32_t> IndexColors(const std::vector<uint32_t>& pixels, int maxColors,
                                  std::vector<uint8_t>& indices, bool& reduced);
