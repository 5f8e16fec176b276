/*
 * Turns 24-bit pixels into 8-bit indexes in two passes over the rows. Run reads the top-left
 * pixel, sets up one of two indexers and passes the pixels through its IndexOf, which fills a memo
 * from colour key to table index. IndexRow later finds the same colours in that memo, so no index
 * is stored in between. Run must therefore have succeeded before IndexRow is used, and the row
 * source must give the same row each time it is asked. ReduceColorDepth makes both passes over a
 * picture in memory and replaces it last.
 */
#include "buildrun/ColorReduce.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Lookups by a channel value or channel difference of 0..255. The largest square, 255 * 255 =
// 65025, still fits 16 bits.
struct TReductionTables {
    std::array<uint16_t, 256> Squares{};
    std::array<uint8_t, 256> FiveBits{};
    std::array<uint8_t, 256> SixBits{};
};

constexpr TReductionTables MakeReductionTables() {
    TReductionTables tables;
    for (int v = 0; v < 256; ++v) {
        // For v = 100, FiveBits gets 96 | 3 = 99 and SixBits gets 100 | 1 = 101.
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

// Must lay the bytes out exactly as PixelKey does: keys from both are looked up in the same memo.
uint32_t ColorKey(const TRGBQuad& color) {
    return color.Blue | (uint32_t(color.Green) << 8) | (uint32_t(color.Red) << 16);
}

TRGBQuad KeyColor(uint32_t key) {
    return TRGBQuad{uint8_t(key), uint8_t(key >> 8), uint8_t(key >> 16), 0};
}

TRGBQuad Rgb(int red, int green, int blue) {
    return TRGBQuad{uint8_t(blue), uint8_t(green), uint8_t(red), 0};
}

// Squared distance over the three channels; on a tie the lowest index wins. Grey 8, 8, 8 is 192
// away from both entry 0 (black) and entry 126 (16, 16, 16), and gets 0.
int NearestGeneralEntry(const TColorTable& palette, const TRGBQuad& color) {
    int best = 0;
    int bestDistance = 0x7FFFFFFF;
    for (int i = 0; i < 255; ++i) { // entry 255 (the kept colour) is never a candidate
        const TRGBQuad& entry = palette[i];
        // The channels widen to int before the subtraction, so abs gives 0..255, the range of
        // Squares. The sum is at most 195075.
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

// Colour key -> table index for colours met before: open addressing over the 24-bit keys,
// inlined, as the walk asks it wherever the colour changes.
class TColorMemo {
  public:
    static constexpr int Absent = -2;
    TColorMemo() : keys_(InitialSlots, Free), values_(InitialSlots, 0) {}
    int Find(uint32_t key) const {
        // Ends because Add keeps at least half of the slots free, so a probe for an unknown key
        // meets a Free slot.
        for (size_t slot = Slot(key);; slot = (slot + 1) & (keys_.size() - 1)) {
            if (keys_[slot] == key) return values_[slot];
            if (keys_[slot] == Free) return Absent;
        }
    }
    // Does not look for the key first: a key added twice would fill two slots and count twice.
    // Callers add only what Find reported Absent, or start from an empty memo.
    void Add(uint32_t key, int value) {
        size_t slot = Slot(key);
        while (keys_[slot] != Free)
            slot = (slot + 1) & (keys_.size() - 1);
        keys_[slot] = key;
        values_[slot] = static_cast<int16_t>(value);
        // The 513th key in 1024 slots gives 1026 > 1024 and doubles the table.
        if (++count_ * 2 > keys_.size()) Grow();
    }

  private:
    static constexpr uint32_t Free = 0xFFFFFFFF; // no colour key has the top byte set
    static constexpr size_t InitialSlots = 1024;
    size_t Slot(uint32_t key) const {
        // The mask stands in for a remainder only while the size is a power of two, which
        // InitialSlots and the doubling in Grow keep.
        return static_cast<size_t>((key * 0x9E3779B1u) >> 8) & (keys_.size() - 1);
    }
    // After the swaps the locals hold the old slots. Each used one is added afresh, as its place
    // depends on the table size. Add counts them again from 0 and, with about a quarter of the
    // slots used, does not call Grow in turn.
    void Grow() {
        std::vector<uint32_t> keys(keys_.size() * 2, Free);
        std::vector<int16_t> values(keys.size(), 0);
        keys.swap(keys_);
        values.swap(values_);
        count_ = 0;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != Free) Add(keys[i], values[i]);
    }
    std::vector<uint32_t> keys_;
    std::vector<int16_t> values_;
    size_t count_ = 0;
};

// Method 0: every colour's nearest general entry, found once.
class TGeneralIndexer {
  public:
    explicit TGeneralIndexer(const TRGBQuad& kept) : table_(GeneralPalette(kept)) {
        // Entered before any search, so the kept colour gets 255 even when the palette holds the
        // same colour lower down.
        memo_.Add(ColorKey(kept), 255);
    }
    const TColorTable& Table() const { return table_; }
    int Known(uint32_t colorKey) const { return memo_.Find(colorKey); }
    int IndexOf(uint32_t colorKey) {
        int index = memo_.Find(colorKey);
        if (index == TColorMemo::Absent) {
            index = NearestGeneralEntry(table_, KeyColor(colorKey));
            memo_.Add(colorKey, index);
        }
        return index;
    }

  private:
    TColorTable table_;
    TColorMemo memo_;
};

// Methods 1 and 2: entry 0 is the kept colour, new colours take entries 1, 2, ... in order of
// first appearance. Unused entries stay black but are never matched. -1: no room left.
class TExactIndexer {
  public:
    TExactIndexer(const TRGBQuad& kept, bool quantize) : quantize_(quantize) {
        // Under quantize entry 0 holds the quantised kept colour, so sheet colours that quantise
        // alike share it.
        const TRGBQuad first = quantize ? QuantizeColor(kept) : kept;
        table_[0] = first;
        entries_.Add(ColorKey(first), 0);
        memo_.Add(ColorKey(kept), 0);
    }
    const TColorTable& Table() const { return table_; }
    int Known(uint32_t colorKey) const { return memo_.Find(colorKey); }
    int IndexOf(uint32_t colorKey) {
        const int known = memo_.Find(colorKey);
        if (known != TColorMemo::Absent) return known;
        const TRGBQuad color = quantize_ ? QuantizeColor(KeyColor(colorKey)) : KeyColor(colorKey);
        // Several sheet colours can end in one entry: reds 96 and 100 both quantise to 99. The
        // memo then spares the later pixels both the quantising and this second lookup.
        int entry = entries_.Find(ColorKey(color));
        if (entry == TColorMemo::Absent) {
            // Reached only by a colour that needs a new entry. With all 255 taken, colours that
            // match an existing entry still succeed.
            if (used_ == 255) return -1;
            entry = ++used_;
            table_[entry] = color;
            entries_.Add(ColorKey(color), entry);
        }
        memo_.Add(colorKey, entry);
        return entry;
    }

  private:
    TColorTable table_{};
    bool quantize_;
    int used_ = 0;       // entries in use beyond entry 0
    TColorMemo entries_; // table colour -> entry
    TColorMemo memo_;    // sheet colour -> entry
};

// An empty report never stops the run.
bool Stopped(const TReductionReport& report, int percent) {
    bool stop = false;
    if (report) report(percent, stop);
    return stop;
}

// Gives every pixel its index, rows from the top; false when stopped or out of entries. The
// indexes themselves are not kept: IndexRow finds them again from the memo.
template <class TIndexer>
bool IndexPixels(int width, int height, const TBmpRowSource& rows, TIndexer& indexer,
                 const TReductionReport& report) {
    std::vector<uint8_t> row(size_t(width) * 3);
    uint32_t lastKey = 0;
    int lastIndex = -1;
    for (int y = 0; y < height; ++y) {
        rows(y, row.data());
        const uint8_t* pixel = row.data();
        for (int x = 0; x < width; ++x, pixel += 3) {
            const uint32_t key = PixelKey(pixel);
            // The negative index marks the first pixel; lastKey alone could not, since 0 is also
            // the key of black.
            if (lastIndex < 0 || key != lastKey) {
                lastIndex = indexer.IndexOf(key);
                if (lastIndex < 0) return false;
                lastKey = key;
            }
        }
        // Three rows report 33, 66 and 100. A stop at 100 still makes the result false, though
        // every pixel has its index.
        if (Stopped(report, (y + 1) * 100 / height)) return false;
    }
    return true;
}

// Expects only colours that the indexer has met in IndexPixels; Known adds nothing, so the indexer
// can stay const.
template <class TIndexer>
void IndexRowOf(const TIndexer& indexer, const uint8_t* bgr, int width, uint8_t* indexes) {
    uint32_t lastKey = 0;
    int lastIndex = -1;
    for (int x = 0; x < width; ++x, bgr += 3) {
        const uint32_t key = PixelKey(bgr);
        if (lastIndex < 0 || key != lastKey) {
            lastIndex = indexer.Known(key);
            lastKey = key;
        }
        indexes[x] = uint8_t(lastIndex);
    }
}

} // namespace

// Run fills one of the two and leaves the other empty; Table and IndexRow choose by whether Exact
// is set.
struct TSheetReduction::TState {
    std::optional<TGeneralIndexer> General;
    std::optional<TExactIndexer> Exact;
};

TSheetReduction::TSheetReduction() : state_(std::make_unique<TState>()) {}
// Defined here because unique_ptr needs the complete TState to delete it.
TSheetReduction::~TSheetReduction() = default;

bool TSheetReduction::Run(int width, int height, const TBmpRowSource& rows, int method,
                          const TReductionReport& report) {
    // A sheet without pixels has no top-left pixel; its kept colour is black.
    TRGBQuad kept{};
    if (width > 0 && height > 0) {
        std::vector<uint8_t> top(size_t(width) * 3);
        rows(0, top.data());
        kept = TRGBQuad{top[0], top[1], top[2], 0};
    }
    // Both are cleared so that a second Run with another method does not leave the earlier Exact
    // to be chosen.
    state_->General.reset();
    state_->Exact.reset();
    if (method == 1 || method == 2) {
        state_->Exact.emplace(kept, method == 2);
        if (Stopped(report, 0)) return false;
        return IndexPixels(width, height, rows, *state_->Exact, report);
    }
    state_->General.emplace(kept);
    return IndexPixels(width, height, rows, *state_->General, report);
}

const TColorTable& TSheetReduction::Table() const {
    return state_->Exact ? state_->Exact->Table() : state_->General->Table();
}

void TSheetReduction::IndexRow(const uint8_t* bgr, int width, uint8_t* indexes) const {
    if (state_->Exact)
        IndexRowOf(*state_->Exact, bgr, width, indexes);
    else
        IndexRowOf(*state_->General, bgr, width, indexes);
}

namespace {} // namespace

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
                // The cube took 0..124; these 64 pairs take 125..252. For b = 1, g = 2, r = 3 the
                // index is 125 + 2 * 27 = 179: entry 179 is red 224, green 160, blue 96 and entry
                // 180 is 208, 144, 80.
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
    const int width = sheet.Width(), height = sheet.Height();
    TSheetReduction reduction;
    const bool reduced = reduction.Run(
        width, height,
        [&sheet, width](int y, uint8_t* row) {
            std::memcpy(row, sheet.ScanLine(y), size_t(width) * 3);
        },
        method, report);
    if (!reduced) return false;
    TDIB image;
    image.SetSize(width, height, 8);
    image.ColorTable() = reduction.Table();
    for (int y = 0; y < height; ++y)
        reduction.IndexRow(sheet.ScanLine(y), width, image.ScanLineWrite(y));
    // Must stay last: the second pass still reads the 24-bit rows from sheet.
    sheet = std::move(image);
    return true;
}
