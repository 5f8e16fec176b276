/*
 * Turns list rows into build records, whose text packs two offsets, an axis value and a file name
 * into one comma-separated string. MakeBuildList checks each row and packs it through
 * MakeBuildRecord and JoinCommaText; ReadBuildFields unpacks it through SplitCommaText. Joining
 * and splitting must agree on the quoting rules, and both sides on the order of the four fields.
 */
#include "document/BuildList.h"

#include "document/DocumentTexts.h"
#include "document/ListFile.h"
#include "platform/IntText.h"

#include <set>

namespace {

// The cast keeps bytes above 127 from turning negative where char is signed, which would make them
// count as control characters.
bool NeedsQuotes(const std::string& field) {
    for (const char c : field)
        if (static_cast<unsigned char>(c) <= 32 || c == ',' || c == '"') return true;
    return false;
}

// Inner quotes are doubled, so a"b becomes "a""b"; ReadQuoted undoes this.
std::string Quoted(const std::string& field) {
    std::string result = "\"";
    for (const char c : field) {
        if (c == '"') result += '"';
        result += c;
    }
    return result + '"';
}

// A quoted field starting at text[pos]; pos ends after the closing quote.
std::string ReadQuoted(const std::string& text, size_t& pos) {
    // Without a closing quote the field runs to the end of the text.
    std::string field;
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != '"') {
            field += text[pos];
        } else if (pos + 1 < text.size() && text[pos + 1] == '"') {
            field += '"';
            ++pos;
        } else {
            ++pos;
            break;
        }
    }
    return field;
}

std::string CheckNumber(int32_t number, int createMode) {
    if (number < 0) return DocumentTexts::NumberOutOfRange(number);
    if (number <= HighestImageNumber(createMode)) return {};
    return createMode == cmQoro ? DocumentTexts::NumberOutOfStandardRange(number)
                                : DocumentTexts::NumberOutOfRange(number);
}

std::string CheckBuildRow(const TListEntry& row, int createMode, TBuildFields& fields) {
    // The checks work on a copy, which leaves the caller's row untouched, and the fields are taken
    // from that copy.
    TListEntry record = row;
    std::string error = CheckRowValues(record);
    if (error.empty()) error = CheckNumber(record.Number, createMode);
    if (error.empty()) error = CheckRowFileName(record.FileName, record.Number);
    fields = {record.OffsetX, record.OffsetY, record.AxisY, record.FileName};
    return error;
}

} // namespace

std::string JoinCommaText(const std::vector<std::string>& fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += ',';
        text += NeedsQuotes(fields[i]) ? Quoted(fields[i]) : fields[i];
    }
    return text;
}

std::vector<std::string> SplitCommaText(const std::string& text) {
    std::vector<std::string> fields;
    if (text.empty()) return fields;
    size_t pos = 0;
    for (;;) {
        std::string field = pos < text.size() && text[pos] == '"' ? ReadQuoted(text, pos) : "";
        const size_t comma = text.find(',', pos);
        // Text between a closing quote and the comma is kept, so "a"b,c gives ab and c. A trailing
        // comma yields a last empty field.
        field += text.substr(pos, comma == std::string::npos ? comma : comma - pos);
        fields.push_back(std::move(field));
        if (comma == std::string::npos) return fields;
        pos = comma + 1;
    }
}

TBuildFields ReadBuildFields(const TBuildRecord& record) {
    std::vector<std::string> fields = SplitCommaText(record.Text);
    // Missing fields become empty and extra ones are dropped, so the four indexes exist.
    fields.resize(4);
    return {fields[0], fields[1], fields[2], fields[3]};
}

TBuildRecord MakeBuildRecord(int32_t number, const TBuildFields& fields) {
    return {number, JoinCommaText({fields.OffsetX, fields.OffsetY, fields.AxisY, fields.FileName}),
            ""};
}

TBuildListResult MakeBuildList(const TListEntries& rows, int createMode) {
    TBuildListResult result;
    std::set<int32_t> seen;
    for (const TListEntry& row : rows) {
        TBuildFields fields;
        result.Error = CheckBuildRow(row, createMode, fields);
        if (result.Error.empty() && seen.count(row.Number))
            result.Error = DocumentTexts::NumberTaken(row.Number);
        if (!result.Error.empty()) {
            // One bad row discards the records already made, so an error comes with an empty list.
            result.List.clear();
            return result;
        }
        seen.insert(row.Number);
        result.List.push_back(MakeBuildRecord(row.Number, fields));
    }
    return result;
}
