#include "models/CollectBitmaps.h"

#include "models/FreeNumbers.h"
#include "platform/FileNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace {

std::string LowerText(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// The name without its extension and the extension (from the last "." after the last "\").
std::pair<std::string, std::string> SplitExtension(const std::string& name) {
    const size_t dot = name.find_last_of(".\\:");
    if (dot == std::string::npos || name[dot] != '.') return {name, {}};
    return {name.substr(0, dot), name.substr(dot)};
}

void CollectFolder(const std::string& folder, std::vector<std::string>& list,
                   TVisitedFolders& visited) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    std::vector<std::string> children;
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
        children.push_back(it->path().string());
    for (const std::string& child : children)
        CollectBitmaps(child, list, visited, false);
}

} // namespace

void CollectBitmaps(const std::string& nativeName, std::vector<std::string>& list,
                    TVisitedFolders& visited, bool dropped) {
    struct stat target {};
    if (stat(nativeName.c_str(), &target) != 0) return;
    if (!S_ISDIR(target.st_mode)) {
        if (IsBitmapFileName(nativeName)) list.push_back(nativeName);
        return;
    }
    struct stat self {};
    if (!dropped && (lstat(nativeName.c_str(), &self) != 0 || S_ISLNK(self.st_mode))) return;
    if (!visited.insert({uint64_t(target.st_dev), uint64_t(target.st_ino)}).second) return;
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
        plan.Error = "有効なファイルが一つもありませんでした";
        return plan;
    }
    for (std::string& name : names)
        name = MakeRelativeFileName(ResolveFileName(name, base), base);
    const char* const full = "これ以上データを追加できません";
    if (CountFreeNumbers(rows, highest) < static_cast<int64_t>(names.size())) {
        plan.Error = full;
        return plan;
    }
    plan.Start = FindFreeNumber(rows, selected, highest);
    if (plan.Start < 0) {
        plan.Error = full;
        return plan;
    }
    SortBulkNames(names);
    plan.Numbers = AssignFileNumbers(NumbersOf(rows), names.size(), plan.Start, highest);
    if (plan.Numbers.size() < names.size()) {
        plan.Error = full;
        return plan;
    }
    plan.Names = std::move(names);
    return plan;
}
