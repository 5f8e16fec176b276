#pragma once

#include "platform/IntText.h"
#include "platform/Language.h"

#include <cstdint>
#include <string>
#include <vector>

// The build run's and the build command's texts. pattern and sheet are the output files' names
// ("PATTERN1.PAT", "PCHARA.BMP").
namespace BuildTexts {

// The build command, before and after the run.
inline std::string Confirmation(const std::string& pattern, const std::string& sheet) {
    return Format(Tr("\"%s\"と\"%s\"の作成を開始します。\r\n"
                     "(編集中のﾌｧｲﾙと同じﾌｫﾙﾀﾞに上書き作成されます)\r\nよろしいですか？",
                     "Building \"%s\" and \"%s\".\r\n(They are written into the folder of the list "
                     "being edited, replacing files of the same names)\r\nGo ahead?"),
                  pattern.c_str(), sheet.c_str());
}
inline std::string Hint(const std::string& pattern, const std::string& sheet) {
    return Format(Tr("\"%s\"と\"%s\"を作成", "Build \"%s\" and \"%s\""), pattern.c_str(),
                  sheet.c_str());
}
inline std::string Headline(const std::string& pattern, const std::string& sheet) {
    return Format(Tr("\"%s\"と\"%s\"を作成中です", "Building \"%s\" and \"%s\""), pattern.c_str(),
                  sheet.c_str());
}
inline std::string Completion(const std::string& pattern, const std::string& sheet,
                              double seconds) {
    return Format(Tr("\"%s\" と \"%s\" の作成が完了しました\r\n所要時間：%.3f[s]",
                     "\"%s\" and \"%s\" are built\r\nTime taken: %.3f[s]"),
                  pattern.c_str(), sheet.c_str(), seconds);
}
// The caption of the command's notices.
inline std::string CommandCaption() {
    return Tr("ファイル作成", "Build");
}
inline std::string CommandCancelled() {
    return Tr("処理を中止しました", "The work was cancelled");
}
inline std::string ListUnnamed() {
    return Tr("リストファイルに名前が付いていないため出力先のフォルダが決まりません"
              "\r\n先にリストファイルを保存してください",
              "The list file has no name, so there is no folder to write into\r\nSave the list "
              "file first");
}
// folder: the output folder as a native path.
inline std::string RootFolder(const std::string& folder) {
    return Format(Tr("出力先のフォルダ \"%s\" はルートフォルダなので作成できません\r\n"
                     "リストファイルをフォルダの中に保存してください",
                     "The output folder \"%s\" is a root folder, where nothing is built\r\nSave "
                     "the list file inside a folder"),
                  folder.c_str());
}
inline std::string FolderNotWritable(const std::string& folder) {
    return Format(Tr("出力先のフォルダ \"%s\" に書き込めません",
                     "The output folder \"%s\" cannot be written to"),
                  folder.c_str());
}
// The name finds something, but no regular file: a folder, a device, a FIFO.
inline std::string ImageNotRegular(int number, const std::string& file) {
    return Format(Tr("No %d に指定されているファイル\r\n\"%s\" は通常のファイルではありません",
                     "The file given for No %d\r\n\"%s\" is not a regular file"),
                  number, file.c_str());
}
inline std::string ImageMissing(int number, const std::string& file) {
    return Format(Tr("No %d に指定されているファイル\r\n\"%s\" は存在しません",
                     "The file given for No %d\r\n\"%s\" does not exist"),
                  number, file.c_str());
}

// The run.
inline std::string ReduceTo256Headline() {
    return Tr("256色限定減色処理中", "Reducing to 256 colours");
}
inline std::string ReduceTo16BitsAnd256Headline() {
    return Tr("24→16Bit ＆ 256色限定減色処理中", "Reducing to 16 bits and 256 colours");
}
inline std::string ApplyPaletteHeadline() {
    return Tr("汎用パレットを適用中", "Applying the general palette");
}
inline std::string OutputOpenFailed(const std::string& name) {
    return Format(Tr("\"%s\"を開けません", "\"%s\" cannot be opened"), name.c_str());
}
inline std::string SheetWriteFailed(const std::string& name) {
    return Format(
        Tr("\"%s\"の書き込み中にエラーが発生しました", "An error occurred while writing \"%s\""),
        name.c_str());
}
inline std::string PatternWriteFailed(const std::string& name) {
    return Format(
        Tr("\"%s\" の書き込み中にエラーが発生しました", "An error occurred while writing \"%s\""),
        name.c_str());
}
inline std::string ReductionCaption() {
    return Tr("減色", "Colour reduction");
}
inline std::string TooManyColoursIn16Bits(const std::string& sheet) {
    return Format(
        Tr("16Bitカラーに減色しても256色より多くの色が使われていたので減色できませんでした"
           "\r\n減色前の'%s' を保存しました",
           "The colours could not be reduced: even in 16-bit colour more than 256 colours are "
           "used\r\nSaved '%s' as it was before the reduction"),
        sheet.c_str());
}
inline std::string TooManyColours(const std::string& sheet) {
    return Format(Tr("256色より多くの色が使われていたので減色できませんでした\r\n減色前の'%s' "
                     "を保存しました",
                     "The colours could not be reduced: more than 256 colours are used\r\nSaved "
                     "'%s' as it was before the reduction"),
                  sheet.c_str());
}
inline std::string RunCaption() {
    return Tr("パターン作成", "Building the pattern");
}
inline std::string RunInterrupted() {
    return Tr("処理を中断しました", "The work was interrupted");
}
// A fitted build's frames that their format could not record at their phase.
inline std::string KeptAtPhaseZero(const std::vector<int32_t>& numbers) {
    std::string list;
    for (int32_t number : numbers)
        list += Format(" %d", number);
    return Tr("次の画像は位相を記録できないため位相 0 で切り出しました:",
              "These frames were cut at phase 0, as their format cannot record their phase:") +
           list;
}
inline std::string OutOfMemory() {
    return Tr("メモリが不足したためパターンを作成できませんでした",
              "The pattern could not be built: out of memory");
}
inline std::string UnexpectedError(const std::string& what) {
    return Format(Tr("パターンの作成中に予期しないエラーが発生しました\r\n%s",
                     "An unexpected error occurred while building the pattern\r\n%s"),
                  what.c_str());
}

} // namespace BuildTexts
