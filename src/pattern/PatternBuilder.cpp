#include "pattern/PatternBuilder.h"

#include "document/DocumentTexts.h"
#include "pattern/FramePhase.h"
#include "pattern/PatternTexts.h"
#include "pattern/Screen.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/OrderedWork.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <mutex>

namespace {

// One more than mode 0's highest cell number, 1799. At 40 cells per row this makes a sheet of 45
// rows.
constexpr uint32_t Mode0MinimumCells = 1800;

// TrueColor works with 3 bytes per pixel, Palette with 1. The key cell, the store and the cutter
// must all agree on this size.
enum class TBuildKind { TrueColor, Palette };

struct TModeLimits {
    int32_t HighestImage;
    uint16_t HighestCell;
};

// Any mode but 0 stops at 65534, because 0xFFFF marks an empty place in a ".PAT" record. Vexa
// builds do not apply these limits.
TModeLimits LimitsOf(int mode) {
    if (mode == 0) return {255, 1799};
    return {65534, 65534};
}

// A builder reads 8-bit images as they are; a true-colour build widens the pixels it cuts
// through the image's colour table, exactly as converting the whole image to 24 bits would.
std::string LoadCutImage(int32_t number, const std::string& fileName, const std::string& nativePath,
                         bool palette, TDIB& image);

// The build's folder listings, shared by the threads that read images.
class TSharedListings {
  public:
    // Where the record's image is.
    std::string NativePath(const TBuildRecord& record) {
        if (!record.NativePath.empty()) return record.NativePath;
        const std::lock_guard<std::mutex> lock(mutex_);
        return listings_.NativePath(record.FileName);
    }

  private:
    std::mutex mutex_;
    TFolderListings listings_;
};

using TWideTable = std::array<std::array<uint8_t, 3>, 256>;

constexpr uint32_t NoCell = TCellStore::EmptyNumber;
constexpr size_t CutAheadBytes = size_t{64} << 20;
constexpr size_t FramesWaitingMost = 64;

// One image cut into the screen cells of its cut range; made on any thread.
struct TCutImage {
    std::string Message; // the entry's loading message; nothing else is set then
    int Width = 0, Height = 0;
    TCutCells Range;
    // Per screen cell of the range, rows first: its cell's token in the store, once numbered its
    // number; NoCell where it lies wholly outside the image or equals the key cell.
    std::vector<uint32_t> Places;
    uint64_t SemiTransparent = 0; // pixels of alpha 1..254 (PNG)
    TPhase Phase;                 // the phase the image was cut at
    TPhasePlan Plan;              // the offsets a ".PAT" frame records for it
    bool Unfitted = false;        // the table's phase could not be carried: cut at phase 0
};

// Cells cut from one image, filed in the store some at a time: the stored cells they are to be
// compared with are fetched for all of them before the first is compared, so the comparisons
// wait for the memory together rather than one after another.
class TFilingBatch {
  public:
    static constexpr size_t Cells = 32;
    explicit TFilingBatch(size_t cellBytes) : cellBytes_(cellBytes), cells_(Cells * cellBytes) {}
    // Room for the next cell, kept only when Add follows.
    uint8_t* Next() { return &cells_[count_ * cellBytes_]; }
    void Add(size_t place) { places_[count_++] = place; }
    bool Full() const { return count_ == Cells; }
    // Files the cells, their tokens into places.
    void File(TCellStore& store, std::vector<uint32_t>& places) {
        uint32_t hashes[Cells];
        for (size_t i = 0; i < count_; ++i) {
            hashes[i] = TCellStore::HashCell(&cells_[i * cellBytes_], cellBytes_);
            store.Prefetch(hashes[i]);
        }
        for (size_t i = 0; i < count_; ++i)
            store.PrefetchCell(hashes[i]);
        for (size_t i = 0; i < count_; ++i)
            places[places_[i]] = store.Intern(&cells_[i * cellBytes_], hashes[i]);
        count_ = 0;
    }

  private:
    size_t cellBytes_;
    std::vector<uint8_t> cells_;
    size_t places_[Cells];
    size_t count_ = 0;
};

// Cuts images once the key cell is known and files their cells in the store. It changes
// nothing after it is made, so any number of threads may cut with one cutter.
class TImageCutter {
  public:
    TImageCutter(bool palette, bool numbered, std::vector<uint8_t> keyCell, uint32_t keyPixel,
                 TSharedListings& listings, TCellStore& store, const TPhaseTable& phases)
        : palette_(palette), numbered_(numbered), pixelBytes_(palette ? 1 : 3),
          keyCell_(std::move(keyCell)), keyPixel_(keyPixel), listings_(listings), store_(store),
          phases_(phases) {}

    TCutImage Load(const TBuildRecord& record) const {
        TCutImage out;
        TDIB image;
        out.Message = LoadCutImage(record.Number, record.FileName, listings_.NativePath(record),
                                   palette_, image);
        if (out.Message.empty()) Cut(image, out, record);
        return out;
    }

    // Transparent pixels take the key first; an 8-bit picture with transparency is widened
    // whole, as its alpha plane is.
    void Cut(TDIB& image, TCutImage& out, const TBuildRecord& record) const {
        out.SemiTransparent = image.SemiTransparentPixels();
        if (image.HasAlpha() && !palette_ && image.BitCount() == 8) {
            image.SetChannelMasks(8, 8, 8);
            image.SetBitCount(24);
        }
        FillKeyIntoTransparent(image, keyPixel_);
        out.Width = image.Width();
        out.Height = image.Height();
        ChoosePhase(image, record, out);
        const TPhase phase = out.Phase;
        out.Range = PhaseCutCells(out.Width, out.Height, numbered_, phase);
        const TCutCells& range = out.Range;
        const int columns = std::max(range.LastColumn - range.FirstColumn + 1, 0);
        const int rows = std::max(range.LastRow - range.FirstRow + 1, 0);
        const size_t places = static_cast<size_t>(columns) * static_cast<size_t>(rows);
        out.Places.assign(places, NoCell);
        TWideTable wide{};
        const bool widen = !palette_ && image.BitCount() == 8;
        if (widen) wide = WideTable(image.ColorTable());
        const int half = out.Width / 2;
        TFilingBatch batch(keyCell_.size());
        size_t place = 0;
        for (int row = range.FirstRow; row <= range.LastRow; ++row) {
            for (int column = range.FirstColumn; column <= range.LastColumn; ++column, ++place) {
                const int64_t x0 = int64_t{CellSize} * column + half - ScreenWidth / 2 + phase.X;
                const int64_t y0 = int64_t{out.Height} + CellSize * row - ScreenHeight + phase.Y;
                uint8_t* cell = batch.Next();
                if (!CutCell(image, widen ? &wide : nullptr, x0, y0, cell)) continue;
                if (std::memcmp(cell, keyCell_.data(), keyCell_.size()) == 0) continue;
                batch.Add(place);
                if (batch.Full()) batch.File(store_, out.Places);
            }
        }
        batch.File(store_, out.Places);
    }

    // The bytes are in the order blue, green, red, as a 24-bit bitmap stores its pixels.
    static TWideTable WideTable(const TColorTable& table) {
        TWideTable wide{};
        for (size_t i = 0; i < wide.size(); ++i)
            wide[i] = {table[i].Blue, table[i].Green, table[i].Red};
        return wide;
    }

  private:
    // The table's phase for the entry where its format can carry it, else phase 0.
    void ChoosePhase(const TDIB& image, const TBuildRecord& record, TCutImage& out) const {
        const auto found = phases_.find(record.Number);
        if (found == phases_.end() || found->second.Zero()) return;
        const TDrawnPixels drawn(image, palette_, keyPixel_, numbered_);
        const TPhasePlan plan = PlanPhase(drawn, found->second, record.OffsetX, record.OffsetY);
        if (!plan.Carried) {
            out.Unfitted = true;
            return;
        }
        out.Phase = found->second;
        out.Plan = plan;
    }

    // The count is in pixels, not bytes. Without a table, source and target pixels must both be
    // pixelBytes_ wide; with one, 1 byte is read and 3 are written per pixel.
    void CopyPixels(const uint8_t* source, int count, const TWideTable* wide,
                    uint8_t* target) const {
        if (!wide) {
            std::memcpy(target, source, static_cast<size_t>(count) * pixelBytes_);
            return;
        }
        for (int i = 0; i < count; ++i, target += 3)
            std::memcpy(target, (*wide)[source[i]].data(), 3);
    }

    // False when the square lies wholly outside the image. Pixels outside the image count as
    // key colour.
    bool CutCell(const TDIB& image, const TWideTable* wide, int64_t x0, int64_t y0,
                 uint8_t* cell) const {
        // Places come from sizes read from files: 64 bits, so nothing overflows near 2^31.
        const int64_t width = image.Width();
        const int64_t height = image.Height();
        const uint8_t* top = image.TopPBits();
        // The step is signed, so the same arithmetic serves rows stored in either direction.
        const ptrdiff_t step = image.NextLine();
        // The source and target sizes differ while widening: 1 byte is read per pixel, yet a cell
        // row takes 48 bytes.
        const size_t sourceBytes = image.BitCount() == 8 ? 1 : 3;
        const size_t rowBytes = CellSize * pixelBytes_;
        // A square wholly inside the image needs neither clipping nor key colour around it.
        if (x0 >= 0 && y0 >= 0 && x0 + CellSize <= width && y0 + CellSize <= height) {
            const uint8_t* source = top + y0 * step + static_cast<ptrdiff_t>(x0 * sourceBytes);
            // Whole rows of a known size are copied inline: this runs for nearly every cell.
            if (wide)
                for (int y = 0; y < CellSize; ++y, source += step)
                    CopyPixels(source, CellSize, wide, cell + y * rowBytes);
            else if (pixelBytes_ == 3)
                for (int y = 0; y < CellSize; ++y, source += step)
                    std::memcpy(cell + y * CellSize * 3, source, CellSize * 3);
            else
                for (int y = 0; y < CellSize; ++y, source += step)
                    std::memcpy(cell + y * CellSize, source, CellSize);
            return true;
        }
        // The part of the square that lies in the image. With x0 = -12 only image columns 0 to 3
        // are copied, and they land in columns 12 to 15 of the cell.
        const int64_t left = std::max<int64_t>(x0, 0), right = std::min(x0 + CellSize, width);
        const int64_t upper = std::max<int64_t>(y0, 0), lower = std::min(y0 + CellSize, height);
        if (left >= right || upper >= lower) return false;
        // Cut uses one buffer for all its cells, so without this fill the pixels of an earlier
        // cell would remain around the copied part.
        std::memcpy(cell, keyCell_.data(), keyCell_.size());
        for (int64_t y = upper; y < lower; ++y)
            CopyPixels(top + y * step + static_cast<ptrdiff_t>(left * sourceBytes),
                       static_cast<int>(right - left), wide,
                       cell + (y - y0) * rowBytes + (left - x0) * pixelBytes_);
        return true;
    }

    bool palette_;
    bool numbered_;
    size_t pixelBytes_;
    std::vector<uint8_t> keyCell_;
    uint32_t keyPixel_;
    TSharedListings& listings_;
    TCellStore& store_;
    const TPhaseTable& phases_;
};

// An entry's frame: its fields and the runs of its numbered cells.
TPatternFrame MakeFrame(const TBuildRecord& record, const TCutImage& cut, bool vexa) {
    TPatternFrame frame;
    frame.Number = record.Number;
    frame.Width = cut.Width;
    frame.Height = cut.Height;
    frame.OffsetX = record.OffsetX;
    frame.OffsetY = record.OffsetY;
    frame.AxisY = record.AxisY;
    frame.Reserved = 0;
    if (!vexa && !cut.Phase.Zero()) {
        frame.OffsetX = cut.Plan.OffsetX;
        frame.OffsetY = cut.Plan.OffsetY;
    }
    TRunCollector runs(frame.Rects, vexa ? cut.Phase.X : 0, vexa ? cut.Phase.Y : 0);
    const TCutCells& range = cut.Range;
    size_t place = 0;
    for (int row = range.FirstRow; row <= range.LastRow; ++row) {
        for (int column = range.FirstColumn; column <= range.LastColumn; ++column, ++place) {
            const uint32_t number = cut.Places[place];
            if (number == NoCell)
                runs.End();
            else
                runs.Take(number, column, row);
        }
        runs.End();
    }
    frame.Rects.Sort();
    return frame;
}

// Numbered images wait here for their frames, which the cutting threads make between images:
// numbering is the build's one serial step, and an image's runs with their sort cost more than
// its numbers. Each frame goes into its entry's place, so the frames join the pattern set in
// list order whichever thread made them.
class TFrameStage {
  public:
    TFrameStage(const TBuildList& list, bool vexa)
        : list_(list), vexa_(vexa), frames_(list.size()) {}

    // Returns how many images wait now.
    size_t Add(size_t index, TCutImage&& cut) {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_.emplace_back(index, std::move(cut));
        return waiting_.size();
    }
    // Makes the frames of up to `most` waiting images.
    void Make(size_t most) {
        for (size_t made = 0; made < most; ++made) {
            std::pair<size_t, TCutImage> image;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (waiting_.empty()) return;
                image = std::move(waiting_.front());
                waiting_.pop_front();
            }
            frames_[image.first] = MakeFrame(list_[image.first], image.second, vexa_);
        }
    }
    // Once every frame is made: the frames in list order, each an empty frame where the entry
    // draws nothing.
    std::vector<TPatternFrame>& Frames() { return frames_; }

  private:
    const TBuildList& list_;
    bool vexa_;
    std::mutex mutex_;
    std::deque<std::pair<size_t, TCutImage>> waiting_;
    std::vector<TPatternFrame> frames_;
};

class TPatternBuild {
  public:
    TPatternBuild(const TBuildList& list, int mode, const TProgressReport& report, TBuildKind kind,
                  bool vexa, uint32_t pngKeyColor, int jobs, bool cellsOnly,
                  const TPhaseTable& phases)
        : list_(list), mode_(mode), report_(report), kind_(kind), vexa_(vexa), phases_(phases),
          cellsOnly_(cellsOnly), pngKeyColor_(pngKeyColor),
          pixelBytes_(kind == TBuildKind::Palette ? 1 : 3),
          jobs_(jobs > 0 ? jobs : DefaultJobCount()) {}

    TBuildOutput Run();

  private:
    bool Palette() const { return kind_ == TBuildKind::Palette; }
    std::string CheckStart() const;
    std::string BuildEntries();
    bool Report(size_t index);
    std::vector<uint8_t> TakeKey(const TDIB& image);
    std::string TakeCells(size_t index, TCutImage& cut, TFrameStage& frames);
    std::unique_ptr<TCellSheet> MakeSheet();

    const TBuildList& list_;
    int mode_;
    const TProgressReport& report_;
    TBuildKind kind_;
    bool vexa_;
    const TPhaseTable& phases_;
    bool cellsOnly_;
    uint32_t pngKeyColor_;
    uint32_t keyPixel_ = 0;
    size_t pixelBytes_;
    int jobs_;
    std::vector<uint8_t> keyCell_;
    TColorTable colorTable_{};
    std::unique_ptr<TCellStore> store_;
    TSharedListings listings_; // each folder listed once per build
    std::unique_ptr<TPatternSet> pattern_;
    std::vector<uint64_t> semiTransparent_;
    std::vector<int32_t> unfitted_;
    bool storeFull_ = false;
};

TBuildOutput TPatternBuild::Run() {
    TBuildOutput output;
    output.Message = CheckStart();
    if (!output.Message.empty()) return output;
    pattern_ = std::make_unique<TPatternSet>();
    output.Message = BuildEntries();
    output.StoreFull = storeFull_;
    if (!output.Message.empty()) return output;
    std::unique_ptr<TCellSheet> cells = MakeSheet();
    if (cellsOnly_)
        output.Cells = std::move(cells);
    else
        output.Sheet = cells->ToDib();
    output.Pattern = std::move(pattern_);
    output.SemiTransparent = std::move(semiTransparent_);
    output.Unfitted = std::move(unfitted_);
    return output;
}

std::string TPatternBuild::CheckStart() const {
    if (list_.empty()) return DocumentTexts::NoValidEntries();
    if (vexa_) return "";
    // Starts at 255, which is within the limit of either mode, so only a number above it can fail:
    // 256 is refused in mode 0 and accepted in the others.
    int32_t highest = 255;
    for (const TBuildRecord& record : list_)
        highest = std::max(highest, record.Number);
    if (highest > LimitsOf(mode_).HighestImage) return PatternTexts::NumberBeyondRange(highest);
    return "";
}

// True when the report asks to stop.
bool TPatternBuild::Report(size_t index) {
    if (!report_) return false;
    const TBuildRecord& record = list_[index];
    bool stop = false;
    report_(static_cast<int>(index), record.Number, record.FileName, stop);
    return stop;
}

// The first image gives the key that cutting every image needs, so it is read before the
// others are read, cut and filed ahead on the pool; their cells are numbered in list order, and
// their frames made on the pool's threads between images.
std::string TPatternBuild::BuildEntries() {
    if (Report(0)) return PatternTexts::Stopped();
    TCutImage cut;
    {
        TDIB first;
        const TBuildRecord& record = list_[0];
        cut.Message = LoadEntryImageAt(record.Number, record.FileName, listings_.NativePath(record),
                                       Palette(), first);
        if (!cut.Message.empty()) return cut.Message;
        keyCell_ = TakeKey(first);
        TImageCutter(Palette(), !vexa_, keyCell_, keyPixel_, listings_, *store_, phases_)
            .Cut(first, cut, list_[0]);
    }
    TFrameStage frames(list_, vexa_);
    if (std::string message = TakeCells(0, cut, frames); !message.empty()) return message;
    const TImageCutter cutter(Palette(), !vexa_, keyCell_, keyPixel_, listings_, *store_, phases_);
    const int jobs =
        static_cast<int>(std::min<size_t>(static_cast<size_t>(jobs_), list_.size() - 1));
    {
        // Images cut ahead are held until their turn: at most CutAheadBytes of their places,
        // whatever the size of the images. Two frames per image cut keep the stage short.
        TOrderedWork<TCutImage> work(
            1, list_.size(), jobs, static_cast<size_t>(jobs) * 4,
            [&](size_t index) {
                frames.Make(2);
                return cutter.Load(list_[index]);
            },
            [](const TCutImage& cut) { return sizeof(uint32_t) * cut.Places.size(); },
            CutAheadBytes);
        for (size_t i = 1; i < list_.size(); ++i) {
            if (Report(i)) return PatternTexts::Stopped();
            cut = work.Take();
            if (!cut.Message.empty()) return cut.Message;
            if (std::string message = TakeCells(i, cut, frames); !message.empty()) return message;
        }
    }
    frames.Make(SIZE_MAX);
    for (TPatternFrame& frame : frames.Frames())
        if (!frame.IsEmpty()) pattern_->AddFrame(std::move(frame));
    return "";
}

// The first image's top-left pixel is transparent for the whole build.
std::vector<uint8_t> TPatternBuild::TakeKey(const TDIB& image) {
    keyPixel_ = BuildKeyPixel(image, Palette(), pngKeyColor_);
    uint8_t key[4];
    for (size_t i = 0; i < sizeof key; ++i)
        key[i] = static_cast<uint8_t>(keyPixel_ >> (8 * i));
    std::vector<uint8_t> keyCell(CellSize * CellSize * pixelBytes_);
    for (size_t i = 0; i < keyCell.size(); i += pixelBytes_)
        std::memcpy(&keyCell[i], key, pixelBytes_);
    if (Palette()) colorTable_ = BuildColorTable(image, pngKeyColor_);
    if (vexa_) {
        if (Palette())
            store_ = std::make_unique<TOpenPaletteStore>(keyCell.data());
        else
            store_ = std::make_unique<TOpenTrueColorStore>(keyCell.data());
    } else {
        const uint16_t highest = LimitsOf(mode_).HighestCell;
        if (Palette())
            store_ = std::make_unique<TCappedPaletteStore>(highest, keyCell.data());
        else
            store_ = std::make_unique<TCappedTrueColorStore>(highest, keyCell.data());
    }
    return keyCell;
}

// Gives the image's cells their numbers in scan order and hands it to the frame stage; the
// numbering thread makes frames itself when the stage falls behind, which bounds what waits.
std::string TPatternBuild::TakeCells(size_t index, TCutImage& cut, TFrameStage& frames) {
    const TBuildRecord& record = list_[index];
    semiTransparent_.push_back(cut.SemiTransparent);
    for (uint32_t& place : cut.Places) {
        if (place != NoCell && !store_->Number(place, place)) {
            storeFull_ = true;
            return PatternTexts::EntrySizeOver(record.Number, MessagePath(record.FileName));
        }
    }
    if (cut.Unfitted) unfitted_.push_back(record.Number);
    if (frames.Add(index, std::move(cut)) > FramesWaitingMost) frames.Make(1);
    return "";
}

std::unique_ptr<TCellSheet> TPatternBuild::MakeSheet() {
    const uint32_t perRow = vexa_ ? 32 : 40;
    uint32_t cells = store_->Count();
    // Pads the sheet only, not the store. The row count is rounded up, so 45 cells at 32 per row
    // take 2 rows.
    if (!vexa_ && mode_ == 0) cells = std::max(cells, Mode0MinimumCells);
    // With no cell at all the sheet keeps one row of key colour, so it stays a valid bitmap.
    const uint32_t cellRows = std::max<uint32_t>((cells + perRow - 1) / perRow, 1);
    // The store is moved away here, which is why its count is read first.
    return std::make_unique<TCellSheet>(std::move(store_), static_cast<int>(cellRows),
                                        keyCell_.data(), colorTable_);
}

TBuildOutput Build(const TBuildList& list, int mode, const TProgressReport& report, TBuildKind kind,
                   bool vexa, uint32_t pngKeyColor, int jobs, bool cellsOnly,
                   const TPhaseTable& phases) {
    TPatternBuild build(list, mode, report, kind, vexa, pngKeyColor, jobs, cellsOnly, phases);
    return build.Run();
}

std::string LoadCutImage(int32_t number, const std::string& fileName, const std::string& nativePath,
                         bool palette, TDIB& image) {
    // These three failures become messages naming the entry; any other exception passes on to the
    // caller.
    try {
        image.LoadFromFile(nativePath);
    } catch (const EFOpenError&) {
        return PatternTexts::EntryOpenFailed(number, MessagePath(fileName));
    } catch (const EReadError&) {
        return PatternTexts::EntryReadFailed(number, MessagePath(fileName));
    } catch (const EInvalidGraphic&) {
        return PatternTexts::EntryFormatUnknown(number, MessagePath(fileName));
    }
    // An 8-bit image is accepted for both kinds of build and left at 8 bits here; whoever needs 24
    // bits must widen it.
    const int bits = image.BitCount();
    if (palette && bits != 8) return PatternTexts::EntryNot8Bits(number, MessagePath(fileName));
    if (!palette && bits != 8 && bits != 24)
        return PatternTexts::EntryNot8Or24Bits(number, MessagePath(fileName));
    // The cutting code finds pixels by row step and pixel size, which works only on uncompressed
    // rows.
    if (image.Compressed()) image.Expand();
    return "";
}

} // namespace

// How many cells a mode can number: 1800 for mode 0 and 65535 for the others, while 0 for cmXVexa
// means no limit.
uint32_t CellLimit(int createMode) {
    return createMode == cmXVexa ? 0 : uint32_t{LimitsOf(createMode).HighestCell} + 1;
}

// Finds the path through the caller's own listings and takes no lock, so threads must not share
// those listings through this call.
std::string LoadEntryImage(int32_t number, const std::string& fileName, bool palette, TDIB& image,
                           TFolderListings& listings) {
    return LoadEntryImageAt(number, fileName, listings.NativePath(fileName), palette, image);
}

std::string LoadEntryImageAt(int32_t number, const std::string& fileName,
                             const std::string& nativePath, bool palette, TDIB& image) {
    std::string message = LoadCutImage(number, fileName, nativePath, palette, image);
    if (!message.empty()) return message;
    // This is the difference from LoadCutImage: a true-colour caller gets 24-bit pixels in every
    // case and can read three bytes per pixel.
    if (!palette && image.BitCount() == 8) {
        image.SetChannelMasks(8, 8, 8);
        image.SetBitCount(24);
    }
    return "";
}

// Cuts one square without a colour table, so pixelBytes must be the image's real pixel size as
// well as the cell's. The background must hold a whole cell, 768 bytes at 3 bytes per pixel.
bool CutImageCell(const TDIB& image, int64_t x0, int64_t y0, size_t pixelBytes,
                  const uint8_t* background, uint8_t* cell) {
    // Places come from sizes read from files: 64 bits, so nothing overflows near 2^31.
    const int64_t width = image.Width();
    const int64_t height = image.Height();
    const uint8_t* top = image.TopPBits();
    const ptrdiff_t step = image.NextLine();
    const size_t rowBytes = CellSize * pixelBytes;
    if (x0 >= 0 && y0 >= 0 && x0 + CellSize <= width && y0 + CellSize <= height) {
        const uint8_t* source = top + y0 * step + static_cast<ptrdiff_t>(x0 * pixelBytes);
        for (int y = 0; y < CellSize; ++y, source += step)
            std::memcpy(&cell[y * rowBytes], source, rowBytes);
        return true;
    }
    const int64_t left = std::max<int64_t>(x0, 0), right = std::min(x0 + CellSize, width);
    const int64_t upper = std::max<int64_t>(y0, 0), lower = std::min(y0 + CellSize, height);
    // Nothing has been written to the cell at this point, so on false its old content stands.
    if (left >= right || upper >= lower) return false;
    std::memcpy(cell, background, rowBytes * CellSize);
    const size_t bytes = static_cast<size_t>(right - left) * pixelBytes;
    // For y0 = -12 and a height of 20, image rows 0 to 3 go to rows 12 to 15 of the cell.
    for (int64_t y = upper; y < lower; ++y)
        std::memcpy(&cell[(y - y0) * rowBytes + (left - x0) * pixelBytes],
                    top + y * step + static_cast<ptrdiff_t>(left * pixelBytes), bytes);
    return true;
}

TCutCells CutCells(int width, int height, bool numbered) {
    // Sizes come from files: rounding up to whole cells must not overflow near 2^31.
    const int64_t right = int64_t{width} - width / 2;
    // For an odd width the right half is the larger, so its column count covers the left half too.
    // Width 41 has 21 pixels on the right, which take 2 columns, giving columns 8 to 11.
    const int columnsRight = static_cast<int>((right + CellSize - 1) / CellSize);
    const int rows = static_cast<int>((int64_t{height} + CellSize - 1) / CellSize);
    TCutCells cells{ScreenColumns / 2 - columnsRight, columnsRight + ScreenColumns / 2 - 1,
                    ScreenRows - rows, ScreenRows - 1};
    // Keeps the range within the columns and rows that a ".PAT" record has. Without it a width of
    // 400 gives columns -3 to 22, and a height of 300 starts at row -4.
    if (numbered) {
        cells.FirstColumn = std::clamp(cells.FirstColumn, FirstNumberedColumn, ScreenColumns - 1);
        cells.LastColumn = std::clamp(cells.LastColumn, FirstNumberedColumn, ScreenColumns - 1);
        cells.FirstRow = std::clamp(cells.FirstRow, 0, ScreenRows - 1);
    }
    return cells;
}

TBuildOutput MakePatternForMode(const TBuildList& list, int createMode, bool palette,
                                const TProgressReport& report, uint32_t pngKeyColor, int jobs,
                                const TPhaseTable& phases) {
    return Build(list, createMode, report, palette ? TBuildKind::Palette : TBuildKind::TrueColor,
                 createMode == cmXVexa, pngKeyColor, jobs, false, phases);
}

uint32_t BuildKeyPixel(const TDIB& first, bool palette, uint32_t pngKeyColor) {
    if (first.Empty()) return 0;
    const uint8_t* pixel = first.ScanLine(0);
    // The pixel is a colour index here, even when the corner is transparent; BuildColorTable then
    // gives that index the set colour.
    if (palette) return pixel[0];
    // A transparent corner says nothing of a colour: the setting gives it.
    if (first.Transparent(0, 0)) return pngKeyColor & 0xFFFFFF;
    // Reads three bytes, so a true-colour caller must have widened the image to 24 bits first.
    // Bytes 10 20 30 give 0x302010.
    return pixel[0] | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16;
}

void FillKeyIntoTransparent(TDIB& image, uint32_t keyPixel) {
    if (!image.HasAlpha()) return;
    // The same byte order as in TakeKey, so filled pixels compare equal to those of the key cell.
    const uint8_t key[4] = {uint8_t(keyPixel), uint8_t(keyPixel >> 8), uint8_t(keyPixel >> 16),
                            uint8_t(keyPixel >> 24)};
    image.FillTransparent(key);
}

TColorTable BuildColorTable(const TDIB& first, uint32_t pngKeyColor) {
    TColorTable table = first.ColorTable();
    // Works on a copy, so the image keeps its own table. The entry changed is the one the
    // transparent corner uses, and every pixel with that index takes the set colour.
    if (!first.Empty() && first.Transparent(0, 0))
        table[first.ScanLine(0)[0]] = {uint8_t(pngKeyColor), uint8_t(pngKeyColor >> 8),
                                       uint8_t(pngKeyColor >> 16), 0};
    return table;
}

TBuildOutput MakePatternCells(const TBuildList& list, int createMode, bool palette,
                              const TProgressReport& report, uint32_t pngKeyColor, int jobs,
                              const TPhaseTable& phases) {
    return Build(list, createMode, report, palette ? TBuildKind::Palette : TBuildKind::TrueColor,
                 createMode == cmXVexa, pngKeyColor, jobs, true, phases);
}
