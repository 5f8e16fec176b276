#pragma once

#include "document/ListEntry.h"

#include <cstdint>
#include <string>
#include <vector>

// One entry of a build, its values taken from the row's checked texts once, when the build list
// is made.
struct TBuildRecord {
    int32_t Number = 0;
    int32_t OffsetX = 0; // 0 when not given
    int32_t OffsetY = 0;
    int32_t AxisY = NoAxisY;
    // The image in list-file form, normalised; absolute once resolved against the list's folder.
    std::string FileName;
    // The image file as found when the list was checked, so loading it needs no second look-up;
    // empty: looked up when it is loaded.
    std::string NativePath{};
    bool operator==(const TBuildRecord&) const = default;
};
using TBuildList = std::vector<TBuildRecord>;

struct TBuildListResult {
    TBuildList List;
    std::string Error; // empty on success; the list is to be discarded otherwise
};
TBuildListResult MakeBuildList(const TListEntries& rows, int createMode);
