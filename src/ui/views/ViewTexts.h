#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

// The texts of the animation window and the cell-sheet viewer.
namespace ViewTexts {

// Both windows.
inline QString SourceLabel() {
    return QStringLiteral("表示元:");
}
inline QString ZoomLabel() {
    return QStringLiteral("倍率:");
}
inline QString BuiltFilesSource() {
    return QStringLiteral("作成したファイル");
}
inline std::string NoBuiltFiles(const std::string& pattern, const std::string& sheet) {
    return "作成したファイルがありません: " + pattern + "、" + sheet;
}

// The animation window.
inline QString AnimationCaption() {
    return QStringLiteral("アニメーション確認");
}
inline QString PicturesSource() {
    return QStringLiteral("リストの画像");
}
inline QString RangePlaceholder() {
    return QStringLiteral("選択した項目（例: 10-17）");
}
inline QString RangeTip() {
    return QStringLiteral("再生する番号の範囲。空のときは選択した項目（1つ以下ならすべて）");
}
inline QString PreviousButton() {
    return QStringLiteral("◀ 前");
}
inline QString NextButton() {
    return QStringLiteral("次 ▶");
}
inline QString PlayButton() {
    return QStringLiteral("再生");
}
inline QString PauseButton() {
    return QStringLiteral("一時停止");
}
inline QString RangeLabel() {
    return QStringLiteral("範囲:");
}
inline QString SpeedLabel() {
    return QStringLiteral("速さ:");
}
inline QString KeysHelp() {
    return QStringLiteral("Space: 再生/停止　←→: コマ送り");
}
// index counts from 1.
inline QString FrameCounter(int number, int index, int count) {
    return QString::asprintf("No %05d　(%d / %d)", number, index, count);
}
inline QString BuiltFilesUnreadable(const QString& error) {
    return QStringLiteral("作成したファイルを読めません: ") + error;
}
inline QString BuiltFilesOutdated() {
    return QStringLiteral("作成したファイルはリストまたは画像より古くなっています。"
                          "作成し直すと最新の画像が表示されます");
}
inline QString RangeInvalid() {
    return QStringLiteral("範囲は「10-17」のように番号で指定してください");
}
inline QString NothingToPlay() {
    return QStringLiteral("再生する項目がありません");
}

// The cell-sheet viewer.
inline QString CellSheetCaption() {
    return QStringLiteral("セルシート");
}
inline QString BuildNowSource() {
    return QStringLiteral("現在の設定で作成（保存しない）");
}
inline QString SheetHint() {
    return QStringLiteral("セルをクリックすると、使っている項目が表示されます");
}
inline QString EntryLabel() {
    return QStringLiteral("項目:");
}
inline QString NoEntry() {
    return QStringLiteral("（なし）");
}
inline QString CellUses(int64_t cell, size_t places) {
    return QStringLiteral("セル %1: %2 か所で使用").arg(cell).arg(places);
}
inline QString EntryCells(int number, size_t cells) {
    return QStringLiteral("No %1 のセル: %2 個").arg(number, 5, 10, QLatin1Char('0')).arg(cells);
}
inline QString CellUsedBy(int64_t cell, size_t places) {
    return QStringLiteral("セル %1 を使う項目: %2 か所").arg(cell).arg(places);
}
inline std::string OutOfMemory() {
    return "メモリが足りません";
}

} // namespace ViewTexts
