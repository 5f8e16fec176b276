#pragma once

#include "platform/Memory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dib_detail {
class TBmpSource;
}
class TSafeFile;

// Colour table entry as a BMP file holds it.
struct TRGBQuad {
    uint8_t Blue = 0;
    uint8_t Green = 0;
    uint8_t Red = 0;
    uint8_t Reserved = 0;
    bool operator==(const TRGBQuad&) const = default;
};

using TColorTable = std::array<TRGBQuad, 256>;

// Which codec a picture came from; the first bytes of a file decide, never its name.
enum class TPictureFormat { Bmp, Png };

// What a PNG file held, kept so that a rewritten file stores its pixels the same way.
struct TPngFacts {
    int ColorType = -1; // as in the file: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int BitDepth = 0;   // as in the file: 1, 2, 4, 8 or 16
    int PaletteSize = 0;
    std::array<uint8_t, 256> PaletteAlpha; // alpha per colour-table entry (tRNS), else 255
    bool HasKeyColor = false;              // grey and RGB files: one colour marked transparent
    TRGBQuad KeyColor{};                   // that colour in 8 bits per channel
    TPngFacts() { PaletteAlpha.fill(255); }
};

// The libpng release the program runs with, as it names itself ("1.6.39").
std::string PngLibraryVersion();
// Fills row y of a picture (row 0 at the top) with its pixel bytes, for writing a large
// picture without holding it whole.
using TBmpRowSource = std::function<void(int y, uint8_t* row)>;

// A device-independent bitmap held in memory with row 0 at the top, each row padded to a
// multiple of 4 bytes as in a BMP file. Depths 1, 4, 8 (colour-table indices), 16 (5-6-5 or
// 5-5-5 by masks), 24 (blue, green, red) and 32 (blue, green, red, unused). A picture read from
// a PNG file with transparency also holds one alpha byte per pixel beside the pixels; the game
// runtime knows no alpha, so a pixel of alpha below 128 counts as transparent.
class TDIB {
  public:
    TDIB() = default;

    // A full copy: pixels, colour table, masks and state.
    void Assign(const TDIB& source) { *this = source; }

    // Windows BMP: core (12-byte) and 40/52/56/108/124-byte info headers; 1, 4, 8, 16, 24, 32
    // bits; BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS; bottom-up and top-down.
    // PNG (by its signature): palette files of 1 to 8 bits as 8 bits with their colour table;
    // grey and RGB files of 1 to 16 bits per channel as 24 bits (16-bit channels rounded to 8);
    // interlaced files too; alpha and tRNS as the alpha plane. At most 2^26 pixels.
    // EFOpenError (cannot open), EReadError (short file), EInvalidGraphic (not a valid picture).
    void LoadFromFile(const std::string& nativePath);
    void LoadFromBytes(const uint8_t* data, size_t size);
    void LoadFromBytes(const std::string& bytes) {
        LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }

    // Windows BMP of 8 or 24 bits, bottom-up, info header of 40 bytes, pixel data at 54 or 1078,
    // resolutions and colour counts 0; written through TSafeFile, row by row.
    // EFCreateError (cannot create, read-only target), EWriteError (write failure, or an image
    // too large for the format's 32-bit sizes), EInvalidOperation (another depth).
    void SaveToFile(const std::string& nativePath) const;
    // The same bytes into a file not yet committed (a build commits its two files together).
    void WriteTo(TSafeFile& file) const;
    std::string SaveToBytes() const;
    // PNG of the colour type the picture was read with (8 bits per channel; palette files keep
    // their bit depth when the indices fit), with its transparency; a picture that was no PNG
    // is written as palette (8 bits) or RGB (24 bits, RGBA with an alpha plane). Through
    // TSafeFile; the same errors as SaveToFile.
    void SaveToPngFile(const std::string& nativePath) const;
    std::string SaveToPngBytes() const;

    TPictureFormat Format() const { return format_; }
    const TPngFacts& PngFacts() const { return png_; }

    // The alpha plane: one byte per pixel, rows top-down without padding; none for opaque
    // pictures. Kept through depth conversions; SetSize makes it opaque at the new size.
    bool HasAlpha() const { return !alpha_.empty(); }
    const uint8_t* AlphaLine(int y) const;
    uint8_t* AlphaLineWrite(int y);
    bool Transparent(int x, int y) const {
        return HasAlpha() && alpha_[static_cast<size_t>(y) * width_ + x] < OpaqueAlpha;
    }
    // Pixels of alpha 1..254, which the runtime shows either fully or not at all.
    uint64_t SemiTransparentPixels() const;
    // Writes pixel (BitCount / 8 bytes, as a row holds it) into every transparent pixel; depths
    // 8, 16, 24 and 32.
    void FillTransparent(const uint8_t* pixel);
    static constexpr uint8_t OpaqueAlpha = 128;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The depth as the file held it, or as set since.
    int BitCount() const { return bitCount_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // True after loading a run-length compressed file until Expand is called.
    bool Compressed() const { return compressed_; }
    void Expand();

    // Channel masks used by 16-bit conversions: (8,8,8) or (5,6,5); (5,5,5) too. Each width
    // 1..8, else EInvalidOperation. They shape the pixels of a later SetSize(.., 16) or
    // SetBitCount(16); widths that do not fit 16 bits (8,8,8) give 5-6-5 there.
    void SetChannelMasks(int redBits, int greenBits, int blueBits);
    // The masks of the pixels as held now (16 and 32 bits; 0 at the other depths).
    uint32_t RedMask() const { return redMask_; }
    uint32_t GreenMask() const { return greenMask_; }
    uint32_t BlueMask() const { return blueMask_; }

    // New blank image (all bytes 0), colour table kept. Depths 1, 4, 8, 16, 24, 32; a negative
    // size or another depth: EInvalidOperation.
    void SetSize(int width, int height, int bitCount);

    // Converts the pixels: to 24 from any depth (palette depths through the colour table), to
    // 16 (5-6-5) from 8 and 24 bits and from the other depths, to 8 only from 8; also to 32
    // (blue, green, red, 0). Any other change: EInvalidOperation. 16 and 32-bit sources are
    // read through their masks, a channel of n < 8 bits widened by repeating its top bits.
    void SetBitCount(int bitCount);

    // Rows, row 0 at the top; a row outside the image: EInvalidOperation.
    const uint8_t* ScanLine(int y) const;
    uint8_t* ScanLineWrite(int y);
    // Address of the top row and the signed distance in bytes from one row to the next.
    const uint8_t* TopPBits() const { return pixels_.data(); }
    uint8_t* TopPBitsWrite() { return pixels_.data(); }
    ptrdiff_t NextLine() const { return static_cast<ptrdiff_t>(rowBytes_); }
    size_t RowBytes() const { return rowBytes_; }

    // Always 256 entries; a shorter table in the file is padded with zeros.
    const TColorTable& ColorTable() const { return colorTable_; }
    TColorTable& ColorTable() { return colorTable_; }

  private:
    void Load(const dib_detail::TBmpSource& source);
    void LoadPng(const dib_detail::TBmpSource& source);
    void SetMasksForDepth();
    void ConvertPixels(int sourceBits, const uint32_t sourceMasks[3]);

    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    bool compressed_ = false;
    size_t rowBytes_ = 0;
    TPixelBytes pixels_;
    TColorTable colorTable_{};
    // Masks for 16 and 32-bit pixels (BI_BITFIELDS or the defaults).
    uint32_t redMask_ = 0, greenMask_ = 0, blueMask_ = 0;
    int maskRedBits_ = 8, maskGreenBits_ = 8, maskBlueBits_ = 8;
    TPictureFormat format_ = TPictureFormat::Bmp;
    TPngFacts png_;
    std::vector<uint8_t> alpha_;
};

// The bytes TDIB::WriteTo writes for an 8 or 24-bit picture of that size and colour table (used
// at 8 bits), its rows made by rowAt in the order the file holds them, bottom row first.
void WriteBmpRows(TSafeFile& file, int width, int height, int bitCount, const TColorTable& table,
                  const TBmpRowSource& rowAt);
// Rows firstRow .. firstRow + rows - 1 (from the top), row firstRow at top and each next row
// nextLine bytes on; only the pixels' bytes are to be written.
using TBmpBandSource =
    std::function<void(int firstRow, int rows, uint8_t* top, ptrdiff_t nextLine)>;
// The same bytes, made and written in bands of bandRows rows by jobs threads at once, each band
// into its place in the file: bandAt runs on those threads, a band at a time each.
void WriteBmpBands(TSafeFile& file, int width, int height, int bitCount, const TColorTable& table,
                   int bandRows, int jobs, const TBmpBandSource& bandAt);
