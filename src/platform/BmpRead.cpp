#include "platform/BmpCodec.h"

#include "platform/Errors.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <cstring>

using namespace dib_detail;
using LittleEndian::Read16;
using LittleEndian::Read32;

namespace {

// A run-length file of a few bytes can claim any size; this bounds what it may make us allocate:
// 8192 x 8192, far beyond any character picture, is 64 MB of indices and 192 MB once in 24 bits.
constexpr uint64_t MaxRlePixels = uint64_t{1} << 26;

[[noreturn]] void Invalid() {
    throw EInvalidGraphic("Bitmap image is not valid");
}

// What the headers say, checked.
struct TBmpHeader {
    uint32_t headerSize = 0;
    uint64_t pixelOffset = 0;
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = BiRgb;
    uint32_t masks[3] = {0, 0, 0};
    uint64_t tableStart = 0;
    uint32_t tableCount = 0;
    uint32_t tableEntrySize = 4;
};

bool KnownHeaderSize(uint32_t size) {
    return size == CoreHeaderSize || size == InfoHeaderSize || size == 52 || size == 56 ||
           size == 108 || size == 124;
}

bool SupportedFormat(int bitCount, uint32_t compression, bool core) {
    if (core)
        return compression == BiRgb &&
               (bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24);
    switch (compression) {
    case BiRgb:
        return IsDepth(bitCount);
    case BiRle8:
        return bitCount == 8;
    case BiRle4:
        return bitCount == 4;
    case BiBitfields:
        return bitCount == 16 || bitCount == 32;
    default:
        return false;
    }
}

void SetDefaultMasks(TBmpHeader& h) {
    if (h.bitCount == 16) {
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    } else if (h.bitCount == 32) {
        h.masks[0] = 0xFF0000, h.masks[1] = 0x00FF00, h.masks[2] = 0x0000FF;
    }
}

// Size, depth and compression from the core or info header; prefix starts at the file header.
void ReadDimensions(const std::vector<uint8_t>& prefix, TBmpHeader& h) {
    const uint8_t* info = prefix.data() + FileHeaderSize;
    const bool core = h.headerSize == CoreHeaderSize;
    int64_t rawHeight = 0;
    if (core) {
        h.width = Read16(info + 4);
        rawHeight = Read16(info + 6);
        h.bitCount = Read16(info + 10);
    } else {
        h.width = static_cast<int32_t>(Read32(info + 4));
        rawHeight = static_cast<int32_t>(Read32(info + 8));
        h.bitCount = Read16(info + 14);
        h.compression = Read32(info + 16);
    }
    if (h.width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) Invalid();
    if (!SupportedFormat(h.bitCount, h.compression, core)) Invalid();
    h.topDown = rawHeight < 0;
    h.height = static_cast<int>(rawHeight < 0 ? -rawHeight : rawHeight);
    if (h.topDown && (h.compression == BiRle8 || h.compression == BiRle4)) Invalid();
}

// Masks: from the header (52 bytes and up) or the three DWORDs after a 40-byte header.
void ReadMasks(const std::vector<uint8_t>& prefix, TBmpHeader& h) {
    h.tableStart = FileHeaderSize + h.headerSize;
    if (h.compression != BiBitfields) {
        SetDefaultMasks(h);
        return;
    }
    const uint64_t at = FileHeaderSize + InfoHeaderSize;
    if (h.headerSize == InfoHeaderSize) {
        if (prefix.size() < at + 12) ThrowShortRead();
        h.tableStart += 12;
    }
    for (int i = 0; i < 3; ++i)
        h.masks[i] = Read32(prefix.data() + at + 4 * i);
}

// The colour table's length, never more than the depth allows nor past the pixel data.
void ReadTableExtent(const std::vector<uint8_t>& prefix, TBmpHeader& h) {
    const bool core = h.headerSize == CoreHeaderSize;
    const uint32_t used = core ? 0 : Read32(prefix.data() + FileHeaderSize + 32);
    if (used > 256) Invalid();
    h.tableEntrySize = core ? 3 : 4;
    if (h.bitCount > 8) return;
    const uint32_t most = uint32_t{1} << h.bitCount;
    if (used > most) Invalid();
    h.tableCount = used == 0 ? most : used;
    // Some writers put the pixels right after a table shorter than declared.
    if (h.pixelOffset < h.tableStart + uint64_t{h.tableCount} * h.tableEntrySize) {
        const uint64_t room = h.pixelOffset > h.tableStart ? h.pixelOffset - h.tableStart : 0;
        h.tableCount = static_cast<uint32_t>(room / h.tableEntrySize);
    }
}

// prefix: the file's first MaxPrefix bytes, or all of a shorter file.
TBmpHeader ReadHeader(const TBmpSource& source, const std::vector<uint8_t>& prefix) {
    const uint64_t size = source.Size();
    if (prefix.size() < 2) ThrowShortRead();
    if (prefix[0] != 'B' || prefix[1] != 'M') Invalid();
    if (prefix.size() < FileHeaderSize + 4) ThrowShortRead();
    TBmpHeader h;
    h.headerSize = Read32(prefix.data() + FileHeaderSize);
    if (!KnownHeaderSize(h.headerSize)) Invalid();
    if (prefix.size() < FileHeaderSize + h.headerSize) ThrowShortRead();
    h.pixelOffset = Read32(prefix.data() + 10);
    ReadDimensions(prefix, h);
    ReadMasks(prefix, h);
    if (h.pixelOffset < FileHeaderSize + h.headerSize) Invalid();
    if (h.pixelOffset > size) ThrowShortRead();
    ReadTableExtent(prefix, h);
    return h;
}

void ReadColorTable(const std::vector<uint8_t>& prefix, const TBmpHeader& h, TColorTable& table) {
    for (uint32_t i = 0; i < h.tableCount; ++i) {
        const uint8_t* e = prefix.data() + h.tableStart + uint64_t{i} * h.tableEntrySize;
        table[i] = TRGBQuad{e[0], e[1], e[2], 0};
    }
}

void ReverseRows(TPixelBytes& pixels, size_t rowBytes, int height) {
    // Through a row buffer: whole-row copies are several times faster than a byte swap.
    std::vector<uint8_t> row(rowBytes);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* upper = pixels.data() + static_cast<size_t>(top) * rowBytes;
        uint8_t* lower = pixels.data() + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
}

// Why a header that claims more pixels than the file holds is refused, in numbers.
std::string ShortPixelsText(const TBmpHeader& h, uint64_t rowBytes, uint64_t available) {
    return "Stream read error: the header claims " + std::to_string(h.width) + " x " +
           std::to_string(h.height) + " pixels of " + std::to_string(h.bitCount) + " bits (" +
           std::to_string(rowBytes) + " bytes a row), but " + std::to_string(available) +
           " bytes follow the pixel offset";
}

void ReadPlainPixels(const TBmpSource& source, const TBmpHeader& h, TBmpPicture& out) {
    const uint64_t available = source.Size() - h.pixelOffset;
    // Division keeps the test free of overflow for any width and height.
    if (out.rowBytes > available / static_cast<uint64_t>(h.height))
        throw EReadError(ShortPixelsText(h, out.rowBytes, available));
    out.pixels.resize(out.rowBytes * static_cast<size_t>(h.height));
    source.Read(h.pixelOffset, out.pixels.data(), out.pixels.size());
    if (!h.topDown) ReverseRows(out.pixels, out.rowBytes, h.height);
}

// Run-length decoding into top-down rows; x and y count from the bottom-left as the file does.
// Pixels right of the image are dropped, and decoding stops at the top or the data's end.
class TRleDecoder {
  public:
    TRleDecoder(const std::vector<uint8_t>& data, TBmpPicture& out, bool fourBits)
        : data_(data), out_(out), fourBits_(fourBits) {}

    void Run() {
        size_t i = 0;
        while (i + 1 < data_.size() && y_ < out_.height) {
            const uint8_t count = data_[i], value = data_[i + 1];
            i += 2;
            if (count > 0) {
                Repeat(count, value);
            } else if (value == 0) {
                x_ = 0, ++y_;
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                if (i + 1 >= data_.size()) return;
                x_ += data_[i], y_ += data_[i + 1];
                i += 2;
            } else if (!Literal(i, value)) {
                return;
            }
        }
    }

  private:
    void Put(uint8_t index) {
        if (x_ < out_.width) {
            uint8_t* row =
                out_.pixels.data() + static_cast<size_t>(out_.height - 1 - y_) * out_.rowBytes;
            if (!fourBits_) {
                row[x_] = index;
            } else {
                uint8_t& b = row[x_ / 2];
                b = (x_ & 1) ? static_cast<uint8_t>((b & 0xF0) | index)
                             : static_cast<uint8_t>((b & 0x0F) | index << 4);
            }
        }
        ++x_;
    }

    void Repeat(int count, uint8_t value) {
        if (x_ >= out_.width) {
            x_ += count;
            return;
        }
        for (int k = 0; k < count; ++k)
            Put(fourBits_ ? Nibble(value, k) : value);
    }

    // Absolute mode: count pixels, padded to a 16-bit boundary. False when the data ends early.
    bool Literal(size_t& i, int count) {
        const size_t bytes = fourBits_ ? static_cast<size_t>(count + 1) / 2 : size_t(count);
        if (bytes > data_.size() - i) return false;
        for (int k = 0; k < count; ++k)
            Put(fourBits_ ? Nibble(data_[i + static_cast<size_t>(k / 2)], k)
                          : data_[i + size_t(k)]);
        i += bytes + (bytes & 1);
        return true;
    }

    static uint8_t Nibble(uint8_t pair, int k) {
        return static_cast<uint8_t>((k & 1) ? pair & 0x0F : pair >> 4);
    }

    const std::vector<uint8_t>& data_;
    TBmpPicture& out_;
    bool fourBits_;
    int64_t x_ = 0;
    int64_t y_ = 0;
};

void ReadRlePixels(const TBmpSource& source, const TBmpHeader& h, TBmpPicture& out) {
    if (static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height) > MaxRlePixels) Invalid();
    std::vector<uint8_t> data(static_cast<size_t>(source.Size() - h.pixelOffset));
    source.Read(h.pixelOffset, data.data(), data.size());
    out.pixels.assign(out.rowBytes * static_cast<size_t>(h.height), 0);
    TRleDecoder(data, out, h.compression == BiRle4).Run();
    out.compressed = true;
}

} // namespace

void dib_detail::ThrowShortRead() {
    throw EReadError("Stream read error");
}

TBmpPicture dib_detail::ReadBmp(const TBmpSource& source, const std::vector<uint8_t>& prefix) {
    const TBmpHeader h = ReadHeader(source, prefix);
    TBmpPicture out;
    out.width = h.width;
    out.height = h.height;
    out.bitCount = h.bitCount;
    out.rowBytes = static_cast<size_t>(RowBytesFor(static_cast<uint64_t>(h.width), h.bitCount));
    std::copy(std::begin(h.masks), std::end(h.masks), std::begin(out.masks));
    ReadColorTable(prefix, h, out.colorTable);
    if (h.compression == BiRle8 || h.compression == BiRle4)
        ReadRlePixels(source, h, out);
    else
        ReadPlainPixels(source, h, out);
    return out;
}
