#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The texts of the settings, entry and bulk-add dialogs, and the buttons every window shares.
namespace DialogTexts {

inline QString CancelButton() {
    return QCoreApplication::translate("DialogTexts", "キャンセル");
}

// The Add and Properties dialogs and the bulk add.
inline QString AddCaption() {
    return QCoreApplication::translate("DialogTexts", "データの追加");
}
inline QString PropertiesCaption() {
    return QCoreApplication::translate("DialogTexts", "データのプロパティ");
}
inline QString AddManyCaption() {
    return QCoreApplication::translate("DialogTexts", "画像一括追加");
}
// The letter after & is the Alt key. In a QLabel it acts only once the label has a buddy, and a
// translation has to carry its own &.
inline QString NumberLabel() {
    return QCoreApplication::translate("DialogTexts", "ナンバー(&N)：");
}
inline QString StartNumberLabel() {
    return QCoreApplication::translate("DialogTexts", "開始番号(&S)：");
}
inline QString OffsetXLabel() {
    return QCoreApplication::translate("DialogTexts", "Ｘオフセット(&X)：");
}
inline QString OffsetYLabel() {
    return QCoreApplication::translate("DialogTexts", "Ｙオフセット(&Y)：");
}
inline QString AxisYLabel() {
    return QCoreApplication::translate("DialogTexts", "Ｙ軸(&V)：");
}
inline QString FileNameLabel() {
    return QCoreApplication::translate("DialogTexts", "画像ﾌｧｲﾙ名(&F)：");
}
inline QString BrowseButton() {
    return QCoreApplication::translate("DialogTexts", "参照(&B)...");
}
// Tool tips and, after them, the status bar's longer hints.
inline QString NumberTip() {
    return QCoreApplication::translate("DialogTexts", "画像ナンバー");
}
inline QString NumberStatus() {
    return QCoreApplication::translate("DialogTexts", "画像ナンバーを指定してください");
}
inline QString FileNameTip() {
    return QCoreApplication::translate("DialogTexts", "画像ﾌｧｲﾙ名");
}
inline QString FileNameStatus() {
    return QCoreApplication::translate("DialogTexts", "使用する画像ﾌｧｲﾙ名を指定してください");
}
inline QString BrowseTip() {
    return QCoreApplication::translate("DialogTexts", "画像ﾌｧｲﾙの参照");
}
inline QString BrowseStatus() {
    return QCoreApplication::translate("DialogTexts", "使用する画像ファイルを選択します");
}
inline QString OkTip() {
    return QCoreApplication::translate("DialogTexts", "ＯＫ");
}
inline QString OkStatus() {
    return QCoreApplication::translate("DialogTexts", "設定内容を適用し、このダイアログを閉じます");
}
inline QString CancelStatus() {
    return QCoreApplication::translate("DialogTexts", "設定内容を破棄し、このダイアログを閉じます");
}
// The picture open dialog.
inline QString ChoosePictureCaption() {
    return QCoreApplication::translate("DialogTexts", "画像ファイルの選択");
}
// Two semicolons separate the filters and spaces separate the patterns inside the brackets; a
// translation must keep both, or the dialog will not match the files. The first entry is the one
// selected at the start, so BMP and PNG are shown together.
inline QString PictureFilter() {
    return QCoreApplication::translate(
        "DialogTexts", "画像ファイル (*.bmp *.png);;ビットマップ (*.bmp);;PNG (*.png)");
}

// The settings dialog.
inline QString SettingsCaption() {
    return QCoreApplication::translate("DialogTexts", "環境設定");
}
// The language: its label and its choices are in both languages, so a user who cannot read the
// one shown finds the way back.
inline QString LanguageLabel() {
    return QCoreApplication::translate("DialogTexts", "言語 / Language(&A)");
}
inline QString JapaneseLanguage() {
    return QStringLiteral("日本語");
}
inline QString EnglishLanguage() {
    return QStringLiteral("English");
}
inline QString LanguageNote() {
    return QCoreApplication::translate("DialogTexts", "次回の起動から有効になります");
}
inline QString FitSheetCheck() {
    return QCoreApplication::translate("DialogTexts", "セルが最少になる位置で切り出す(&F)");
}
inline QString FitSheetTip() {
    return QCoreApplication::translate("DialogTexts",
                                       "画像ごとに必要なセルが最も少なくなる位置で切り出します。ゲ"
                                       "ームで表示される絵は変わりません。");
}
inline QString PreviewGroup() {
    return QCoreApplication::translate("DialogTexts", "プレビュー画面(&V)");
}
inline QString CenterLineCheck() {
    return QCoreApplication::translate("DialogTexts", "中央線を表示(&L)");
}
inline QString ZoomGroup() {
    return QCoreApplication::translate("DialogTexts", "拡大率(&Z)");
}
// The zoom's choices, each with its digit as the mnemonic.
inline QStringList ZoomChoices() {
    return {QCoreApplication::translate("DialogTexts", "100%(&1)"),
            QCoreApplication::translate("DialogTexts", "200%(&2)"),
            QCoreApplication::translate("DialogTexts", "400%(&4)")};
}
inline QString OutputGroup() {
    return QCoreApplication::translate("DialogTexts", "出力(&W)");
}
inline QString PngKeyGroup() {
    return QCoreApplication::translate("DialogTexts", "PNGの透明色(&K)");
}
inline QString PngKeyTip() {
    return QCoreApplication::translate("DialogTexts",
                                       "先頭の画像がPNGで左上のピクセルが透明のとき、"
                                       "この色を透明色として作成します");
}
inline QString ChooseColourButton() {
    return QCoreApplication::translate("DialogTexts", "選択(&S)...");
}
// The colour dialog of the PNG key colour.
inline QString PngKeyCaption() {
    return QCoreApplication::translate("DialogTexts", "PNGの透明色");
}
// Modes 0, 1 and 2.
inline QStringList CreateModeChoices() {
    return {QCoreApplication::translate("DialogTexts", "Qoroモード(&X)"),
            QCoreApplication::translate("DialogTexts", "X拡張モード(&E)"),
            QCoreApplication::translate("DialogTexts", "XVexaモード(&P)")};
}
inline QString OtherGroup() {
    return QCoreApplication::translate("DialogTexts", "その他(&E)");
}
inline QString ResolutionLabel() {
    return QCoreApplication::translate("DialogTexts", "解像度(&R)");
}
// Resolutions 1, 2 and 3.
inline QStringList ResolutionChoices() {
    return {QCoreApplication::translate("DialogTexts", "ﾉｰﾏﾙ(x1)"),
            QCoreApplication::translate("DialogTexts", "ﾊｲﾚｿﾞ(x2)"),
            QCoreApplication::translate("DialogTexts", "ﾊｲﾚｿﾞ(x3)")};
}
inline QString BackgroundGroup() {
    return QCoreApplication::translate("DialogTexts", "背景色(&B)");
}
inline QString SecondColourCheck() {
    return QCoreApplication::translate("DialogTexts", "背景色２を有効にする(&E)");
}
inline QString ReduceCheck() {
    return QCoreApplication::translate("DialogTexts", "減色する(&C)");
}
// Reduction methods 0 to 3.
inline QStringList ReductionChoices() {
    return {QCoreApplication::translate("DialogTexts", "汎用ﾊﾟﾚｯﾄ近似色(&H)"),
            QCoreApplication::translate("DialogTexts", "256色以下限定(&G)"),
            QCoreApplication::translate("DialogTexts", "24→16Bit ＆ 256色以下限定(&D)"),
            QCoreApplication::translate("DialogTexts", "同一ﾊﾟﾚｯﾄ限定(&P)")};
}
// The red note under the methods, one item a line.
inline QStringList ReductionNotes() {
    return {
        QCoreApplication::translate("DialogTexts", "減色機能は作業効率を高めるためのものです"),
        QCoreApplication::translate("DialogTexts",
                                    "リリース時には他の減色ツールを使用してください"),
        QCoreApplication::translate("DialogTexts", "一口メモ："),
        QCoreApplication::translate("DialogTexts", "256色以下限定モードがお勧めです。"),
        QCoreApplication::translate("DialogTexts", "減色処理に成功した場合、元画像と全く"),
        QCoreApplication::translate("DialogTexts", "同じ色になるので改めて別ツールで減色"),
        QCoreApplication::translate("DialogTexts", "する必要がありません。"),
    };
}

} // namespace DialogTexts
