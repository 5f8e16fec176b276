#include "readback/Verify.h"

#include "buildrun/BuildCommand.h"
#include "buildrun/ColorReduce.h"
#include "document/DocumentTexts.h"
#include "document/ListFile.h"
#include "pattern/FramePhase.h"
#include "pattern/PatternBuilder.h"
#include "pattern/PatternFile.h"
#include "pattern/PatternTexts.h"
#include "pattern/Screen.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "platform/OrderedWork.h"
#include "readback/FrameRender.h"
#include "readback/PatternWithSheet.h"
#include "readback/ReadbackTexts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

// Screen x where the first column of numbered cells starts, 32 in the report's words; visible
// pixels left of it are counted as lost.
constexpr int FirstNumberedX = CellSize * FirstNumberedColumn;
// A tile of the frame drawn at a time: 3 MB in 24 bits.
constexpr int TileWidth = 4096;
constexpr int TileHeight = 256;
// Pixels a lying pattern file's runs may add around the image's cells before the frame counts
// as different without a pixel comparison.
constexpr int64_t MaximumStrayPixels = int64_t{1} << 24;

// Colours are packed blue | green << 8 | red << 16, as TSheetPixel holds a 24-bit pixel.
using TColor = uint32_t;

// Red 255, green 128 and blue 0 give 0xFF8000. The quad's fourth byte is left out, so it cannot
// make two colours differ.
TColor ColorOf(const TRGBQuad& quad) {
    return quad.Blue | uint32_t{quad.Green} << 8 | uint32_t{quad.Red} << 16;
}

TRGBQuad QuadOf(TColor color) {
    return {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16), 0};
}

// Red is printed first, although it sits in the highest of the three bytes: 0xFF8000 gives
// #ff8000.
std::string HexColor(TColor color) {
    return Format("#%02x%02x%02x", unsigned(color >> 16 & 0xFF), unsigned(color >> 8 & 0xFF),
                  unsigned(color & 0xFF));
}

// Leaves out the square root, which does not change which of two distances is smaller. The largest
// sum, 3 * 255 * 255 = 195075, fits an int.
int SquaredDistance(TColor a, TColor b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
        sum += d * d;
    }
    return sum;
}

// How a colour of an image is expected to look in the sheet.
class TColorRule {
  public:
    // Exact expects the image's colour itself, Quantized what QuantizeColor makes of it, General
    // the nearest entry of the general palette.
    enum class TKind { Exact, Quantized, General };

    TColorRule() = default;
    // The palette is worked out anew from entry 255 alone, so wrong colours in the sheet's other
    // entries show up as differences instead of being taken as the standard.
    TColorRule(TKind kind, const TColorTable& sheetTable) : kind_(kind) {
        if (kind == TKind::General) {
            kept_ = ColorOf(sheetTable[255]);
            general_ = GeneralPalette(sheetTable[255]);
        }
    }
    TKind Kind() const { return kind_; }

    // For General the answer is worked out once per colour and kept in nearest_. That writes to
    // the object although the method is const, so General must stay on one thread;
    // TVerification::Jobs sees to that.
    TColor Expected(TColor color) const {
        if (kind_ == TKind::Quantized) return ColorOf(QuantizeColor(QuadOf(color)));
        if (kind_ == TKind::Exact) return color;
        if (color == kept_) return kept_;
        // One look-up serves both cases: a new colour gets a 0 that the next line replaces at
        // once.
        auto [place, added] = nearest_.try_emplace(color, 0);
        if (added) place->second = ColorOf(general_[Nearest(color)]);
        return place->second;
    }

  private:
    // Entry 255 is left out: it is the place of the kept colour, which Expected has already dealt
    // with. On equal distances the lowest index wins, because only a smaller distance replaces the
    // best.
    size_t Nearest(TColor color) const {
        size_t best = 0;
        int bestDistance = SquaredDistance(color, ColorOf(general_[0]));
        for (size_t i = 1; i < 255; ++i) {
            const int distance = SquaredDistance(color, ColorOf(general_[i]));
            if (distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return best;
    }

    TKind kind_ = TKind::Exact;
    TColor kept_ = 0;
    TColorTable general_{};
    mutable std::unordered_map<TColor, TColor> nearest_;
};

// The rule that the choices and the sheet's depth call for; returns the error text.
std::string ChooseRule(const TBuildChoices& choices, const TSheetSource& sheet, TColorRule& rule,
                       std::vector<std::string>& notes) {
    const bool eightBits = sheet.BitCount() == 8;
    if (choices.IsPaletteBuild()) {
        if (!eightBits) return ReadbackTexts::PaletteSheetNot8Bits();
        return "";
    }
    const TReductionMethod method = choices.Method;
    if (!choices.Reduce || (!eightBits && (method == rmExact || method == rmQuantized))) {
        if (eightBits) return ReadbackTexts::UnreducedSheetNot24Bits();
        if (choices.Reduce) notes.push_back(ReadbackTexts::SheetKeeps24Bits(method == rmQuantized));
        return "";
    }
    if (!eightBits) return ReadbackTexts::ReducedSheetNot8Bits();
    using TKind = TColorRule::TKind;
    rule = TColorRule(method == rmExact       ? TKind::Exact
                      : method == rmQuantized ? TKind::Quantized
                                              : TKind::General,
                      sheet.ColorTable());
    return "";
}

// The folder listings of a verification, shared by the threads that load images.
class TLockedListings {
  public:
    // The lock lasts as long as the THeld. In Lock().Get().NativePath(name) the temporary lives to
    // the end of the full expression, so the lock covers that call and no more; a reference kept
    // from Get() would be used without it.
    class THeld {
      public:
        THeld(std::mutex& mutex, TFolderListings& listings) : lock_(mutex), listings_(listings) {}
        TFolderListings& Get() { return listings_; }

      private:
        std::lock_guard<std::mutex> lock_;
        TFolderListings& listings_;
    };
    // A lock_guard can be neither copied nor moved. Returning a fresh THeld works because it is
    // constructed directly in the caller's place.
    THeld Lock() { return THeld(mutex_, listings_); }

  private:
    std::mutex mutex_;
    TFolderListings listings_;
};

// One entry's comparison; shared state runs through the whole list.
class TVerification {
  public:
    TVerification(const TBuildChoices& choices, const TPatternFile& file, const TSheetSource& sheet,
                  TVerifyReport& report)
        : choices_(choices), file_(file), sheet_(sheet), report_(report),
          palette_(choices.IsPaletteBuild()), numbered_(file.Format == TPatternFormat::Pat) {}

    struct TExamined {
        std::string Error; // the image cannot be loaded: the verification ends
        TEntryCheck Check;
        const TPatternFrame* Frame = nullptr; // the pattern file's, when it has one
        bool CountCells = false;
    };

    // Order of calls: Prepare once, Examine for the entries, Take for their results in list order,
    // and AddStrayFrames last.
    std::string Prepare(const TBuildRecord& first);
    TExamined Examine(const TBuildRecord& record) const;
    std::string Take(TExamined examined);
    int Jobs() const;
    void AddStrayFrames(const TBuildList& list);

  private:
    TColor ImageColor(const TDIB& image, TSheetPixel pixel) const;
    TColor SheetColor(TSheetPixel pixel) const;
    TSheetPixel PixelOf(const TDIB& image, int x, int y) const { return SheetPixelAt(image, x, y); }
    TColor ExpectedColor(const TDIB& image, std::optional<TSheetPixel> pixel) const;
    void ComparePixels(const TDIB& image, const TRenderedFrame& got, TEntryCheck& check) const;
    bool RowMatches(const TDIB& image, const TRenderedFrame& got, int y) const;
    bool BytesComparable() const {
        return !palette_ && rule_.Kind() == TColorRule::TKind::Exact && sheet_.BitCount() == 24;
    }
    void CheckFields(const TReadFrame& read, const TBuildRecord& record, const TDIB& image,
                     const TPhasePlan& plan, TEntryCheck& check) const;
    TPhasePlan FittedPlan(const TReadFrame* read, const TBuildRecord& record, TDIB& image) const;
    void CountCells(const TPatternFrame& frame, TEntryCheck& check);
    void CountDropped(const TDIB& image, TEntryCheck& check) const;
    std::string CheckReach(const TPatternFrame& frame, const TDIB& image,
                           const TScreenArea& area) const;
    void CompareTiles(const TPatternFrame& frame, const TDIB& image, const TScreenArea& area,
                      TEntryCheck& check) const;

    const TBuildChoices& choices_;
    const TPatternFile& file_;
    const TSheetSource& sheet_;
    TVerifyReport& report_;
    bool palette_;
    bool numbered_;
    // mutable, because the const Examine has to take the lock.
    mutable TLockedListings listings_;
    TColorRule rule_;
    TSheetPixel key_ = 0; // colour, or colour-table index in a palette build
    // The cells of the entries taken so far. CountCells alone touches it, called by Take on one
    // thread, so it needs no lock.
    std::unordered_set<uint32_t> seen_;
};

std::string TVerification::Prepare(const TBuildRecord& first) {
    std::string error = ChooseRule(choices_, sheet_, rule_, report_.Notes);
    if (!error.empty()) return error;
    if (std::string sheetError = CheckSheet(sheet_, file_.Format); !sheetError.empty())
        return sheetError;
    TDIB image;
    error = LoadEntryImage(first.Number, first.FileName, palette_, image, listings_.Lock().Get());
    if (error.empty()) key_ = BuildKeyPixel(image, palette_, choices_.PngKeyColor);
    return error;
}

TColor TVerification::SheetColor(TSheetPixel pixel) const {
    // The mask keeps the index within 0..255.
    return sheet_.BitCount() == 8 ? ColorOf(sheet_.ColorTable()[pixel & 0xFF]) : pixel;
}

TColor TVerification::ImageColor(const TDIB& image, TSheetPixel pixel) const {
    // Without a palette build the image's pixel is already a colour and goes to the rule as it is.
    if (!palette_) return rule_.Expected(pixel);
    // The key index is transparent whatever colour the image's own table gives it.
    if (pixel == key_) return SheetColor(key_);
    return ColorOf(image.ColorTable()[pixel & 0xFF]);
}

// pixel: the image's pixel at a place, or none where the key colour stands.
TColor TVerification::ExpectedColor(const TDIB& image, std::optional<TSheetPixel> pixel) const {
    if (palette_) return pixel ? ImageColor(image, *pixel) : SheetColor(key_);
    // The key goes through the same rule as the image's pixels, so a quantized sheet is compared
    // with a quantized key.
    return rule_.Expected(pixel ? *pixel : key_);
}

// Image pixel (as the sheet would hold it) at image place (ix, iy), read straight from the row.
inline TSheetPixel RowPixel(const uint8_t* row, int64_t ix, bool eightBits) {
    if (eightBits) return row[ix];
    const uint8_t* p = row + 3 * ix;
    return p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
}

// Where a screen row of a tile shows image pixels: tile columns [Begin, End), image row Row
// (null when the row shows none).
struct TRowSpan {
    int Begin = 0, End = 0;
    const uint8_t* Row = nullptr;
    int64_t FirstImageX = 0; // image column at tile column Begin
};

TRowSpan SpanOf(const TDIB& image, const TScreenArea& cut, const TScreenArea& area, int y) {
    // The image stands centred, with its last row on the last row of the screen: 100 x 50 pixels
    // start at x 160 - 50 = 110 and y 240 - 50 = 190. Larger images start at negative places. The
    // sums are 64-bit, so that areas far off the screen cannot overflow.
    const int64_t left = ScreenWidth / 2 - image.Width() / 2;
    const int64_t top = ScreenHeight - int64_t{image.Height()};
    const int64_t sy = int64_t{area.Y} + y, iy = sy - top;
    TRowSpan span;
    if (sy < cut.Y || sy >= int64_t{cut.Y} + cut.Height || iy < 0 || iy >= image.Height())
        return span;
    // The overlap of cut, image and tile. An image 400 pixels wide has left = -40; if cut and tile
    // both start at x 32, from is 32, Begin is 0 and FirstImageX is 32 + 40 = 72.
    const int64_t from = std::max({int64_t{cut.X}, left, int64_t{area.X}});
    const int64_t to =
        std::min({int64_t{cut.X} + cut.Width, left + image.Width(), int64_t{area.X} + area.Width});
    if (from >= to) return span;
    span.Begin = static_cast<int>(from - area.X);
    span.End = static_cast<int>(to - area.X);
    span.Row = image.ScanLine(static_cast<int>(iy));
    span.FirstImageX = from - left;
    return span;
}

// Whether a row of the tile shows exactly what the image gives, found without looking at single
// pixels where it can: on a 24-bit sheet without reduction the row is compared as bytes (the
// tile was drawn over the key colour). False sends the row to the pixel-by-pixel comparison,
// which tells the difference.
bool TVerification::RowMatches(const TDIB& image, const TRenderedFrame& got, int y) const {
    const TScreenArea& area = got.Area;
    const TRowSpan span = SpanOf(image, CutArea(image.Width(), image.Height(), numbered_), area, y);
    const uint8_t* gotRow = got.Picture.ScanLine(y);
    if (BytesComparable()) {
        // In the byte order of a row: blue, green, red.
        const uint8_t key[3] = {uint8_t(key_), uint8_t(key_ >> 8), uint8_t(key_ >> 16)};
        auto keyOnly = [&](int from, int to) {
            for (int x = from; x < to; ++x)
                if (std::memcmp(gotRow + 3 * size_t(x), key, 3) != 0) return false;
            return true;
        };
        if (!span.Row) return keyOnly(0, area.Width);
        // Key, image, key: the three parts cover the row once from end to end, so a visible pixel
        // drawn outside the image's span is noticed as well.
        return keyOnly(0, span.Begin) &&
               std::memcmp(gotRow + 3 * size_t(span.Begin), span.Row + 3 * span.FirstImageX,
                           3 * size_t(span.End - span.Begin)) == 0 &&
               keyOnly(span.End, area.Width);
    }
    const bool eightBits = image.BitCount() == 8;
    const bool sheetEightBits = got.Picture.BitCount() == 8;
    // Tiles that are not compared as bytes are drawn over 0 instead of the key, so a pixel without
    // a cell is judged by background; its value in the picture means nothing.
    const TColor background = ExpectedColor(image, std::nullopt);
    const uint8_t* covered = got.Covered.data() + size_t(y) * size_t(area.Width);
    for (int x = 0; x < area.Width; ++x) {
        const bool inImage = span.Row && x >= span.Begin && x < span.End;
        const TColor expected =
            inImage ? ExpectedColor(
                          image, RowPixel(span.Row, span.FirstImageX + (x - span.Begin), eightBits))
                    : background;
        const TColor gotColor =
            covered[x] ? SheetColor(RowPixel(gotRow, x, sheetEightBits)) : background;
        if (expected != gotColor) return false;
    }
    return true;
}

// Records the tile's first difference, row by row, and returns there. With the general palette it
// goes on to the end, because the largest distance needs the remaining pixels too.
void TVerification::ComparePixels(const TDIB& image, const TRenderedFrame& got,
                                  TEntryCheck& check) const {
    const TScreenArea& area = got.Area;
    const TScreenArea cut = CutArea(image.Width(), image.Height(), numbered_);
    const int left = ScreenWidth / 2 - image.Width() / 2;
    const int top = ScreenHeight - image.Height();
    const TColor background = ExpectedColor(image, std::nullopt);
    const bool general = !palette_ && rule_.Kind() == TColorRule::TKind::General;
    for (int y = 0; y < area.Height; ++y) {
        // The general palette's distances are measured at every pixel.
        if (!general && RowMatches(image, got, y)) continue;
        for (int x = 0; x < area.Width; ++x) {
            const int sx = area.X + x, sy = area.Y + y;
            const int ix = sx - left, iy = sy - top;
            std::optional<TSheetPixel> pixel;
            if (sx >= cut.X && sx < cut.X + cut.Width && sy >= cut.Y && sy < cut.Y + cut.Height &&
                ix >= 0 && iy >= 0 && ix < image.Width() && iy < image.Height())
                pixel = PixelOf(image, ix, iy);
            const TColor expected = ExpectedColor(image, pixel);
            const size_t at = size_t(y) * size_t(area.Width) + size_t(x);
            const TSheetPixel gotPixel = SheetPixelAt(got.Picture, x, y);
            const TColor gotColor = got.Covered[at] ? SheetColor(gotPixel) : background;
            // Measured from the image's own pixel and not from the expected colour, so it tells
            // how far the palette moved a colour even when the entry matches.
            if (general)
                check.LargestDistance =
                    std::max(check.LargestDistance,
                             std::sqrt(double(SquaredDistance(pixel ? *pixel : key_, gotColor))));
            // Once a difference is recorded, later ones must not overwrite it; the loop then runs
            // on for the distance alone.
            if (!check.Matches || expected == gotColor) continue;
            check.Matches = false;
            check.Difference =
                ReadbackTexts::PixelDiffers(sx, sy, HexColor(expected), HexColor(gotColor));
            // The indexes agree and the colour tables do not, which the two printed colours alone
            // would not show.
            if (palette_ && pixel && got.Covered[at] && *pixel == gotPixel)
                check.Difference += ReadbackTexts::SameIndexOtherColour(unsigned(gotPixel));
            if (!general) return;
        }
    }
}

void TVerification::CheckFields(const TReadFrame& read, const TBuildRecord& record,
                                const TDIB& image, const TPhasePlan& plan,
                                TEntryCheck& check) const {
    const TPatternFrame& frame = read.Frame;
    struct TField {
        const char* Name;
        bool Recorded;
        int32_t InFile, Expected;
    };
    const bool ppt = file_.Format == TPatternFormat::Ppt;
    const TField checks[] = {
        {"Width", ppt, frame.Width, image.Width()},
        {"Height", ppt, frame.Height, image.Height()},
        {"OffsetX", read.OffsetXRecorded, frame.OffsetX, plan.OffsetX},
        {"OffsetY", read.OffsetYRecorded, frame.OffsetY, plan.OffsetY},
        {"AxisY", ppt, frame.AxisY, record.AxisY},
        {"Reserved", ppt, frame.Reserved, 0},
    };
    for (const TField& field : checks) {
        if (!field.Recorded || field.InFile == field.Expected) continue;
        check.Matches = false;
        check.Difference = ReadbackTexts::FieldDiffers(field.Name, field.InFile, field.Expected);
        return;
    }
}

void TVerification::CountCells(const TPatternFrame& frame, TEntryCheck& check) {
    std::unordered_set<uint32_t> used;
    for (const TPatternRun& run : frame.Rects.Runs()) {
        const int64_t cells = run.Count >= 1 ? run.Count : 1;
        for (int64_t k = 0; k < cells; ++k)
            used.insert(static_cast<uint32_t>(run.CellNo + k));
    }
    check.CellsUsed = static_cast<uint32_t>(used.size());
    for (uint32_t cell : used)
        if (seen_.insert(cell).second) ++check.NewCells;
    report_.TotalCells = static_cast<uint32_t>(seen_.size());
}

// Counts the visible pixels that numbered cells cannot show; pixels of the key colour are no loss.
// Nothing is tested below the screen, since the image's last row lies on the screen's last row.
void TVerification::CountDropped(const TDIB& image, TEntryCheck& check) const {
    if (!numbered_) return;
    const int left = ScreenWidth / 2 - image.Width() / 2;
    const int top = ScreenHeight - image.Height();
    for (int iy = 0; iy < image.Height(); ++iy) {
        for (int ix = 0; ix < image.Width(); ++ix) {
            const int sx = left + ix, sy = top + iy;
            // An image 400 pixels wide has left = -40: its columns 0 to 71 fall left of x 32 and
            // its columns 360 to 399 right of x 319, so a row loses at most 72 and 40 pixels.
            const bool onScreen = sx >= FirstNumberedX && sx < ScreenWidth && sy >= 0;
            if (onScreen || PixelOf(image, ix, iy) == key_) continue;
            // A pixel both beside and above the screen is counted at the side, so it does not
            // count twice.
            if (sx < FirstNumberedX)
                ++check.Dropped.Left;
            else if (sx >= ScreenWidth)
                ++check.Dropped.Right;
            else
                ++check.Dropped.Above;
        }
    }
}

// Runs a builder never makes may reach anywhere; comparing them pixel by pixel is kept to
// some pixels around the image's own cells.
std::string TVerification::CheckReach(const TPatternFrame& frame, const TDIB& image,
                                      const TScreenArea& area) const {
    const TScreenArea cut = CutArea(image.Width(), image.Height(), numbered_);
    const int64_t extra = int64_t{area.Width} * area.Height - int64_t{cut.Width} * cut.Height;
    if (extra <= MaximumStrayPixels) return "";
    return ReadbackTexts::FrameBeyondImage(frame.Number, area.Width, area.Height, area.X, area.Y,
                                           cut.Width, cut.Height);
}

// The frame is drawn and compared one tile at a time, in rows of tiles from the top, so that
// an image of any size that builds can be verified.
void TVerification::CompareTiles(const TPatternFrame& frame, const TDIB& image,
                                 const TScreenArea& area, TEntryCheck& check) const {
    const std::vector<TPatternRun>& runs = frame.Rects.Runs();
    const bool general = !palette_ && rule_.Kind() == TColorRule::TKind::General;
    for (int64_t top = area.Y; top < int64_t{area.Y} + area.Height; top += TileHeight) {
        const int height =
            static_cast<int>(std::min<int64_t>(TileHeight, area.Y + int64_t{area.Height} - top));
        // The runs that reach into this row of tiles, in their own order (later ones draw over).
        TPatternFrame band;
        band.Number = frame.Number;
        for (const TPatternRun& run : runs)
            if (run.Y + int64_t{CellSize} > top && run.Y < top + height) band.Rects.Add(run);
        for (int64_t left = area.X; left < int64_t{area.X} + area.Width; left += TileWidth) {
            const int width =
                static_cast<int>(std::min<int64_t>(TileWidth, area.X + int64_t{area.Width} - left));
            TRenderedFrame got;
            // Drawn over the key colour, so that a row can be compared as bytes.
            const std::string error =
                RenderFrame(band, file_.Format, sheet_, BytesComparable() ? key_ : 0,
                            {int(left), int(top), width, height}, got);
            if (!error.empty()) throw EInvalidOperation(error); // the cells were checked
            ComparePixels(image, got, check);
            if (!check.Matches && !general) return;
        }
    }
}

// One entry's comparison as far as it needs nothing of the entries before it, so entries are
// examined on several threads; Take then counts the cells in list order.
TVerification::TExamined TVerification::Examine(const TBuildRecord& record) const {
    TExamined out;
    TDIB image;
    const std::string nativePath = record.NativePath.empty()
                                       ? listings_.Lock().Get().NativePath(record.FileName)
                                       : record.NativePath;
    out.Error = LoadEntryImageAt(record.Number, record.FileName, nativePath, palette_, image);
    if (!out.Error.empty()) return out;
    TEntryCheck& check = out.Check;
    check.Number = record.Number;
    check.SemiTransparent = image.SemiTransparentPixels();
    FillKeyIntoTransparent(image, key_);
    const TReadFrame* read = file_.Find(record.Number);
    const TPhasePlan plan = FittedPlan(read, record, image);
    out.Frame = read ? &read->Frame : nullptr;
    const TPatternFrame empty;
    const TPatternFrame& frame = read ? read->Frame : empty;
    const TScreenArea area = FrameArea(frame, file_.Format, image.Width(), image.Height());
    std::string error = CheckCellNumbers(frame, file_.Format, sheet_);
    if (error.empty()) error = CheckReach(frame, image, area);
    if (!error.empty()) {
        check.Matches = false;
        check.Difference = ": " + error;
    } else {
        CompareTiles(frame, image, area, check);
        if (check.Matches && read) CheckFields(*read, record, image, plan, check);
        out.CountCells = true;
    }
    CountDropped(image, check);
    return out;
}

// The offsets a frame is expected to record and, for a fitted ".PAT" frame, the picture moved
// by the phase its offsets tell (a build that can carry that phase moves it so), as if it
// stood that much further left and up in its image.
TPhasePlan TVerification::FittedPlan(const TReadFrame* read, const TBuildRecord& record,
                                     TDIB& image) const {
    const int32_t offsetX = record.OffsetX, offsetY = record.OffsetY;
    const TPhasePlan plain{true, offsetX, offsetY};
    if (!choices_.Fit || !numbered_ || !read || image.Empty()) return plain;
    const TDrawnPixels drawn(image, palette_, key_, true);
    const TPatRowEnds ends = RowZeroEnds(drawn, {});
    const int32_t shownX = PatRecordsOffsetX(ends) ? PatShownOffset(offsetX) : 0;
    const int32_t shownY = PatRecordsOffsetY(ends) ? PatShownOffset(offsetY) : 0;
    const int64_t dx = int64_t{read->OffsetXRecorded ? read->Frame.OffsetX : 0} - shownX;
    const int64_t dy = int64_t{read->OffsetYRecorded ? read->Frame.OffsetY : 0} - shownY;
    if (dx < 0 || dy < 0 || dx >= CellSize || dy >= CellSize || (dx == 0 && dy == 0)) return plain;
    const TPhase phase{int(dx), int(dy)};
    const TPhasePlan plan = PlanPhase(drawn, phase, offsetX, offsetY);
    if (!plan.Carried) return plain;
    // Key columns on the right twice the phase wide keep the middle where it moves the picture.
    TDIB moved;
    moved.SetSize(image.Width() + 2 * phase.X, image.Height() + phase.Y, image.BitCount());
    if (image.BitCount() == 8) moved.ColorTable() = image.ColorTable();
    const size_t pixelBytes = image.BitCount() == 8 ? 1 : 3;
    const uint8_t key[3] = {uint8_t(key_), uint8_t(key_ >> 8), uint8_t(key_ >> 16)};
    for (int y = 0; y < moved.Height(); ++y) {
        uint8_t* row = moved.ScanLineWrite(y);
        for (int x = 0; x < moved.Width(); ++x)
            std::memcpy(row + size_t(x) * pixelBytes, key, pixelBytes);
        if (y < image.Height())
            std::memcpy(row, image.ScanLine(y), size_t(image.Width()) * pixelBytes);
    }
    image = std::move(moved);
    return plan;
}

std::string TVerification::Take(TExamined examined) {
    if (!examined.Error.empty()) return examined.Error;
    if (examined.CountCells)
        CountCells(examined.Frame ? *examined.Frame : TPatternFrame(), examined.Check);
    report_.Entries.push_back(examined.Check);
    return "";
}

int TVerification::Jobs() const {
    // The general palette's nearest colours are remembered as they are met: one thread.
    if (!palette_ && rule_.Kind() == TColorRule::TKind::General) return 1;
    return choices_.Jobs > 0 ? choices_.Jobs : DefaultJobCount();
}

// Adds a failed entry for each frame whose number the list lacks, then sorts them all. Comparing
// unsigned gives the order of the pattern file, where -1 stands last; the stable sort leaves
// entries of equal number in list order.
void TVerification::AddStrayFrames(const TBuildList& list) {
    std::unordered_set<int32_t> listed;
    for (const TBuildRecord& record : list)
        listed.insert(record.Number);
    for (const TReadFrame& read : file_.Frames) {
        if (listed.contains(read.Frame.Number)) continue;
        TEntryCheck check;
        check.Number = read.Frame.Number;
        check.Matches = false;
        check.Difference = ReadbackTexts::StrayFrame();
        report_.Entries.push_back(check);
    }
    std::stable_sort(report_.Entries.begin(), report_.Entries.end(),
                     [](const TEntryCheck& a, const TEntryCheck& b) {
                         return uint32_t(a.Number) < uint32_t(b.Number);
                     });
}

void CheckFileHead(const TPatternFile& file, const TBuildChoices& choices, TVerifyReport& report) {
    if (file.Format != TPatternFormat::Ppt) return;
    if (file.Version != TPatternSet::DefaultVersion)
        report.Mismatches.push_back(
            ReadbackTexts::VersionDiffers(file.Version, TPatternSet::DefaultVersion));
    else if (file.Resolution != choices.Resolution)
        report.Mismatches.push_back(
            ReadbackTexts::ResolutionDiffers(file.Resolution, choices.Resolution));
}

// The list as the build command makes it: checked for the mode, image names made absolute.
std::string LoadBuildList(const TVerifyOptions& options, TBuildList& list, std::string& folder,
                          std::string& suffix) {
    TListDocument document;
    const std::string listFile = WithRealFolder(FromNativePath(options.ListFile));
    if (std::string error = LoadListFile(document, listFile); !error.empty()) return error;
    document.CurrentFile = listFile;
    folder = document.Folder();
    suffix = OutputSuffix(listFile);
    TBuildListResult built =
        MakeResolvedBuildList(document, options.Choices.Mode, options.Choices.Jobs);
    if (!built.Error.empty()) return built.Error;
    list = std::move(built.List);
    return "";
}

TPatternFormat FormatOf(TCreateMode mode) {
    return mode == cmXVexa ? TPatternFormat::Ppt : TPatternFormat::Pat;
}

// The built files in the list file's folder, named in messages as the build names them.
std::string OpenBuiltFiles(const std::string& folder, const std::string& suffix, TCreateMode mode,
                           TPatternFile& file, TDIB& sheet) {
    const std::string patternName = PatternFileName(mode, suffix);
    const std::string sheetName = SheetFileName(mode, suffix);
    return OpenPatternWithSheet({ToNativePath(folder + patternName), patternName},
                                {ToNativePath(folder + sheetName), sheetName}, file, sheet,
                                FormatOf(mode));
}

// A report of no entries yet, for the mode.
TVerifyReport StartReport(const TBuildChoices& choices) {
    TVerifyReport report;
    report.Numbered = choices.Mode != cmXVexa;
    report.CellLimit = CellLimit(choices.Mode);
    return report;
}

// The comparison of a pattern file read back.
TVerifyReport VerifyFile(const TBuildList& list, const TBuildChoices& choices,
                         const TPatternFile& file, const TSheetSource& sheet) {
    TVerifyReport report = StartReport(choices);
    if (list.empty()) {
        report.Error = DocumentTexts::NoValidData();
        return report;
    }
    TVerification verification(choices, file, sheet, report);
    report.Error = verification.Prepare(list.front());
    if (report.Error.empty()) {
        TOrderedWork<TVerification::TExamined> work(
            0, list.size(), std::min<int>(verification.Jobs(), static_cast<int>(list.size())),
            static_cast<size_t>(verification.Jobs()) * 4,
            [&](size_t index) { return verification.Examine(list[index]); });
        for (size_t i = 0; report.Error.empty() && i < list.size(); ++i)
            report.Error = verification.Take(work.Take());
    }
    if (!report.Error.empty()) return report;
    verification.AddStrayFrames(list);
    CheckFileHead(file, choices, report);
    for (const TEntryCheck& entry : report.Entries)
        report.LargestDistance = std::max(report.LargestDistance, entry.LargestDistance);
    return report;
}

std::string PatternBytes(TPatternSet& pattern, const TBuildChoices& choices) {
    pattern.Resolution = choices.Resolution;
    return choices.Mode == cmXVexa ? pattern.PptBytes() : pattern.PatBytes();
}

// A palette sheet's colour table as its BMP file holds it once read back.
TColorTable TableAsFileHolds(const TColorTable& table) {
    TDIB written;
    written.SetSize(1, 1, 8);
    written.ColorTable() = table;
    TDIB read;
    read.LoadFromBytes(written.SaveToBytes());
    return read.ColorTable();
}

// The reduced sheet as the build writes it: 8 bits, a third of the cells' bytes, made row by
// row, after which the cells are let go. When methods 1 and 2 find too many colours the build
// writes the cells as they are, and so they stay.
void ReduceCells(int method, TMemoryBuild& build) {
    const TCellSheet& cells = *build.Cells;
    TSheetReduction reduction;
    const auto rows = [&cells](int y, uint8_t* row) { cells.FillRow(y, row); };
    if (!reduction.Run(cells.Width(), cells.Height(), rows, method, nullptr)) return;
    TDIB& sheet = build.Reduced;
    sheet.SetSize(cells.Width(), cells.Height(), 8);
    sheet.ColorTable() = TableAsFileHolds(reduction.Table());
    std::vector<uint8_t> colors(static_cast<size_t>(cells.Width()) * 3);
    for (int y = 0; y < cells.Height(); ++y) {
        cells.FillRow(y, colors.data());
        reduction.IndexRow(colors.data(), cells.Width(), sheet.ScanLineWrite(y));
    }
    build.Cells.reset();
}

} // namespace

std::string BuildInMemory(const TBuildList& list, const TBuildChoices& choices,
                          std::string& patternBytes, TDIB& sheet, const TPhaseTable& phases) {
    TBuildOutput output = MakePatternForMode(list, choices.Mode, choices.IsPaletteBuild(), nullptr,
                                             choices.PngKeyColor, choices.Jobs, phases);
    if (!output.Message.empty()) return output.Message;
    if (choices.ReducesSheet()) ReduceColorDepth(*output.Sheet, choices.Method, nullptr);
    patternBytes = PatternBytes(*output.Pattern, choices);
    // A palette sheet goes through the bytes of its BMP file, so that what is compared is what
    // would be written (its colour table as a file holds it); a true-colour sheet's file holds
    // exactly its rows.
    if (output.Sheet->BitCount() == 8)
        sheet.LoadFromBytes(output.Sheet->SaveToBytes());
    else
        sheet = std::move(*output.Sheet);
    return "";
}

TSheetSource TMemoryBuild::Source() const {
    return Cells ? TSheetSource(*Cells, &Table) : TSheetSource(Reduced);
}

std::string BuildCellsInMemory(const TBuildList& list, const TBuildChoices& choices,
                               TMemoryBuild& out, const TPhaseTable& phases) {
    TBuildOutput output = MakePatternCells(list, choices.Mode, choices.IsPaletteBuild(), nullptr,
                                           choices.PngKeyColor, choices.Jobs, phases);
    if (!output.Message.empty()) return output.Message;
    out.PatternBytes = PatternBytes(*output.Pattern, choices);
    out.Cells = std::move(output.Cells);
    out.Table = TableAsFileHolds(out.Cells->ColorTable());
    if (choices.ReducesSheet()) ReduceCells(choices.Method, out);
    return "";
}

// A report without entries, mismatches or error counts as matching; VerifyOutputs keeps an empty
// list from getting that far by making it an error.
bool TVerifyReport::AllMatch() const {
    if (!Error.empty() || !Mismatches.empty()) return false;
    return std::all_of(Entries.begin(), Entries.end(),
                       [](const TEntryCheck& entry) { return entry.Matches; });
}

TVerifyReport VerifyOutputs(const TBuildList& list, const TBuildChoices& choices,
                            const std::string& patternBytes, const TSheetSource& sheet) {
    const TPatternReadResult read = ReadPatternBytes(patternBytes, FormatOf(choices.Mode));
    if (read.Error.empty()) return VerifyFile(list, choices, read.File, sheet);
    TVerifyReport report = StartReport(choices);
    report.Error = ReadbackTexts::PatternUnreadable(read.Error);
    return report;
}

TVerifyReport VerifyList(const TVerifyOptions& options) {
    TVerifyReport report;
    TBuildList list;
    std::string folder, suffix;
    TDIB sheet;
    try {
        report.Error = LoadBuildList(options, list, folder, suffix);
        if (!report.Error.empty()) return report;
        if (!options.FromFiles) {
            const TPhaseTable phases = options.Choices.Fit && options.FindPhases
                                           ? options.FindPhases(list)
                                           : TPhaseTable{};
            TMemoryBuild built;
            report.Error = BuildCellsInMemory(list, options.Choices, built, phases);
            return report.Error.empty()
                       ? VerifyOutputs(list, options.Choices, built.PatternBytes, built.Source())
                       : report;
        }
        TPatternFile file;
        report.Error = OpenBuiltFiles(folder, suffix, options.Choices.Mode, file, sheet);
        return report.Error.empty() ? VerifyFile(list, options.Choices, file, sheet) : report;
    } catch (const std::exception& error) {
        report.Error = ReadbackTexts::VerificationFailed(error.what());
    }
    return report;
}

// Writes the notes, a line per entry, the head's mismatches, lost pixels, semi-transparent pixels,
// totals and the verdict, in that order. report.Error is not written, so the caller has to show
// it.
std::string FormatVerifyReport(const TVerifyReport& report) {
    using namespace ReadbackTexts;
    std::string out;
    for (const std::string& note : report.Notes)
        out += NoteLine(note);
    for (const TEntryCheck& entry : report.Entries) {
        out += EntryHead(entry.Number);
        out += entry.Matches ? EntryMatches() : EntryDiffers(entry.Difference);
        out += EntryCells(entry.CellsUsed, entry.NewCells);
        // Distances are measured with the general palette only; a negative value prints nothing.
        if (entry.LargestDistance >= 0) out += EntryDistance(entry.LargestDistance);
        out += "\n";
    }
    for (const std::string& mismatch : report.Mismatches)
        out += mismatch + "\n";
    if (report.Numbered) {
        // Gathered first, because the heading depends on whether there is a line to follow it.
        std::string dropped;
        for (const TEntryCheck& entry : report.Entries)
            if (entry.Dropped.Total() > 0)
                dropped += EntryLostPixels(entry.Number, entry.Dropped.Total(), entry.Dropped.Left,
                                           entry.Dropped.Right, entry.Dropped.Above);
        out += dropped.empty() ? NoPixelsDropped() : PixelsDroppedHead() + dropped;
    } else {
        out += NoPixelsDroppedInMode2();
    }
    for (const TEntryCheck& entry : report.Entries)
        if (entry.SemiTransparent > 0)
            out += EntrySemiTransparent(entry.Number, entry.SemiTransparent);
    // A limit of 0 stands for no limit.
    out += report.CellLimit ? TotalCellsOfLimit(report.TotalCells, report.CellLimit)
                            : TotalCells(report.TotalCells);
    if (report.LargestDistance >= 0) out += LargestDistance(report.LargestDistance);
    size_t differing = 0;
    for (const TEntryCheck& entry : report.Entries)
        differing += entry.Matches ? 0 : 1;
    // Mismatches of the head belong to no entry, so they are tested beside the count.
    out += differing == 0 && report.Mismatches.empty()
               ? AllMatch(report.Entries.size())
               : SomeDiffer(differing, report.Entries.size());
    return out;
}
