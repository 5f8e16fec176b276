#include "analysis/FitCells.h"

#include "analysis/PhaseCells.h"
#include "document/DocumentTexts.h"
#include "pattern/FramePhase.h"
#include "pattern/PatternTexts.h"
#include "pattern/Screen.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "platform/OrderedWork.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace {

constexpr size_t CellPixels = CellSize * CellSize;
// A picture's cells at one phase beyond which the fit leaves it at phase 0.
constexpr int64_t MostCellsPerPhase = int64_t{1} << 14;
// Pictures whose boxes differ in at most this many pixels move together.
constexpr int FewEditedPixels = 8;

int Mod16(int64_t value) {
    return static_cast<int>(((value % CellSize) + CellSize) % CellSize);
}

// A cell stands for its bytes by two independent 64-bit hashes: the fit only counts cells, and
// the build that follows compares bytes.
struct TCellKey {
    uint64_t A = 0, B = 0;
    bool operator==(const TCellKey&) const = default;
    bool operator<(const TCellKey& other) const { return A != other.A ? A < other.A : B < other.B; }
};

struct TCellKeyHash {
    size_t operator()(const TCellKey& key) const { return static_cast<size_t>(key.A ^ key.B); }
};

TCellKey KeyOf(const uint8_t* bytes, size_t size) {
    uint64_t a = 0x9E3779B97F4A7C15ull, b = 0xC2B2AE3D27D4EB4Full;
    for (size_t i = 0; i < size; i += 8) {
        uint64_t v;
        std::memcpy(&v, bytes + i, 8);
        a = (a ^ v) * 0x100000001B3ull;
        a ^= a >> 29;
        b = (b + v) * 0xFF51AFD7ED558CCDull;
        b ^= b >> 33;
    }
    return {a, b};
}

struct TLoaded {
    std::string Message;
    TFitPicture Picture;
    TDIB Image; // keyed, as the builder cuts it
    int BoxLeft = 0, BoxTop = 0, BoxWidth = 0, BoxHeight = 0;
    TCellKey BoxKey;
};

class TFitLoader {
  public:
    TFitLoader(const TBuildChoices& options, TFitTarget target, uint32_t keyPixel,
               std::vector<uint8_t> keyCell)
        : options_(options), target_(target), numbered_(options.Mode != cmXVexa),
          keyPixel_(keyPixel), keyCell_(std::move(keyCell)) {}

    TLoaded Load(const TBuildRecord& record, const std::string& nativePath) const {
        TLoaded out;
        out.Picture.Number = record.Number;
        out.Picture.FileName = record.FileName;
        out.Message =
            LoadEntryImageAt(record.Number, record.FileName, nativePath, Palette(), out.Image);
        if (!out.Message.empty()) return out;
        FillKeyIntoTransparent(out.Image, keyPixel_);
        const TDrawnPixels drawn(out.Image, Palette(), keyPixel_, numbered_);
        if (drawn.Empty()) return out;
        TFitPicture& picture = out.Picture;
        picture.Draws = true;
        for (int phase = 0; phase < PhaseCount; ++phase)
            picture.Allowed[size_t(phase)] =
                Allows(drawn, out.Image, {phase % CellSize, phase / CellSize}, record);
        out.BoxLeft = drawn.Left();
        out.BoxTop = drawn.Top();
        out.BoxWidth = drawn.Right() - drawn.Left();
        out.BoxHeight = drawn.Bottom() - drawn.Top();
        picture.BoxX = ScreenWidth / 2 - drawn.Width() / 2 + drawn.Left();
        picture.BoxY = ScreenHeight - drawn.Height() + drawn.Top();
        picture.Clipped =
            numbered_ && (picture.BoxX < CellSize * FirstNumberedColumn || picture.BoxY < 0 ||
                          picture.BoxX + out.BoxWidth > ScreenWidth);
        // A picture of very many cells is cut at phase 0 only: its cells at every phase would
        // take more memory than the fit may.
        const int64_t cells =
            (int64_t{out.BoxWidth} / CellSize + 2) * (out.BoxHeight / CellSize + 2);
        if (cells > MostCellsPerPhase) {
            picture.Allowed.fill(false);
            picture.Allowed[0] = true;
            picture.Clipped = true;
        }
        out.BoxKey = BoxKey(out);
        return out;
    }

    // The distinct cells of a content at every place (a clipped picture: at every phase).
    std::vector<std::vector<TCellKey>> CutContent(const TLoaded& loaded) const {
        std::vector<std::vector<TCellKey>> keys(PhaseCount);
        for (int place = 0; place < PhaseCount; ++place) {
            if (loaded.Picture.Clipped && !loaded.Picture.Allowed[size_t(place)]) continue;
            keys[size_t(place)] =
                loaded.Picture.Clipped ? CutClipped(loaded, place) : CutBox(loaded, place);
        }
        return keys;
    }

    bool Palette() const { return options_.IsPaletteBuild(); }
    size_t PixelBytes() const { return Palette() ? 1 : 3; }

  private:
    // A phase the build can carry; for the bitmaps also one their drawn pixels leave room for,
    // and in modes 0 and 1 only where the plain record shows the list's offsets, which then
    // carry the move as the fitted record's would.
    bool Allows(const TDrawnPixels& drawn, const TDIB& image, TPhase phase,
                const TBuildRecord& record) const {
        const bool carried = PlanPhase(drawn, phase, record.OffsetX, record.OffsetY).Carried;
        if (target_ == TFitTarget::Build) return carried;
        if (!carried || !ShiftInsideKeeps(drawn, image, phase)) return false;
        if (!numbered_) return true;
        const TPatRowEnds plain = RowZeroEnds(drawn, {});
        return (PatRecordsOffsetX(plain) || record.OffsetX == 0) &&
               (PatRecordsOffsetY(plain) || record.OffsetY == 0);
    }

    TCellKey BoxKey(const TLoaded& loaded) const {
        std::vector<uint8_t> bytes;
        const size_t rowBytes = size_t(loaded.BoxWidth) * PixelBytes();
        bytes.reserve(rowBytes * size_t(loaded.BoxHeight) + 16);
        for (int y = loaded.BoxTop; y < loaded.BoxTop + loaded.BoxHeight; ++y) {
            const uint8_t* row = loaded.Image.ScanLine(y) + size_t(loaded.BoxLeft) * PixelBytes();
            bytes.insert(bytes.end(), row, row + rowBytes);
        }
        for (int value : {loaded.BoxWidth, loaded.BoxHeight})
            for (int i = 0; i < 4; ++i)
                bytes.push_back(uint8_t(value >> (8 * i)));
        bytes.resize((bytes.size() + 7) / 8 * 8, 0);
        return KeyOf(bytes.data(), bytes.size());
    }

    // The keys of the distinct cells cut on grid.
    std::vector<TCellKey> KeysOf(const TDIB& image, const TCellGrid& grid) const {
        const std::vector<uint8_t> cells =
            DistinctCells(image, grid, PixelBytes(), keyCell_.data(), keyCell_.data());
        std::vector<TCellKey> keys;
        for (size_t at = 0; at < cells.size(); at += keyCell_.size())
            keys.push_back(KeyOf(&cells[at], keyCell_.size()));
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }

    // The box cut with its corner place % 16, place / 16 pixels into its first cell.
    std::vector<TCellKey> CutBox(const TLoaded& loaded, int place) const {
        const int px = place % CellSize, py = place / CellSize;
        const TCutCells range{0, (loaded.BoxWidth + px + CellSize - 1) / CellSize - 1, 0,
                              (loaded.BoxHeight + py + CellSize - 1) / CellSize - 1};
        return KeysOf(loaded.Image, {loaded.BoxLeft - px, loaded.BoxTop - py, range});
    }

    // The cells the build cuts at phase, clipped to the screen as it is.
    std::vector<TCellKey> CutClipped(const TLoaded& loaded, int phase) const {
        const TDIB& image = loaded.Image;
        const int dx = phase % CellSize, dy = phase / CellSize;
        return KeysOf(image, {int64_t{image.Width() / 2} - ScreenWidth / 2 + dx,
                              int64_t{image.Height()} - ScreenHeight + dy,
                              PhaseCutCells(image.Width(), image.Height(), numbered_, {dx, dy})});
    }

    const TBuildChoices& options_;
    TFitTarget target_;
    bool numbered_;
    uint32_t keyPixel_;
    std::vector<uint8_t> keyCell_;
};

bool SameBox(const TLoaded& a, const TLoaded& b, size_t pixelBytes, int most) {
    if (a.BoxWidth != b.BoxWidth || a.BoxHeight != b.BoxHeight) return false;
    int differ = 0;
    for (int y = 0; y < a.BoxHeight; ++y) {
        const uint8_t* rowA = a.Image.ScanLine(a.BoxTop + y) + size_t(a.BoxLeft) * pixelBytes;
        const uint8_t* rowB = b.Image.ScanLine(b.BoxTop + y) + size_t(b.BoxLeft) * pixelBytes;
        if (std::memcmp(rowA, rowB, size_t(a.BoxWidth) * pixelBytes) == 0) continue;
        for (int x = 0; x < a.BoxWidth; ++x)
            if (std::memcmp(rowA + size_t(x) * pixelBytes, rowB + size_t(x) * pixelBytes,
                            pixelBytes) != 0 &&
                ++differ > most)
                return false;
    }
    return true;
}

// Contents are found by their box's bytes; contents alike up to a few pixels form a cluster.
class TContentIndex {
  public:
    explicit TContentIndex(size_t pixelBytes) : pixelBytes_(pixelBytes) {}

    // The content of a loaded picture, new or met before; kept holds the pictures of contents.
    int Find(TLoaded& loaded, TFitCells& cells, std::vector<TLoaded>& kept) {
        if (!loaded.Picture.Clipped) {
            auto [first, last] = byKey_.equal_range({loaded.BoxKey.A, loaded.BoxKey.B});
            for (auto it = first; it != last; ++it)
                if (SameBox(kept[size_t(it->second)], loaded, pixelBytes_, 0)) return it->second;
        }
        const int content = static_cast<int>(cells.Contents.size());
        TFitContent added;
        added.Width = loaded.BoxWidth;
        added.Height = loaded.BoxHeight;
        added.Cluster = loaded.Picture.Clipped ? cells.Clusters++ : Cluster(loaded, cells, kept);
        cells.Contents.push_back(std::move(added));
        if (!loaded.Picture.Clipped) {
            byKey_.insert({{loaded.BoxKey.A, loaded.BoxKey.B}, content});
            leaders_[{loaded.BoxWidth, loaded.BoxHeight}].push_back(content);
        }
        kept.push_back(std::move(loaded));
        return content;
    }

  private:
    int Cluster(const TLoaded& loaded, TFitCells& cells, const std::vector<TLoaded>& kept) {
        for (int other : leaders_[{loaded.BoxWidth, loaded.BoxHeight}])
            if (SameBox(kept[size_t(other)], loaded, pixelBytes_, FewEditedPixels)) {
                const int cluster = cells.Contents[size_t(other)].Cluster;
                for (TFitContent& content : cells.Contents)
                    if (content.Cluster == cluster) content.Exact = false;
                return cluster;
            }
        return cells.Clusters++;
    }

    size_t pixelBytes_;
    std::multimap<std::pair<uint64_t, uint64_t>, int> byKey_;
    std::map<std::pair<int, int>, std::vector<int>> leaders_;
};

std::vector<uint8_t> KeyCellOf(uint32_t keyPixel, size_t pixelBytes) {
    std::vector<uint8_t> cell(CellPixels * pixelBytes);
    for (size_t i = 0; i < cell.size(); i += pixelBytes)
        for (size_t b = 0; b < pixelBytes; ++b)
            cell[i + b] = static_cast<uint8_t>(keyPixel >> (8 * b));
    return cell;
}

// Cell keys become ids in the order of contents, places and keys, whatever the thread count.
void NumberCells(std::vector<std::vector<std::vector<TCellKey>>>& keys, TFitCells& cells) {
    std::unordered_map<TCellKey, uint32_t, TCellKeyHash> ids;
    for (size_t c = 0; c < keys.size(); ++c) {
        std::vector<std::vector<uint32_t>>& places = cells.Contents[c].Cells;
        places.resize(PhaseCount);
        for (size_t place = 0; place < keys[c].size(); ++place) {
            for (const TCellKey& key : keys[c][place]) {
                const auto [it, added] = ids.try_emplace(key, static_cast<uint32_t>(ids.size()));
                places[place].push_back(it->second);
            }
            std::sort(places[place].begin(), places[place].end());
        }
        keys[c].clear();
        keys[c].shrink_to_fit();
    }
    cells.Ids = static_cast<uint32_t>(ids.size());
}

} // namespace

int PlaceOfPhase(const TFitPicture& picture, int phase) {
    return Mod16(picture.BoxX - phase % CellSize) +
           CellSize * Mod16(picture.BoxY - phase / CellSize);
}

int PhaseOfPlace(const TFitPicture& picture, int place) {
    return Mod16(picture.BoxX - place % CellSize) +
           CellSize * Mod16(picture.BoxY - place / CellSize);
}

const std::vector<uint32_t>& TFitCells::CellsAt(size_t entry, int phase) const {
    static const std::vector<uint32_t> none;
    const TFitPicture& picture = Pictures[entry];
    if (!picture.Draws) return none;
    const TFitContent& content = Contents[size_t(picture.Content)];
    return content.Cells[size_t(picture.Clipped ? phase : PlaceOfPhase(picture, phase))];
}

TFitCells CutFitCells(const TBuildList& list, const TBuildChoices& options,
                      const TProgressReport& report, TFitTarget target) {
    TFitCells cells;
    if (list.empty()) {
        cells.Error = DocumentTexts::NoValidEntries();
        return cells;
    }
    TFolderListings listings;
    auto nativePath = [&](const TBuildRecord& record) {
        return record.NativePath.empty() ? listings.NativePath(record.FileName) : record.NativePath;
    };
    std::vector<std::string> paths;
    for (const TBuildRecord& record : list)
        paths.push_back(nativePath(record));
    TDIB first;
    const std::string firstName = list[0].FileName;
    cells.Error =
        LoadEntryImageAt(list[0].Number, firstName, paths[0], options.IsPaletteBuild(), first);
    if (!cells.Error.empty()) return cells;
    const uint32_t keyPixel = BuildKeyPixel(first, options.IsPaletteBuild(), options.PngKeyColor);
    const size_t pixelBytes = options.IsPaletteBuild() ? 1 : 3;
    const TFitLoader loader(options, target, keyPixel, KeyCellOf(keyPixel, pixelBytes));
    const int jobs = options.Jobs > 0 ? options.Jobs : DefaultJobCount();
    TOrderedWork<TLoaded> work(0, list.size(), jobs, size_t(jobs) * 4,
                               [&](size_t i) { return loader.Load(list[i], paths[i]); });
    TContentIndex index(pixelBytes);
    std::vector<TLoaded> kept;
    for (size_t i = 0; i < list.size(); ++i) {
        bool stop = false;
        if (report) report(static_cast<int>(i), list[i].Number, list[i].FileName, stop);
        if (stop) {
            cells.Error = PatternTexts::Stopped();
            return cells;
        }
        TLoaded loaded = work.Take();
        if (!loaded.Message.empty()) {
            cells.Error = loaded.Message;
            return cells;
        }
        TFitPicture picture = loaded.Picture;
        if (picture.Draws) picture.Content = index.Find(loaded, cells, kept);
        cells.Pictures.push_back(std::move(picture));
    }
    std::vector<std::vector<std::vector<TCellKey>>> keys(kept.size());
    ForEachSlice(kept.size(), jobs, [&](size_t, size_t begin, size_t end) {
        for (size_t c = begin; c < end; ++c)
            keys[c] = loader.CutContent(kept[c]);
    });
    kept.clear();
    NumberCells(keys, cells);
    return cells;
}
