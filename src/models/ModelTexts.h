#pragma once

#include "platform/IntText.h"

#include <cstdint>
#include <string>

// The texts of the window logic: entry checks, the bulk add, number boxes and the alignment
// window's picture files (path: the file as shown to the user).
namespace ModelTexts {

// The names of the list's steps in the undo and redo captions.
inline std::string AddStep() {
    return "追加";
}
inline std::string BulkAddStep() {
    return "一括追加";
}
inline std::string DeleteStep() {
    return "削除";
}
inline std::string PropertyStep() {
    return "プロパティ";
}
inline std::string RenumberStep() {
    return "番号の変更";
}
inline std::string OffsetStep() {
    return "オフセットの適用";
}

// The Add and Properties dialogs and the bulk add.
inline std::string OffsetXNotNumber() {
    return "Ｘオフセットを数値に変換できません。";
}
inline std::string OffsetYNotNumber() {
    return "Ｙオフセットを数値に変換できません。";
}
inline std::string OffsetXOutOfRange() {
    return "Ｘオフセットには-32768～32767までの数値を指定してください。";
}
inline std::string OffsetYOutOfRange() {
    return "Ｙオフセットには-32768～32767までの数値を指定してください。";
}
inline std::string AxisYNotNumber() {
    return "Ｙ軸を数値に変換できません。";
}
inline std::string NumberOutOfRange(int32_t highest) {
    return Format("ナンバーには0～%dまでの数値を指定してください。", highest);
}
inline std::string NumberInUse(int32_t number) {
    return Format("No %d はすでに使われています。", number);
}
inline std::string FileNameMissing() {
    return "ファイル名が指定されていません";
}
inline std::string FileNameInvalid() {
    return "ファイル名の指定が無効です";
}
inline std::string NoUsableFile() {
    return "有効なファイルが一つもありませんでした";
}
// No free number is left for Add or the bulk add.
inline std::string ListFull() {
    return "これ以上データを追加できません";
}

// A number box's value outside its range.
inline std::string NumberNotBetween(int64_t low, int64_t high) {
    return Format("%lld から %lld の間の値でなければなりません", static_cast<long long>(low),
                  static_cast<long long>(high));
}

// The alignment window's direct entry.
inline std::string XNotNumber() {
    return "Xの値を数値に変換できません";
}
inline std::string YNotNumber() {
    return "Yの値を数値に変換できません";
}

// The alignment window's picture files.
inline std::string SaveConfirmation() {
    return "上書き保存します。\r\nよろしいですか？";
}
inline std::string PictureMissing(const std::string& path) {
    return Format("\"%s\"は存在しません", path.c_str());
}
inline std::string PictureOpenFailed(const std::string& path) {
    return Format("\"%s\"のオープンに失敗しました", path.c_str());
}
inline std::string PictureReadFailed(const std::string& path) {
    return Format("\"%s\"の読み込みに失敗しました", path.c_str());
}
inline std::string PictureNotBitmap(const std::string& path) {
    return Format("\"%s\"は不正なBitmapファイルです", path.c_str());
}
inline std::string PictureNot8Or24Bits(const std::string& path) {
    return Format("\"%s\"は8Bitまたは24Bitカラーの画像ではありません", path.c_str());
}
inline std::string PictureWriteFailed(const std::string& path) {
    return Format("\"%s\"の書き込みに失敗しました", path.c_str());
}
// A loaded target of neither 8 nor 24 bits, which loading already refuses.
inline std::string SaveWentWrong() {
    return "保存時になんか上手くいかなかったらしい・・・";
}

// The cell-sheet viewer's total and the animation window's missing frames.
inline std::string CellTotal(uint32_t cells) {
    return Format("セル数 %u (上限なし)", cells);
}
inline std::string CellTotalOfLimit(uint32_t cells, uint32_t limit) {
    return Format("セル数 %u / %u (%.1f %%)", cells, limit, 100.0 * cells / limit);
}
inline std::string NotInList(int32_t number) {
    return Format("No %d はリストにありません", number);
}
inline std::string NotInBuiltFiles(int32_t number) {
    return Format("No %d は作成したファイルにありません", number);
}

} // namespace ModelTexts
