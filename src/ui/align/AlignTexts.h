/*
 * Holds the wording for two tool windows and their number entry dialog, looked up through Qt's
 * translation on each call. The literal and the context AlignTexts together form the lookup key,
 * so an edited literal needs its catalogue entry changed too, or the literal itself is shown.
 * Labels and tips come back as QString; the question about a changed picture file is a std::string
 * in UTF-8.
 */
#pragma once

#include <string>

#include <QCoreApplication>
#include <QString>

// The texts of the alignment and offset windows and their direct entry dialog.
namespace AlignTexts {

// Both tool windows.
inline QString TargetLabel() {
    return QCoreApplication::translate("AlignTexts", "ﾀｰｹﾞｯﾄ：");
}
inline QString LayerLabel() {
    return QCoreApplication::translate("AlignTexts", "下ﾚｲﾔ：");
}
// The layer list's first line.
inline QString NoLayer() {
    return QCoreApplication::translate("AlignTexts", "-- なし --");
}
inline QString ZoomLabel() {
    return QCoreApplication::translate("AlignTexts", "拡大：");
}
inline QString ShiftHint() {
    return QCoreApplication::translate("AlignTexts", "ﾀﾞﾌﾞﾙｸﾘｯｸすると数値を直接指定できます");
}
inline QString XLabel() {
    return QCoreApplication::translate("AlignTexts", "Ｘ：");
}
inline QString YLabel() {
    return QCoreApplication::translate("AlignTexts", "Ｙ：");
}
inline QString CloseButton() {
    return QCoreApplication::translate("AlignTexts", "閉じる");
}

// The alignment window.
inline QString AlignCaption() {
    return QCoreApplication::translate("AlignTexts", "320x240位置合わせ");
}
inline QString ShiftXLabel() {
    return QCoreApplication::translate("AlignTexts", "シフト　Ｘ：");
}
inline QString ConfirmSaveCheck() {
    return QCoreApplication::translate("AlignTexts", "保存確認");
}
inline QString CellsLabel() {
    return QCoreApplication::translate("AlignTexts", "使用セル：");
}
inline QString SaveButton() {
    return QCoreApplication::translate("AlignTexts", "上書き保存");
}

// The alignment window's cost of the shift.
inline QString CostTip() {
    // Explains two numbers split by a slash: the cells cut out at this position, then the new ones
    // that no other picture uses.
    return QCoreApplication::translate(
        "AlignTexts", "この位置で切り出されるセル数 / ほかの画像が使っていない新規セル数");
}
inline QString BestTip() {
    // The same pair as in CostTip, but for the shift with the fewest new cells, followed by that
    // shift as (X, Y).
    return QCoreApplication::translate(
        "AlignTexts", "新規セルが最も少なくなるシフトでのセル数 / 新規セル数 (X, Y)");
}
inline QString BestButton() {
    // The letter in brackets names a key, which AlignKeyOf reports as Letter 'A'.
    return QCoreApplication::translate("AlignTexts", "最少位置へ (A)");
}
inline QString BestButtonTip() {
    return QCoreApplication::translate("AlignTexts",
                                       "新規セルが最も少なくなる位置へ移動します (A)");
}
inline QString CostLabel() {
    return QCoreApplication::translate("AlignTexts", "ｾﾙ/新規：");
}
inline QString BestLabel() {
    return QCoreApplication::translate("AlignTexts", "最少：");
}
inline QString Computing() {
    return QCoreApplication::translate("AlignTexts", "計算中");
}

// The offset window.
inline QString OffsetCaption() {
    return QCoreApplication::translate("AlignTexts", "オフセット設定");
}
inline QString OffsetXLabel() {
    return QCoreApplication::translate("AlignTexts", "オフセット　Ｘ：");
}
inline QString ApplyButton() {
    return QCoreApplication::translate("AlignTexts", "適用");
}

// The direct entry dialog.
inline QString DirectEntryCaption() {
    return QCoreApplication::translate("AlignTexts", "オフセット直接入力");
}
inline QString DirectEntryCancel() {
    return QCoreApplication::translate("AlignTexts", "ｷｬﾝｾﾙ");
}

// The target's file changed by another program while a shift is not yet saved.
inline std::string PictureChangedDropShift() {
    // Agreeing means losing the unsaved shift: the text asks whether to drop it and load the file
    // again.
    return QCoreApplication::translate("AlignTexts",
                                       "画像ファイルが他のプログラムで変更されました。\r\n"
                                       "保存していない移動を破棄して読み込み直しますか？")
        .toStdString();
}

} // namespace AlignTexts
