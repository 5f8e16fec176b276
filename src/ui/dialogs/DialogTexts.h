#pragma once

#include <QString>
#include <QStringList>

// The texts of the settings, entry and bulk-add dialogs, and the buttons every window shares.
namespace DialogTexts {

inline QString CancelButton() {
    return QStringLiteral("キャンセル");
}

// The Add and Properties dialogs and the bulk add.
inline QString AddCaption() {
    return QStringLiteral("データの追加");
}
inline QString PropertiesCaption() {
    return QStringLiteral("データのプロパティ");
}
inline QString AddManyCaption() {
    return QStringLiteral("画像一括追加");
}
inline QString NumberLabel() {
    return QStringLiteral("ナンバー(&N)：");
}
inline QString StartNumberLabel() {
    return QStringLiteral("開始番号(&S)：");
}
inline QString OffsetXLabel() {
    return QStringLiteral("Ｘオフセット(&X)：");
}
inline QString OffsetYLabel() {
    return QStringLiteral("Ｙオフセット(&Y)：");
}
inline QString AxisYLabel() {
    return QStringLiteral("Ｙ軸(&V)：");
}
inline QString FileNameLabel() {
    return QStringLiteral("画像ﾌｧｲﾙ名(&F)：");
}
inline QString BrowseButton() {
    return QStringLiteral("参照(&B)...");
}
// Tool tips and, after them, the status bar's longer hints.
inline QString NumberTip() {
    return QStringLiteral("画像ナンバー");
}
inline QString NumberStatus() {
    return QStringLiteral("画像ナンバーを指定してください");
}
inline QString FileNameTip() {
    return QStringLiteral("画像ﾌｧｲﾙ名");
}
inline QString FileNameStatus() {
    return QStringLiteral("使用する画像ﾌｧｲﾙ名を指定してください");
}
inline QString BrowseTip() {
    return QStringLiteral("画像ﾌｧｲﾙの参照");
}
inline QString BrowseStatus() {
    return QStringLiteral("使用する画像ファイルを選択します");
}
inline QString OkTip() {
    return QStringLiteral("ＯＫ");
}
inline QString OkStatus() {
    return QStringLiteral("設定内容を適用し、このダイアログを閉じます");
}
inline QString CancelStatus() {
    return QStringLiteral("設定内容を破棄し、このダイアログを閉じます");
}
// The picture open dialog.
inline QString ChoosePictureCaption() {
    return QStringLiteral("画像ファイルの選択");
}
inline QString PictureFilter() {
    return QStringLiteral("画像ファイル (*.bmp *.png);;ビットマップ (*.bmp);;PNG (*.png)");
}

// The settings dialog.
inline QString SettingsCaption() {
    return QStringLiteral("環境設定");
}
// The language: its label and its choices are in both languages, so a user who cannot read the
// one shown finds the way back.
inline QString LanguageLabel() {
    return QStringLiteral("言語 / Language(&A)");
}
inline QString JapaneseLanguage() {
    return QStringLiteral("日本語");
}
inline QString EnglishLanguage() {
    return QStringLiteral("English");
}
inline QString LanguageNote() {
    return QStringLiteral("次回の起動から有効になります");
}
inline QString PreviewGroup() {
    return QStringLiteral("プレビュー画面(&V)");
}
inline QString CenterLineCheck() {
    return QStringLiteral("中央線を表示(&L)");
}
inline QString ZoomGroup() {
    return QStringLiteral("拡大率(&Z)");
}
inline QString OutputGroup() {
    return QStringLiteral("出力(&W)");
}
inline QString PngKeyGroup() {
    return QStringLiteral("PNGの透明色(&K)");
}
inline QString PngKeyTip() {
    return QStringLiteral("先頭の画像がPNGで左上のピクセルが透明のとき、"
                          "この色を透明色として作成します");
}
inline QString ChooseColourButton() {
    return QStringLiteral("選択(&S)...");
}
// The colour dialog of the PNG key colour.
inline QString PngKeyCaption() {
    return QStringLiteral("PNGの透明色");
}
// Modes 0, 1 and 2.
inline QStringList CreateModeChoices() {
    return {QStringLiteral("Qoroモード(&X)"), QStringLiteral("X拡張モード(&E)"),
            QStringLiteral("XVexaモード(&P)")};
}
inline QString OtherGroup() {
    return QStringLiteral("その他(&E)");
}
inline QString ResolutionLabel() {
    return QStringLiteral("解像度(&R)");
}
// Resolutions 1, 2 and 3.
inline QStringList ResolutionChoices() {
    return {QStringLiteral("ﾉｰﾏﾙ(x1)"), QStringLiteral("ﾊｲﾚｿﾞ(x2)"), QStringLiteral("ﾊｲﾚｿﾞ(x3)")};
}
inline QString BackgroundGroup() {
    return QStringLiteral("背景色(&B)");
}
inline QString SecondColourCheck() {
    return QStringLiteral("背景色２を有効にする(&E)");
}
inline QString ReduceCheck() {
    return QStringLiteral("減色する(&C)");
}
// Reduction methods 0 to 3.
inline QStringList ReductionChoices() {
    return {QStringLiteral("汎用ﾊﾟﾚｯﾄ近似色(&H)"), QStringLiteral("256色以下限定(&G)"),
            QStringLiteral("24→16Bit ＆ 256色以下限定(&D)"), QStringLiteral("同一ﾊﾟﾚｯﾄ限定(&P)")};
}
// The red note under the methods, one item a line.
inline QStringList ReductionNotes() {
    return {
        QStringLiteral("減色機能は作業効率を高めるためのものです"),
        QStringLiteral("リリース時には他の減色ツールを使用してください"),
        QStringLiteral("一口メモ："),
        QStringLiteral("256色以下限定モードがお勧めです。"),
        QStringLiteral("減色処理に成功した場合、元画像と全く"),
        QStringLiteral("同じ色になるので改めて別ツールで減色"),
        QStringLiteral("する必要がありません。"),
    };
}

} // namespace DialogTexts
