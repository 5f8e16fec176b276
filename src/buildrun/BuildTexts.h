#pragma once

#include "platform/IntText.h"

#include <string>

// The build run's and the build command's texts. pattern and sheet are the output files' names
// ("PATTERN1.PAT", "PCHARA.BMP").
namespace BuildTexts {

// The build command, before and after the run.
inline std::string Confirmation(const std::string& pattern, const std::string& sheet) {
    return Format("\"%s\"と\"%s\"の作成を開始します。\r\n"
                  "(編集中のﾌｧｲﾙと同じﾌｫﾙﾀﾞに上書き作成されます)\r\nよろしいですか？",
                  pattern.c_str(), sheet.c_str());
}
inline std::string Hint(const std::string& pattern, const std::string& sheet) {
    return Format("\"%s\"と\"%s\"を作成", pattern.c_str(), sheet.c_str());
}
inline std::string Headline(const std::string& pattern, const std::string& sheet) {
    return Format("\"%s\"と\"%s\"を作成中です", pattern.c_str(), sheet.c_str());
}
inline std::string Completion(const std::string& pattern, const std::string& sheet,
                              double seconds) {
    return Format("\"%s\" と \"%s\" の作成が完了しました\r\n所要時間：%.3f[s]", pattern.c_str(),
                  sheet.c_str(), seconds);
}
// The caption of the command's notices.
inline std::string CommandCaption() {
    return "ファイル作成";
}
inline std::string CommandCancelled() {
    return "処理を中止しました";
}
inline std::string ListUnnamed() {
    return "リストファイルに名前が付いていないため出力先のフォルダが決まりません"
           "\r\n先にリストファイルを保存してください";
}
// folder: the output folder as a native path.
inline std::string RootFolder(const std::string& folder) {
    return Format("出力先のフォルダ \"%s\" はルートフォルダなので作成できません\r\n"
                  "リストファイルをフォルダの中に保存してください",
                  folder.c_str());
}
inline std::string FolderNotWritable(const std::string& folder) {
    return Format("出力先のフォルダ \"%s\" に書き込めません", folder.c_str());
}
inline std::string ImageMissing(int number, const std::string& file) {
    return Format("No %d に指定されているファイル\r\n\"%s\" は存在しません", number, file.c_str());
}

// The run.
inline std::string ReduceTo256Headline() {
    return "256色限定減色処理中";
}
inline std::string ReduceTo16BitsAnd256Headline() {
    return "24→16Bit ＆ 256色限定減色処理中";
}
inline std::string ApplyPaletteHeadline() {
    return "汎用パレットを適用中";
}
inline std::string OutputOpenFailed(const std::string& name) {
    return Format("\"%s\"を開けません", name.c_str());
}
inline std::string SheetWriteFailed(const std::string& name) {
    return Format("\"%s\"の書き込み中にエラーが発生しました", name.c_str());
}
inline std::string PatternWriteFailed(const std::string& name) {
    return Format("\"%s\" の書き込み中にエラーが発生しました", name.c_str());
}
inline std::string ReductionCaption() {
    return "減色";
}
inline std::string TooManyColoursIn16Bits(const std::string& sheet) {
    return Format("16Bitカラーに減色しても256色より多くの色が使われていたので減色できませんでした"
                  "\r\n減色前の'%s' を保存しました",
                  sheet.c_str());
}
inline std::string TooManyColours(const std::string& sheet) {
    return Format("256色より多くの色が使われていたので減色できませんでした\r\n減色前の'%s' "
                  "を保存しました",
                  sheet.c_str());
}
inline std::string RunCaption() {
    return "パターン作成";
}
inline std::string RunInterrupted() {
    return "処理を中断しました";
}
inline std::string OutOfMemory() {
    return "メモリが不足したためパターンを作成できませんでした";
}
inline std::string UnexpectedError(const std::string& what) {
    return Format("パターンの作成中に予期しないエラーが発生しました\r\n%s", what.c_str());
}

} // namespace BuildTexts
