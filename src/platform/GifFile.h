#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// What every frame of an animated GIF shares: each frame is the full logical screen, one colour
// table for all.
struct TGifShape {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Colors; // 0xRRGGBB, at most 256
    int Transparent = -1;         // index of the transparent colour, -1 for none
    int DelayCentiseconds = 10;   // between frames
};

// Where a GIF's bytes go, in order.
using TGifSink = std::function<void(const uint8_t* bytes, size_t size)>;

// Writes an animated GIF (GIF89a, looping for ever) one frame at a time, so an animation of
// any length is never held whole. EWriteError when the encoder fails or a frame has another
// size.
class TGifWriter {
  public:
    TGifWriter(const TGifShape& shape, TGifSink sink);
    ~TGifWriter();
    TGifWriter(const TGifWriter&) = delete;
    TGifWriter& operator=(const TGifWriter&) = delete;

    // Width x Height indices, top row first.
    void AddFrame(const std::vector<uint8_t>& indices);
    // The file's end; nothing may be added after it.
    void Finish();

  private:
    struct TEncoder;
    TGifShape shape_;
    std::unique_ptr<TEncoder> encoder_;
};

// Every pixel becomes a square of scale x scale (pixel art is shared enlarged).
std::vector<uint8_t> EnlargeFrame(const std::vector<uint8_t>& frame, int width, int scale);

// The colour table of pixels met one at a time (0xRRGGBB), then each pixel's index in it: exact
// while there are at most maxColors distinct colours, in the order they were first met;
// otherwise through giflib's median-cut quantiser over the colours' counts (on a proportional
// sample of at most a few million pixels, so any number of pixels costs the same memory).
class TGifColors {
  public:
    explicit TGifColors(int maxColors);
    void Count(uint32_t rgb);
    // Once every pixel was counted; reduced tells whether the quantiser was needed.
    std::vector<uint32_t> MakeTable(bool& reduced);
    uint8_t IndexOf(uint32_t rgb) const;

  private:
    int maxColors_;
    std::unordered_map<uint32_t, uint8_t> exact_; // while not over
    size_t exactCount_ = 0;
    bool over_ = false;
    std::vector<uint64_t> buckets_; // pixels per colour of 5 bits a channel
    std::vector<uint8_t> bucketIndex_;
};
