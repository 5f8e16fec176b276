#pragma once

#include "platform/IntText.h"
#include "platform/Language.h"

#include <cstdint>
#include <string>

// The texts of the window logic: entry checks, the bulk add, number boxes and the alignment
// window's picture files (path: the file as shown to the user).
namespace ModelTexts {

// The names of the list's steps in the undo and redo captions.
inline std::string AddStep() {
    return Tr("追加", "Add");
}
inline std::string BulkAddStep() {
    return Tr("一括追加", "Bulk add");
}
inline std::string DeleteStep() {
    return Tr("削除", "Delete");
}
inline std::string PropertyStep() {
    return Tr("プロパティ", "Properties");
}
inline std::string RenumberStep() {
    return Tr("番号の変更", "Renumber");
}
inline std::string OffsetStep() {
    return Tr("オフセットの適用", "Apply offsets");
}
inline std::string FitBitmapsStep() {
    return Tr("ビットマップの位相合わせ", "Fit the bitmaps");
}
// A step whose files could not be written back: name, then the write's own message.
inline std::string StepFilesNotWritten(const std::string& step, const std::string& error) {
    return Format(
        Tr("「%s」のビットマップを書き込めなかったため、リストとファイルは元のままです。\r\n%s",
           "The bitmaps of \"%s\" could not be written, so the list and the files "
           "stay as they were.\r\n%s"),
        step.c_str(), error.c_str());
}

// The Add and Properties dialogs and the bulk add.
inline std::string OffsetXNotNumber() {
    return Tr("Ｘオフセットを数値に変換できません。", "The X offset is not a number.");
}
inline std::string OffsetYNotNumber() {
    return Tr("Ｙオフセットを数値に変換できません。", "The Y offset is not a number.");
}
inline std::string OffsetXOutOfRange() {
    return Tr("Ｘオフセットには-32768～32767までの数値を指定してください。",
              "Give an X offset from -32768 to 32767.");
}
inline std::string OffsetYOutOfRange() {
    return Tr("Ｙオフセットには-32768～32767までの数値を指定してください。",
              "Give a Y offset from -32768 to 32767.");
}
inline std::string AxisYNotNumber() {
    return Tr("Ｙ軸を数値に変換できません。", "The Y axis is not a number.");
}
inline std::string NumberOutOfRange(int32_t highest) {
    return Format(
        Tr("ナンバーには0～%dまでの数値を指定してください。", "Give a number from 0 to %d."),
        highest);
}
inline std::string NumberInUse(int32_t number) {
    return Format(Tr("No %d はすでに使われています。", "No %d is already used."), number);
}
inline std::string FileNameMissing() {
    return Tr("ファイル名が指定されていません", "No file name is given");
}
inline std::string FileNameInvalid() {
    return Tr("ファイル名の指定が無効です", "The file name is not valid");
}
inline std::string NoUsableFile() {
    return Tr("有効なファイルが一つもありませんでした", "Not one valid file was found");
}
// No free number is left for Add or the bulk add.
inline std::string ListFull() {
    return Tr("これ以上データを追加できません", "No more entries can be added");
}

// A number box's value outside its range.
inline std::string NumberNotBetween(int64_t low, int64_t high) {
    return Format(Tr("%lld から %lld の間の値でなければなりません",
                     "The value must lie between %lld and %lld"),
                  static_cast<long long>(low), static_cast<long long>(high));
}

// The alignment window's direct entry.
inline std::string XNotNumber() {
    return Tr("Xの値を数値に変換できません", "The X value is not a number");
}
inline std::string YNotNumber() {
    return Tr("Yの値を数値に変換できません", "The Y value is not a number");
}

// The alignment window's picture files.
inline std::string SaveConfirmation() {
    return Tr("上書き保存します。\r\nよろしいですか？",
              "The file will be overwritten.\r\nGo ahead?");
}
inline std::string SaveCrops() {
    return Tr("この位置で保存すると画像の一部が切り取られて失われます。\r\n保存しますか？",
              "Saved at this place, part of the picture is cut off and lost.\r\nSave it?");
}
inline std::string PictureMissing(const std::string& path) {
    return Format(Tr("\"%s\"は存在しません", "\"%s\" does not exist"), path.c_str());
}
inline std::string PictureOpenFailed(const std::string& path) {
    return Format(Tr("\"%s\"のオープンに失敗しました", "\"%s\" could not be opened"), path.c_str());
}
inline std::string PictureReadFailed(const std::string& path) {
    return Format(Tr("\"%s\"の読み込みに失敗しました", "\"%s\" could not be read"), path.c_str());
}
inline std::string PictureNotBitmap(const std::string& path) {
    return Format(Tr("\"%s\"は不正なBitmapファイルです", "\"%s\" is not a valid bitmap file"),
                  path.c_str());
}
inline std::string PictureNot8Or24Bits(const std::string& path) {
    return Format(Tr("\"%s\"は8Bitまたは24Bitカラーの画像ではありません",
                     "\"%s\" is not a picture of 8-bit or 24-bit colour"),
                  path.c_str());
}
inline std::string PictureWriteFailed(const std::string& path) {
    return Format(Tr("\"%s\"の書き込みに失敗しました", "\"%s\" could not be written"),
                  path.c_str());
}
// vzi fit --apply: why an entry's bitmap stays as it is.
inline std::string KeptSharedBitmap() {
    return Tr("同じ画像を使う他の番号と位相が異なります",
              "other entries that use its bitmap want another phase");
}
inline std::string KeptNoRoom() {
    return Tr("画像の中に移動する余白がありません",
              "its bitmap leaves no room to move the picture");
}
inline std::string KeptOffsetRange() {
    return Tr("オフセットが -32768..32767 を超えます", "its offsets would leave -32768..32767");
}
// A loaded target of neither 8 nor 24 bits, which loading already refuses.
inline std::string SaveWentWrong() {
    return Tr("保存時になんか上手くいかなかったらしい・・・",
              "Something seems to have gone wrong while saving...");
}

// The cell-sheet viewer's total, the animation window's missing frames and the built files
// both windows read.
inline std::string CellTotal(uint32_t cells) {
    return Format(Tr("セル数 %u (上限なし)", "%u cells (no limit)"), cells);
}
inline std::string CellTotalOfLimit(uint32_t cells, uint32_t limit) {
    return Format(Tr("セル数 %u / %u (%.1f %%)", "%u / %u cells (%.1f %%)"), cells, limit,
                  100.0 * cells / limit);
}
inline std::string NotInList(int32_t number) {
    return Format(Tr("No %d はリストにありません", "No %d is not in the list"), number);
}
inline std::string NotInBuiltFiles(int32_t number) {
    return Format(Tr("No %d は作成したファイルにありません", "No %d is not in the built files"),
                  number);
}
// error: OpenPatternWithSheet's, naming the file and the cause.
inline std::string BuiltFilesUnreadable(const std::string& error) {
    return Format(Tr("作成したファイルを読めません: %s", "The built files cannot be read: %s"),
                  error.c_str());
}

// The open list file (file: its native path).
inline std::string SaveChangesQuestion() {
    return Tr("データが変更されています。\r\n保存しますか？", "The data has changed.\r\nSave it?");
}
// A list file's reader or writer failed: its message, and the file on a line of its own (the
// readers' messages name only the line at fault).
inline std::string ListFileError(const std::string& error, const std::string& file) {
    return error + "\r\n\"" + file + "\"";
}
// The list file changed by another program.
inline std::string ListChangedReload(const std::string& file) {
    return Format(Tr("\"%s\" は他のプログラムで変更されました。\r\n読み込み直しますか？",
                     "\"%s\" was changed by another program.\r\nRead it again?"),
                  file.c_str());
}
inline std::string ListChangedOverUnsaved(const std::string& file) {
    return Format(Tr("\"%s\" は他のプログラムで変更されました。\r\n"
                     "このまま保存すると、その変更は上書きされます。",
                     "\"%s\" was changed by another program.\r\n"
                     "Saving now will overwrite that change."),
                  file.c_str());
}

} // namespace ModelTexts
