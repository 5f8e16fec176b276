#pragma once

// What the BMP reader (BmpRead.cpp), the BMP writer (BmpWrite.cpp) and the bitmap (Dib.cpp)
// share: the file's layout and the reader's answer. Inside the platform layer only.
#include "platform/Dib.h"
#include "platform/DibSource.h"
#include "platform/Memory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dib_detail {

constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiRle8 = 1;
constexpr uint32_t BiRle4 = 2;
constexpr uint32_t BiBitfields = 3;
constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
// File header, the largest info header, three mask DWORDs and a full colour table: one read of
// this much tells the format and holds a bitmap's headers and colour table.
constexpr size_t MaxPrefix = FileHeaderSize + 124 + 12 + 256 * 4;

// Rows are padded to a multiple of 4 bytes.
inline uint64_t RowBytesFor(uint64_t width, int bitCount) {
    return (width * static_cast<uint64_t>(bitCount) + 31) / 32 * 4;
}

inline bool IsDepth(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

[[noreturn]] void ThrowShortRead();

// A BMP file read, before it replaces a bitmap's contents: rows top-down.
struct TBmpPicture {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    bool compressed = false;
    size_t rowBytes = 0;
    TPixelBytes pixels;
    TColorTable colorTable{};
    uint32_t masks[3] = {0, 0, 0};
};

// prefix: the file's first MaxPrefix bytes, or all of a shorter file. EReadError (short file),
// EInvalidGraphic (no valid BMP).
TBmpPicture ReadBmp(const TBmpSource& source, const std::vector<uint8_t>& prefix);

} // namespace dib_detail
