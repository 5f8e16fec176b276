#include "pattern/PatternFile.h"

#include "pattern/PatternLayout.h"
#include "pattern/PatternTexts.h"
#include "platform/Errors.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using namespace PatternLayout;
using LittleEndian::Append16;
using LittleEndian::Append32;

using TPatRecord = std::array<std::array<uint16_t, PatWords>, PatRows>;

void AppendInt(std::string& out, int32_t value) {
    Append32(out, static_cast<uint32_t>(value));
}

void PlaceRun(TPatRecord& record, const TPatternRun& run) {
    const int32_t column = run.X / CellSize;
    const int32_t row = run.Y / CellSize;
    if (row < 0 || row >= PatRows) return;
    const int64_t cells = run.Count >= 1 ? run.Count : -static_cast<int64_t>(run.Count);
    const int64_t from = std::max<int64_t>(column, FirstPatColumn);
    const int64_t to = std::min<int64_t>(int64_t{column} + cells - 1, LastPatColumn);
    for (int64_t c = from; c <= to; ++c) {
        const uint64_t cell =
            run.Count >= 1 ? uint64_t{run.CellNo} + uint64_t(c - column) : uint64_t{run.CellNo};
        if (cell <= 0xFFFE) record[row][c] = static_cast<uint16_t>(cell);
    }
}

void MarkRowEnds(std::array<uint16_t, PatWords>& words) {
    for (int c = FirstPatColumn; c <= LastPatColumn; ++c) {
        if (words[c] == NoCell) continue;
        if (words[0] == 0) words[0] = static_cast<uint16_t>(c);
        words[1] = static_cast<uint16_t>(c);
    }
}

// The runtime reads the offsets from row 0's last two places when no cell stands there.
void RecordOffsets(std::array<uint16_t, PatWords>& words, const TPatternFrame& frame) {
    const TPatRowEnds ends{words[0], words[1]};
    if (words[OffsetYWord] == NoCell && PatRecordsOffsetY(ends))
        words[OffsetYWord] = static_cast<uint16_t>(static_cast<uint32_t>(frame.OffsetY) - 1);
    if (words[OffsetXWord] == NoCell && PatRecordsOffsetX(ends))
        words[OffsetXWord] = static_cast<uint16_t>(static_cast<uint32_t>(frame.OffsetX) - 1);
}

TPatRecord EmptyPatRecord() {
    TPatRecord record;
    for (auto& words : record) {
        words.fill(NoCell);
        words[0] = words[1] = 0;
    }
    return record;
}

} // namespace

void TPatternRunList::Sort() {
    if (!items_.empty()) QuickSort(0, Count() - 1);
}

void TPatternRunList::QuickSort(int left, int right) {
    int i;
    do {
        i = left;
        int j = right;
        // Only CellNo is compared, so holding the pivot's number is holding the pivot run.
        const uint32_t pivot = items_[static_cast<size_t>((left + right) / 2)].CellNo;
        do {
            while (items_[static_cast<size_t>(i)].CellNo < pivot)
                ++i;
            while (items_[static_cast<size_t>(j)].CellNo > pivot)
                --j;
            if (i <= j) {
                std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (left < j) QuickSort(left, j);
        left = i;
    } while (i < right);
}

void TRunCollector::Take(uint32_t number, int column, int row) {
    constexpr uint32_t RunGroup = 32;
    if (run_ && run_->CellNo / RunGroup == number / RunGroup) {
        if (last_ + 1 == number && run_->Count >= 1) {
            ++run_->Count;
            last_ = number;
            return;
        }
        if (last_ == number && (run_->Count == 1 || run_->Count < 0)) {
            run_->Count = run_->Count == 1 ? -2 : run_->Count - 1;
            return;
        }
    }
    End();
    run_ = TPatternRun{number, 1, CellSize * column + shiftX_, CellSize * row + shiftY_};
    last_ = number;
}

void TRunCollector::End() {
    if (run_) rects_.Add(*run_);
    run_.reset();
}

void TPatternSet::AddFrame(TPatternFrame frame) {
    const uint32_t number = static_cast<uint32_t>(frame.Number);
    int lo = 0, hi = Count() - 1, insertAt = 0;
    while (hi >= lo) {
        const int middle = lo + (hi - lo + 1) / 2;
        const uint32_t other = static_cast<uint32_t>(frames_[static_cast<size_t>(middle)].Number);
        if (number == other) throw EListError(PatternTexts::DuplicateFrame());
        if (number < other) {
            hi = middle - 1;
            insertAt = middle;
        } else {
            lo = middle + 1;
            insertAt = middle + 1;
        }
    }
    frames_.insert(frames_.begin() + insertAt, std::move(frame));
}

void AppendPatRecord(std::string& out, const TPatternFrame* frame) {
    TPatRecord record = EmptyPatRecord();
    if (frame) {
        for (const TPatternRun& run : frame->Rects.Runs())
            PlaceRun(record, run);
        for (auto& words : record)
            MarkRowEnds(words);
        RecordOffsets(record[0], *frame);
    }
    for (const auto& words : record)
        for (uint16_t word : words)
            Append16(out, word);
}

std::string TPatternSet::PatBytes() const {
    std::string out;
    uint32_t next = 0;
    std::string empty;
    AppendPatRecord(empty, nullptr);
    for (const TPatternFrame& frame : frames_) {
        const uint32_t number = static_cast<uint32_t>(frame.Number);
        out.reserve(out.size() + (size_t{number} - next + 1) * empty.size());
        for (; next < number; ++next)
            out += empty;
        AppendPatRecord(out, &frame);
        next = number + 1;
    }
    for (; next < MinimumPatRecords; ++next)
        out += empty;
    return out;
}

std::string TPatternSet::PptBytes() const {
    size_t size = PptHeaderBytes;
    for (const TPatternFrame& frame : frames_)
        size += frame.IsEmpty()
                    ? 0
                    : PptFrameBytes + PptRunBytes * static_cast<size_t>(frame.Rects.Count());
    std::string out;
    out.reserve(size);
    out.append(PptMark);
    Append32(out, Version);
    if (Version >= ResolutionVersion) AppendInt(out, Resolution);
    const auto holdsRuns = [](const TPatternFrame& frame) { return !frame.IsEmpty(); };
    Append32(out, static_cast<uint32_t>(std::count_if(frames_.begin(), frames_.end(), holdsRuns)));
    for (const TPatternFrame& frame : frames_) {
        if (frame.IsEmpty()) continue;
        AppendInt(out, frame.Number);
        AppendInt(out, frame.Rects.Count());
        for (int32_t value :
             {frame.Width, frame.Height, frame.OffsetX, frame.OffsetY, frame.Reserved, frame.AxisY})
            AppendInt(out, value);
        for (const TPatternRun& run : frame.Rects.Runs()) {
            Append32(out, run.CellNo);
            for (int32_t value : {run.Count, run.X, run.Y})
                AppendInt(out, value);
        }
    }
    return out;
}

bool PatRecordsOffsetX(const TPatRowEnds& row0) {
    return row0.First > OffsetXWord || row0.Last < OffsetXWord;
}

bool PatRecordsOffsetY(const TPatRowEnds& row0) {
    return row0.Last < OffsetYWord;
}

int32_t PatShownOffset(int32_t offset) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(offset)));
}

namespace {

// The offset a fitted record must hold, when it can: what the plain record shows, plus the move.
bool MovedOffset(int32_t offset, bool plainRecords, bool fittedRecords, int move, int32_t& out) {
    const int64_t wanted = int64_t{plainRecords ? PatShownOffset(offset) : 0} + move;
    // An offset of 0 reads back the same whether it is recorded or not.
    if (wanted == 0) {
        out = 0;
        return true;
    }
    out = static_cast<int32_t>(wanted);
    return fittedRecords && PatShownOffset(out) == wanted;
}

} // namespace

bool PatPhaseOffsets(TPhase phase, const TPatRowEnds& plain, const TPatRowEnds& fitted,
                     int32_t& offsetX, int32_t& offsetY) {
    return MovedOffset(offsetX, PatRecordsOffsetX(plain), PatRecordsOffsetX(fitted), phase.X,
                       offsetX) &&
           MovedOffset(offsetY, PatRecordsOffsetY(plain), PatRecordsOffsetY(fitted), phase.Y,
                       offsetY);
}
