#include "platform/GifFile.h"

#include "platform/Errors.h"

#include <gif_lib.h>

#include <algorithm>
#include <exception>

namespace {

constexpr int ChannelBits = 5; // the quantiser's precision
constexpr size_t Buckets = size_t{1} << (3 * ChannelBits);
// The most pixels handed to the quantiser at once: beyond it each colour's count is scaled.
constexpr uint64_t QuantiserSample = uint64_t{1} << 22;

std::string GifError(int error) {
    const char* reason = GifErrorString(error);
    return std::string("GIF: ") + (reason ? reason : "");
}

// A colour map of a power of two entries (at least 2), as the format needs.
ColorMapObject* MakeColorMap(const std::vector<uint32_t>& colors) {
    int size = 2;
    // Five colours give a table of 8, whose last three entries stay black. giflib refuses a size
    // that is not a power of two.
    while (size < static_cast<int>(colors.size()))
        size *= 2;
    std::vector<GifColorType> entries(static_cast<size_t>(size));
    // The casts keep the low byte: 0x112233 shifted by 8 is 0x1122, which leaves 0x22 for green.
    for (size_t i = 0; i < colors.size(); ++i)
        entries[i] = {static_cast<GifByteType>(colors[i] >> 16),
                      static_cast<GifByteType>(colors[i] >> 8),
                      static_cast<GifByteType>(colors[i])};
    return GifMakeMapObject(size, entries.data());
}

size_t BucketOf(uint32_t rgb) {
    return (rgb >> 19 & 0x1F) << 10 | (rgb >> 11 & 0x1F) << 5 | (rgb >> 3 & 0x1F);
}

} // namespace

struct TGifWriter::TEncoder {
    GifFileType* Gif = nullptr;
    TGifSink Sink;
    // The sink's failure: it never passes through giflib's C code, which is told of a write that
    // failed instead, and is thrown once giflib returns.
    std::exception_ptr Failure;

    static int Pass(GifFileType* gif, const GifByteType* bytes, int size) {
        auto* encoder = static_cast<TEncoder*>(gif->UserData);
        if (encoder->Failure) return 0;
        try {
            encoder->Sink(bytes, static_cast<size_t>(size));
        } catch (...) {
            encoder->Failure = std::current_exception();
            return 0;
        }
        return size;
    }
    void Check(int result) {
        if (result == GIF_OK && !Failure) return;
        const int error = Gif->Error;
        Close();
        if (Failure) std::rethrow_exception(Failure);
        throw EWriteError(GifError(error));
    }
    // Without the sink: what a file left unfinished still holds is dropped.
    void Close() {
        int ignored = 0;
        Sink = [](const uint8_t*, size_t) {};
        if (Gif) EGifCloseFile(Gif, &ignored);
        Gif = nullptr;
    }
    void PutLooping() {
        static const char application[] = "NETSCAPE2.0";
        static const GifByteType forever[] = {1, 0, 0};
        Check(EGifPutExtensionLeader(Gif, APPLICATION_EXT_FUNC_CODE));
        Check(EGifPutExtensionBlock(Gif, 11, application));
        Check(EGifPutExtensionBlock(Gif, 3, forever));
        Check(EGifPutExtensionTrailer(Gif));
    }
};

TGifWriter::TGifWriter(const TGifShape& shape, TGifSink sink)
    : shape_(shape), encoder_(std::make_unique<TEncoder>()) {
    encoder_->Sink = std::move(sink);
    if (shape.Width <= 0 || shape.Height <= 0 || shape.Width > 65535 || shape.Height > 65535 ||
        shape.Colors.empty() || shape.Colors.size() > 256)
        throw EWriteError("GIF: no picture of this size or colour count");
    int error = 0;
    encoder_->Gif = EGifOpen(encoder_.get(), TEncoder::Pass, &error);
    if (!encoder_->Gif) throw EWriteError(GifError(error));
    EGifSetGifVersion(encoder_->Gif, true);
    ColorMapObject* map = MakeColorMap(shape.Colors);
    const int described = EGifPutScreenDesc(encoder_->Gif, shape.Width, shape.Height, 8, 0, map);
    GifFreeMapObject(map);
    encoder_->Check(described);
    encoder_->PutLooping();
}

TGifWriter::~TGifWriter() {
    encoder_->Close();
}

void TGifWriter::AddFrame(const std::vector<uint8_t>& indices) {
    if (!encoder_->Gif) throw EWriteError("GIF: the file is finished");
    if (indices.size() != static_cast<size_t>(shape_.Width) * static_cast<size_t>(shape_.Height))
        throw EWriteError("GIF: a frame of another size");
    // Each frame is whole and clears to the background first, so transparent pixels never
    // show the frame before.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.DelayTime = shape_.DelayCentiseconds;
    control.TransparentColor = shape_.Transparent < 0 ? NO_TRANSPARENT_COLOR : shape_.Transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    encoder_->Check(EGifPutExtension(encoder_->Gif, GRAPHICS_EXT_FUNC_CODE, 4, extension));
    encoder_->Check(
        EGifPutImageDesc(encoder_->Gif, 0, 0, shape_.Width, shape_.Height, false, nullptr));
    std::vector<GifPixelType> row(static_cast<size_t>(shape_.Width));
    for (int y = 0; y < shape_.Height; ++y) {
        std::copy_n(indices.begin() + static_cast<ptrdiff_t>(y) * shape_.Width, shape_.Width,
                    row.begin());
        encoder_->Check(EGifPutLine(encoder_->Gif, row.data(), shape_.Width));
    }
}

void TGifWriter::Finish() {
    int error = 0;
    GifFileType* gif = encoder_->Gif;
    encoder_->Gif = nullptr;
    const bool closed = gif && EGifCloseFile(gif, &error) == GIF_OK;
    if (encoder_->Failure) std::rethrow_exception(encoder_->Failure);
    if (!closed) throw EWriteError(GifError(error));
}

std::vector<uint8_t> EnlargeFrame(const std::vector<uint8_t>& frame, int width, int scale) {
    if (scale <= 1 || width <= 0) return frame;
    const size_t narrow = static_cast<size_t>(width), wide = narrow * static_cast<size_t>(scale);
    const size_t height = frame.size() / narrow;
    std::vector<uint8_t> enlarged(frame.size() * static_cast<size_t>(scale) * scale);
    for (size_t y = 0; y < height; ++y) {
        uint8_t* row = enlarged.data() + y * scale * wide;
        for (size_t x = 0; x < wide; ++x)
            row[x] = frame[y * narrow + x / scale];
        for (int copy = 1; copy < scale; ++copy)
            std::copy_n(row, wide, row + copy * wide);
    }
    return enlarged;
}

TGifColors::TGifColors(int maxColors) : maxColors_(maxColors), buckets_(Buckets, 0) {}

void TGifColors::Count(uint32_t rgb) {
    ++buckets_[BucketOf(rgb)];
    if (over_) return;
    const auto [place, added] = exact_.try_emplace(rgb, static_cast<uint8_t>(exactCount_));
    if (!added) return;
    if (static_cast<int>(exactCount_) == maxColors_) {
        over_ = true;
        exact_.clear();
        return;
    }
    ++exactCount_;
}

std::vector<uint32_t> TGifColors::MakeTable(bool& reduced) {
    reduced = over_;
    std::vector<uint32_t> colors(exactCount_);
    if (!over_) {
        for (const auto& [rgb, index] : exact_)
            colors[index] = rgb;
        return colors;
    }
    // The quantiser reads only the counts of the 5-bit colours and maps every pixel of one such
    // colour alike, so it is given each colour as often as it was met (scaled down past the
    // sample's size, each colour at least once).
    uint64_t total = 0;
    for (uint64_t count : buckets_)
        total += count;
    std::vector<GifByteType> red, green, blue;
    std::vector<size_t> first(Buckets, 0);
    for (size_t bucket = 0; bucket < Buckets; ++bucket) {
        uint64_t count = buckets_[bucket];
        if (count == 0) continue;
        if (total > QuantiserSample) count = std::max<uint64_t>(1, count * QuantiserSample / total);
        first[bucket] = red.size();
        red.insert(red.end(), count, static_cast<GifByteType>((bucket >> 10) << 3));
        green.insert(green.end(), count, static_cast<GifByteType>((bucket >> 5 & 0x1F) << 3));
        blue.insert(blue.end(), count, static_cast<GifByteType>((bucket & 0x1F) << 3));
    }
    std::vector<GifByteType> indices(red.size());
    int size = maxColors_;
    std::vector<GifColorType> map(256);
    if (GifQuantizeBuffer(static_cast<unsigned>(red.size()), 1, &size, red.data(), green.data(),
                          blue.data(), indices.data(), map.data()) != GIF_OK)
        throw EWriteError("GIF: the colours could not be reduced");
    bucketIndex_.assign(Buckets, 0);
    for (size_t bucket = 0; bucket < Buckets; ++bucket)
        if (buckets_[bucket] > 0) bucketIndex_[bucket] = indices[first[bucket]];
    colors.clear();
    for (int i = 0; i < size; ++i)
        colors.push_back(static_cast<uint32_t>(map[i].Red) << 16 |
                         static_cast<uint32_t>(map[i].Green) << 8 | map[i].Blue);
    return colors;
}

uint8_t TGifColors::IndexOf(uint32_t rgb) const {
    if (over_) return bucketIndex_[BucketOf(rgb)];
    return exact_.at(rgb);
}
