#include "buildrun/BuildCommand.h"

#include "document/BuildList.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "platform/PlatformRules.h"

namespace {

bool IsVexaMode(int createMode) {
    return createMode == cmXVexa;
}

// Both %s of a two-name text take the suffix.
std::string FormatNames(const char* format, const std::string& suffix) {
    return Format(format, suffix.c_str(), suffix.c_str());
}

std::string CheckOutputFolder(const std::string& folder) {
    const std::string shown = MessagePath(folder);
    if (IsRefusedRootFolder(folder))
        return Format("出力先のフォルダ \"%s\" はルートフォルダなので作成できません\r\n"
                      "リストファイルをフォルダの中に保存してください",
                      shown.c_str());
    if (!DirectoryWritable(folder))
        return Format("出力先のフォルダ \"%s\" に書き込めません", shown.c_str());
    return "";
}

// Makes every image name absolute against the list's folder, its ".." steps taken, so that
// messages name the file that is read; the first missing file stops.
std::string ResolveImageFiles(TBuildList& list, const std::string& folder) {
    TFolderListings listings;
    for (TBuildRecord& record : list) {
        TBuildFields fields = ReadBuildFields(record);
        fields.FileName = LexicalFileName(ResolveFileName(fields.FileName, folder));
        record = MakeBuildRecord(record.Number, fields);
        if (!listings.FileExists(fields.FileName))
            return Format("No %d に指定されているファイル\r\n\"%s\" は存在しません", record.Number,
                          MessagePath(fields.FileName).c_str());
    }
    return "";
}

} // namespace

std::string OutputSuffix(const std::string& listFileName) {
    const std::string name = UpperFileName(ExtractFileName(listFileName));
    for (const std::string prefix : {"BMP", "PBMP"}) {
        if (name.size() == prefix.size() + 5 && name.starts_with(prefix) &&
            name.ends_with(".LST")) {
            const char digit = name[prefix.size()];
            if (digit >= '1' && digit <= '7') return std::string(1, digit);
        }
    }
    return "";
}

std::string SheetFileName(int createMode, const std::string& suffix) {
    return (IsVexaMode(createMode) ? "PCHARA" : "CHARA") + suffix + ".BMP";
}

std::string PatternFileName(int createMode, const std::string& suffix) {
    return IsVexaMode(createMode) ? "PPATTERN" + suffix + ".PPT" : "PATTERN" + suffix + ".PAT";
}

std::string BuildConfirmation(int createMode, const std::string& suffix) {
    if (IsVexaMode(createMode))
        return FormatNames("\"PPATTERN%s.PPT\"と\"PCHARA%s.BMP\"の作成を開始します。\r\n"
                           "(編集中のﾌｧｲﾙと同じﾌｫﾙﾀﾞに上書き作成されます)\r\nよろしいですか？",
                           suffix);
    return FormatNames("\"PATTERN%s.PAT\"と\"CHARA%s.BMP\"の作成を開始します。\r\n"
                       "(編集中のﾌｧｲﾙと同じﾌｫﾙﾀﾞに上書き作成されます)\r\nよろしいですか？",
                       suffix);
}

std::string BuildHint(int createMode, const std::string& suffix) {
    if (IsVexaMode(createMode))
        return FormatNames("\"PPATTERN%s.PPT\"と\"PCHARA%s.BMP\"を作成", suffix);
    return FormatNames("\"PATTERN%s.PAT\"と\"CHARA%s.BMP\"を作成", suffix);
}

std::string BuildHeadline(int createMode, const std::string& suffix) {
    if (IsVexaMode(createMode))
        return FormatNames("\"PPATTERN%s.PPT\"と\"PCHARA%s.BMP\"を作成中です", suffix);
    return FormatNames("\"PATTERN%s.PAT\"と\"CHARA%s.BMP\"を作成中です", suffix);
}

std::string BuildCompletion(int createMode, const std::string& suffix, uint32_t milliSeconds) {
    const double seconds = milliSeconds / 1000.0;
    const char* format =
        IsVexaMode(createMode)
            ? "\"PPATTERN%s.PPT\" と \"PCHARA%s.BMP\" の作成が完了しました\r\n所要時間：%.3f[s]"
            : "\"PATTERN%s.PAT\" と \"CHARA%s.BMP\" の作成が完了しました\r\n所要時間：%.3f[s]";
    return Format(format, suffix.c_str(), suffix.c_str(), seconds);
}

TBuildListResult MakeResolvedBuildList(const TListDocument& document, int createMode) {
    TBuildListResult built = MakeBuildList(document.Rows, createMode);
    if (built.Error.empty() && built.List.empty()) built.Error = "有効なデータがありませんでした";
    if (built.Error.empty()) built.Error = ResolveImageFiles(built.List, document.Folder());
    if (!built.Error.empty()) built.List.clear();
    return built;
}

TBuildPreparation PrepareBuild(const TListDocument& document, int createMode) {
    TBuildPreparation preparation;
    if (document.CurrentFile.empty()) {
        preparation.Error = "リストファイルに名前が付いていないため出力先のフォルダが決まりません"
                            "\r\n先にリストファイルを保存してください";
        return preparation;
    }
    const std::string folder = document.Folder();
    preparation.Error = CheckOutputFolder(folder);
    if (!preparation.Error.empty()) return preparation;
    TBuildListResult built = MakeResolvedBuildList(document, createMode);
    preparation.Error = built.Error;
    if (!preparation.Error.empty()) return preparation;
    TBuildRunSettings& settings = preparation.Settings;
    settings.OutputFolder = folder;
    settings.Suffix = OutputSuffix(document.CurrentFile);
    settings.List = std::move(built.List);
    settings.CreateMode = createMode;
    return preparation;
}
