#pragma once

// Small hand-made Windows BMP files for tests. All multi-byte fields are little-endian.
//
//   MakeBmp8(w, h, indices, palette)  8-bit BI_RGB, 40-byte header, bottom-up
//   MakeBmp24(w, h, bgr)              24-bit BI_RGB, 40-byte header, bottom-up
//   MakeBmpFile(layout)               any header size, depth, compression, row order, and
//                                     lying fields (offset, colour count, sizes) for error tests
//   BmpRows(...)                      top-down rows -> pixel data as the file stores it
//   PackIndices(...)                  palette indices -> 1, 4 or 8-bit packed rows
//   WriteBinaryFile / ReadBinaryFile  bytes to and from a file

#include "platform/Dib.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A BMP file described field by field; every field is written as given, so a test can make a
// header lie. Pixel data is taken as the file holds it (see BmpRows).
struct TBmpFileSpec {
    uint32_t headerSize = 40; // 12 (core), 40, 52, 56, 108, 124, or anything else
    int32_t width = 1;        // core header: written as 16 bits
    int32_t height = 1;       // as written: negative means top-down rows
    uint16_t planes = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;          // 0 BI_RGB, 1 BI_RLE8, 2 BI_RLE4, 3 BI_BITFIELDS
    std::optional<uint32_t> sizeImage; // default: pixels.size()
    uint32_t colorsUsed = 0;
    // Written after the header (and the masks of a 40-byte header): 4 bytes an entry, 3 bytes
    // (blue, green, red) for the core header.
    std::vector<TRGBQuad> palette;
    // Red, green, blue (and alpha) masks: after a 40-byte header as DWORDs, else into the mask
    // fields of a 52-byte and larger header. Empty: none written.
    std::vector<uint32_t> masks;
    std::vector<uint8_t> pixels;         // pixel data exactly as the file holds it
    std::optional<uint32_t> pixelOffset; // default: right after headers, masks and palette
    std::optional<uint32_t> fileSize;    // the bfSize field; default: the real size
    std::string signature = "BM";
};

namespace dib_fixtures_detail {
inline void Put(std::string& s, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}
inline void Append(std::string& s, uint32_t v, int bytes) {
    s.append(static_cast<size_t>(bytes), '\0');
    Put(s, s.size() - static_cast<size_t>(bytes), v, bytes);
}
} // namespace dib_fixtures_detail

inline std::string MakeBmpFile(const TBmpFileSpec& layout) {
    using dib_fixtures_detail::Append;
    using dib_fixtures_detail::Put;
    const bool core = layout.headerSize == 12;
    std::string s(14, '\0');
    s[0] = layout.signature.size() > 0 ? layout.signature[0] : '\0';
    s[1] = layout.signature.size() > 1 ? layout.signature[1] : '\0';
    std::string header(layout.headerSize < 4 ? 4 : layout.headerSize, '\0');
    Put(header, 0, layout.headerSize, 4);
    if (core) {
        Put(header, 4, static_cast<uint32_t>(layout.width), 2);
        Put(header, 6, static_cast<uint32_t>(layout.height), 2);
        Put(header, 8, layout.planes, 2);
        Put(header, 10, layout.bitCount, 2);
    } else if (layout.headerSize >= 40) {
        Put(header, 4, static_cast<uint32_t>(layout.width), 4);
        Put(header, 8, static_cast<uint32_t>(layout.height), 4);
        Put(header, 12, layout.planes, 2);
        Put(header, 14, layout.bitCount, 2);
        Put(header, 16, layout.compression, 4);
        Put(header, 20, layout.sizeImage.value_or(static_cast<uint32_t>(layout.pixels.size())), 4);
        Put(header, 32, layout.colorsUsed, 4);
        for (size_t i = 0; i < layout.masks.size() && 40 + 4 * i + 4 <= layout.headerSize; ++i)
            Put(header, 40 + 4 * i, layout.masks[i], 4);
    }
    header.resize(layout.headerSize);
    s += header;
    if (layout.headerSize == 40)
        for (uint32_t m : layout.masks)
            Append(s, m, 4);
    for (const TRGBQuad& c : layout.palette) {
        s += static_cast<char>(c.Blue);
        s += static_cast<char>(c.Green);
        s += static_cast<char>(c.Red);
        if (!core) s += static_cast<char>(c.Reserved);
    }
    const uint32_t offset = layout.pixelOffset.value_or(static_cast<uint32_t>(s.size()));
    if (s.size() < offset) s.resize(offset, '\0');
    Put(s, 10, offset, 4);
    s.append(layout.pixels.begin(), layout.pixels.end());
    Put(s, 2, layout.fileSize.value_or(static_cast<uint32_t>(s.size())), 4);
    return s;
}

// Pixel data as a file stores it: rows of rowLength bytes (top row first in topDownRows),
// each padded to a multiple of 4 with zeros, written bottom row first unless topDown.
inline std::vector<uint8_t> BmpRows(const std::vector<uint8_t>& topDownRows, size_t rowLength,
                                    int height, bool topDown = false) {
    if (topDownRows.size() != rowLength * static_cast<size_t>(height))
        throw std::invalid_argument("BmpRows: wrong number of bytes");
    const size_t padded = (rowLength + 3) / 4 * 4;
    std::vector<uint8_t> out;
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        const auto row =
            topDownRows.begin() + static_cast<ptrdiff_t>(rowLength * static_cast<size_t>(y));
        out.insert(out.end(), row, row + static_cast<ptrdiff_t>(rowLength));
        out.resize(out.size() + padded - rowLength, 0);
    }
    return out;
}

// Palette indices (one byte each, top row first) packed to 1, 4 or 8 bits a pixel, leftmost
// pixel in the high bits; each row ceil(width x bitCount / 8) bytes, unpadded.
inline std::vector<uint8_t> PackIndices(const std::vector<uint8_t>& indices, int width, int height,
                                        int bitCount) {
    const size_t rowLength = (static_cast<size_t>(width) * static_cast<size_t>(bitCount) + 7) / 8;
    std::vector<uint8_t> out(rowLength * static_cast<size_t>(height), 0);
    const int perByte = 8 / bitCount;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t v = indices.at(static_cast<size_t>(y * width + x));
            const int shift = 8 - bitCount * (x % perByte + 1);
            out[static_cast<size_t>(y) * rowLength + static_cast<size_t>(x / perByte)] |=
                static_cast<uint8_t>(v << shift);
        }
    return out;
}

// 8-bit BI_RGB, 40-byte header, bottom-up; the palette is written as given (colours used =
// its size, 0 for 256 entries).
inline std::string MakeBmp8(int width, int height, const std::vector<uint8_t>& indicesTopDown,
                            const std::vector<TRGBQuad>& palette) {
    TBmpFileSpec layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = 8;
    layout.palette = palette;
    layout.colorsUsed = palette.size() == 256 ? 0 : static_cast<uint32_t>(palette.size());
    layout.pixels = BmpRows(indicesTopDown, static_cast<size_t>(width), height);
    return MakeBmpFile(layout);
}

// 24-bit BI_RGB, 40-byte header, bottom-up; bgrTopDown holds blue, green, red per pixel.
inline std::string MakeBmp24(int width, int height, const std::vector<uint8_t>& bgrTopDown) {
    TBmpFileSpec layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = 24;
    layout.pixels = BmpRows(bgrTopDown, static_cast<size_t>(width) * 3, height);
    return MakeBmpFile(layout);
}

inline void WriteBinaryFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::string ReadBinaryFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
