#pragma once

#include "pattern/CellStore.h"
#include "pattern/PatternLayout.h"
#include "pattern/Phase.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One run of cells in one screen row. Count n >= 1: the n consecutive cell numbers CellNo ..
// CellNo + n - 1 side by side; n <= -2: the one cell CellNo repeated -n times.
class TPatternRun {
  public:
    uint32_t CellNo = 0xFFFFFFFF;
    int32_t Count = 0;
    int32_t X = 0; // screen x of the first cell's left edge, a multiple of 16
    int32_t Y = 0; // screen y of the cells' top edge, a multiple of 16
};

// The runs of one frame, in the order they were added until Sort orders them.
class TPatternRunList {
  public:
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    void Add(const TPatternRun& rect) { items_.push_back(rect); }

    // Ascending by CellNo. Runs with equal CellNo keep the order this quicksort leaves them in,
    // which the ".PPT" file shows, so the algorithm must not be replaced by another sort.
    void Sort();

    const std::vector<TPatternRun>& Runs() const { return items_; }

  private:
    void QuickSort(int left, int right);

    std::vector<TPatternRun> items_;
};

// Groups the cell numbers of one screen row into runs as the builders do: a chain of
// consecutive numbers within one group of 32, or one number repeated. An empty place and the
// row's end close the run being grown (End).
class TRunCollector {
  public:
    // shiftX, shiftY: pixels added to every run's place (a ".PPT" frame cut at a phase).
    explicit TRunCollector(TPatternRunList& rects, int shiftX = 0, int shiftY = 0)
        : rects_(rects), shiftX_(shiftX), shiftY_(shiftY) {}
    // The number of the cell at screen cell (column, row).
    void Take(uint32_t number, int column, int row);
    void End();

  private:
    TPatternRunList& rects_;
    int shiftX_, shiftY_;
    std::optional<TPatternRun> run_;
    uint32_t last_ = 0;
};

// One numbered image.
class TPatternFrame {
  public:
    int32_t Number = -1;
    TPatternRunList Rects;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    int32_t Reserved = 0;
    int32_t AxisY = 2147483647; // no Y axis given

    void Clear() { *this = TPatternFrame(); }
    bool IsEmpty() const { return Rects.Count() == 0; }
};

// The pattern set: frames ascending by Number, each number once.
class TPatternSet {
  public:
    static constexpr uint32_t DefaultVersion = PatternLayout::ResolutionVersion;

    uint32_t Version = DefaultVersion;
    int32_t Resolution = 1;

    int Count() const { return static_cast<int>(frames_.size()); }
    const TPatternFrame& Frames(int index) const { return frames_[static_cast<size_t>(index)]; }

    // Sorted insert; a number already held -> EListError, the set unchanged.
    void AddFrame(TPatternFrame frame);

    // "PATTERN%s.PAT" (modes 0 and 1) and "PPATTERN%s.PPT" (mode 2).
    std::string PatBytes() const;
    std::string PptBytes() const;

  private:
    std::vector<TPatternFrame> frames_;
};

// One 600-byte ".PAT" record (15 rows of 20 little-endian words) for a frame; the empty record
// when frame is null.
void AppendPatRecord(std::string& out, const TPatternFrame* frame);

// Reading the files back (PatternRead.cpp): what a pattern file holds, or why it is none.

enum class TPatternFormat { Pat, Ppt };

// One frame as a pattern file holds it. A ".PAT" record keeps neither the image size nor the
// Y axis (they read 0, 0 and 2147483647), and keeps an offset only where row 0 leaves its
// place free; runs are rebuilt from the record's cells by the builder's run rules.
struct TReadFrame {
    TPatternFrame Frame;
    bool OffsetXRecorded = true;
    bool OffsetYRecorded = true;
};

struct TPatternFile {
    TPatternFormat Format = TPatternFormat::Pat;
    uint32_t Version = 0;           // ".PPT" only
    int32_t Resolution = 0;         // ".PPT" only, when the version holds it
    uint32_t Records = 0;           // ".PAT" only
    std::vector<TReadFrame> Frames; // ascending by number

    const TReadFrame* Find(int32_t number) const;
};

struct TPatternReadResult {
    TPatternFile File;
    std::string Error; // empty on success: why the bytes are no pattern file we can read
};

// 600-byte records of 15 rows of 20 little-endian words; an empty record gives no frame.
TPatternReadResult ReadPatBytes(const std::string& bytes);
// "PPAT", version, resolution (from version 0x01010000 on), frame count, frames with runs.
TPatternReadResult ReadPptBytes(const std::string& bytes);
// By content: "PPAT" cannot start a ".PAT" file, whose first word is a column of 0..19.
TPatternReadResult ReadPatternBytes(const std::string& bytes);
// As the given format, whatever the bytes start with.
TPatternReadResult ReadPatternBytes(const std::string& bytes, TPatternFormat format);
// Reads the file first; EFOpenError / EReadError pass to the caller.
TPatternReadResult ReadPatternFile(const std::string& nativePath);
// Row 0 of a ".PAT" record: its first and last column that hold a cell (both 0 when none).
struct TPatRowEnds {
    int First = 0, Last = 0;
};
// The runtime reads the offsets from row 0's last two places where its cells leave them free.
bool PatRecordsOffsetX(const TPatRowEnds& row0);
bool PatRecordsOffsetY(const TPatRowEnds& row0);
// An offset as the runtime reads it back: the record keeps its low 16 bits.
int32_t PatShownOffset(int32_t offset);

// How each format carries a phase (Phase.h). A ".PPT" run records its cells' screen place in
// pixels, so the runs of a frame cut at a phase lie where its pixels are (TRunCollector's shift)
// and every frame can carry one. A ".PAT" places cells in grid words, so the picture is drawn
// moved by the phase and the offsets move it back: the offsets the runtime reads from the plain
// record, plus the phase. False when the fitted record cannot hold them (row 0's cells take
// their places, or 16 bits do not hold them).
bool PatPhaseOffsets(TPhase phase, const TPatRowEnds& plain, const TPatRowEnds& fitted,
                     int32_t& offsetX, int32_t& offsetY);
