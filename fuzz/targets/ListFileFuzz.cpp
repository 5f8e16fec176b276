// Any bytes as a list file: lines, entries or a message; what parses must survive being written
// and read again.
#include "FuzzCheck.h"
#include "document/ListFile.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// An offset counts as 0 when not given; the writer leaves out a zero one.
std::optional<int32_t> OffsetValue(const std::string& text) {
    return text.empty() ? 0 : TryStrToInt(text);
}

void CheckSame(const TListEntry& written, const TListEntry& read) {
    FUZZ_CHECK(read.Number == written.Number);
    FUZZ_CHECK(OffsetValue(read.OffsetX) == OffsetValue(written.OffsetX));
    FUZZ_CHECK(OffsetValue(read.OffsetY) == OffsetValue(written.OffsetY));
    FUZZ_CHECK(read.AxisY == written.AxisY);
    // Reading trims and normalises the name once more: a name whose first character after its
    // leading "\" is a blank ("\ a.bmp") loses that blank; see docs/robustness.md.
    FUZZ_CHECK(read.FileName == NormalizeFileName(Trim(written.FileName)));
}

void CheckRoundTrip(const TListEntries& entries) {
    const TSaveCheckResult checked = CheckEntriesForSave(entries);
    // The reader accepted every entry, so the checks before saving must too.
    FUZZ_CHECK(checked.Error.empty());
    FUZZ_CHECK(checked.Records.size() == entries.size());
    std::string text;
    for (const TListEntry& record : checked.Records)
        text += FormatListLine(record, checked.Highest) + "\r\n";
    // Names read as Shift-JIS go back into it; a UTF-8 list may hold names that cannot, which
    // saving refuses.
    std::string bytes;
    try {
        bytes = Utf8ToCp932(text);
    } catch (const EConvertError&) {
        return;
    }
    const TParseResult again = ParseListLines(SplitListFileLines(bytes));
    FUZZ_CHECK(again.Error.empty());
    FUZZ_CHECK(again.Entries.size() == checked.Records.size());
    for (size_t i = 0; i < again.Entries.size(); ++i)
        CheckSame(checked.Records[i], again.Entries[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    try {
        lines = SplitListFileLines(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const EConvertError&) {
        return 0;
    }
    const TParseResult parsed = ParseListLines(lines);
    if (!parsed.Error.empty()) {
        FUZZ_CHECK(parsed.Error.find("行目") != std::string::npos);
        return 0;
    }
    CheckRoundTrip(parsed.Entries);
    return 0;
}
