#include "document/BuildList.h"

#include "document/DocumentTexts.h"
#include "document/ListFile.h"
#include "platform/IntText.h"

#include <set>
#include <utility>

namespace {

std::string CheckNumber(int32_t number, int createMode) {
    if (number < 0) return DocumentTexts::NumberOutOfRange(number);
    if (number <= HighestImageNumber(createMode)) return {};
    return createMode == cmQoro ? DocumentTexts::NumberOutOfStandardRange(number)
                                : DocumentTexts::NumberOutOfRange(number);
}

// The row's checks as saving makes them, then the mode's number limit; record takes the values.
std::string CheckBuildRow(const TListEntry& row, int createMode, TBuildRecord& record) {
    TListEntry checked = row;
    std::string error = CheckRowValues(checked);
    if (error.empty()) error = CheckNumber(checked.Number, createMode);
    if (error.empty()) error = CheckRowFileName(checked.FileName, checked.Number);
    // Checked texts are empty or a number's text.
    record = {checked.Number,
              StrToIntDef(checked.OffsetX, 0),
              StrToIntDef(checked.OffsetY, 0),
              StrToIntDef(checked.AxisY, NoAxisY),
              checked.FileName,
              ""};
    return error;
}

} // namespace

TBuildListResult MakeBuildList(const TListEntries& rows, int createMode) {
    TBuildListResult result;
    std::set<int32_t> seen;
    for (const TListEntry& row : rows) {
        TBuildRecord record;
        result.Error = CheckBuildRow(row, createMode, record);
        if (result.Error.empty() && seen.count(row.Number))
            result.Error = DocumentTexts::NumberTaken(row.Number);
        if (!result.Error.empty()) {
            result.List.clear();
            return result;
        }
        seen.insert(row.Number);
        result.List.push_back(std::move(record));
    }
    return result;
}
