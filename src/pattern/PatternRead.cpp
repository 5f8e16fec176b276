#include "pattern/PatternFile.h"

#include "pattern/PatternLayout.h"
#include "pattern/PatternTexts.h"
#include "platform/LittleEndian.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <array>

namespace {

using namespace PatternLayout;
using LittleEndian::Read16;
using LittleEndian::Read32;

using TPatRow = std::array<uint16_t, PatWords>;

uint32_t Get32(const std::string& bytes, size_t at) {
    return Read32(bytes.data() + at);
}

int32_t GetInt(const std::string& bytes, size_t at) {
    return static_cast<int32_t>(Get32(bytes, at));
}

// The writer stores an offset as offset - 1 in 16 bits, so every value maps back exactly.
int32_t OffsetOfWord(uint16_t word) {
    return static_cast<int16_t>(static_cast<uint16_t>(word + 1));
}

// Row 0 keeps the Y offset in word 19 and the X offset in word 18 when the row's cells leave
// those places free; words 0 and 1, taken from the cells alone, tell which is the case.
struct TRowPlaces {
    bool OffsetYPlace = false;
    bool OffsetXPlace = false;
    bool IsCell(int column) const {
        return !(column == OffsetYWord && OffsetYPlace) && !(column == OffsetXWord && OffsetXPlace);
    }
};

TRowPlaces PlacesOf(const TPatRow& words, int row) {
    TRowPlaces places;
    if (row != 0) return places;
    const TPatRowEnds ends{words[0], words[1]};
    places.OffsetYPlace = PatRecordsOffsetY(ends);
    places.OffsetXPlace = PatRecordsOffsetX(ends);
    return places;
}

std::string CheckRowEnds(const TPatRow& words, const TRowPlaces& places) {
    int lowest = 0, highest = 0;
    for (int c = FirstPatColumn; c <= LastPatColumn; ++c) {
        if (!places.IsCell(c) || words[c] == NoCell) continue;
        if (lowest == 0) lowest = c;
        highest = c;
    }
    if (words[0] == lowest && words[1] == highest) return "";
    return PatternTexts::PatRowEnds(unsigned{words[0]}, unsigned{words[1]}, lowest, highest);
}

TPatRow RowAt(const std::string& bytes, size_t at) {
    TPatRow words{};
    for (int w = 0; w < PatWords; ++w)
        words[w] = Read16(bytes.data() + at + 2 * static_cast<size_t>(w));
    return words;
}

// One record; returns the error text. present tells whether the record holds a frame.
std::string ReadPatRecord(const std::string& bytes, uint32_t number, TReadFrame& frame,
                          bool& present) {
    frame = TReadFrame();
    frame.Frame.Number = static_cast<int32_t>(number);
    present = false;
    TRunCollector runs(frame.Frame.Rects);
    for (int row = 0; row < PatRows; ++row) {
        const TPatRow words = RowAt(bytes, number * PatRecordBytes + PatRowBytes * size_t(row));
        const TRowPlaces places = PlacesOf(words, row);
        if (std::string error = CheckRowEnds(words, places); !error.empty())
            return PatternTexts::PatRecordError(number, row, error);
        for (int c = FirstPatColumn; c <= LastPatColumn; ++c) {
            if (!places.IsCell(c) || words[c] == NoCell) {
                runs.End();
                continue;
            }
            present = true;
            runs.Take(words[c], c, row);
        }
        runs.End();
        if (row != 0) continue;
        frame.OffsetXRecorded = places.OffsetXPlace;
        frame.OffsetYRecorded = places.OffsetYPlace;
        if (places.OffsetXPlace) frame.Frame.OffsetX = OffsetOfWord(words[OffsetXWord]);
        if (places.OffsetYPlace) frame.Frame.OffsetY = OffsetOfWord(words[OffsetYWord]);
        // An offset without any cell is no record the writer makes, but it still names a frame.
        present = present || (places.OffsetXPlace && words[OffsetXWord] != NoCell) ||
                  (places.OffsetYPlace && words[OffsetYWord] != NoCell);
    }
    frame.Frame.Rects.Sort();
    return "";
}

std::string CheckPatSize(size_t size) {
    if (size == 0) return PatternTexts::FileEmpty();
    if (size % PatRecordBytes != 0)
        return PatternTexts::PatNoWholeRecords(size, size / PatRecordBytes, size % PatRecordBytes);
    const size_t records = size / PatRecordBytes;
    if (records < MinimumPatRecords) return PatternTexts::PatTooFewRecords(records);
    if (records > MaximumPatRecords) return PatternTexts::PatTooManyRecords(records);
    return "";
}

// Reads one ".PPT" frame at offset at; returns the error text and advances at.
std::string ReadPptFrame(const std::string& bytes, size_t& at, uint32_t index, uint32_t frameCount,
                         TReadFrame& read) {
    if (bytes.size() - at < PptFrameBytes)
        return PatternTexts::PptFrameHeadTruncated(index + 1, frameCount, at, bytes.size());
    TPatternFrame& frame = read.Frame;
    frame.Number = GetInt(bytes, at);
    const uint32_t runs = Get32(bytes, at + 4);
    frame.Width = GetInt(bytes, at + 8);
    frame.Height = GetInt(bytes, at + 12);
    frame.OffsetX = GetInt(bytes, at + 16);
    frame.OffsetY = GetInt(bytes, at + 20);
    frame.Reserved = GetInt(bytes, at + 24);
    frame.AxisY = GetInt(bytes, at + 28);
    at += PptFrameBytes;
    if ((bytes.size() - at) / PptRunBytes < runs)
        return PatternTexts::PptRunsTruncated(index + 1, frameCount, frame.Number, runs,
                                              bytes.size());
    for (uint32_t i = 0; i < runs; ++i, at += PptRunBytes)
        frame.Rects.Add(TPatternRun{Get32(bytes, at), GetInt(bytes, at + 4), GetInt(bytes, at + 8),
                                    GetInt(bytes, at + 12)});
    return "";
}

} // namespace

const TReadFrame* TPatternFile::Find(int32_t number) const {
    const auto found = std::lower_bound(
        Frames.begin(), Frames.end(), static_cast<uint32_t>(number),
        [](const TReadFrame& frame, uint32_t n) { return uint32_t(frame.Frame.Number) < n; });
    if (found == Frames.end() || found->Frame.Number != number) return nullptr;
    return &*found;
}

TPatternReadResult ReadPatBytes(const std::string& bytes) {
    TPatternReadResult result;
    result.File.Format = TPatternFormat::Pat;
    result.Error = CheckPatSize(bytes.size());
    if (!result.Error.empty()) return result;
    result.File.Records = static_cast<uint32_t>(bytes.size() / PatRecordBytes);
    for (uint32_t number = 0; number < result.File.Records; ++number) {
        TReadFrame frame;
        bool present = false;
        result.Error = ReadPatRecord(bytes, number, frame, present);
        if (!result.Error.empty()) return result;
        if (present) result.File.Frames.push_back(std::move(frame));
    }
    return result;
}

TPatternReadResult ReadPptBytes(const std::string& bytes) {
    TPatternReadResult result;
    TPatternFile& file = result.File;
    file.Format = TPatternFormat::Ppt;
    if (!bytes.starts_with(PptMark)) {
        result.Error = PptMark.starts_with(bytes) ? PatternTexts::PptMarkTruncated()
                                                  : PatternTexts::PptNoMark();
        return result;
    }
    if (bytes.size() < PptOldHeaderBytes) {
        result.Error = PatternTexts::PptHeadTruncated(bytes.size());
        return result;
    }
    file.Version = Get32(bytes, 4);
    const bool hasResolution = file.Version >= ResolutionVersion;
    const size_t head = hasResolution ? PptHeaderBytes : PptOldHeaderBytes;
    if (bytes.size() < head) {
        result.Error = PatternTexts::PptHeadTruncated(bytes.size());
        return result;
    }
    file.Resolution = hasResolution ? GetInt(bytes, 8) : 0;
    const uint32_t frameCount = Get32(bytes, head - 4);
    size_t at = head;
    for (uint32_t i = 0; i < frameCount; ++i) {
        TReadFrame frame;
        result.Error = ReadPptFrame(bytes, at, i, frameCount, frame);
        if (!result.Error.empty()) return result;
        if (!file.Frames.empty() &&
            uint32_t(frame.Frame.Number) <= uint32_t(file.Frames.back().Frame.Number)) {
            result.Error = PatternTexts::PptFramesOutOfOrder(i + 1, frame.Frame.Number,
                                                             file.Frames.back().Frame.Number);
            return result;
        }
        file.Frames.push_back(std::move(frame));
    }
    if (at != bytes.size())
        result.Error = PatternTexts::PptBytesAfterFrames(bytes.size() - at, frameCount);
    return result;
}

TPatternReadResult ReadPatternBytes(const std::string& bytes) {
    if (bytes.starts_with(PptMark)) return ReadPptBytes(bytes);
    return ReadPatBytes(bytes);
}

TPatternReadResult ReadPatternBytes(const std::string& bytes, TPatternFormat format) {
    return format == TPatternFormat::Ppt ? ReadPptBytes(bytes) : ReadPatBytes(bytes);
}

TPatternReadResult ReadPatternFile(const std::string& nativePath) {
    return ReadPatternBytes(ReadWholeFile(nativePath));
}
