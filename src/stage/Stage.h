#pragma once

#include "document/ListEntry.h"
#include "platform/Dib.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The preview stage: 640 x 480 pixels of 16 bits, 5-6-5 (red in the top 5 bits).
constexpr int StageWidth = 640;
constexpr int StageHeight = 480;

// One 16-bit pixel of a row of bitmap bytes, through memcpy: rows are bytes, not aligned words.
inline uint16_t Pixel16(const uint8_t* row, int x) {
    uint16_t value;
    std::memcpy(&value, row + 2 * x, 2);
    return value;
}
inline void SetPixel16(uint8_t* row, int x, uint16_t value) {
    std::memcpy(row + 2 * x, &value, 2);
}

// Platform colour number (red in the low byte) to a 5-6-5 pixel.
uint16_t ColorTo16(int32_t color);

// A writable view of 16-bit pixels; rows may be padded (stride in bytes).
struct TPixels16 {
    uint8_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    ptrdiff_t Stride = 0;

    uint8_t* Row(int y) const { return Bits + y * Stride; }
};
TPixels16 PixelsOf(TDIB& dib);
TPixels16 PixelsOf(uint16_t* buffer, int width, int height);

// A 640 x 480 16-bit 5-6-5 DIB, all pixels 0.
TDIB MakeStage();

// Sets count pixels from row on; a negative count writes nothing.
void FillPixels16(uint16_t* row, int count, uint16_t value);
void FillPixels16(uint8_t* row, int count, uint16_t value);

// Plain colour 1, or 16 x 16 cells of colour 1 and 2 with colour 1 at the top left.
void FillStageBackground(const TPixels16& stage, int32_t color1, int32_t color2, bool checker);
// The image (16 bits, 5-6-5) with its horizontal middle on column 320 + x and its bottom row on
// row 367 + y; pixels equal to the key colour, transparent pixels and pixels off the stage are
// left out.
void DrawEntryImage(const TPixels16& stage, const TDIB& image, int x, int y, uint16_t key);
// Each guide pixel is inverted exactly once, so drawing twice restores the stage.
void DrawStageGuides(const TPixels16& stage);
void DrawAlignGuides(const TPixels16& stage);
void DrawCenterLine(const TPixels16& stage);

inline void FillStageBackground(TDIB& stage, int32_t color1, int32_t color2, bool checker) {
    FillStageBackground(PixelsOf(stage), color1, color2, checker);
}
inline void DrawEntryImage(TDIB& stage, const TDIB& image, int x, int y, uint16_t key) {
    DrawEntryImage(PixelsOf(stage), image, x, y, key);
}
inline void DrawStageGuides(TDIB& stage) {
    DrawStageGuides(PixelsOf(stage));
}
inline void DrawAlignGuides(TDIB& stage) {
    DrawAlignGuides(PixelsOf(stage));
}
inline void DrawCenterLine(TDIB& stage) {
    DrawCenterLine(PixelsOf(stage));
}

// The key colour: the top-left pixel of the first row's image as 5-6-5, 0 when there is no
// row or its file is missing, unreadable or neither 8 nor 24 bits; pngKeyColor (0xRRGGBB) when
// that pixel is transparent. Names without a drive are resolved against folder.
uint16_t UpdateKeyColor(const TListEntries& rows, const std::string& folder,
                        uint32_t pngKeyColor = DefaultPngKeyColor);
