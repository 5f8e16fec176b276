#pragma once

#include "document/ListEntry.h"

#include <cstdint>
#include <string>
#include <vector>

// One entry of a build: X offset, Y offset, Y axis and image file name as one comma text, the
// entry number beside it.
struct TBuildRecord {
    int32_t Number = 0;
    std::string Text;
    // The image file as found when the list was checked, so loading it needs no second look-up;
    // empty: looked up when it is loaded.
    std::string NativePath;
};
using TBuildList = std::vector<TBuildRecord>;

// Fields joined by ","; a field holding a space, a control character, a comma or a double quote
// is enclosed in double quotes with inner quotes doubled.
std::string JoinCommaText(const std::vector<std::string>& fields);
std::vector<std::string> SplitCommaText(const std::string& text);

// The four fields of a record's text.
struct TBuildFields {
    std::string OffsetX, OffsetY, AxisY, FileName;
};
TBuildFields ReadBuildFields(const TBuildRecord& record);
TBuildRecord MakeBuildRecord(int32_t number, const TBuildFields& fields);

struct TBuildListResult {
    TBuildList List;
    std::string Error; // empty on success; the list is to be discarded otherwise
};
TBuildListResult MakeBuildList(const TListEntries& rows, int createMode);
