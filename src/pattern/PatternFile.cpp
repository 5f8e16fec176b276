#include "pattern/PatternFile.h"

#include "pattern/PatternTexts.h"
#include "pattern/Screen.h"
#include "platform/Errors.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A record row is a screen row: one word per column, words 0 and 1 holding its first and last.
constexpr int PatRows = ScreenRows;
constexpr int PatWords = ScreenColumns;
constexpr uint16_t NoCell = 0xFFFF;
constexpr int FirstPatColumn = FirstNumberedColumn;
constexpr int LastPatColumn = ScreenColumns - 1;

using TPatRecord = std::array<std::array<uint16_t, PatWords>, PatRows>;

void Put16(std::string& out, uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    out.append(bytes, 2);
}

void Put32(std::string& out, uint32_t value) {
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
    out.append(bytes, 4);
}

void PutInt(std::string& out, int32_t value) {
    Put32(out, static_cast<uint32_t>(value));
}

void PlaceRun(TPatRecord& record, const TPatternRun& run) {
    const int32_t column = run.X / 16;
    const int32_t row = run.Y / 16;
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
    if (words[19] == NoCell && words[1] < 19)
        words[19] = static_cast<uint16_t>(static_cast<uint32_t>(frame.OffsetY) - 1);
    if (words[18] == NoCell && (words[0] > 18 || words[1] < 18))
        words[18] = static_cast<uint16_t>(static_cast<uint32_t>(frame.OffsetX) - 1);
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
    run_ = TPatternRun{number, 1, CellSize * column, CellSize * row};
    last_ = number;
}

void TRunCollector::End() {
    if (run_) rects_.Add(*run_);
    run_.reset();
}

void TPatternSet::AddFrame(const TPatternFrame& frame) {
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
    frames_.insert(frames_.begin() + insertAt, frame);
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
            Put16(out, word);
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
    for (; next <= 255; ++next)
        out += empty;
    return out;
}

std::string TPatternSet::PptBytes() const {
    size_t size = 16;
    for (const TPatternFrame& frame : frames_)
        size += frame.IsEmpty() ? 0 : 32 + 16 * static_cast<size_t>(frame.Rects.Count());
    std::string out;
    out.reserve(size);
    out.append("PPAT");
    Put32(out, Version);
    if (Version >= DefaultVersion) PutInt(out, Resolution);
    const auto holdsRuns = [](const TPatternFrame& frame) { return !frame.IsEmpty(); };
    Put32(out, static_cast<uint32_t>(std::count_if(frames_.begin(), frames_.end(), holdsRuns)));
    for (const TPatternFrame& frame : frames_) {
        if (frame.IsEmpty()) continue;
        PutInt(out, frame.Number);
        PutInt(out, frame.Rects.Count());
        for (int32_t value :
             {frame.Width, frame.Height, frame.OffsetX, frame.OffsetY, frame.Reserved, frame.AxisY})
            PutInt(out, value);
        for (const TPatternRun& run : frame.Rects.Runs()) {
            Put32(out, run.CellNo);
            for (int32_t value : {run.Count, run.X, run.Y})
                PutInt(out, value);
        }
    }
    return out;
}

void TPatternSet::SaveToPatFile(const std::string& nativePath) const {
    WriteFileSafely(nativePath, PatBytes());
}

void TPatternSet::SaveToPptFile(const std::string& nativePath) const {
    WriteFileSafely(nativePath, PptBytes());
}
