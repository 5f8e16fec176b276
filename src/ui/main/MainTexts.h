#pragma once

#include "platform/IntText.h"
#include "ui/align/AlignTexts.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/help/HelpTexts.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

// The main window's texts. Widget texts are QString; what goes through the message service is
// std::string, as the core's texts are.
namespace MainTexts {

// A command's menu caption, its tool tip and its hint in the status bar.
struct TActionTexts {
    // An ampersand marks the letter that works as the keyboard mnemonic. It stands in parentheses,
    // as in (&N), because the Japanese words have no Latin letter to underline.
    QString Caption;
    // May be empty; a QAction whose tool tip is empty shows its caption without the mnemonic
    // instead.
    QString ToolTip;
    // May be empty too, as for the centre line and the second background colour.
    QString StatusTip;
};

inline TActionTexts NewFileAction() {
    return {QCoreApplication::translate("MainTexts", "新規作成(&N)"),
            QCoreApplication::translate("MainTexts", "新規作成"),
            QCoreApplication::translate("MainTexts", "リストファイルを新規作成します")};
}
inline TActionTexts OpenFileAction() {
    return {QCoreApplication::translate("MainTexts", "開く(&O)..."),
            QCoreApplication::translate("MainTexts", "開く"),
            QCoreApplication::translate("MainTexts", "リストファイルを開きます")};
}
inline TActionTexts SaveFileAction() {
    return {QCoreApplication::translate("MainTexts", "上書き保存(&S)"), AlignTexts::SaveButton(),
            QCoreApplication::translate("MainTexts", "リストファイルを上書き保存します")};
}
inline TActionTexts SaveAsAction() {
    return {QCoreApplication::translate("MainTexts", "名前を付けて保存(&A)..."),
            QCoreApplication::translate("MainTexts", "名前を付けて保存"),
            QCoreApplication::translate("MainTexts", "リストファイルに名前をつけて保存します")};
}
inline TActionTexts ExitAction() {
    return {QCoreApplication::translate("MainTexts", "終了(&X)"),
            QCoreApplication::translate("MainTexts", "終了"),
            QCoreApplication::translate("MainTexts", "このアプリケーションを終了します")};
}
inline TActionTexts SettingsAction() {
    return {QCoreApplication::translate("MainTexts", "環境設定(&E)..."),
            DialogTexts::SettingsCaption(),
            QCoreApplication::translate("MainTexts", "環境設定を行います")};
}
// The tool tip follows the mode and the list's name (the build command's hint).
inline TActionTexts BuildAction() {
    return {QCoreApplication::translate("MainTexts", "\"PATTERN.PAT\"と\"CHARA.BMP\"を作成(&C)"),
            QString(),
            QCoreApplication::translate(
                "MainTexts", "編集中のファイルと同じフォルダに\"PATTERN.PAT\"と\"CHARA.BMP\"を作成"
                             "します(上書きされます)")};
}
inline TActionTexts AddEntryAction() {
    return {QCoreApplication::translate("MainTexts", "追加(&A)..."),
            QCoreApplication::translate("MainTexts", "リストに画像を追加"),
            QCoreApplication::translate("MainTexts", "リストに画像を追加します")};
}
inline TActionTexts DeleteEntryAction() {
    return {QCoreApplication::translate("MainTexts", "削除(&D)"),
            QCoreApplication::translate("MainTexts", "リストから画像を削除"),
            QCoreApplication::translate("MainTexts", "リストから画像を削除します")};
}
inline TActionTexts PropertiesAction() {
    return {QCoreApplication::translate("MainTexts", "プロパティ(&P)..."),
            QCoreApplication::translate("MainTexts", "選択中画像のプロパティ"),
            QCoreApplication::translate("MainTexts", "選択中画像の設定を行います")};
}
inline TActionTexts AlignAction() {
    return {QCoreApplication::translate("MainTexts", "位置合わせ(&M)..."),
            QCoreApplication::translate("MainTexts", "位置合わせ"),
            QCoreApplication::translate("MainTexts", "画像の位置合わせを行います")};
}
inline TActionTexts OffsetAction() {
    return {QCoreApplication::translate("MainTexts", "オフセット設定(&O)..."),
            AlignTexts::OffsetCaption(),
            QCoreApplication::translate("MainTexts", "画像のオフセット設定を行います")};
}
inline TActionTexts FitBitmapsAction() {
    return {QCoreApplication::translate("MainTexts", "ビットマップの位相合わせ(&F)..."), QString(),
            QCoreApplication::translate("MainTexts",
                                        "セルが最も少なくなる位置へ各ビットマップの絵を移動し、"
                                        "オフセットで補います(ビットマップが書き換えられます)")};
}
inline TActionTexts CenterLineAction() {
    return {QCoreApplication::translate("MainTexts", "中央線(&C)"), QString(), QString()};
}
inline TActionTexts GridAction() {
    return {QCoreApplication::translate("MainTexts", "背景色2を有効(&G)"), QString(), QString()};
}
inline TActionTexts HelpContentsAction() {
    return {HelpTexts::ContentsButton(), QCoreApplication::translate("MainTexts", "目次"),
            QCoreApplication::translate("MainTexts", "ヘルプの目次を表示します")};
}
inline TActionTexts HelpTopicSearchAction() {
    return {QCoreApplication::translate("MainTexts", "トピックの検索(&S)..."),
            QCoreApplication::translate("MainTexts", "トピックの検索"),
            QCoreApplication::translate("MainTexts", "ヘルプのトピックを検索します")};
}
inline TActionTexts AboutAction() {
    return {QCoreApplication::translate("MainTexts", "バージョン情報(&A)..."),
            QCoreApplication::translate("MainTexts", "バージョン情報"),
            QCoreApplication::translate("MainTexts",
                                        "このアプリケーションのバージョン情報を表示します")};
}

inline TActionTexts AnimationAction() {
    return {QCoreApplication::translate("MainTexts", "アニメーション確認(&A)..."), QString(),
            QCoreApplication::translate("MainTexts", "項目を順に再生します")};
}
inline TActionTexts CellSheetAction() {
    return {QCoreApplication::translate("MainTexts", "セルシート(&S)..."), QString(),
            QCoreApplication::translate("MainTexts",
                                        "作成したセルシートと、各セルを使う項目を表示します")};
}

// Undo and redo; the caption names the step ("元に戻す: 削除").
inline TActionTexts UndoAction() {
    // One lookup serves as caption and tool tip. The caption is later replaced by UndoCaption,
    // which starts with the same words.
    const QString undo = QCoreApplication::translate("MainTexts", "元に戻す");
    return {undo, undo, QCoreApplication::translate("MainTexts", "直前の変更を取り消します")};
}
inline TActionTexts RedoAction() {
    const QString redo = QCoreApplication::translate("MainTexts", "やり直し");
    return {redo, redo, QCoreApplication::translate("MainTexts", "取り消した変更をやり直します")};
}
// QUndoStack gives an empty step text when there is nothing to undo; the plain caption then avoids
// a colon with nothing after it. The placeholder is filled after translation, so a translation may
// put the step elsewhere in the sentence.
inline QString UndoCaption(const QString& step) {
    return step.isEmpty() ? UndoAction().Caption
                          : QCoreApplication::translate("MainTexts", "元に戻す: %1").arg(step);
}
// Works as UndoCaption does: a step named 追加 gives "やり直し: 追加", and an empty one gives "やり直し".
inline QString RedoCaption(const QString& step) {
    return step.isEmpty() ? RedoAction().Caption
                          : QCoreApplication::translate("MainTexts", "やり直し: %1").arg(step);
}

// Menus and tool bars.
inline QString FileMenu() {
    return QCoreApplication::translate("MainTexts", "ファイル(&F)");
}
inline QString EditMenu() {
    return QCoreApplication::translate("MainTexts", "編集(&E)");
}
inline QString DataMenu() {
    return QCoreApplication::translate("MainTexts", "データ(&D)");
}
inline QString ViewMenu() {
    return QCoreApplication::translate("MainTexts", "表示(&V)");
}
inline QString HelpMenu() {
    return QCoreApplication::translate("MainTexts", "ヘルプ(&H)");
}
inline QString FileToolBar() {
    return QCoreApplication::translate("MainTexts", "ファイル");
}
inline QString DataToolBar() {
    return QCoreApplication::translate("MainTexts", "データ");
}
// Written in half-width kana. The source text is the lookup key, so rewriting it in full-width
// kana would lose an existing translation.
inline QString FileNameColumn() {
    return QCoreApplication::translate("MainTexts", "ﾌｧｲﾙ名");
}
// The list's columns: number, X and Y offsets, Y axis, file name.
inline QStringList ListColumns() {
    // The order fixes which column each row text belongs to, so code that fills the rows must
    // follow it. The first three headings are literals and stay the same in every language.
    return {QStringLiteral("No"), QStringLiteral("OffX"), QStringLiteral("OffY"),
            QCoreApplication::translate("MainTexts", "Y軸"), FileNameColumn()};
}
// The status bar: distinct image files / entries.
inline std::string ImageCounts(int files, int entries) {
    // The temporary std::string lives until the whole expression ends, so the pointer from c_str()
    // holds during Format. Storing that pointer in a variable first would leave it dangling.
    return Format(QCoreApplication::translate("MainTexts", "%d/%d枚").toStdString().c_str(), files,
                  entries);
}
// The status bar while Add is disabled on a first start.
inline QString NoListHint() {
    return QCoreApplication::translate(
        "MainTexts", "画像を追加するには、リストファイルを新規作成するか開いてください");
}
// Qt's own Japanese texts were not found in folder.
inline QString NoQtTranslation(const QString& folder) {
    return QCoreApplication::translate(
               "MainTexts", "Qt の日本語訳 (qtbase_ja.qm) が %1 にありません。標準のダイアログは"
                            "英語で表示されます (Debian ではパッケージ qt6-translations-l10n "
                            "に入っています)。")
        .arg(folder);
}
// After the list's name in the title while it has unsaved changes.
inline std::string ModifiedMark() {
    return QCoreApplication::translate("MainTexts", "(更新)").toStdString();
}

// File dialogs and questions.
inline QString NewFileDialog() {
    return QCoreApplication::translate("MainTexts", "新規作成ファイル名の指定");
}
inline QString OpenFileDialog() {
    return QCoreApplication::translate("MainTexts", "開くファイルを選択してください");
}
inline QString SaveFileDialog() {
    return QCoreApplication::translate("MainTexts", "保存ファイル名の指定");
}
inline QString ListFileFilter() {
    return QCoreApplication::translate("MainTexts", "画像ﾘｽﾄﾌｧｲﾙ(*.lst)");
}
inline std::string FitBitmapsQuestion() {
    return QCoreApplication::translate(
               "MainTexts",
               "各ビットマップの絵をセルが最も少なくなる位置へファイルの中で移動し、"
               "同じだけオフセットを変更します。\r\nビットマップのファイルが書き換えられます"
               "(元に戻すことができます)。よろしいですか？")
        .toStdString();
}
// What the fit of the bitmaps did: how many entries moved, then each entry left as it was.
inline std::string FitBitmapsDone(size_t moved) {
    return moved == 0
               ? QCoreApplication::translate("MainTexts", "移動するビットマップはありません。")
                     .toStdString()
               : Format(QCoreApplication::translate("MainTexts",
                                                    "%zu 個の番号のビットマップを移動しました。")
                            .toStdString()
                            .c_str(),
                        moved);
}
inline std::string FitBitmapKept(int32_t number, const std::string& reason) {
    return Format(
        QCoreApplication::translate("MainTexts", "No %d はそのままです: %s").toStdString().c_str(),
        number, reason.c_str());
}
inline std::string DeleteQuestion(int32_t number, const std::string& file) {
    return Format(QCoreApplication::translate(
                      "MainTexts", "選択中の No %d の画像\r\n\"%s\"\r\nをリストから削除しますか？")
                      .toStdString()
                      .c_str(),
                  number, file.c_str());
}

// The command line: its usage's parts and its errors.
inline QString ProgramDescription() {
    return QCoreApplication::translate("MainTexts",
                                       "Vexa Zedudad Ivuve: 画像リストからパターンファイルとセル"
                                       "シートを作成します。");
}
inline QString HelpOption() {
    return QCoreApplication::translate("MainTexts", "この説明を表示して終了します。");
}
inline QString VersionOption() {
    return QCoreApplication::translate("MainTexts", "バージョンを表示して終了します。");
}
inline QString LanguageOption() {
    return QCoreApplication::translate(
        "MainTexts", "画面の言語 (ja: 日本語、en: 英語)。この起動に限り設定に優先します。");
}
inline QString ListArgument() {
    return QCoreApplication::translate("MainTexts", "起動時に開くリストファイル。");
}
inline QString BadLanguage(const QString& code) {
    return QCoreApplication::translate("MainTexts", "--lang の値 \"%1\" は使えません (ja か en)。")
        .arg(code);
}
inline QString TooManyLists(const QString& extra) {
    return QCoreApplication::translate("MainTexts",
                                       "開けるリストファイルは 1 つです (余分な引数 \"%1\")。")
        .arg(extra);
}
// Message box buttons, labelled as the system labels them.
inline QString YesButton() {
    return QCoreApplication::translate("MainTexts", "はい(&Y)");
}
inline QString NoButton() {
    return QCoreApplication::translate("MainTexts", "いいえ(&N)");
}

} // namespace MainTexts
