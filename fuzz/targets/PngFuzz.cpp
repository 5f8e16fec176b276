// PNG files through the reader, then through what a build, the preview and the alignment window
// do with a picture. Inputs without the PNG signature would go to the BMP reader, which the dib
// target covers, so they are skipped. The checksum of every whole chunk is made right first:
// otherwise nearly every mutation ends at libpng's CRC check and never reaches the decoding.
#include "FuzzCheck.h"
#include "platform/Dib.h"
#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void CheckShape(const TDIB& dib) {
    FUZZ_CHECK(dib.Format() == TPictureFormat::Png);
    FUZZ_CHECK(dib.BitCount() == 8 || dib.BitCount() == 24);
    FUZZ_CHECK(dib.Width() > 0 && dib.Height() > 0);
    FUZZ_CHECK(uint64_t(dib.Width()) * uint64_t(dib.Height()) <= uint64_t{1} << 26);
    FUZZ_CHECK(dib.RowBytes() % 4 == 0 &&
               dib.RowBytes() >= size_t(dib.Width()) * size_t(dib.BitCount() / 8));
    if (dib.HasAlpha())
        FUZZ_CHECK(dib.AlphaLine(dib.Height() - 1) - dib.AlphaLine(0) ==
                   ptrdiff_t(dib.Width()) * (dib.Height() - 1));
}

// Saved as PNG and read again, a picture keeps its pixels, its alpha and its colour table.
void CheckRoundTrip(const TDIB& dib) {
    TDIB again;
    again.LoadFromBytes(dib.SaveToPngBytes());
    FUZZ_CHECK(again.Width() == dib.Width() && again.Height() == dib.Height());
    FUZZ_CHECK(again.BitCount() == dib.BitCount());
    FUZZ_CHECK(again.HasAlpha() == dib.HasAlpha());
    const size_t used = size_t(dib.Width()) * size_t(dib.BitCount() / 8);
    for (int y = 0; y < dib.Height(); ++y) {
        FUZZ_CHECK(std::memcmp(again.ScanLine(y), dib.ScanLine(y), used) == 0);
        if (dib.HasAlpha())
            FUZZ_CHECK(std::memcmp(again.AlphaLine(y), dib.AlphaLine(y), size_t(dib.Width())) == 0);
    }
    if (dib.BitCount() == 8)
        for (int i = 0; i < dib.PngFacts().PaletteSize; ++i)
            FUZZ_CHECK(again.ColorTable()[size_t(i)] == dib.ColorTable()[size_t(i)]);
}

void RepairChecksums(std::vector<uint8_t>& bytes) {
    size_t at = sizeof kSignature;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
                                uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
        if (length > bytes.size() - at - 12) return;
        const uLong crc = crc32(0, bytes.data() + at + 4, static_cast<uInt>(length) + 4);
        uint8_t* stored = bytes.data() + at + 8 + length;
        for (int i = 0; i < 4; ++i)
            stored[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

// Larger pictures only add time to the conversions, not paths.
constexpr uint64_t kMaxConvertedPixels = uint64_t{1} << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return 0;
    std::vector<uint8_t> bytes(data, data + size);
    RepairChecksums(bytes);
    TDIB dib;
    try {
        dib.LoadFromBytes(bytes.data(), bytes.size());
    } catch (const EReadError&) {
        return 0;
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    CheckShape(dib);
    FUZZ_CHECK(dib.SemiTransparentPixels() <= uint64_t(dib.Width()) * uint64_t(dib.Height()));
    if (uint64_t(dib.Width()) * uint64_t(dib.Height()) > kMaxConvertedPixels) return 0;
    CheckRoundTrip(dib);
    // What a true-colour build does: widen to 24 bits, then paint the transparent pixels.
    TDIB bgr;
    bgr.Assign(dib);
    bgr.SetBitCount(24);
    const uint8_t key[3] = {0xFF, 0x00, 0xFF};
    bgr.FillTransparent(key);
    for (int y = 0; y < bgr.Height(); ++y)
        for (int x = 0; x < bgr.Width(); ++x)
            if (bgr.Transparent(x, y))
                FUZZ_CHECK(std::memcmp(bgr.ScanLine(y) + 3 * x, key, 3) == 0);
    // The preview's 16-bit work image keeps the alpha plane.
    TDIB work;
    work.Assign(dib);
    work.SetChannelMasks(5, 6, 5);
    work.SetBitCount(16);
    FUZZ_CHECK(work.HasAlpha() == dib.HasAlpha());
    return 0;
}
