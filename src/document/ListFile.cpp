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
#include <string_view>
#include <utility>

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

const std::string ByteOrderMark = "\xEF\xBB\xBF";

// Shift-JIS, as lists are written; UTF-8, as editors here save them, only when that fails: the
// reading of the bytes alone, without the pictures they name.
std::string DecodeListBytes(const std::string& bytes) {
    if (Cp932ReadableLength(bytes) == bytes.size()) return Cp932ToUtf8(bytes);
    if (Utf8ReadableLength(bytes) != bytes.size())
        throw EConvertError("The text is neither Shift-JIS nor UTF-8");
    return bytes.starts_with(ByteOrderMark) ? bytes.substr(ByteOrderMark.size()) : bytes;
}

// Calls take(line) for every line of text, ended by CR LF, CR or LF (the last one may have no
// end), until it returns false; no line is held longer than its call.
template <typename TTake> void ForEachLine(const std::string& text, TTake take) {
    const std::string_view all(text);
    size_t start = 0;
    while (start < all.size()) {
        const size_t end = all.find_first_of("\r\n", start);
        if (!take(all.substr(start, end == all.npos ? all.npos : end - start))) return;
        if (end == all.npos) return;
        start = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// The entries of a list's lines, one line at a time; stops at the first line in error.
class TLineParser {
  public:
    bool Take(std::string_view line) {
        ++line_;
        const std::string text = Trim(std::string(line));
        if (text.empty()) return true;
        TListEntry entry;
        Result.Error = ParseLine(text, line_, seen_, entry);
        if (!Result.Error.empty()) return false;
        seen_.insert(entry.Number);
        Result.Entries.push_back(std::move(entry));
        return true;
    }
    TParseResult Result;

  private:
    std::set<int32_t> seen_;
    int line_ = 0;
};

TParseResult ParseListText(const std::string& text) {
    TLineParser parser;
    ForEachLine(text, [&parser](std::string_view line) { return parser.Take(line); });
    return std::move(parser.Result);
}

// How many of the entries name a picture that exists, looked up as a build looks it up.
size_t ExistingPictures(const TListEntries& entries, const std::string& folder) {
    TFolderListings listings;
    size_t found = 0;
    for (const TListEntry& entry : entries)
        if (!listings.ExistingFile(LexicalFileName(ResolveFileName(entry.FileName, folder)))
                 .empty())
            ++found;
    return found;
}

// The entries of a list file's bytes, which are taken: Shift-JIS, as lists are written; UTF-8,
// as editors here save them, when Shift-JIS cannot read them; and when both can and the two
// readings differ, the one under which more of the named pictures exist in folder, Shift-JIS on
// a tie. The bytes are given up once decoded, so a list costs about twice its size.
TParseResult ParseListBytes(std::string& bytes, const std::string& folder) {
    // Both readings of ASCII are the bytes themselves, parsed in place.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return ParseListText(std::exchange(bytes, {}));
    const bool shiftJis = Cp932ReadableLength(bytes) == bytes.size();
    if (!shiftJis && Utf8ReadableLength(bytes) != bytes.size())
        throw EConvertError("The text is neither Shift-JIS nor UTF-8");
    const bool utf8 = !shiftJis || Utf8ReadableLength(bytes) == bytes.size();
    std::optional<TParseResult> read;
    if (shiftJis) read = ParseListText(Cp932ToUtf8(bytes));
    if (!utf8) return std::move(*read);
    std::string text = std::exchange(bytes, {});
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    TParseResult asUtf8 = ParseListText(text);
    if (read && ExistingPictures(asUtf8.Entries, folder) <= ExistingPictures(read->Entries, folder))
        return std::move(*read);
    return asUtf8;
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

TParseResult ParseListLines(const std::vector<std::string>& lines) {
    TLineParser parser;
    for (const std::string& line : lines)
        if (!parser.Take(line)) break;
    return std::move(parser.Result);
}

std::vector<std::string> SplitListFileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    ForEachLine(DecodeListBytes(bytes), [&lines](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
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
    using namespace DocumentTexts;
    std::string bytes;
    // Reading and parsing may run out of memory on a huge file; the document stays as it was.
    try {
        bytes = ReadWholeFile(ToNativePath(path), LargestListFile);
        TParseResult parsed = ParseListBytes(bytes, ExtractFilePath(path));
        if (!parsed.Error.empty()) return parsed.Error;
        if (parsed.Entries.empty()) return NoValidData();
        SortByNumber(parsed.Entries);
        document.Rows = std::move(parsed.Entries);
        return {};
    } catch (const EFOpenError&) {
        return FileOpenFailed();
    } catch (const EConvertError&) {
        return FileReadFailed() + "\r\n" + UnreadableByteText(bytes);
    } catch (const ENotRegularFile&) {
        return FileReadFailed() + "\r\n" + NotRegularFile();
    } catch (const EFileTooLarge& error) {
        return FileReadFailed() + "\r\n" + FileTooLarge(error.Size, error.Largest);
    } catch (const EPlatformError&) {
        return FileReadFailed();
    } catch (const std::bad_alloc&) {
        return FileReadFailed() + "\r\n" + OutOfMemory();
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
