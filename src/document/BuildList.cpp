#include "document/BuildList.h"

#include "platform/FileNames.h"
#include "platform/IntText.h"

#include <optional>
#include <set>

namespace {

bool NeedsQuotes(const std::string& field) {
    for (const char c : field)
        if (static_cast<unsigned char>(c) <= 32 || c == ',' || c == '"') return true;
    return false;
}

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

// One given numeric field: converted and, for an offset, range-checked; the record holds the
// integer-to-text form of the value.
std::string CheckField(std::string& text, int32_t number, const char* convertMessage,
                       const char* rangeMessage) {
    if (text.empty()) return {};
    const std::optional<int32_t> value = TryStrToInt(text);
    if (!value) return Format(convertMessage, number);
    if (rangeMessage && (*value < -32768 || *value > 32767)) return Format(rangeMessage, number);
    text = IntToStr(*value);
    return {};
}

std::string CheckNumber(int32_t number, int createMode) {
    if (number < 0) return Format("No %d は範囲外です", number);
    if (number <= HighestImageNumber(createMode)) return {};
    return Format(createMode == cmQoro ? "No %d は標準モードでは範囲外です" : "No %d は範囲外です",
                  number);
}

std::string CheckFileName(std::string& name, int32_t number) {
    if (name.empty()) return Format("No %d のファイル名が指定されていません", number);
    name = NormalizeFileName(name);
    if (name.empty()) return Format("No %d のファイル名の指定は無効です", number);
    if (!IsBitmapFileName(name))
        return Format("No %d にBitmapファイルが指定されていません", number);
    return {};
}

std::string CheckBuildRow(const TListEntry& row, int createMode, TBuildFields& fields) {
    const int32_t n = row.Number;
    fields = {row.OffsetX, row.OffsetY, row.AxisY, row.FileName};
    std::string error = CheckField(fields.OffsetX, n, "No %d のＸオフセットを数値に変換できません",
                                   "No %d のＸオフセットは範囲外です");
    if (error.empty())
        error = CheckField(fields.OffsetY, n, "No %d のＹオフセットを数値に変換できません",
                           "No %d のＹオフセットは範囲外です");
    if (error.empty())
        error = CheckField(fields.AxisY, n, "No %d のＹ軸を数値に変換できません", nullptr);
    if (error.empty()) error = CheckNumber(n, createMode);
    if (error.empty()) error = CheckFileName(fields.FileName, n);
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
        field += text.substr(pos, comma == std::string::npos ? comma : comma - pos);
        fields.push_back(std::move(field));
        if (comma == std::string::npos) return fields;
        pos = comma + 1;
    }
}

TBuildFields ReadBuildFields(const TBuildRecord& record) {
    std::vector<std::string> fields = SplitCommaText(record.Text);
    fields.resize(4);
    return {fields[0], fields[1], fields[2], fields[3]};
}

TBuildRecord MakeBuildRecord(int32_t number, const TBuildFields& fields) {
    return {number, JoinCommaText({fields.OffsetX, fields.OffsetY, fields.AxisY, fields.FileName})};
}

TBuildListResult MakeBuildList(const TListEntries& rows, int createMode) {
    TBuildListResult result;
    std::set<int32_t> seen;
    for (const TListEntry& row : rows) {
        TBuildFields fields;
        result.Error = CheckBuildRow(row, createMode, fields);
        if (result.Error.empty() && seen.count(row.Number))
            result.Error = Format("No %d はすでに存在します", row.Number);
        if (!result.Error.empty()) {
            result.List.clear();
            return result;
        }
        seen.insert(row.Number);
        result.List.push_back(MakeBuildRecord(row.Number, fields));
    }
    return result;
}
