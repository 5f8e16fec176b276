/*
 * Turns dropped files and folders into a list of bitmap names, then plans which list numbers they
 * get. CollectBitmaps and CollectFolder call each other to walk a tree, sharing one output list
 * and one visited set. PlanBulkAdd works on the finished list: it makes the names relative, checks
 * for room, picks a start, sorts and numbers. Its steps stop at the first error, leaving Names and
 * Numbers without a usable plan.
 */
#include "models/CollectBitmaps.h"

#include "models/FreeNumbers.h"
#include "models/ModelTexts.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace {

// Only A to Z are folded; other bytes, such as those of multibyte characters, stay as they are.
std::string LowerText(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// The name without its extension and the extension (from the last "." after the last "\").
std::pair<std::string, std::string> SplitExtension(const std::string& name) {
    // Searching for the separators as well keeps a dot in a folder name from counting: in
    // "a.b\pic" the last hit is "\", so the extension is empty.
    const size_t dot = name.find_last_of(".\\:");
    if (dot == std::string::npos || name[dot] != '.') return {name, {}};
    return {name.substr(0, dot), name.substr(dot)};
}

// Children are passed with dropped false, which is what makes links found below a folder be
// skipped.
void CollectFolder(const std::string& folder, std::vector<std::string>& list,
                   TVisitedFolders& visited) {
    for (const std::string& child : NativeFolderEntries(folder))
        CollectBitmaps(child, list, visited, false);
}

} // namespace

void CollectBitmaps(const std::string& nativeName, std::vector<std::string>& list,
                    TVisitedFolders& visited, bool dropped) {
    const TNativeEntry target = ExamineNativePath(nativeName);
    if (!target.Exists) return;
    if (!target.Folder) {
        if (IsBitmapFileName(nativeName)) list.push_back(nativeName);
        return;
    }
    // A link to a folder that was itself dropped is still followed; only those met during the walk
    // stop here.
    if (!dropped && target.Link) return;
    // The folder is recorded before its children are read, so a path leading back to it ends here
    // instead of recursing again.
    if (!visited.insert({target.Volume, target.Index}).second) return;
    CollectFolder(nativeName, list, visited);
}

void SortBulkNames(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const auto [aStem, aExt] = SplitExtension(a);
        const auto [bStem, bExt] = SplitExtension(b);
        const std::string as = LowerText(aStem), bs = LowerText(bStem);
        if (as != bs) return as < bs;
        return LowerText(aExt) < LowerText(bExt);
    });
}

TBulkPlan PlanBulkAdd(const TListEntries& rows, std::optional<size_t> selected, int32_t highest,
                      std::vector<std::string> names, const std::string& base) {
    TBulkPlan plan;
    if (names.empty()) {
        plan.Error = ModelTexts::NoUsableFile();
        return plan;
    }
    for (std::string& name : names)
        name = MakeRelativeFileName(ResolveFileName(name, base), base);
    const std::string full = ModelTexts::ListFull();
    // The cheap count comes first, so a list without enough room is turned down before any sorting
    // or numbering.
    if (CountFreeNumbers(rows, highest) < static_cast<int64_t>(names.size())) {
        plan.Error = full;
        return plan;
    }
    plan.Start = FindFreeNumber(rows, selected, highest);
    if (plan.Start < 0) {
        plan.Error = full;
        return plan;
    }
    // Sorting has to precede the move into the plan, because Names[i] and Numbers[i] belong
    // together: the first name in sorted order gets the start number.
    SortBulkNames(names);
    plan.Numbers = AssignFileNumbers(NumbersOf(rows), names.size(), plan.Start, highest);
    // A shorter result means the numbering ran out, and the whole add is refused rather than
    // planned for part of the files.
    if (plan.Numbers.size() < names.size()) {
        plan.Error = full;
        return plan;
    }
    plan.Names = std::move(names);
    return plan;
}
