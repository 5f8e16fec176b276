#include "platform/BmpCodec.h"
#include "platform/Errors.h"
#include "platform/LittleEndian.h"
#include "platform/PooledThread.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>

using namespace dib_detail;
using LittleEndian::Write16;
using LittleEndian::Write32;

namespace {

// Saving writes this much at a time, so a large sheet needs no second copy in memory.
constexpr size_t SaveChunk = size_t{1} << 20;

// The shape of a BMP to write: from a TDIB or from rows made on demand.
struct TBmpShape {
    int Width = 0, Height = 0, BitCount = 0;
    size_t RowBytes = 0;
    const TColorTable* Table = nullptr;
};

TBmpShape ShapeOf(const TDIB& dib) {
    return {dib.Width(), dib.Height(), dib.BitCount(), dib.RowBytes(), &dib.ColorTable()};
}

// Refuses a depth that cannot be saved or an image too large for the file's sizes, so that no
// file is made for it.
std::vector<uint8_t> MakeFileHeaders(const TBmpShape& shape) {
    if (shape.BitCount != 8 && shape.BitCount != 24)
        throw EInvalidOperation("Only 8 and 24-bit bitmaps can be saved");
    const bool palette = shape.BitCount == 8;
    const uint64_t offset = palette ? 1078 : 54;
    const uint64_t imageSize = uint64_t{shape.RowBytes} * static_cast<uint64_t>(shape.Height);
    if (offset + imageSize > UINT32_MAX) throw EWriteError("Bitmap too large for a BMP file");
    std::vector<uint8_t> h(offset, 0);
    h[0] = 'B', h[1] = 'M';
    Write32(&h[2], static_cast<uint32_t>(offset + imageSize));
    Write32(&h[10], static_cast<uint32_t>(offset));
    Write32(&h[14], InfoHeaderSize);
    Write32(&h[18], static_cast<uint32_t>(shape.Width));
    Write32(&h[22], static_cast<uint32_t>(shape.Height));
    Write16(&h[26], 1);
    Write16(&h[28], static_cast<uint16_t>(shape.BitCount));
    Write32(&h[34], static_cast<uint32_t>(imageSize));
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
    const size_t rowsPerChunk =
        std::min(std::max<size_t>(1, SaveChunk / rowBytes), static_cast<size_t>(height));
    std::vector<uint8_t> chunk(rowsPerChunk * rowBytes);
    for (int y = height - 1; y >= 0;) {
        size_t n = 0;
        for (; n < rowsPerChunk && y >= 0; ++n, --y)
            rowAt(y, chunk.data() + n * rowBytes);
        sink(chunk.data(), n * rowBytes);
    }
}

// The rows of a TDIB: only the pixel bytes.
auto RowsOf(const TDIB& dib) {
    const size_t used = static_cast<size_t>(dib.Width()) * static_cast<size_t>(dib.BitCount() / 8);
    return [&dib, used](int y, uint8_t* row) { std::memcpy(row, dib.ScanLine(y), used); };
}

} // namespace

void TDIB::SaveToFile(const std::string& nativePath) const {
    const std::vector<uint8_t> headers = MakeFileHeaders(ShapeOf(*this));
    TSafeFile file(nativePath);
    WriteBmp(ShapeOf(*this), headers, RowsOf(*this),
             [&file](const uint8_t* p, size_t n) { file.Write(p, n); });
    file.Commit();
}

void TDIB::WriteTo(TSafeFile& file) const {
    WriteBmp(ShapeOf(*this), MakeFileHeaders(ShapeOf(*this)), RowsOf(*this),
             [&file](const uint8_t* p, size_t n) { file.Write(p, n); });
}

void WriteBmpRows(TSafeFile& file, int width, int height, int bitCount, const TColorTable& table,
                  const TBmpRowSource& rowAt) {
    const TBmpShape shape{width, height, bitCount,
                          static_cast<size_t>(RowBytesFor(static_cast<uint64_t>(width), bitCount)),
                          &table};
    WriteBmp(shape, MakeFileHeaders(shape), rowAt,
             [&file](const uint8_t* p, size_t n) { file.Write(p, n); });
}

void WriteBmpBands(TSafeFile& file, int width, int height, int bitCount, const TColorTable& table,
                   int bandRows, int jobs, const TBmpBandSource& bandAt) {
    const TBmpShape shape{width, height, bitCount,
                          static_cast<size_t>(RowBytesFor(static_cast<uint64_t>(width), bitCount)),
                          &table};
    const std::vector<uint8_t> headers = MakeFileHeaders(shape);
    file.Write(headers.data(), headers.size());
    const size_t rowBytes = shape.RowBytes;
    if (rowBytes == 0 || height <= 0) return;
    bandRows = std::clamp(bandRows, 1, height);
    const int bands = (height + bandRows - 1) / bandRows;
    std::atomic<int> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    // A band's rows lie in the file bottom row first, so the band is one piece of it. Bands are
    // taken from the bottom of the sheet up, so the file grows nearly in order: it lies in fewer
    // pieces on the disk, which is flushed and later freed sooner.
    auto serve = [&] {
        std::vector<uint8_t> band(static_cast<size_t>(bandRows) * rowBytes);
        try {
            for (int taken; (taken = next++) < bands;) {
                const int i = bands - 1 - taken;
                const int first = i * bandRows, rows = std::min(bandRows, height - first);
                const size_t bytes = static_cast<size_t>(rows) * rowBytes;
                bandAt(first, rows, band.data() + bytes - rowBytes,
                       -static_cast<ptrdiff_t>(rowBytes));
                file.WriteAt(headers.size() +
                                 static_cast<uint64_t>(height - first - rows) * rowBytes,
                             band.data(), bytes);
            }
        } catch (...) {
            next = bands; // the others stop at their next band
            const std::lock_guard<std::mutex> lock(failing);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<TPooledThread> threads;
    for (int i = 1; i < std::min(jobs, bands); ++i)
        threads.emplace_back(serve);
    serve();
    for (TPooledThread& thread : threads)
        thread.join();
    if (failure) std::rethrow_exception(failure);
}

std::string TDIB::SaveToBytes() const {
    std::string bytes;
    const size_t pixelBytes = rowBytes_ * static_cast<size_t>(height_);
    WriteBmp(ShapeOf(*this), MakeFileHeaders(ShapeOf(*this)), RowsOf(*this),
             [&bytes, pixelBytes](const uint8_t* p, size_t n) {
                 if (bytes.empty()) bytes.reserve(n + pixelBytes);
                 bytes.append(reinterpret_cast<const char*>(p), n);
             });
    return bytes;
}
