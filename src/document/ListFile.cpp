/*
 * Loads and saves the list file and checks its entries. Loading runs bytes through
 * SplitListFileLines, ParseListLines and SortByNumber, and replaces the document's rows only when
 * all of that has worked. Saving checks copies of the rows, re-bases their file names from the old
 * folder to the new one, formats and encodes every line, and only then writes. Failures come back
 * as message texts, empty meaning success; exceptions from the platform helpers are turned into
 * such texts in LoadListFile, EncodeListFile and WriteListFile. A set of the numbers seen so far
 * finds duplicates in both directions.
 */
#include "document/ListFile.h"

#include "document/DocumentTexts.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "platform/SafeFile.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <new>
#include <optional>
#include <set>

namespace {

// Both ends are included: the range of a signed 16-bit integer.
bool InOffsetRange(int32_t value) {
    return value >= -32768 && value <= 32767;
}

// A line's head split at its colons: number, then Y offset, X offset and Y axis, each trimmed.
// The axis is the whole remainder after the third colon.
struct THead {
    std::string Number, OffsetY, OffsetX, AxisY;
};

// "12:-5:8:40" gives number "12", Y "-5", X "8" and axis "40". "12:-5" stops at the missing colon
// and leaves X and axis empty, which later counts as not given.
THead SplitHead(const std::string& head) {
    THead parts;
    std::string* fields[] = {&parts.Number, &parts.OffsetY, &parts.OffsetX};
    size_t start = 0;
    for (std::string* field : fields) {
        const size_t colon = head.find(':', start);
        *field = Trim(head.substr(start, colon == std::string::npos ? colon : colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
    // With a fourth colon, as in "1:2:3:4:5", the axis becomes "4:5" and fails its conversion
    // instead of being cut short.
    parts.AxisY = Trim(head.substr(start));
    return parts;
}

// Keeps "not given" apart from 0: an absent value stays an empty text.
std::string TextOf(const std::optional<int32_t>& value) {
    return value ? IntToStr(*value) : std::string();
}

// The offsets and the axis of a line, converted and checked in the reader's order.
struct TLineValues {
    std::optional<int32_t> X, Y, Axis;
    std::string Error;
};

// The text of a check that fails, for an entry number or a line number.
using TNumberText = std::string (*)(int32_t);

// Both offsets are converted before either is range-checked, so X 40000 with Y "a" reports Y as no
// number. CheckRowValues works in another order and would report the X range first.
TLineValues ReadLineValues(const THead& head, int line) {
    using namespace DocumentTexts;
    TLineValues v;
    auto convert = [&](const std::string& text, std::optional<int32_t>& value, TNumberText error) {
        // An empty text passes and leaves the value unset.
        if (text.empty()) return true;
        value = TryStrToInt(text);
        if (!value) v.Error = error(line);
        return value.has_value();
    };
    if (!convert(head.OffsetX, v.X, LineOffsetXNotNumber)) return v;
    if (!convert(head.OffsetY, v.Y, LineOffsetYNotNumber)) return v;
    if (v.X && !InOffsetRange(*v.X)) {
        v.Error = LineOffsetXOutOfRange(line);
    } else if (v.Y && !InOffsetRange(*v.Y)) {
        v.Error = LineOffsetYOutOfRange(line);
    } else {
        // The result can be ignored here: a failure has already put its message into v.Error.
        convert(head.AxisY, v.Axis, LineAxisYNotNumber);
    }
    return v;
}

// One non-empty trimmed line to an entry; the error names line number `line`.
std::string ParseLine(const std::string& text, int line, const std::set<int32_t>& seen,
                      TListEntry& entry) {
    using namespace DocumentTexts;
    // The first space ends the head, so file names may contain spaces but the head may not: "5: 3
    // a.bmp" reads as number 5 with the file name "3 a.bmp". The caller's trim matters, since
    // written numbers are padded with leading spaces.
    const size_t space = text.find(' ');
    if (space == std::string::npos) return LineMalformed(line);
    const THead head = SplitHead(Trim(text.substr(0, space)));
    const std::string fileName = Trim(text.substr(space + 1));
    const TLineValues values = ReadLineValues(head, line);
    if (!values.Error.empty()) return values.Error;
    // The default of -1 lets one test reject both negative numbers and texts that do not convert.
    const int32_t number = StrToIntDef(head.Number, -1);
    if (number < 0) return LineNumberInvalid(line);
    if (fileName.empty()) return LineFileNameMissing(line, number);
    const std::string normalized = NormalizeFileName(fileName);
    if (normalized.empty()) return LineFileNameInvalid(line, number);
    if (!IsBitmapFileName(normalized)) return LineNotBitmap(line, number);
    if (seen.count(number)) return LineNumberTaken(line, number);
    // Filled only after every check has passed. Going through the converted values also evens out
    // the texts: "007" is stored as "7".
    entry = {number, TextOf(values.X), TextOf(values.Y), TextOf(values.Axis), normalized};
    return {};
}

// One numeric text of a row: converted and, given a range text, range-checked as an offset
// before the next text is looked at.
std::string CheckRowNumber(std::string& text, int32_t number, TNumberText convertError,
                           TNumberText rangeError) {
    // A text that was not given stays empty and is not turned into "0".
    if (text.empty()) return {};
    const std::optional<int32_t> value = TryStrToInt(text);
    if (!value) return convertError(number);
    // The axis has no range limit; its caller passes nullptr to skip this test.
    if (rangeError && !InOffsetRange(*value)) return rangeError(number);
    text = IntToStr(*value);
    return {};
}

// Rewrites the record as it checks it, so callers hand in a copy. The duplicate test comes last
// and reports only rows that are otherwise valid.
std::string CheckRow(TListEntry& record, const std::set<int32_t>& seen) {
    std::string error = CheckRowValues(record);
    if (error.empty()) error = CheckRowFileName(record.FileName, record.Number);
    if (error.empty() && seen.count(record.Number))
        error = DocumentTexts::NumberTaken(record.Number);
    return error;
}

// The bytes of the list file: CP932, CR LF after every line. Empty error text on success.
std::string EncodeListFile(const TListEntries& records, const std::vector<std::string>& lines,
                           std::string& bytes) {
    // Line i must come from record i, as the message takes its number from there. After a failure,
    // bytes holds the lines encoded so far and must not be written.
    for (size_t i = 0; i < lines.size(); ++i) {
        try {
            bytes += Utf8ToCp932(lines[i]) + "\r\n";
        } catch (const EConvertError&) {
            return DocumentTexts::NotShiftJis(records[i].Number);
        }
    }
    return {};
}

// Shift-JIS, as lists are written; UTF-8, as editors here save them, only when that fails.
std::string DecodeListBytes(const std::string& bytes) {
    // Bytes that are valid in both encodings are taken as CP932; the order of these two tests
    // decides that.
    if (Cp932ReadableLength(bytes) == bytes.size()) return Cp932ToUtf8(bytes);
    if (Utf8ReadableLength(bytes) != bytes.size())
        throw EConvertError("The text is neither Shift-JIS nor UTF-8");
    // Left in place, the mark would stick to the first line's number and make it unreadable.
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    return bytes.starts_with(byteOrderMark) ? bytes.substr(byteOrderMark.size()) : bytes;
}

// Where the first byte lies that neither reading takes: each reads up to some byte, and the
// later of the two is one that neither does.
std::string UnreadableByteText(const std::string& bytes) {
    const size_t offset = std::max(Cp932ReadableLength(bytes), Utf8ReadableLength(bytes));
    int line = 1;
    // Counts line ends as SplitListFileLines does: a CR directly before an LF is skipped and the
    // LF counted, so CR LF adds one line, and a lone CR adds one as well.
    for (size_t i = 0; i < offset; ++i)
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    return DocumentTexts::UnreadableByte(line, offset);
}

std::string WriteListFile(const std::string& path, const std::string& bytes) {
    try {
        WriteFileSafely(ToNativePath(path), bytes);
    } catch (const EFCreateError&) {
        return DocumentTexts::FileOpenFailed();
    } catch (const EPlatformError&) {
        return DocumentTexts::FileWriteFailed();
    }
    return {};
}

} // namespace

// Stops at the first failure, by which time the texts checked before it have already been
// rewritten in the row.
std::string CheckRowValues(TListEntry& row) {
    using namespace DocumentTexts;
    const int32_t n = row.Number;
    std::string error = CheckRowNumber(row.OffsetX, n, OffsetXNotNumber, OffsetXOutOfRange);
    if (error.empty()) error = CheckRowNumber(row.OffsetY, n, OffsetYNotNumber, OffsetYOutOfRange);
    if (error.empty()) error = CheckRowNumber(row.AxisY, n, AxisYNotNumber, nullptr);
    return error;
}

std::string CheckRowFileName(std::string& fileName, int32_t number) {
    if (fileName.empty()) return DocumentTexts::FileNameMissing(number);
    // Overwrites the caller's name even when a later check fails; a name that cannot be normalised
    // is left empty.
    fileName = NormalizeFileName(fileName);
    if (fileName.empty()) return DocumentTexts::FileNameInvalid(number);
    if (!IsBitmapFileName(fileName)) return DocumentTexts::NotBitmap(number);
    return {};
}

// When Error is set, Entries still holds the lines read before the bad one, so callers must test
// Error first.
TParseResult ParseListLines(const std::vector<std::string>& lines) {
    TParseResult result;
    std::set<int32_t> seen;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string text = Trim(lines[i]);
        if (text.empty()) continue;
        TListEntry entry;
        result.Error = ParseLine(text, static_cast<int>(i + 1), seen, entry);
        if (!result.Error.empty()) return result;
        seen.insert(entry.Number);
        result.Entries.push_back(std::move(entry));
    }
    return result;
}

std::vector<std::string> SplitListFileLines(const std::string& bytes) {
    const std::string text = DecodeListBytes(bytes);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        // Only a last line without a line end comes here; a text that ends with a line end yields
        // no extra empty line.
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF is passed as one line end, so "a\r\n\r\nb" gives "a", "" and "b". The empty line
        // is kept so that positions match the file's line numbers.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// On success the records match the rows one to one and in order, which SaveListFile relies on when
// it pairs them by index.
TSaveCheckResult CheckEntriesForSave(const TListEntries& rows) {
    TSaveCheckResult result;
    std::set<int32_t> seen;
    for (const TListEntry& row : rows) {
        TListEntry record = row;
        result.Error = CheckRow(record, seen);
        if (!result.Error.empty()) {
            result.Records.clear();
            return result;
        }
        seen.insert(record.Number);
        result.Highest = std::max(result.Highest, record.Number);
        result.Records.push_back(std::move(record));
    }
    return result;
}

// Drops trailing fields that are empty or zero. Number 5 with only Y 7 gives "  5:7 a.bmp"; with
// only axis 40 it gives "  5:::40 a.bmp", whose empty fields SplitHead reads back as not given.
// The width follows the highest number so that the column lines up throughout the list.
std::string FormatListLine(const TListEntry& record, int32_t highest) {
    std::string line = Format(highest >= 1000 ? "%4d" : "%3d", record.Number);
    if (!record.AxisY.empty())
        line += ":" + record.OffsetY + ":" + record.OffsetX + ":" + record.AxisY;
    else if (!record.OffsetX.empty() && record.OffsetX != "0")
        line += ":" + record.OffsetY + ":" + record.OffsetX;
    else if (!record.OffsetY.empty() && record.OffsetY != "0")
        line += ":" + record.OffsetY;
    // Appended, not formatted: a damaged file's name may hold a byte 0, which "%s" would end at.
    return line + " " + record.FileName;
}

std::string TListDocument::Folder() const {
    return ExtractFilePath(CurrentFile);
}

std::string LoadListFile(TListDocument& document, const std::string& path) {
    // Declared outside the try block so that the handler for undecodable text can still search the
    // bytes for the offending place.
    std::string bytes;
    // Reading and parsing may run out of memory on a huge file; the document stays as it was.
    try {
        bytes = ReadWholeFile(ToNativePath(path), LargestListFile);
        const std::vector<std::string> lines = SplitListFileLines(bytes);
        TParseResult parsed = ParseListLines(lines);
        if (!parsed.Error.empty()) return parsed.Error;
        if (parsed.Entries.empty()) return DocumentTexts::NoValidData();
        SortByNumber(parsed.Entries);
        // The first change to the document; everything that can fail comes before it.
        document.Rows = std::move(parsed.Entries);
        return {};
    } catch (const EFOpenError&) {
        return DocumentTexts::FileOpenFailed();
    } catch (const EConvertError&) {
        return DocumentTexts::FileReadFailed() + "\r\n" + UnreadableByteText(bytes);
    } catch (const EPlatformError&) {
        return DocumentTexts::FileReadFailed();
    } catch (const std::bad_alloc&) {
        return DocumentTexts::FileReadFailed();
    }
}

std::string SaveListFile(TListDocument& document, const std::string& path) {
    const TSaveCheckResult checked = CheckEntriesForSave(document.Rows);
    if (!checked.Error.empty()) return checked.Error;
    if (checked.Records.empty()) return DocumentTexts::NoValidEntries();
    // Row names are relative to the folder of CurrentFile, so the caller must not switch that to
    // the new path before this call.
    const std::string oldFolder = document.Folder();
    const std::string newFolder = ExtractFilePath(path);
    std::vector<std::string> lines;
    for (size_t i = 0; i < checked.Records.size(); ++i) {
        // The row's own name keeps an absolute POSIX name ("\home\...") absolute, where the
        // checked record has lost its leading "\" (an unnamed document holds such names).
        TListEntry record = checked.Records[i];
        const std::string name = NormalizeRowFileName(document.Rows[i].FileName);
        record.FileName = MakeRelativeFileName(ResolveFileName(name, oldFolder), newFolder);
        lines.push_back(FormatListLine(record, checked.Highest));
    }
    // The whole list is encoded before the file is touched, so a name that CP932 cannot hold
    // leaves the existing file alone.
    std::string bytes;
    std::string error = EncodeListFile(checked.Records, lines, bytes);
    if (error.empty()) error = WriteListFile(path, bytes);
    if (!error.empty()) return error;
    // Done only after a successful write. From here the names are relative to the new folder, so
    // the caller has to set CurrentFile to path or they will resolve against the wrong one.
    for (TListEntry& row : document.Rows)
        row.FileName = MakeRelativeFileName(ResolveFileName(row.FileName, oldFolder), newFolder);
    return {};
}

// Rows without a file name count as entries but add no file; two rows naming the same file in
// different case count as one file.
TImageCount CountImageFiles(const TListEntries& rows, const std::string& folder) {
    std::set<std::string> files;
    for (const TListEntry& row : rows)
        if (!row.FileName.empty())
            files.insert(UpperFileName(ResolveFileName(NormalizeFileName(row.FileName), folder)));
    return {static_cast<int>(rows.size()), static_cast<int>(files.size())};
}

// std::sort does not keep equal elements in order, which is harmless after parsing, where numbers
// are unique.
void SortByNumber(TListEntries& rows) {
    std::sort(rows.begin(), rows.end(),
              [](const TListEntry& a, const TListEntry& b) { return a.Number < b.Number; });
}
