#include "buildrun/BuildCommand.h"

#include "buildrun/BuildTexts.h"
#include "document/BuildList.h"
#include "document/DocumentTexts.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "platform/OrderedWork.h"
#include "platform/PlatformRules.h"

#include <algorithm>
#include <vector>

namespace {

bool IsVexaMode(int createMode) {
    return createMode == cmXVexa;
}

// Returns an empty string when the folder will do. A root folder is refused before writing is
// tested.
std::string CheckOutputFolder(const std::string& folder) {
    const std::string shown = MessagePath(folder);
    if (IsRefusedRootFolder(folder)) return BuildTexts::RootFolder(shown);
    if (!DirectoryWritable(folder)) return BuildTexts::FolderNotWritable(shown);
    return "";
}

// Makes every image name absolute against the list's folder, its ".." steps taken, so that
// messages name the file that is read, and keeps where each was found; the first missing file
// in list order stops. Long lists are checked in slices on threads, each with its own listings.
std::string ResolveImageFiles(TBuildList& list, const std::string& folder, int jobs) {
    constexpr size_t EntriesPerSlice = 256; // fewer are not worth a thread
    const size_t slices = std::min(static_cast<size_t>(jobs > 0 ? jobs : DefaultJobCount()),
                                   list.size() / EntriesPerSlice + 1);
    std::vector<size_t> missing(slices, list.size()); // per slice: its first missing entry
    ForEachSlice(
        list.size(), static_cast<int>(slices), [&](size_t slice, size_t begin, size_t end) {
            TFolderListings listings;
            for (size_t i = begin; i < end; ++i) {
                TBuildRecord& record = list[i];
                record.FileName = LexicalFileName(ResolveFileName(record.FileName, folder));
                record.NativePath = listings.ExistingFile(record.FileName);
                if (record.NativePath.empty()) {
                    missing[slice] = i;
                    return;
                }
            }
        });
    for (const size_t i : missing) {
        if (i >= list.size()) continue;
        const TBuildRecord& record = list[i];
        return ListedPathExists(record.FileName)
                   ? BuildTexts::ImageNotRegular(record.Number, MessagePath(record.FileName))
                   : BuildTexts::ImageMissing(record.Number, MessagePath(record.FileName));
    }
    return "";
}

} // namespace

std::string OutputSuffix(const std::string& listFileName) {
    const std::string name = UpperFileName(ExtractFileName(listFileName));
    for (const std::string prefix : {"BMP", "PBMP"}) {
        // The 5 is one digit plus ".LST": "bmp3.lst" has 3 + 5 characters and its digit at index
        // 3. "BMP12.LST" is one too long and gives no suffix, as does "BMP8.LST" by its digit.
        if (name.size() == prefix.size() + 5 && name.starts_with(prefix) &&
            name.ends_with(".LST")) {
            const char digit = name[prefix.size()];
            if (digit >= '1' && digit <= '7') return std::string(1, digit);
        }
    }
    return "";
}

// Suffix "3" gives PCHARA3.BMP in the cmXVexa mode and CHARA3.BMP in the others; an empty suffix
// leaves the bare name.
std::string SheetFileName(int createMode, const std::string& suffix) {
    return (IsVexaMode(createMode) ? "PCHARA" : "CHARA") + suffix + ".BMP";
}

// Here the mode changes the extension as well: PPATTERN3.PPT or PATTERN3.PAT.
std::string PatternFileName(int createMode, const std::string& suffix) {
    return IsVexaMode(createMode) ? "PPATTERN" + suffix + ".PPT" : "PATTERN" + suffix + ".PAT";
}

std::string BuildConfirmation(int createMode, const std::string& suffix) {
    return BuildTexts::Confirmation(PatternFileName(createMode, suffix),
                                    SheetFileName(createMode, suffix));
}

std::string BuildHint(int createMode, const std::string& suffix) {
    return BuildTexts::Hint(PatternFileName(createMode, suffix), SheetFileName(createMode, suffix));
}

std::string BuildHeadline(int createMode, const std::string& suffix) {
    return BuildTexts::Headline(PatternFileName(createMode, suffix),
                                SheetFileName(createMode, suffix));
}

// Dividing by 1000.0 keeps the fraction: 1500 ms becomes 1.5 and is shown as 1.500.
std::string BuildCompletion(int createMode, const std::string& suffix, uint32_t milliSeconds) {
    return BuildTexts::Completion(PatternFileName(createMode, suffix),
                                  SheetFileName(createMode, suffix), milliSeconds / 1000.0);
}

// Each step runs only while Error is empty, so the first message survives. The list is cleared on
// failure because its records may be half resolved.
TBuildListResult MakeResolvedBuildList(const TListDocument& document, int createMode, int jobs) {
    TBuildListResult built = MakeBuildList(document.Rows, createMode);
    if (built.Error.empty() && built.List.empty()) built.Error = DocumentTexts::NoValidData();
    if (built.Error.empty()) built.Error = ResolveImageFiles(built.List, document.Folder(), jobs);
    if (!built.Error.empty()) built.List.clear();
    return built;
}

TBuildPreparation PrepareBuild(const TListDocument& document, const TBuildChoices& choices) {
    TBuildPreparation preparation;
    if (document.CurrentFile.empty()) {
        preparation.Error = BuildTexts::ListUnnamed();
        return preparation;
    }
    const std::string folder = document.Folder();
    preparation.Error = CheckOutputFolder(folder);
    if (!preparation.Error.empty()) return preparation;
    TBuildListResult built = MakeResolvedBuildList(document, choices.Mode, choices.Jobs);
    preparation.Error = built.Error;
    if (!preparation.Error.empty()) return preparation;
    TBuildRunSettings& settings = preparation.Settings;
    settings.OutputFolder = folder;
    settings.Suffix = OutputSuffix(document.CurrentFile);
    settings.List = std::move(built.List);
    settings.Choices = choices;
    return preparation;
}
