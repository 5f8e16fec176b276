#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

// The texts of the animation window and the cell-sheet viewer.
namespace ViewTexts {

// Both windows.
inline QString SourceLabel() {
    return QCoreApplication::translate("ViewTexts", "表示元:");
}
inline QString ZoomLabel() {
    return QCoreApplication::translate("ViewTexts", "倍率:");
}
// In the cell-sheet window this is item 0 of cboSource, the index LoadSheet tests for.
inline QString BuiltFilesSource() {
    return QCoreApplication::translate("ViewTexts", "作成したファイル");
}
// Names both expected files, pattern first, joined by a translatable separator. It is a
// std::string because LoadSheet returns its errors that way.
inline std::string NoBuiltFiles(const std::string& pattern, const std::string& sheet) {
    return QCoreApplication::translate("ViewTexts", "作成したファイルがありません: ")
               .toStdString() +
           pattern + QCoreApplication::translate("ViewTexts", "、").toStdString() + sheet;
}

// The animation window.
inline QString AnimationCaption() {
    return QCoreApplication::translate("ViewTexts", "アニメーション確認");
}
inline QString PicturesSource() {
    return QCoreApplication::translate("ViewTexts", "リストの画像");
}
inline QString RangePlaceholder() {
    return QCoreApplication::translate("ViewTexts", "選択した項目（例: 10-17）");
}
inline QString RangeTip() {
    return QCoreApplication::translate(
        "ViewTexts", "再生する番号の範囲。空のときは選択した項目（1つ以下ならすべて）");
}
inline QString PreviousButton() {
    return QCoreApplication::translate("ViewTexts", "◀ 前");
}
inline QString NextButton() {
    return QCoreApplication::translate("ViewTexts", "次 ▶");
}
inline QString PlayButton() {
    return QCoreApplication::translate("ViewTexts", "再生");
}
inline QString PauseButton() {
    return QCoreApplication::translate("ViewTexts", "一時停止");
}
inline QString RangeLabel() {
    return QCoreApplication::translate("ViewTexts", "範囲:");
}
inline QString SpeedLabel() {
    return QCoreApplication::translate("ViewTexts", "速さ:");
}
inline QString KeysHelp() {
    return QCoreApplication::translate("ViewTexts", "Space: 再生/停止　←→: コマ送り");
}
// index counts from 1.
inline QString FrameCounter(int number, int index, int count) {
    return QString::asprintf(
        QCoreApplication::translate("ViewTexts", "No %05d　(%d / %d)").toUtf8().constData(), number,
        index, count);
}
inline QString BuiltFilesOutdated() {
    return QCoreApplication::translate("ViewTexts",
                                       "作成したファイルはリストまたは画像より古くなっています。"
                                       "作成し直すと最新の画像が表示されます");
}
inline QString RangeInvalid() {
    return QCoreApplication::translate("ViewTexts",
                                       "範囲は「10-17」のように番号で指定してください");
}
inline QString NothingToPlay() {
    return QCoreApplication::translate("ViewTexts", "再生する項目がありません");
}

// The cell-sheet viewer.
inline QString CellSheetCaption() {
    return QCoreApplication::translate("ViewTexts", "セルシート");
}
inline QString BuildNowSource() {
    return QCoreApplication::translate("ViewTexts", "現在の設定で作成（保存しない）");
}
inline QString SheetHint() {
    return QCoreApplication::translate("ViewTexts",
                                       "セルをクリックすると、使っている項目が表示されます");
}
inline QString EntryLabel() {
    return QCoreApplication::translate("ViewTexts", "項目:");
}
inline QString NoEntry() {
    return QCoreApplication::translate("ViewTexts", "（なし）");
}
inline QString CellUses(int64_t cell, int places) {
    return QCoreApplication::translate("ViewTexts", "セル %1: %n か所で使用", "", places).arg(cell);
}
inline QString EntryCells(int number, size_t cells) {
    return QCoreApplication::translate("ViewTexts", "No %1 のセル: %2 個")
        .arg(number, 5, 10, QLatin1Char('0'))
        .arg(cells);
}
inline QString CellUsedBy(int64_t cell, int places) {
    return QCoreApplication::translate("ViewTexts", "セル %1 を使う項目: %n か所", "", places)
        .arg(cell);
}
inline std::string OutOfMemory() {
    return QCoreApplication::translate("ViewTexts", "メモリが足りません").toStdString();
}

} // namespace ViewTexts
