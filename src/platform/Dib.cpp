/*
 * Reads BMP files into top-down rows, converts their depth and writes 8 and 24-bit BMPs. Loading
 * takes a prefix of the source, sends PNG data to LoadPng, and otherwise checks the headers, reads
 * the colour table and fills a TLoaded that replaces the DIB's members only when complete. Depth
 * changes pass each row through blue, green, red bytes between a TRowReader and a TRowWriter. The
 * save methods share WriteBmp, which takes rows from a callback and hands bytes to a sink. Errors
 * leave as exceptions.
 */
#include "platform/Dib.h"

#include "platform/DibSource.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// File header, the largest info header, three mask DWORDs and a full colour table.
constexpr size_t kMaxPrefix = kFileHeaderSize + 124 + 12 + 256 * 4;
// A run-length file of a few bytes can claim any size; this bounds what it may make us allocate:
// 8192 x 8192, far beyond any character picture, is 64 MB of indices and 192 MB once in 24 bits.
constexpr uint64_t kMaxRlePixels = uint64_t{1} << 26;
// Saving writes this much at a time, so a large sheet needs no second copy in memory.
constexpr size_t kSaveChunk = size_t{1} << 20;

const char* const kInvalidBitmap = "Bitmap image is not valid";

// For headers that contradict themselves or name an unsupported format; ShortRead is for data that
// ends before what the headers promise.
[[noreturn]] void Invalid() {
    throw EInvalidGraphic(kInvalidBitmap);
}
[[noreturn]] void ShortRead() {
    throw EReadError("Stream read error");
}

// Put together byte by byte, so neither the pointer's alignment nor the machine's byte order
// matters.
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Le32(const uint8_t* p) {
    // Each byte is widened to unsigned first: a top byte of 128 or more shifted by 24 would not
    // fit a signed int.
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

// Rows are padded to a multiple of 4 bytes. Five pixels of 24 bits are 120 bits; (120 + 31) / 32
// gives 4 DWORDs, so 16 bytes for 15 bytes of pixels. The 64-bit arithmetic keeps width times
// depth from overflowing.
uint64_t RowBytesFor(uint64_t width, int bitCount) {
    return (width * static_cast<uint64_t>(bitCount) + 31) / 32 * 4;
}

bool IsDepth(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

} // namespace

namespace dib_detail {

// Borrows the caller's bytes without copying them, so they must outlive the source.
class TMemorySource : public TBmpSource {
  public:
    TMemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint64_t Size() const override { return size_; }
    void Read(uint64_t offset, void* target, size_t count) const override {
        // Comparing count with what is left after offset, instead of adding the two, cannot
        // overflow. The first test has to come first, or the subtraction would wrap.
        if (offset > size_ || count > size_ - offset) ShortRead();
        // An empty source may have a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (count > 0) std::memcpy(target, data_ + offset, count);
    }

  private:
    const uint8_t* data_;
    size_t size_;
};

class TFileSource : public TBmpSource {
  public:
    explicit TFileSource(const std::string& nativePath) : file_(nativePath) {}

    uint64_t Size() const override { return file_.Size(); }
    void Read(uint64_t offset, void* target, size_t count) const override {
        // A read that returns fewer bytes than asked for counts as a failure, so callers never
        // work on a partly filled buffer.
        if (file_.ReadAt(offset, target, count) != count) ShortRead();
    }

  private:
    TInputFile file_;
};

} // namespace dib_detail

using dib_detail::TBmpSource;

namespace {

// What the headers say, checked.
struct TBmpHeader {
    uint32_t headerSize = 0;
    // Counted from the start of the file, as tableStart is.
    uint64_t pixelOffset = 0;
    int width = 0;
    int height = 0;
    // A negative height in the file; height itself is kept positive.
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kBiRgb;
    uint32_t masks[3] = {0, 0, 0};
    uint64_t tableStart = 0;
    uint32_t tableCount = 0;
    // 4 bytes with the fourth unused, or 3 in a file with the core header.
    uint32_t tableEntrySize = 4;
};

// The later steps read fields at fixed offsets for these layouts, so any other size is refused
// before they run.
bool KnownHeaderSize(uint32_t size) {
    return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 ||
           size == 108 || size == 124;
}

bool SupportedFormat(int bitCount, uint32_t compression, bool core) {
    // The core header has no compression field, so the value is still the default, and it offers
    // neither 16 nor 32 bits.
    if (core)
        return compression == kBiRgb &&
               (bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24);
    switch (compression) {
    case kBiRgb:
        return IsDepth(bitCount);
    case kBiRle8:
        return bitCount == 8;
    case kBiRle4:
        return bitCount == 4;
    case kBiBitfields:
        return bitCount == 16 || bitCount == 32;
    default:
        return false;
    }
}

// Used when the file gives no masks of its own: 5 bits per channel at depth 16, 8 per channel at
// depth 32. Other depths keep zero masks, which their readers never look at.
void SetDefaultMasks(TBmpHeader& h) {
    if (h.bitCount == 16) {
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    } else if (h.bitCount == 32) {
        h.masks[0] = 0xFF0000, h.masks[1] = 0x00FF00, h.masks[2] = 0x0000FF;
    }
}

// Size, depth and compression from the core or info header; prefix starts at the file header.
void ReadDimensions(const std::vector<uint8_t>& prefix, TBmpHeader& h) {
    const uint8_t* info = prefix.data() + kFileHeaderSize;
    const bool core = h.headerSize == kCoreHeaderSize;
    int64_t rawHeight = 0;
    if (core) {
        // The core header's sizes are unsigned 16-bit values, so such an image is never top-down.
        // The other headers hold signed 32-bit values.
        h.width = Le16(info + 4);
        rawHeight = Le16(info + 6);
        h.bitCount = Le16(info + 10);
    } else {
        h.width = static_cast<int32_t>(Le32(info + 4));
        rawHeight = static_cast<int32_t>(Le32(info + 8));
        h.bitCount = Le16(info + 14);
        h.compression = Le32(info + 16);
    }
    // INT32_MIN is refused because its positive counterpart does not fit an int, and height is
    // stored negated when the file's is negative: -240 becomes 240 rows, top-down.
    if (h.width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) Invalid();
    if (!SupportedFormat(h.bitCount, h.compression, core)) Invalid();
    h.topDown = rawHeight < 0;
    h.height = static_cast<int>(rawHeight < 0 ? -rawHeight : rawHeight);
    // Run-length data is decoded from the bottom row upwards, so it is not accepted together with
    // a top-down height.
    if (h.topDown && (h.compression == kBiRle8 || h.compression == kBiRle4)) Invalid();
}

// Masks: from the header (52 bytes and up) or the three DWORDs after a 40-byte header.
void ReadMasks(const std::vector<uint8_t>& prefix, TBmpHeader& h) {
    h.tableStart = kFileHeaderSize + h.headerSize;
    if (h.compression != kBiBitfields) {
        SetDefaultMasks(h);
        return;
    }
    // The masks lie at byte 54 either way: inside a longer header, or right after a 40-byte one.
    // In the latter case they push the colour table from 54 to 66.
    const uint64_t at = kFileHeaderSize + kInfoHeaderSize;
    if (h.headerSize == kInfoHeaderSize) {
        // A longer header has already been checked to lie within the prefix; the three extra
        // DWORDs have not.
        if (prefix.size() < at + 12) ShortRead();
        h.tableStart += 12;
    }
    for (int i = 0; i < 3; ++i)
        h.masks[i] = Le32(prefix.data() + at + 4 * i);
}

// The colour table's length, never more than the depth allows nor past the pixel data.
void ReadTableExtent(const std::vector<uint8_t>& prefix, TBmpHeader& h) {
    const bool core = h.headerSize == kCoreHeaderSize;
    const uint32_t used = core ? 0 : Le32(prefix.data() + kFileHeaderSize + 32);
    // Checked for every depth, also those that have no table to read.
    if (used > 256) Invalid();
    h.tableEntrySize = core ? 3 : 4;
    // Above 8 bits the pixels hold colours themselves, so tableCount stays 0 and no table is read.
    if (h.bitCount > 8) return;
    const uint32_t most = uint32_t{1} << h.bitCount;
    if (used > most) Invalid();
    // Zero means a full table for the depth, for example 16 entries at 4 bits.
    h.tableCount = used == 0 ? most : used;
    // Some writers put the pixels right after a table shorter than declared.
    if (h.pixelOffset < h.tableStart + uint64_t{h.tableCount} * h.tableEntrySize) {
        // With a 40-byte header, 8 bits and pixels at byte 118, the table starts at 54 and has
        // room for 64 bytes, so 256 entries shrink to 16. The others stay black. This also keeps
        // the table ahead of pixelOffset and thus within the file.
        const uint64_t room = h.pixelOffset > h.tableStart ? h.pixelOffset - h.tableStart : 0;
        h.tableCount = static_cast<uint32_t>(room / h.tableEntrySize);
    }
}

// prefix: the file's first kMaxPrefix bytes, or all of a shorter file.
TBmpHeader ReadHeader(const TBmpSource& source, const std::vector<uint8_t>& prefix) {
    // The order of the checks matters: each field is read only after the prefix is known to reach
    // it, and ReadTableExtent needs the pixel offset, depth and table start settled by the steps
    // before it.
    const uint64_t size = source.Size();
    if (prefix.size() < 2) ShortRead();
    if (prefix[0] != 'B' || prefix[1] != 'M') Invalid();
    if (prefix.size() < kFileHeaderSize + 4) ShortRead();
    TBmpHeader h;
    h.headerSize = Le32(prefix.data() + kFileHeaderSize);
    if (!KnownHeaderSize(h.headerSize)) Invalid();
    if (prefix.size() < kFileHeaderSize + h.headerSize) ShortRead();
    h.pixelOffset = Le32(prefix.data() + 10);
    ReadDimensions(prefix, h);
    ReadMasks(prefix, h);
    if (h.pixelOffset < kFileHeaderSize + h.headerSize) Invalid();
    // An offset equal to the size passes here; a plain image then fails when its rows are read.
    if (h.pixelOffset > size) ShortRead();
    ReadTableExtent(prefix, h);
    return h;
}

// The loaded image before it replaces the DIB's contents.
struct TLoaded {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    bool compressed = false;
    size_t rowBytes = 0;
    std::vector<uint8_t> pixels;
    TColorTable colorTable{};
    uint32_t masks[3] = {0, 0, 0};
};

// Needs no bounds test of its own: ReadTableExtent has kept the table before the pixels and at no
// more than 256 entries, and the prefix is long enough for that after any accepted header.
void ReadColorTable(const std::vector<uint8_t>& prefix, const TBmpHeader& h, TColorTable& table) {
    for (uint32_t i = 0; i < h.tableCount; ++i) {
        const uint8_t* e = prefix.data() + h.tableStart + uint64_t{i} * h.tableEntrySize;
        table[i] = TRGBQuad{e[0], e[1], e[2], 0};
    }
}

void ReverseRows(std::vector<uint8_t>& pixels, size_t rowBytes, int height) {
    // Through a row buffer: whole-row copies are several times faster than a byte swap.
    std::vector<uint8_t> row(rowBytes);
    // The two indices meet in the middle, so an odd height leaves its middle row in place: of 5
    // rows, 0 and 4 change places, then 1 and 3.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* upper = pixels.data() + static_cast<size_t>(top) * rowBytes;
        uint8_t* lower = pixels.data() + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
}

void ReadPlainPixels(const TBmpSource& source, const TBmpHeader& h, TLoaded& out) {
    // Cannot go below zero, since ReadHeader has refused an offset past the end.
    const uint64_t available = source.Size() - h.pixelOffset;
    // Division keeps the test free of overflow for any width and height.
    if (out.rowBytes > available / static_cast<uint64_t>(h.height)) ShortRead();
    // Allocated only after the file is known to hold that many bytes, so a false size in a header
    // costs no memory.
    out.pixels.resize(out.rowBytes * static_cast<size_t>(h.height));
    source.Read(h.pixelOffset, out.pixels.data(), out.pixels.size());
    if (!h.topDown) ReverseRows(out.pixels, out.rowBytes, h.height);
}

// Run-length decoding into top-down rows; x and y count from the bottom-left as the file does.
// Pixels right of the image are dropped, and decoding stops at the top or the data's end.
class TRleDecoder {
  public:
    TRleDecoder(const std::vector<uint8_t>& data, TLoaded& out, bool fourBits)
        : data_(data), out_(out), fourBits_(fourBits) {}

    void Run() {
        size_t i = 0;
        // Commands come in byte pairs. The row is tested here only: a command never leaves its row
        // while it draws, so Put can rely on y_ being inside the image.
        while (i + 1 < data_.size() && y_ < out_.height) {
            const uint8_t count = data_[i], value = data_[i + 1];
            i += 2;
            if (count > 0) {
                // A count above 0 repeats the value. With a count of 0 the value is a code: 0 ends
                // the row, 1 ends the image, 2 moves right and up by the next two bytes, and 3 to
                // 255 announce that many literal pixels.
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
    // Counts x_ on even when the pixel is dropped, so a later move starts from where the file
    // believes it is.
    void Put(uint8_t index) {
        if (x_ < out_.width) {
            // y_ counts from the bottom while the rows are stored from the top: with 240 rows, y_
            // 0 goes to row 239.
            uint8_t* row =
                out_.pixels.data() + static_cast<size_t>(out_.height - 1 - y_) * out_.rowBytes;
            if (!fourBits_) {
                row[x_] = index;
            } else {
                // Two pixels share a byte, the left one in the high half, so the neighbour's half
                // has to be kept.
                uint8_t& b = row[x_ / 2];
                b = (x_ & 1) ? static_cast<uint8_t>((b & 0xF0) | index)
                             : static_cast<uint8_t>((b & 0x0F) | index << 4);
            }
        }
        ++x_;
    }

    void Repeat(int count, uint8_t value) {
        // A shortcut for runs that start right of the image: only the position moves.
        if (x_ >= out_.width) {
            x_ += count;
            return;
        }
        // In 4-bit files the value holds two indices that alternate, the high half first: 0x12
        // with a count of 3 draws 1, 2, 1.
        for (int k = 0; k < count; ++k)
            Put(fourBits_ ? Nibble(value, k) : value);
    }

    // Absolute mode: count pixels, padded to a 16-bit boundary. False when the data ends early.
    bool Literal(size_t& i, int count) {
        // Five 4-bit pixels take 3 bytes, and one fill byte follows, so i moves on by 4.
        const size_t bytes = fourBits_ ? static_cast<size_t>(count + 1) / 2 : size_t(count);
        // i never exceeds the data's size here, so the subtraction cannot wrap. A missing fill
        // byte is not tested: i then passes the end and Run's loop stops.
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

    // Data and output are references, so both must outlive the decoder.
    const std::vector<uint8_t>& data_;
    TLoaded& out_;
    bool fourBits_;
    // 64 bits wide, because runs and moves may push the position far beyond the image.
    int64_t x_ = 0;
    int64_t y_ = 0;
};

void ReadRlePixels(const TBmpSource& source, const TBmpHeader& h, TLoaded& out) {
    // Plain pixels are bounded by the file's length, but a run-length file's size is not, hence
    // the limit before the allocation below.
    if (static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height) > kMaxRlePixels) Invalid();
    // The data is taken up to the file's end; the decoder finds its own end in it.
    std::vector<uint8_t> data(static_cast<size_t>(source.Size() - h.pixelOffset));
    source.Read(h.pixelOffset, data.data(), data.size());
    // Pixels that the file skips or never reaches keep index 0.
    out.pixels.assign(out.rowBytes * static_cast<size_t>(h.height), 0);
    TRleDecoder(data, out, h.compression == kBiRle4).Run();
    out.compressed = true;
}

TLoaded LoadBmp(const TBmpSource& source, const std::vector<uint8_t>& prefix) {
    const TBmpHeader h = ReadHeader(source, prefix);
    TLoaded out;
    out.width = h.width;
    out.height = h.height;
    out.bitCount = h.bitCount;
    out.rowBytes = static_cast<size_t>(RowBytesFor(static_cast<uint64_t>(h.width), h.bitCount));
    std::copy(std::begin(h.masks), std::end(h.masks), std::begin(out.masks));
    ReadColorTable(prefix, h, out.colorTable);
    if (h.compression == kBiRle8 || h.compression == kBiRle4)
        ReadRlePixels(source, h, out);
    else
        ReadPlainPixels(source, h, out);
    return out;
}

// One channel of a 16 or 32-bit pixel: where it sits and how it widens to 8 bits.
struct TChannel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    std::array<uint8_t, 256> widen{};

    explicit TChannel(uint32_t m) : mask(m) {
        // A zero mask leaves bits at 0, so Get and Pack both give 0. Going on would shift by 32,
        // which is undefined.
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        bits = std::bit_width(mask >> shift);
        if (bits >= 8) return;
        const uint32_t top = 8u - static_cast<uint32_t>(bits);
        // The bits are repeated downwards until 8 are filled, so the largest value becomes 255 and
        // not merely 248. With 5 bits, 16 gives 128 | 4 = 132 and 31 gives 248 | 7 = 255.
        for (uint32_t v = 0; v < (1u << bits); ++v) {
            uint32_t w = v << top;
            for (int s = bits; s < 8; s += bits)
                w |= (v << top) >> s;
            widen[v] = static_cast<uint8_t>(w);
        }
    }
    uint8_t Get(uint32_t pixel) const {
        const uint32_t v = (pixel & mask) >> shift;
        return bits >= 8 ? static_cast<uint8_t>(v >> (bits - 8)) : widen[v];
    }
    // The reverse of Get, dropping the low bits without rounding. For a 6-bit channel at shift 5,
    // 200 becomes 50 and is stored as 1600.
    uint32_t Pack(uint8_t v) const {
        return bits >= 8 ? uint32_t{v} << (shift + bits - 8) : uint32_t{v} >> (8 - bits) << shift;
    }
};

// Decodes one row of any depth into blue, green, red bytes.
class TRowReader {
  public:
    // Keeps a reference to the table, which must outlive the reader. The masks are in the order
    // red, green, blue and count only at depths 16 and 32.
    TRowReader(int bitCount, const TColorTable& table, const uint32_t masks[3])
        : bitCount_(bitCount), table_(table), red_(masks[0]), green_(masks[1]), blue_(masks[2]) {}

    void Read(const uint8_t* src, int width, uint8_t* bgr) const {
        switch (bitCount_) {
        case 1:
            for (int x = 0; x < width; ++x)
                PutIndex(bgr, x, (src[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                PutIndex(bgr, x, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15);
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                PutIndex(bgr, x, src[x]);
            break;
        case 16:
            for (int x = 0; x < width; ++x)
                PutMasked(bgr, x, Le16(src + 2 * x));
            break;
        case 24:
            // Already in the target's byte order; the row's fill bytes are left out.
            std::memcpy(bgr, src, static_cast<size_t>(width) * 3);
            break;
        case 32:
            for (int x = 0; x < width; ++x)
                PutMasked(bgr, x, Le32(src + 4 * x));
            break;
        }
    }

  private:
    void PutIndex(uint8_t* bgr, int x, int index) const {
        const TRGBQuad& c = table_[static_cast<size_t>(index)];
        uint8_t* p = bgr + 3 * x;
        p[0] = c.Blue, p[1] = c.Green, p[2] = c.Red;
    }
    void PutMasked(uint8_t* bgr, int x, uint32_t pixel) const {
        uint8_t* p = bgr + 3 * x;
        p[0] = blue_.Get(pixel), p[1] = green_.Get(pixel), p[2] = red_.Get(pixel);
    }

    int bitCount_;
    const TColorTable& table_;
    TChannel red_, green_, blue_;
};

// Encodes blue, green, red bytes into a 16, 24 or 32-bit row.
class TRowWriter {
  public:
    TRowWriter(int bitCount, const uint32_t masks[3])
        : bitCount_(bitCount), red_(masks[0]), green_(masks[1]), blue_(masks[2]) {}

    void Write(const uint8_t* bgr, int width, uint8_t* dst) const {
        if (bitCount_ == 24) {
            std::memcpy(dst, bgr, static_cast<size_t>(width) * 3);
        } else if (bitCount_ == 16) {
            // Only pixel bytes are written, so the fill bytes at a row's end keep what the buffer
            // held.
            for (int x = 0; x < width; ++x, bgr += 3)
                Put16(dst + 2 * x, PackPixel(bgr));
        } else {
            for (int x = 0; x < width; ++x, bgr += 3)
                Put32(dst + 4 * x, PackPixel(bgr));
        }
    }

  private:
    uint32_t PackPixel(const uint8_t* bgr) const {
        return blue_.Pack(bgr[0]) | green_.Pack(bgr[1]) | red_.Pack(bgr[2]);
    }

    int bitCount_;
    TChannel red_, green_, blue_;
};

// Refuses a depth that cannot be saved or an image too large for the file's sizes, so that no
// file is made for it.
// The shape of a BMP to write: from a TDIB or from rows made on demand.
struct TBmpShape {
    int Width = 0, Height = 0, BitCount = 0;
    size_t RowBytes = 0;
    // Borrowed, so it must live until the headers are made; read only at 8 bits.
    const TColorTable* Table = nullptr;
};

TBmpShape ShapeOf(const TDIB& dib) {
    return {dib.Width(), dib.Height(), dib.BitCount(), dib.RowBytes(), &dib.ColorTable()};
}

std::vector<uint8_t> MakeFileHeaders(const TBmpShape& shape) {
    if (shape.BitCount != 8 && shape.BitCount != 24)
        throw EInvalidOperation("Only 8 and 24-bit bitmaps can be saved");
    const bool palette = shape.BitCount == 8;
    // 14 bytes of file header and 40 of info header make 54; a palette of 256 entries of 4 bytes
    // makes it 1078. The table is always written in full.
    const uint64_t offset = palette ? 1078 : 54;
    const uint64_t imageSize = uint64_t{shape.RowBytes} * static_cast<uint64_t>(shape.Height);
    if (offset + imageSize > UINT32_MAX) throw EWriteError("Bitmap too large for a BMP file");
    // Fields not set below stay zero, which stands for no compression and a full colour table. The
    // height goes in positive and so declares bottom-up rows, the order in which WriteBmp sends
    // them.
    std::vector<uint8_t> h(offset, 0);
    h[0] = 'B', h[1] = 'M';
    Put32(&h[2], static_cast<uint32_t>(offset + imageSize));
    Put32(&h[10], static_cast<uint32_t>(offset));
    Put32(&h[14], kInfoHeaderSize);
    Put32(&h[18], static_cast<uint32_t>(shape.Width));
    Put32(&h[22], static_cast<uint32_t>(shape.Height));
    Put16(&h[26], 1);
    Put16(&h[28], static_cast<uint32_t>(shape.BitCount));
    Put32(&h[34], static_cast<uint32_t>(imageSize));
    if (palette) {
        for (size_t i = 0; i < 256; ++i) {
            const TRGBQuad& c = (*shape.Table)[i];
            h[54 + 4 * i] = c.Blue, h[55 + 4 * i] = c.Green, h[56 + 4 * i] = c.Red;
        }
    }
    return h;
}

// Headers, then the rows from the bottom up in chunks. Only the pixel bytes of a row are made:
// the chunk's fill bytes are never written, so they stay zero whatever the image holds there.
template <class Rows, class Sink>
void WriteBmp(const TBmpShape& shape, const std::vector<uint8_t>& headers, Rows&& rowAt,
              Sink&& sink) {
    sink(headers.data(), headers.size());
    const size_t rowBytes = shape.RowBytes;
    const int height = shape.Height;
    if (rowBytes == 0 || height <= 0) return;
    // At least one row even if it is wider than a chunk, and no more than the image has. Rows of
    // 960 bytes would fit 1092 times, so an image of 240 rows goes out in one piece.
    const size_t rowsPerChunk =
        std::min(std::max<size_t>(1, kSaveChunk / rowBytes), static_cast<size_t>(height));
    std::vector<uint8_t> chunk(rowsPerChunk * rowBytes);
    for (int y = height - 1; y >= 0;) {
        size_t n = 0;
        // The buffer is used again for the next chunk and still holds the old pixels, so rowAt has
        // to fill every pixel of its row.
        for (; n < rowsPerChunk && y >= 0; ++n, --y)
            rowAt(y, chunk.data() + n * rowBytes);
        sink(chunk.data(), n * rowBytes);
    }
}

// The rows of a TDIB: only the pixel bytes.
auto RowsOf(const TDIB& dib) {
    // The whole-byte width is right for 8 and 24 bits, the depths that MakeFileHeaders lets
    // through before any row is asked for. The image is captured by reference and must outlive the
    // result.
    const size_t used = static_cast<size_t>(dib.Width()) * static_cast<size_t>(dib.BitCount() / 8);
    return [&dib, used](int y, uint8_t* row) { std::memcpy(row, dib.ScanLine(y), used); };
}

[[noreturn]] void BadOperation(const char* what) {
    throw EInvalidOperation(what);
}

} // namespace

// A BMP is read completely before the first member changes, so a file that fails to load leaves
// the earlier image as it was.
void TDIB::Load(const TBmpSource& source) {
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // One read serves to tell the format and holds a bitmap's headers and colour table.
    std::vector<uint8_t> prefix(static_cast<size_t>(std::min<uint64_t>(source.Size(), kMaxPrefix)));
    source.Read(0, prefix.data(), prefix.size());
    // The length is tested first, because a shorter file has no full signature to compare.
    if (prefix.size() >= sizeof pngSignature &&
        std::memcmp(prefix.data(), pngSignature, sizeof pngSignature) == 0) {
        LoadPng(source);
        return;
    }
    TLoaded loaded = LoadBmp(source, prefix);
    format_ = TPictureFormat::Bmp;
    // What an earlier PNG left behind must go: an old alpha plane would not fit the new image's
    // size.
    png_ = TPngFacts();
    alpha_.clear();
    width_ = loaded.width;
    height_ = loaded.height;
    bitCount_ = loaded.bitCount;
    compressed_ = loaded.compressed;
    rowBytes_ = loaded.rowBytes;
    pixels_ = std::move(loaded.pixels);
    colorTable_ = loaded.colorTable;
    redMask_ = loaded.masks[0], greenMask_ = loaded.masks[1], blueMask_ = loaded.masks[2];
}

void TDIB::LoadFromFile(const std::string& nativePath) {
    Load(dib_detail::TFileSource(nativePath));
}

void TDIB::LoadFromBytes(const uint8_t* data, size_t size) {
    Load(dib_detail::TMemorySource(data, size));
}

void TDIB::SaveToFile(const std::string& nativePath) const {
    // Made before the file object, so a refused depth or size throws before the target is touched.
    const std::vector<uint8_t> headers = MakeFileHeaders(ShapeOf(*this));
    TSafeFile file(nativePath);
    WriteBmp(ShapeOf(*this), headers, RowsOf(*this),
             [&file](const uint8_t* p, size_t n) { file.Write(p, n); });
    // Reached only when all the rows have been written; an exception on the way skips it.
    file.Commit();
}

// Leaves the commit to the caller, who owns the file and may write more to it.
void TDIB::WriteTo(TSafeFile& file) const {
    WriteBmp(ShapeOf(*this), MakeFileHeaders(ShapeOf(*this)), RowsOf(*this),
             [&file](const uint8_t* p, size_t n) { file.Write(p, n); });
}

void WriteBmpRows(TSafeFile& file, int width, int height, int bitCount, const TColorTable& table,
                  const TBmpRowSource& rowAt) {
    // Takes the row length from width and depth, since there is no TDIB to ask. rowAt is called
    // from the bottom row to the top and writes straight into the output chunk.
    const TBmpShape shape{width, height, bitCount,
                          static_cast<size_t>(RowBytesFor(static_cast<uint64_t>(width), bitCount)),
                          &table};
    WriteBmp(shape, MakeFileHeaders(shape), rowAt,
             [&file](const uint8_t* p, size_t n) { file.Write(p, n); });
}

std::string TDIB::SaveToBytes() const {
    std::string bytes;
    const size_t pixelBytes = rowBytes_ * static_cast<size_t>(height_);
    WriteBmp(ShapeOf(*this), MakeFileHeaders(ShapeOf(*this)), RowsOf(*this),
             [&bytes, pixelBytes](const uint8_t* p, size_t n) {
                 // The first call brings the headers, so their length plus the pixels is the final
                 // size, and the string grows only once.
                 if (bytes.empty()) bytes.reserve(n + pixelBytes);
                 bytes.append(reinterpret_cast<const char*>(p), n);
             });
    return bytes;
}

// Only the mark is cleared: run-length pixels were already decoded when the image was loaded.
void TDIB::Expand() {
    compressed_ = false;
}

// Changes no pixels. The widths take effect when SetSize or SetBitCount next works out 16-bit
// masks.
void TDIB::SetChannelMasks(int redBits, int greenBits, int blueBits) {
    for (int bits : {redBits, greenBits, blueBits})
        if (bits < 1 || bits > 8) BadOperation("Channel mask widths must be 1 to 8 bits");
    maskRedBits_ = redBits, maskGreenBits_ = greenBits, maskBlueBits_ = blueBits;
}

void TDIB::SetSize(int width, int height, int bitCount) {
    if (width < 0 || height < 0 || !IsDepth(bitCount)) BadOperation("Invalid bitmap size or depth");
    const uint64_t rowBytes = RowBytesFor(static_cast<uint64_t>(width), bitCount);
    // Comes before the other members change, so a failed allocation leaves the old width, height
    // and depth.
    pixels_.assign(static_cast<size_t>(rowBytes * static_cast<uint64_t>(height)), 0);
    width_ = width;
    height_ = height;
    bitCount_ = bitCount;
    rowBytes_ = static_cast<size_t>(rowBytes);
    compressed_ = false;
    SetMasksForDepth();
    // An image that has an alpha plane keeps one, fully opaque at the new size; one without gets
    // none.
    if (!alpha_.empty())
        alpha_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 255);
}

void TDIB::SetMasksForDepth() {
    redMask_ = greenMask_ = blueMask_ = 0;
    if (bitCount_ == 32) {
        redMask_ = 0xFF0000, greenMask_ = 0x00FF00, blueMask_ = 0x0000FF;
    } else if (bitCount_ == 16) {
        int r = maskRedBits_, g = maskGreenBits_, b = maskBlueBits_;
        // Widths that do not fit 16 bits together fall back to 5, 6, 5: three channels of 8 would
        // need 24.
        if (r + g + b > 16) r = 5, g = 6, b = 5;
        // Blue takes the lowest bits, then green, then red. Widths of 5, 5, 5 give 0x001F, 0x03E0
        // and 0x7C00.
        blueMask_ = (1u << b) - 1;
        greenMask_ = ((1u << g) - 1) << b;
        redMask_ = ((1u << r) - 1) << (g + b);
    }
}

void TDIB::SetBitCount(int bitCount) {
    // A 16-bit image asked for 16 bits goes on, because the widths from SetChannelMasks may have
    // changed since. At other depths the same depth means no work, and a loaded 32-bit image keeps
    // its file's masks.
    if (bitCount == bitCount_ && bitCount != 16) return;
    if (bitCount != 16 && bitCount != 24 && bitCount != 32)
        BadOperation("Unsupported bit depth conversion");
    if (bitCount_ == 0) { // nothing loaded or sized yet: only the format changes
        SetSize(width_, height_, bitCount);
        return;
    }
    // Saved before SetMasksForDepth overwrites them: the old pixels can be read only with the old
    // masks.
    const uint32_t sourceMasks[3] = {redMask_, greenMask_, blueMask_};
    const int sourceBits = bitCount_;
    bitCount_ = bitCount;
    SetMasksForDepth();
    // Only a 16-bit image that keeps its masks keeps its pixels; zero masks (a file may give
    // them) also match the masks of the other depths, which must still be converted.
    if (sourceBits == 16 && bitCount == 16 && redMask_ == sourceMasks[0] &&
        greenMask_ == sourceMasks[1] && blueMask_ == sourceMasks[2])
        return;
    ConvertPixels(sourceBits, sourceMasks);
}

// Expects bitCount_ and the masks to be the new ones already, while pixels_ and rowBytes_ still
// describe the old rows. The alpha plane has one byte per pixel at any depth and needs no change.
void TDIB::ConvertPixels(int sourceBits, const uint32_t sourceMasks[3]) {
    const uint32_t targetMasks[3] = {redMask_, greenMask_, blueMask_};
    const TRowReader reader(sourceBits, colorTable_, sourceMasks);
    const TRowWriter writer(bitCount_, targetMasks);
    // Kept for stepping through the old rows, since rowBytes_ is about to take the new length.
    const size_t sourceRowBytes = rowBytes_;
    rowBytes_ = static_cast<size_t>(RowBytesFor(static_cast<uint64_t>(width_), bitCount_));
    std::vector<uint8_t> target(rowBytes_ * static_cast<size_t>(height_), 0);
    std::vector<uint8_t> bgr(static_cast<size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* src = pixels_.data() + static_cast<size_t>(y) * sourceRowBytes;
        uint8_t* dst = target.data() + static_cast<size_t>(y) * rowBytes_;
        // Such rows are blue, green, red bytes already and need no intermediate copy.
        if (sourceBits == 24) {
            writer.Write(src, width_, dst);
        } else {
            reader.Read(src, width_, bgr.data());
            writer.Write(bgr.data(), width_, dst);
        }
    }
    pixels_ = std::move(target);
}

// Row 0 is the top one, whatever the file's order was. The pointer holds until the pixels are
// replaced by a load, a new size or a depth conversion.
const uint8_t* TDIB::ScanLine(int y) const {
    if (y < 0 || y >= height_) BadOperation("Scan line index out of range");
    return pixels_.data() + static_cast<size_t>(y) * rowBytes_;
}

uint8_t* TDIB::ScanLineWrite(int y) {
    if (y < 0 || y >= height_) BadOperation("Scan line index out of range");
    return pixels_.data() + static_cast<size_t>(y) * rowBytes_;
}

const uint8_t* TDIB::AlphaLine(int y) const {
    // Tested before the row number, so an image without alpha answers null for any y. Alpha rows
    // have no fill bytes: each is exactly width_ long.
    if (alpha_.empty()) return nullptr;
    if (y < 0 || y >= height_) BadOperation("Alpha line index out of range");
    return alpha_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
}

uint8_t* TDIB::AlphaLineWrite(int y) {
    if (alpha_.empty()) return nullptr;
    if (y < 0 || y >= height_) BadOperation("Alpha line index out of range");
    return alpha_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
}

// Fully transparent and fully opaque pixels do not count, and an image without an alpha plane
// gives 0.
uint64_t TDIB::SemiTransparentPixels() const {
    return static_cast<uint64_t>(
        std::count_if(alpha_.begin(), alpha_.end(), [](uint8_t a) { return a > 0 && a < 255; }));
}

// pixel holds one pixel in the image's own depth, for instance one index byte at 8 bits or blue,
// green, red at 24. The alpha plane is left as it is, so filling again with another pixel reaches
// the same places.
void TDIB::FillTransparent(const uint8_t* pixel) {
    if (alpha_.empty()) return;
    // At 1 or 4 bits several pixels share a byte, which a copy of whole bytes could not fill
    // singly.
    if (bitCount_ % 8 != 0) BadOperation("Transparent pixels need whole bytes per pixel");
    const size_t bytes = static_cast<size_t>(bitCount_ / 8);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* alpha = AlphaLine(y);
        uint8_t* row = ScanLineWrite(y);
        for (int x = 0; x < width_; ++x)
            if (alpha[x] < OpaqueAlpha) std::memcpy(row + x * bytes, pixel, bytes);
    }
}
