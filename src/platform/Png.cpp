// The PNG codec beside the BMP one: libpng decodes into the same rows a BMP gives.
#include "platform/Dib.h"
#include "platform/DibSource.h"
#include "platform/Errors.h"
#include "platform/SafeFile.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

namespace {

// The same bound as for run-length BMP files: a few compressed bytes can claim any size.
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;
constexpr uint32_t kMaxSide = uint32_t{1} << 26;
// Ancillary chunks are skipped, but libpng still buffers them; keep a hostile file's cost small.
constexpr png_uint_32 kMaxAncillaryChunks = 256;
constexpr png_alloc_size_t kMaxChunkBytes = 4u << 20;

// Deflate packs at most 1032 bytes into one, so a file of n bytes holds at most about 1032 n
// bytes of pixel data. A file that claims more is cut short, and is refused before its pixels
// are allocated: memory stays in proportion to the file, as for a BMP.
constexpr uint64_t kMostInflation = 1100;

enum class TPngFailure { None, ShortRead, Invalid, TooLarge };

// The pixel data the header claims, in bytes, without the row filter bytes.
uint64_t ClaimedBytes(png_structp png, png_infop info) {
    const int channels = png_get_channels(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    return uint64_t{png_get_image_width(png, info)} * png_get_image_height(png, info) *
           static_cast<uint64_t>(channels * bitDepth) / 8;
}

// What the callbacks share with the decoding function; plain data, because libpng leaves its
// functions by longjmp, which must not skip a destructor.
struct TPngReadState {
    const dib_detail::TBmpSource* Source = nullptr;
    uint64_t Offset = 0;
    TPngFailure Failure = TPngFailure::None;
    // What libpng said last (its error, else its last warning), for the refusal's text.
    char Said[160] = {};
};

void Remember(png_structp png, png_const_charp text) {
    auto* state = static_cast<TPngReadState*>(png_get_error_ptr(png));
    if (!state || !text) return;
    std::strncpy(state->Said, text, sizeof state->Said - 1);
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp text) {
    auto* state = static_cast<TPngReadState*>(png_get_error_ptr(png));
    if (state && state->Failure == TPngFailure::None) state->Failure = TPngFailure::Invalid;
    Remember(png, text);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp png, png_const_charp text) {
    Remember(png, text);
}

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Whether every chunk up to IEND fits in the bytes left after its header, looked at before
// libpng reads any: libpng allocates a text chunk's declared length before it reads the data,
// so 141 bytes claiming a 2 GB chunk would cost 2 GB. A length over 2^31 - 1 is libpng's to
// refuse as not valid; a file cut inside a chunk header is a short read for libpng too.
bool ChunksFitTheFile(const dib_detail::TBmpSource& source) {
    const uint64_t size = source.Size();
    for (uint64_t at = 8; at + 8 <= size;) {
        uint8_t header[8];
        source.Read(at, header, sizeof header);
        const uint32_t length = BigEndian32(header);
        if (length > 0x7FFFFFFFu) return true;
        if (uint64_t{length} + 4 > size - at - 8) return false;
        if (std::memcmp(header + 4, "IEND", 4) == 0) return true;
        at += 12 + uint64_t{length};
    }
    return true;
}

void ReadPngBytes(png_structp png, png_bytep target, size_t count) {
    auto* state = static_cast<TPngReadState*>(png_get_io_ptr(png));
    const uint64_t size = state->Source->Size();
    bool failed = state->Offset > size || count > size - state->Offset;
    if (!failed) {
        try {
            state->Source->Read(state->Offset, target, count);
            state->Offset += count;
        } catch (...) {
            failed = true;
        }
    }
    if (failed) {
        state->Failure = TPngFailure::ShortRead;
        png_error(png, "unexpected end of file");
    }
}

// Owns libpng's read or write structures for one call.
class TPngHandle {
  public:
    explicit TPngHandle(bool write, void* errorState) : write_(write) {
        png_ = write ? png_create_write_struct(PNG_LIBPNG_VER_STRING, errorState, OnPngError,
                                               OnPngWarning)
                     : png_create_read_struct(PNG_LIBPNG_VER_STRING, errorState, OnPngError,
                                              OnPngWarning);
        if (png_) info_ = png_create_info_struct(png_);
        if (!png_ || !info_) {
            Release();
            throw std::bad_alloc();
        }
    }
    ~TPngHandle() { Release(); }
    TPngHandle(const TPngHandle&) = delete;
    TPngHandle& operator=(const TPngHandle&) = delete;

    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

  private:
    void Release() {
        if (write_)
            png_destroy_write_struct(&png_, &info_);
        else
            png_destroy_read_struct(&png_, &info_, nullptr);
    }

    bool write_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// The picture as libpng hands it out, before it becomes a TDIB.
struct TPngDecoded {
    uint32_t Width = 0, Height = 0;
    TPngFacts Facts;
    TColorTable Table{};
    bool Palette = false;
    bool Alpha = false;        // rows are blue, green, red, alpha
    size_t RowBytes = 0;       // of the decoded rows
    std::vector<uint8_t> Rows; // top-down, RowBytes apart
    std::vector<png_bytep> RowPointers;
    char Said[160] = {}; // what libpng said, when it refused the file
};

uint8_t ScaleTo8(unsigned value, int bitDepth) {
    if (bitDepth >= 16) return static_cast<uint8_t>((value * 255u + 32767u) / 65535u);
    const unsigned most = (1u << bitDepth) - 1;
    return static_cast<uint8_t>((value * 255u + most / 2) / most);
}

void ReadPalette(png_structp png, png_infop info, TPngDecoded& out) {
    png_colorp palette = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &palette, &count) == 0) count = 0;
    count = std::clamp(count, 0, 256);
    for (int i = 0; i < count; ++i)
        out.Table[static_cast<size_t>(i)] = {palette[i].blue, palette[i].green, palette[i].red, 0};
    out.Facts.PaletteSize = count;
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_color_16p color = nullptr;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, &color) == 0 || !alpha) return;
    // A table of opaque entries only is no transparency: the picture gets no alpha plane.
    for (int i = 0; i < std::min(alphaCount, 256); ++i) {
        out.Facts.PaletteAlpha[static_cast<size_t>(i)] = alpha[i];
        out.Alpha = out.Alpha || alpha[i] != 255;
    }
}

// Grey and RGB: one colour may be marked transparent; libpng turns it into an alpha channel.
void ReadKeyColor(png_structp png, png_infop info, int colorType, int bitDepth, TPngFacts& facts) {
    png_bytep alpha = nullptr;
    int count = 0;
    png_color_16p color = nullptr;
    if (png_get_tRNS(png, info, &alpha, &count, &color) == 0 || !color) return;
    facts.HasKeyColor = true;
    if (colorType == PNG_COLOR_TYPE_GRAY) {
        const uint8_t grey = ScaleTo8(color->gray, bitDepth);
        facts.KeyColor = {grey, grey, grey, 0};
    } else {
        facts.KeyColor = {ScaleTo8(color->blue, bitDepth), ScaleTo8(color->green, bitDepth),
                          ScaleTo8(color->red, bitDepth), 0};
    }
}

// Every transformation that makes the rows 8-bit indices, or blue, green, red (and alpha).
void ChooseTransforms(png_structp png, png_infop info, TPngDecoded& out) {
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    out.Facts.ColorType = colorType;
    out.Facts.BitDepth = bitDepth;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        out.Palette = true;
        ReadPalette(png, info, out);
        png_set_packing(png);
    } else {
        out.Alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
        if (bitDepth == 16) png_set_scale_16(png);
        if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (!out.Alpha && png_get_valid(png, info, PNG_INFO_tRNS)) {
            ReadKeyColor(png, info, colorType, bitDepth, out.Facts);
            png_set_tRNS_to_alpha(png);
            out.Alpha = true;
        }
        if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
        png_set_bgr(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// The decoding itself, in one frame with setjmp: every object that lives across a libpng call
// was made before setjmp.
TPngFailure DecodePng(const dib_detail::TBmpSource& source, TPngDecoded& out) {
    if (!ChunksFitTheFile(source)) {
        std::strncpy(out.Said, "a chunk is longer than the bytes left in the file",
                     sizeof out.Said - 1);
        return TPngFailure::ShortRead;
    }
    TPngReadState state;
    state.Source = &source;
    TPngHandle handle(false, &state);
    png_structp png = handle.Png();
    png_infop info = handle.Info();
    if (setjmp(png_jmpbuf(png))) {
        std::memcpy(out.Said, state.Said, sizeof out.Said);
        return state.Failure;
    }
    png_set_read_fn(png, &state, ReadPngBytes);
    // Only the critical chunks and tRNS make the picture: every other chunk is skipped unread
    // into memory, whatever it claims.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_cache_max(png, kMaxAncillaryChunks);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);
    out.Width = png_get_image_width(png, info);
    out.Height = png_get_image_height(png, info);
    if (out.Width == 0 || out.Height == 0) return TPngFailure::Invalid;
    if (uint64_t{out.Width} * out.Height > kMaxPixels) return TPngFailure::TooLarge;
    if (ClaimedBytes(png, info) > kMostInflation * source.Size()) return TPngFailure::ShortRead;
    ChooseTransforms(png, info, out);
    const size_t pixelBytes = out.Palette ? 1 : out.Alpha ? 4 : 3;
    out.RowBytes = png_get_rowbytes(png, info);
    if (out.RowBytes != pixelBytes * out.Width) return TPngFailure::Invalid;
    out.Rows.resize(out.RowBytes * out.Height);
    out.RowPointers.resize(out.Height);
    for (uint32_t y = 0; y < out.Height; ++y)
        out.RowPointers[y] = out.Rows.data() + y * out.RowBytes;
    png_read_image(png, out.RowPointers.data());
    png_read_end(png, nullptr);
    return TPngFailure::None;
}

} // namespace

std::string PngLibraryVersion() {
    return png_get_libpng_ver(nullptr);
}

namespace {

std::string WithCause(const char* text, const char* said) {
    return *said ? std::string(text) + ": " + said : std::string(text);
}

} // namespace

void TDIB::LoadPng(const dib_detail::TBmpSource& source) {
    TPngDecoded decoded;
    switch (DecodePng(source, decoded)) {
    case TPngFailure::None:
        break;
    case TPngFailure::ShortRead:
        throw EReadError(WithCause("Stream read error", decoded.Said));
    case TPngFailure::TooLarge:
    case TPngFailure::Invalid:
        throw EInvalidGraphic(WithCause("PNG image is not valid", decoded.Said));
    }
    const int width = static_cast<int>(decoded.Width);
    const int height = static_cast<int>(decoded.Height);
    const int bitCount = decoded.Palette ? 8 : 24;
    const size_t rowBytes =
        (static_cast<size_t>(width) * static_cast<size_t>(bitCount) + 31) / 32 * 4;
    TPixelBytes pixels(rowBytes * static_cast<size_t>(height), 0);
    std::vector<uint8_t> alpha;
    if (decoded.Alpha) alpha.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = decoded.Rows.data() + static_cast<size_t>(y) * decoded.RowBytes;
        uint8_t* row = pixels.data() + static_cast<size_t>(y) * rowBytes;
        uint8_t* alphaRow = decoded.Alpha
                                ? alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(width)
                                : nullptr;
        if (decoded.Palette) {
            std::memcpy(row, source, static_cast<size_t>(width));
            if (decoded.Alpha)
                for (int x = 0; x < width; ++x)
                    alphaRow[x] = decoded.Facts.PaletteAlpha[source[x]];
        } else if (!decoded.Alpha) {
            std::memcpy(row, source, static_cast<size_t>(width) * 3);
        } else {
            for (int x = 0; x < width; ++x, source += 4) {
                std::memcpy(row + 3 * x, source, 3);
                alphaRow[x] = source[3];
            }
        }
    }
    width_ = width;
    height_ = height;
    bitCount_ = bitCount;
    compressed_ = false;
    rowBytes_ = rowBytes;
    pixels_ = std::move(pixels);
    colorTable_ = decoded.Table;
    redMask_ = greenMask_ = blueMask_ = 0;
    format_ = TPictureFormat::Png;
    png_ = decoded.Facts;
    alpha_ = std::move(alpha);
}

namespace {

// How the picture is written: the kind it was read as, where its pixels still allow it.
struct TPngLayout {
    int ColorType = PNG_COLOR_TYPE_RGB;
    int BitDepth = 8;
    int PaletteSize = 256;
    bool KeyColor = false; // grey or RGB with one colour marked transparent (tRNS)
};

bool AllGrey(const TDIB& dib) {
    for (int y = 0; y < dib.Height(); ++y) {
        const uint8_t* row = dib.ScanLine(y);
        for (int x = 0; x < dib.Width(); ++x, row += 3)
            if (row[0] != row[1] || row[1] != row[2]) return false;
    }
    return true;
}

// A key colour says all of the transparency only when exactly its pixels are transparent.
bool KeyColorHolds(const TDIB& dib, const TRGBQuad& key) {
    for (int y = 0; y < dib.Height(); ++y) {
        const uint8_t* row = dib.ScanLine(y);
        const uint8_t* alpha = dib.AlphaLine(y);
        for (int x = 0; x < dib.Width(); ++x, row += 3) {
            const bool isKey = row[0] == key.Blue && row[1] == key.Green && row[2] == key.Red;
            if (alpha[x] != (isKey ? 0 : 255)) return false;
        }
    }
    return true;
}

int HighestIndex(const TDIB& dib) {
    int highest = 0;
    for (int y = 0; y < dib.Height(); ++y) {
        const uint8_t* row = dib.ScanLine(y);
        highest = std::max<int>(highest, *std::max_element(row, row + dib.Width()));
    }
    return highest;
}

TPngLayout LayoutFor(const TDIB& dib) {
    TPngLayout layout;
    const TPngFacts& facts = dib.PngFacts();
    const bool png = dib.Format() == TPictureFormat::Png;
    if (dib.BitCount() == 8) {
        layout.ColorType = PNG_COLOR_TYPE_PALETTE;
        const int highest = dib.Empty() ? 0 : HighestIndex(dib);
        if (png && facts.BitDepth < 8 && highest < (1 << facts.BitDepth))
            layout.BitDepth = facts.BitDepth;
        // The file's own table when every index lies in it; else as many entries as the depth
        // holds (those past the file's table black, as they were read), never more.
        const int most = 1 << layout.BitDepth;
        layout.PaletteSize =
            png && facts.PaletteSize > highest ? std::min(facts.PaletteSize, most) : most;
        return layout;
    }
    const bool grey = png && (facts.ColorType & PNG_COLOR_MASK_COLOR) == 0 && AllGrey(dib);
    if (!dib.HasAlpha()) {
        layout.ColorType = grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB;
    } else if (png && facts.HasKeyColor && KeyColorHolds(dib, facts.KeyColor) &&
               (!grey || facts.KeyColor.Red == facts.KeyColor.Blue)) {
        layout.ColorType = grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB;
        layout.KeyColor = true;
    } else {
        layout.ColorType = grey ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_RGB_ALPHA;
    }
    return layout;
}

void AppendPngBytes(png_structp png, png_bytep data, size_t count) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    bool failed = false;
    try {
        out->append(reinterpret_cast<const char*>(data), count);
    } catch (...) {
        failed = true;
    }
    if (failed) png_error(png, "out of memory");
}

void FlushPngBytes(png_structp) {}

// One row in the layout's channels: grey, grey + alpha, RGB or RGBA, or the indices as they are.
void PackRow(const TDIB& dib, const TPngLayout& layout, int y, std::vector<uint8_t>& row) {
    const uint8_t* source = dib.ScanLine(y);
    const uint8_t* alpha = dib.AlphaLine(y);
    const int width = dib.Width();
    size_t at = 0;
    if (layout.ColorType == PNG_COLOR_TYPE_PALETTE) {
        std::memcpy(row.data(), source, static_cast<size_t>(width));
        return;
    }
    const bool withAlpha = (layout.ColorType & PNG_COLOR_MASK_ALPHA) != 0;
    const bool grey = (layout.ColorType & PNG_COLOR_MASK_COLOR) == 0;
    for (int x = 0; x < width; ++x, source += 3) {
        if (grey) {
            row[at++] = source[2];
        } else {
            row[at++] = source[2], row[at++] = source[1], row[at++] = source[0];
        }
        if (withAlpha) row[at++] = alpha[x];
    }
}

void WriteHeaderChunks(png_structp png, png_infop info, const TDIB& dib, const TPngLayout& layout) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(dib.Width()),
                 static_cast<png_uint_32>(dib.Height()), layout.BitDepth, layout.ColorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.ColorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[256];
        for (int i = 0; i < layout.PaletteSize; ++i) {
            const TRGBQuad& c = dib.ColorTable()[static_cast<size_t>(i)];
            palette[i] = {c.Red, c.Green, c.Blue};
        }
        png_set_PLTE(png, info, palette, layout.PaletteSize);
        if (dib.HasAlpha()) {
            const auto& alpha = dib.PngFacts().PaletteAlpha;
            int count = layout.PaletteSize;
            while (count > 0 && alpha[static_cast<size_t>(count - 1)] == 255)
                --count;
            if (count > 0) png_set_tRNS(png, info, alpha.data(), count, nullptr);
        }
    } else if (layout.KeyColor) {
        const TRGBQuad& key = dib.PngFacts().KeyColor;
        png_color_16 color{};
        color.red = key.Red, color.green = key.Green, color.blue = key.Blue;
        color.gray = key.Red;
        png_set_tRNS(png, info, nullptr, 0, &color);
    }
    png_write_info(png, info);
    if (layout.BitDepth < 8) png_set_packing(png);
}

// One frame with setjmp, as for reading; rows are packed one at a time.
bool EncodePng(const TDIB& dib, const TPngLayout& layout, std::string& out) {
    TPngHandle handle(true, nullptr);
    png_structp png = handle.Png();
    png_infop info = handle.Info();
    std::vector<uint8_t> row(static_cast<size_t>(dib.Width()) * 4 + 1);
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, AppendPngBytes, FlushPngBytes);
    WriteHeaderChunks(png, info, dib, layout);
    for (int y = 0; y < dib.Height(); ++y) {
        PackRow(dib, layout, y, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::string TDIB::SaveToPngBytes() const {
    if (bitCount_ != 8 && bitCount_ != 24)
        throw EInvalidOperation("Only 8 and 24-bit pictures can be saved");
    if (Empty()) throw EInvalidOperation("An empty picture cannot be saved as PNG");
    std::string bytes;
    if (!EncodePng(*this, LayoutFor(*this), bytes)) throw EWriteError("PNG encoding failed");
    return bytes;
}

void TDIB::SaveToPngFile(const std::string& nativePath) const {
    const std::string bytes = SaveToPngBytes();
    TSafeFile file(nativePath);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}
