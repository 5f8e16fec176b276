// Any bytes through the BMP reader, then through the conversions a build and the preview use.
#include "FuzzCheck.h"
#include "platform/Dib.h"
#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A loaded image must keep its own shape: rows inside the pixel buffer, the stride a multiple
// of 4 that holds a whole row.
void CheckShape(const TDIB& dib, int bitCount) {
    FUZZ_CHECK(dib.BitCount() == bitCount);
    FUZZ_CHECK(dib.Width() > 0 && dib.Height() > 0);
    const size_t rowBits = static_cast<size_t>(dib.Width()) * static_cast<size_t>(bitCount);
    FUZZ_CHECK(dib.RowBytes() % 4 == 0 && dib.RowBytes() * 8 >= rowBits);
    FUZZ_CHECK(dib.ScanLine(dib.Height() - 1) - dib.ScanLine(0) ==
               dib.NextLine() * (dib.Height() - 1));
}

void Convert(const TDIB& loaded, int bitCount) {
    TDIB copy;
    copy.Assign(loaded);
    copy.SetBitCount(bitCount);
    CheckShape(copy, bitCount);
    // Touch the last byte of the last row so a short buffer shows up under the sanitizer.
    volatile uint8_t last = copy.ScanLine(copy.Height() - 1)[copy.RowBytes() - 1];
    (void)last;
}

// Run-length files may claim up to 2^26 pixels from a few bytes; converting that many takes
// seconds under coverage instrumentation, so the conversions run on pictures up to 2^22 pixels
// and larger ones are only loaded.
constexpr uint64_t kMaxConvertedPixels = uint64_t{1} << 22;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TDIB dib;
    try {
        dib.LoadFromBytes(data, size);
    } catch (const EReadError&) {
        return 0;
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    CheckShape(dib, dib.BitCount());
    dib.Expand();
    FUZZ_CHECK(!dib.Compressed());
    if (uint64_t(dib.Width()) * uint64_t(dib.Height()) > kMaxConvertedPixels) return 0;
    Convert(dib, 16);
    Convert(dib, 24);
    // What the builders save: the 24-bit form must be writable and read back the same.
    TDIB bgr;
    bgr.Assign(dib);
    bgr.SetBitCount(24);
    TDIB again;
    again.LoadFromBytes(bgr.SaveToBytes());
    FUZZ_CHECK(again.Width() == bgr.Width() && again.Height() == bgr.Height());
    const size_t used = static_cast<size_t>(bgr.Width()) * 3;
    for (int y = 0; y < bgr.Height(); ++y)
        FUZZ_CHECK(std::memcmp(again.ScanLine(y), bgr.ScanLine(y), used) == 0);
    return 0;
}
