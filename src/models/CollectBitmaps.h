#pragma once

#include "document/ListEntry.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Folders already searched, by device and inode, so a folder reached twice is searched once.
using TVisitedFolders = std::set<std::pair<uint64_t, uint64_t>>;

// Adds the bitmap files among a dropped native name: a file when its name ends in ".BMP", a
// folder with everything below it. Links to folders inside a folder are not followed (a link
// to a parent would never end); a name that cannot be examined adds nothing.
void CollectBitmaps(const std::string& nativeName, std::vector<std::string>& list,
                    TVisitedFolders& visited, bool dropped = true);

// Sorted by the name without its extension, without regard to case, then by the extension.
void SortBulkNames(std::vector<std::string>& names);

// Steps of the bulk add before its dialog: the names relative to base and the numbers they get.
struct TBulkPlan {
    std::string Error; // the message to show; empty when the dialog may open
    std::vector<std::string> Names;
    std::vector<int32_t> Numbers;
    int32_t Start = 0;
};
// names: the collected bitmaps in list-file form. base: the list file's folder ending with "\",
// empty while the list has no name (the names then stay absolute).
TBulkPlan PlanBulkAdd(const TListEntries& rows, std::optional<size_t> selected, int32_t highest,
                      std::vector<std::string> names, const std::string& base);
