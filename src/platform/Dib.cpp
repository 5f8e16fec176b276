#include "platform/Dib.h"

#include "platform/BmpCodec.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cstring>

using namespace dib_detail;
using LittleEndian::Read16;
using LittleEndian::Read32;
using LittleEndian::Write16;
using LittleEndian::Write32;

namespace dib_detail {

class TMemorySource : public TBmpSource {
  public:
    TMemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint64_t Size() const override { return size_; }
    void Read(uint64_t offset, void* target, size_t count) const override {
        if (offset > size_ || count > size_ - offset) ThrowShortRead();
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
        if (file_.ReadAt(offset, target, count) != count) ThrowShortRead();
    }

  private:
    TInputFile file_;
};

} // namespace dib_detail

namespace {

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
                PutMasked(bgr, x, Read16(src + 2 * x));
            break;
        case 24:
            std::memcpy(bgr, src, static_cast<size_t>(width) * 3);
            break;
        case 32:
            for (int x = 0; x < width; ++x)
                PutMasked(bgr, x, Read32(src + 4 * x));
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
            for (int x = 0; x < width; ++x, bgr += 3)
                Write16(dst + 2 * x, static_cast<uint16_t>(PackPixel(bgr)));
        } else {
            for (int x = 0; x < width; ++x, bgr += 3)
                Write32(dst + 4 * x, PackPixel(bgr));
        }
    }

  private:
    uint32_t PackPixel(const uint8_t* bgr) const {
        return blue_.Pack(bgr[0]) | green_.Pack(bgr[1]) | red_.Pack(bgr[2]);
    }

    int bitCount_;
    TChannel red_, green_, blue_;
};

[[noreturn]] void BadOperation(const char* what) {
    throw EInvalidOperation(what);
}

} // namespace

void TDIB::Load(const TBmpSource& source) {
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> prefix(static_cast<size_t>(std::min<uint64_t>(source.Size(), MaxPrefix)));
    source.Read(0, prefix.data(), prefix.size());
    if (prefix.size() >= sizeof pngSignature &&
        std::memcmp(prefix.data(), pngSignature, sizeof pngSignature) == 0) {
        LoadPng(source);
        return;
    }
    TBmpPicture loaded = ReadBmp(source, prefix);
    format_ = TPictureFormat::Bmp;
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

void TDIB::ConvertPixels(int sourceBits, const uint32_t sourceMasks[3]) {
    const uint32_t targetMasks[3] = {redMask_, greenMask_, blueMask_};
    const TRowReader reader(sourceBits, colorTable_, sourceMasks);
    const TRowWriter writer(bitCount_, targetMasks);
    const size_t sourceRowBytes = rowBytes_;
    rowBytes_ = static_cast<size_t>(RowBytesFor(static_cast<uint64_t>(width_), bitCount_));
    TPixelBytes target(rowBytes_ * static_cast<size_t>(height_), 0);
    std::vector<uint8_t> bgr(static_cast<size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* src = pixels_.data() + static_cast<size_t>(y) * sourceRowBytes;
        uint8_t* dst = target.data() + static_cast<size_t>(y) * rowBytes_;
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
