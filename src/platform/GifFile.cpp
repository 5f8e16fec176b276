/*
 * Encodes indexed frames as an animated GIF in memory through giflib, and prepares its colours and
 * size. IndexColors turns RGB pixels into the colour table and indices a TGifAnimation holds,
 * Enlarge may then scale the frames, and GifBytes encodes them. The encoder needs its parts in
 * order: version, screen with the shared colour table, looping block, frames, then the close that
 * writes the end mark. Failures after opening go through Check, which closes the encoder and
 * throws EWriteError.
 */
#include "platform/GifFile.h"

#include "platform/Errors.h"
#include "platform/SafeFile.h"

#include <gif_lib.h>

#include <algorithm>
#include <unordered_map>

namespace {

// The output callback of giflib; UserData is the string given to EGifOpen. The full size is
// returned because a smaller count means a failed write to giflib.
int AppendBytes(GifFileType* gif, const GifByteType* bytes, int size) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    return size;
}

void Check(int result, GifFileType* gif) {
    if (result == GIF_OK) return;
    // The reason is copied before the close, which frees gif. After Check throws, gif must not be
    // used or closed again.
    const std::string reason = GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "";
    int ignored = 0;
    EGifCloseFile(gif, &ignored);
    throw EWriteError("GIF: " + reason);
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

void PutLooping(GifFileType* gif) {
    static const char application[] = "NETSCAPE2.0";
    // By the looping extension's layout, a block id of 1 is followed by a 16-bit repeat count, low
    // byte first, where 0 means without end.
    static const GifByteType forever[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif);
    // The identifier is 11 characters long; the array's closing null must not be written.
    Check(EGifPutExtensionBlock(gif, 11, application), gif);
    Check(EGifPutExtensionBlock(gif, 3, forever), gif);
    Check(EGifPutExtensionTrailer(gif), gif);
}

void PutFrame(GifFileType* gif, const TGifAnimation& animation, const std::vector<uint8_t>& frame) {
    // Each frame is whole and clears to the background first, so transparent pixels never
    // show the frame before.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.DelayTime = animation.DelayCentiseconds;
    control.TransparentColor =
        animation.Transparent < 0 ? NO_TRANSPARENT_COLOR : animation.Transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The control block applies to the image that follows it, so it has to come before the image
    // description.
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), gif);
    // No colour map of its own is given, so the frame uses the shared one, and without interlacing
    // its rows go in from top to bottom.
    Check(EGifPutImageDesc(gif, 0, 0, animation.Width, animation.Height, false, nullptr), gif);
    std::vector<GifPixelType> row(static_cast<size_t>(animation.Width));
    for (int y = 0; y < animation.Height; ++y) {
        // The line is copied because EGifPutLine takes a buffer it may write to, while the frame
        // is const. Row y starts at y x Width.
        std::copy_n(frame.begin() + static_cast<ptrdiff_t>(y) * animation.Width, animation.Width,
                    row.begin());
        Check(EGifPutLine(gif, row.data(), animation.Width), gif);
    }
}

} // namespace

std::string GifBytes(const TGifAnimation& animation) {
    const size_t pixels = static_cast<size_t>(animation.Width) * animation.Height;
    // The format stores width and height in 16 bits, and a one-byte index reaches 256 colours. A
    // negative size makes pixels meaningless, so it is refused here before pixels is used.
    if (animation.Width <= 0 || animation.Height <= 0 || animation.Width > 65535 ||
        animation.Height > 65535 || animation.Colors.empty() || animation.Colors.size() > 256)
        throw EWriteError("GIF: no picture of this size or colour count");
    for (const std::vector<uint8_t>& frame : animation.Frames)
        if (frame.size() != pixels) throw EWriteError("GIF: a frame of another size");
    std::string bytes;
    int error = 0;
    // The encoder keeps a pointer to bytes, which therefore has to outlive it.
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &error);
    if (!gif) throw EWriteError(std::string("GIF: ") + GifErrorString(error));
    // Extensions belong to the 89a version, which has to be chosen before the screen description
    // writes the header.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = MakeColorMap(animation.Colors);
    // giflib takes its own copy of the map. The result is kept until the map is freed, because
    // Check may throw and would leave it behind.
    const int described = EGifPutScreenDesc(gif, animation.Width, animation.Height, 8, 0, map);
    GifFreeMapObject(map);
    Check(described, gif);
    PutLooping(gif);
    for (const std::vector<uint8_t>& frame : animation.Frames)
        PutFrame(gif, animation, frame);
    // Closing writes the end mark, so bytes is complete only after this succeeds.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        throw EWriteError(std::string("GIF: ") + GifErrorString(error));
    return bytes;
}

// Frames must hold Width x Height indices on entry. A scale of 1 or less changes nothing.
void Enlarge(TGifAnimation& animation, int scale) {
    if (scale <= 1) return;
    const size_t width = static_cast<size_t>(animation.Width);
    const size_t wide = width * static_cast<size_t>(scale);
    for (std::vector<uint8_t>& frame : animation.Frames) {
        std::vector<uint8_t> enlarged(frame.size() * static_cast<size_t>(scale) * scale);
        for (size_t y = 0; y < static_cast<size_t>(animation.Height); ++y) {
            // With width 2 and scale 3, wide is 6 and source row 1 starts at 1 x 3 x 6 = 18. Its x
            // of 0 to 2 take the first pixel and 3 to 5 the second, and the finished row is then
            // copied to 24 and 30.
            uint8_t* row = enlarged.data() + y * scale * wide;
            for (size_t x = 0; x < wide; ++x)
                row[x] = frame[y * width + x / scale];
            for (int copy = 1; copy < scale; ++copy)
                std::copy_n(row, wide, row + copy * wide);
        }
        frame = std::move(enlarged);
    }
    // Changed after the loop, which still reads the frames by their old size.
    animation.Width *= scale;
    animation.Height *= scale;
}

void SaveGifFile(const std::string& nativePath, const TGifAnimation& animation) {
    // The bytes are complete before the writer is called, so an encoder failure does not reach the
    // file.
    WriteFileSafely(nativePath, GifBytes(animation));
}

// maxColors may be at most 256, as an index is one byte. Colours are numbered in order of first
// appearance: pixels A, B, A give the table A, B and the indices 0, 1, 0.
std::vector<uint32_t> IndexColors(const std::vector<uint32_t>& pixels, int maxColors,
                                  std::vector<uint8_t>& indices, bool& reduced) {
    indices.assign(pixels.size(), 0);
    std::vector<uint32_t> colors;
    std::unordered_map<uint32_t, uint8_t> found;
    for (size_t i = 0; i < pixels.size(); ++i) {
        auto [place, added] = found.try_emplace(pixels[i], static_cast<uint8_t>(colors.size()));
        if (added) {
            // The colour that is one too many is already in found but not in colors. With
            // maxColors 2 and pixels A, B, C, found ends at 3, which is how the need to reduce is
            // told below.
            if (static_cast<int>(colors.size()) == maxColors) break;
            colors.push_back(pixels[i]);
        }
        indices[i] = place->second;
    }
    reduced = static_cast<int>(found.size()) > maxColors;
    if (!reduced) return colors;
    std::vector<GifByteType> red(pixels.size()), green(pixels.size()), blue(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        red[i] = static_cast<GifByteType>(pixels[i] >> 16);
        green[i] = static_cast<GifByteType>(pixels[i] >> 8);
        blue[i] = static_cast<GifByteType>(pixels[i]);
    }
    int size = maxColors;
    std::vector<GifColorType> map(256);
    // The pixels go in as one image a single row high, so all frames share one table. The call
    // overwrites the partial indices from above, and size goes in as the limit and comes back as
    // the number of colours.
    if (GifQuantizeBuffer(static_cast<unsigned>(pixels.size()), 1, &size, red.data(), green.data(),
                          blue.data(), indices.data(), map.data()) != GIF_OK)
        throw EWriteError("GIF: the colours could not be reduced");
    colors.clear();
    for (int i = 0; i < size; ++i)
        colors.push_back(static_cast<uint32_t>(map[i].Red) << 16 |
                         static_cast<uint32_t>(map[i].Green) << 8 | map[i].Blue);
    return colors;
}
