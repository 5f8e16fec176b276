#include "buildrun/ColorReduce.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

struct TReductionTables {
    std::array<uint16_t, 256> Squares{};
    std::array<uint8_t, 256> FiveBits{};
    std::array<uint8_t, 256> SixBits{};
};

constexpr TReductionTables MakeReductionTables() {
    TReductionTables tables;
    for (int v = 0; v < 256; ++v) {
        tables.Squares[v] = static_cast<uint16_t>(v * v);
        // The low bits repeat the top bits, so 0 stays 0 and 255 stays 255.
        tables.FiveBits[v] = static_cast<uint8_t>((v & 0xF8) | (v >> 5));
        tables.SixBits[v] = static_cast<uint8_t>((v & 0xFC) | (v >> 6));
    }
    return tables;
}

constexpr TReductionTables Tables = MakeReductionTables();

// Colours as 0x00RRGGBB-like keys: blue in the low byte, as the pixel bytes run.
uint32_t PixelKey(const uint8_t* pixel) {
    return pixel[0] | (uint32_t(pixel[1]) << 8) | (uint32_t(pixel[2]) << 16);
}

uint32_t ColorKey(const TRGBQuad& color) {
    return color.Blue | (uint32_t(color.Green) << 8) | (uint32_t(color.Red) << 16);
}

TRGBQuad KeyColor(uint32_t key) {
    return TRGBQuad{uint8_t(key), uint8_t(key >> 8), uint8_t(key >> 16), 0};
}

TRGBQuad Rgb(int red, int green, int blue) {
    return TRGBQuad{uint8_t(blue), uint8_t(green), uint8_t(red), 0};
}

int NearestGeneralEntry(const TColorTable& palette, const TRGBQuad& color) {
    int best = 0;
    int bestDistance = 0x7FFFFFFF;
    for (int i = 0; i < 255; ++i) { // entry 255 (the kept colour) is never a candidate
        const TRGBQuad& entry = palette[i];
        const int distance = Tables.Squares[std::abs(entry.Red - color.Red)] +
                             Tables.Squares[std::abs(entry.Green - color.Green)] +
                             Tables.Squares[std::abs(entry.Blue - color.Blue)];
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Maps a colour to its table index, or -1 when the table has no room left.
class TIndexer {
  public:
    virtual ~TIndexer() = default;
    virtual int IndexOf(uint32_t colorKey) = 0;
    const TColorTable& Table() const { return table_; }

  protected:
    TColorTable table_{};
};

class TGeneralIndexer : public TIndexer {
  public:
    explicit TGeneralIndexer(const TRGBQuad& kept) {
        table_ = GeneralPalette(kept);
        memo_.emplace(ColorKey(kept), 255);
    }
    int IndexOf(uint32_t colorKey) override {
        auto [it, added] = memo_.try_emplace(colorKey, 0);
        if (added) it->second = NearestGeneralEntry(table_, KeyColor(colorKey));
        return it->second;
    }

  private:
    std::unordered_map<uint32_t, int> memo_;
};

// Methods 1 and 2: entry 0 is the kept colour, new colours take entries 1, 2, ... in order of
// first appearance. Unused entries stay black but are never matched.
class TExactIndexer : public TIndexer {
  public:
    TExactIndexer(const TRGBQuad& kept, bool quantize) : quantize_(quantize) {
        const TRGBQuad first = quantize ? QuantizeColor(kept) : kept;
        table_[0] = first;
        entries_.emplace(ColorKey(first), 0);
        memo_.emplace(ColorKey(kept), 0);
    }
    int IndexOf(uint32_t colorKey) override {
        const auto known = memo_.find(colorKey);
        if (known != memo_.end()) return known->second;
        const TRGBQuad color = quantize_ ? QuantizeColor(KeyColor(colorKey)) : KeyColor(colorKey);
        auto [it, added] = entries_.try_emplace(ColorKey(color), used_ + 1);
        if (added) {
            if (used_ == 255) return -1;
            table_[++used_] = color;
        }
        memo_.emplace(colorKey, it->second);
        return it->second;
    }

  private:
    bool quantize_;
    int used_ = 0;                              // entries in use beyond entry 0
    std::unordered_map<uint32_t, int> entries_; // table colour -> entry
    std::unordered_map<uint32_t, int> memo_;    // sheet colour -> entry
};

bool Stopped(const TReductionReport& report, int percent) {
    bool stop = false;
    if (report) report(percent, stop);
    return stop;
}

// Gives every pixel its index, rows from the top; false when stopped or out of entries.
bool IndexPixels(const TDIB& sheet, TIndexer& indexer, const TReductionReport& report,
                 std::vector<uint8_t>& indexes) {
    const int width = sheet.Width();
    const int height = sheet.Height();
    indexes.assign(size_t(width) * size_t(height), 0);
    uint32_t lastKey = 0;
    int lastIndex = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* pixel = sheet.ScanLine(y);
        uint8_t* out = indexes.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x, pixel += 3) {
            const uint32_t key = PixelKey(pixel);
            if (lastIndex < 0 || key != lastKey) {
                lastIndex = indexer.IndexOf(key);
                if (lastIndex < 0) return false;
                lastKey = key;
            }
            out[x] = uint8_t(lastIndex);
        }
        if (Stopped(report, (y + 1) * 100 / height)) return false;
    }
    return true;
}

TDIB MakeIndexedImage(int width, int height, const TColorTable& table,
                      const std::vector<uint8_t>& indexes) {
    TDIB image;
    image.SetSize(width, height, 8);
    image.ColorTable() = table;
    image.UpdatePalette();
    for (int y = 0; y < height; ++y)
        std::copy_n(indexes.data() + size_t(y) * size_t(width), width, image.ScanLineWrite(y));
    return image;
}

} // namespace

TRGBQuad QuantizeColor(const TRGBQuad& color) {
    return TRGBQuad{Tables.FiveBits[color.Blue], Tables.SixBits[color.Green],
                    Tables.FiveBits[color.Red], 0};
}

TColorTable GeneralPalette(const TRGBQuad& keptColor) {
    static constexpr int Cube[5] = {0, 64, 128, 192, 255};
    static constexpr int A[4] = {32, 96, 160, 224};
    static constexpr int C[4] = {16, 80, 144, 208};
    TColorTable palette{};
    for (int b = 0; b < 5; ++b)
        for (int g = 0; g < 5; ++g)
            for (int r = 0; r < 5; ++r)
                palette[25 * b + 5 * g + r] = Rgb(Cube[r], Cube[g], Cube[b]);
    for (int b = 0; b < 4; ++b)
        for (int g = 0; g < 4; ++g)
            for (int r = 0; r < 4; ++r) {
                const int index = 125 + 2 * (16 * b + 4 * g + r);
                palette[index] = Rgb(A[r], A[g], A[b]);
                palette[index + 1] = Rgb(C[r], C[g], C[b]);
            }
    palette[253] = Rgb(240, 240, 240);
    palette[254] = Rgb(248, 248, 248);
    palette[255] = TRGBQuad{keptColor.Blue, keptColor.Green, keptColor.Red, 0};
    return palette;
}

bool ReduceColorDepth(TDIB& sheet, int method, const TReductionReport& report) {
    // A sheet without pixels has no top-left pixel; its kept colour is black.
    TRGBQuad kept{};
    if (!sheet.Empty()) {
        const uint8_t* topLeft = sheet.ScanLine(0);
        kept = TRGBQuad{topLeft[0], topLeft[1], topLeft[2], 0};
    }
    std::unique_ptr<TIndexer> indexer;
    if (method == 1 || method == 2) {
        indexer = std::make_unique<TExactIndexer>(kept, method == 2);
        if (Stopped(report, 0)) return false;
    } else {
        indexer = std::make_unique<TGeneralIndexer>(kept);
    }
    std::vector<uint8_t> indexes;
    if (!IndexPixels(sheet, *indexer, report, indexes)) return false;
    sheet = MakeIndexedImage(sheet.Width(), sheet.Height(), indexer->Table(), indexes);
    return true;
}
