#pragma once

#include <string>

#include <QString>

// The texts of the alignment and offset windows and their direct entry dialog.
namespace AlignTexts {

// Both tool windows.
inline QString TargetLabel() {
    return QStringLiteral("ﾀｰｹﾞｯﾄ：");
}
inline QString LayerLabel() {
    return QStringLiteral("下ﾚｲﾔ：");
}
// The layer list's first line.
inline QString NoLayer() {
    return QStringLiteral("-- なし --");
}
inline QString ZoomLabel() {
    return QStringLiteral("拡大：");
}
inline QString ShiftHint() {
    return QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると数値を直接指定できます");
}
inline QString XLabel() {
    return QStringLiteral("Ｘ：");
}
inline QString YLabel() {
    return QStringLiteral("Ｙ：");
}
inline QString CloseButton() {
    return QStringLiteral("閉じる");
}

// The alignment window.
inline QString AlignCaption() {
    return QStringLiteral("320x240位置合わせ");
}
inline QString ShiftXLabel() {
    return QStringLiteral("シフト　Ｘ：");
}
inline QString ConfirmSaveCheck() {
    return QStringLiteral("保存確認");
}
inline QString CellsLabel() {
    return QStringLiteral("使用セル：");
}
inline QString SaveButton() {
    return QStringLiteral("上書き保存");
}

// The alignment window's cost of the shift.
inline QString CostTip() {
    return QStringLiteral("この位置で切り出されるセル数 / ほかの画像が使っていない新規セル数");
}
inline QString BestTip() {
    return QStringLiteral("新規セルが最も少なくなるシフトでのセル数 / 新規セル数 (X, Y)");
}
inline QString BestButton() {
    return QStringLiteral("最少位置へ (A)");
}
inline QString BestButtonTip() {
    return QStringLiteral("新規セルが最も少なくなる位置へ移動します (A)");
}
inline QString CostLabel() {
    return QStringLiteral("ｾﾙ/新規：");
}
inline QString BestLabel() {
    return QStringLiteral("最少：");
}
inline QString Computing() {
    return QStringLiteral("計算中");
}

// The offset window.
inline QString OffsetCaption() {
    return QStringLiteral("オフセット設定");
}
inline QString OffsetXLabel() {
    return QStringLiteral("オフセット　Ｘ：");
}
inline QString ApplyButton() {
    return QStringLiteral("適用");
}

// The direct entry dialog.
inline QString DirectEntryCaption() {
    return QStringLiteral("オフセット直接入力");
}
inline QString DirectEntryCancel() {
    return QStringLiteral("ｷｬﾝｾﾙ");
}

// The target's file changed by another program while a shift is not yet saved.
inline std::string PictureChangedDropShift() {
    return "画像ファイルが他のプログラムで変更されました。\r\n"
           "保存していない移動を破棄して読み込み直しますか？";
}

} // namespace AlignTexts
