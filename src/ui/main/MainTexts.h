#pragma once

#include "platform/IntText.h"
#include "ui/align/AlignTexts.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/help/HelpTexts.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

// The main window's texts. Widget texts are QString; what goes through the message service is
// std::string, as the core's texts are.
namespace MainTexts {

// A command's menu caption, its tool tip and its hint in the status bar.
struct TActionTexts {
    QString Caption;
    QString ToolTip;
    QString StatusTip;
};

inline TActionTexts NewFileAction() {
    return {QStringLiteral("新規作成(&N)"), QStringLiteral("新規作成"),
            QStringLiteral("リストファイルを新規作成します")};
}
inline TActionTexts OpenFileAction() {
    return {QStringLiteral("開く(&O)..."), QStringLiteral("開く"),
            QStringLiteral("リストファイルを開きます")};
}
inline TActionTexts SaveFileAction() {
    return {QStringLiteral("上書き保存(&S)"), AlignTexts::SaveButton(),
            QStringLiteral("リストファイルを上書き保存します")};
}
inline TActionTexts SaveAsAction() {
    return {QStringLiteral("名前を付けて保存(&A)..."), QStringLiteral("名前を付けて保存"),
            QStringLiteral("リストファイルに名前をつけて保存します")};
}
inline TActionTexts ExitAction() {
    return {QStringLiteral("終了(&X)"), QStringLiteral("終了"),
            QStringLiteral("このアプリケーションを終了します")};
}
inline TActionTexts EnvAction() {
    return {QStringLiteral("環境設定(&E)..."), DialogTexts::SettingsCaption(),
            QStringLiteral("環境設定を行います")};
}
// The tool tip follows the mode and the list's name (the build command's hint).
inline TActionTexts GoAction() {
    return {QStringLiteral("\"PATTERN.PAT\"と\"CHARA.BMP\"を作成(&C)"), QString(),
            QStringLiteral("編集中のファイルと同じフォルダに\"PATTERN.PAT\"と\"CHARA.BMP\"を作成"
                           "します(上書きされます)")};
}
inline TActionTexts AddAction() {
    return {QStringLiteral("追加(&A)..."), QStringLiteral("リストに画像を追加"),
            QStringLiteral("リストに画像を追加します")};
}
inline TActionTexts DelAction() {
    return {QStringLiteral("削除(&D)"), QStringLiteral("リストから画像を削除"),
            QStringLiteral("リストから画像を削除します")};
}
inline TActionTexts PropertyAction() {
    return {QStringLiteral("プロパティ(&P)..."), QStringLiteral("選択中画像のプロパティ"),
            QStringLiteral("選択中画像の設定を行います")};
}
inline TActionTexts MoveAction() {
    return {QStringLiteral("位置合わせ(&M)..."), QStringLiteral("位置合わせ"),
            QStringLiteral("画像の位置合わせを行います")};
}
inline TActionTexts OffsetAction() {
    return {QStringLiteral("オフセット設定(&O)..."), AlignTexts::OffsetCaption(),
            QStringLiteral("画像のオフセット設定を行います")};
}
inline TActionTexts CenterLineAction() {
    return {QStringLiteral("中央線(&C)"), QString(), QString()};
}
inline TActionTexts GridAction() {
    return {QStringLiteral("背景色2を有効(&G)"), QString(), QString()};
}
inline TActionTexts HelpContentsAction() {
    return {HelpTexts::ContentsButton(), QStringLiteral("目次"),
            QStringLiteral("ヘルプの目次を表示します")};
}
inline TActionTexts HelpTopicSearchAction() {
    return {QStringLiteral("トピックの検索(&S)..."), QStringLiteral("トピックの検索"),
            QStringLiteral("ヘルプのトピックを検索します")};
}
inline TActionTexts AboutAction() {
    return {QStringLiteral("バージョン情報(&A)..."), QStringLiteral("バージョン情報"),
            QStringLiteral("このアプリケーションのバージョン情報を表示します")};
}

inline TActionTexts AnimationAction() {
    return {QStringLiteral("アニメーション確認(&A)..."), QString(),
            QStringLiteral("項目を順に再生します")};
}
inline TActionTexts CellSheetAction() {
    return {QStringLiteral("セルシート(&S)..."), QString(),
            QStringLiteral("作成したセルシートと、各セルを使う項目を表示します")};
}

// Undo and redo; the caption names the step ("元に戻す: 削除").
inline TActionTexts UndoAction() {
    const QString undo = QStringLiteral("元に戻す");
    return {undo, undo, QStringLiteral("直前の変更を取り消します")};
}
inline TActionTexts RedoAction() {
    const QString redo = QStringLiteral("やり直し");
    return {redo, redo, QStringLiteral("取り消した変更をやり直します")};
}
inline QString UndoCaption(const QString& step) {
    return step.isEmpty() ? UndoAction().Caption : QStringLiteral("元に戻す: %1").arg(step);
}
inline QString RedoCaption(const QString& step) {
    return step.isEmpty() ? RedoAction().Caption : QStringLiteral("やり直し: %1").arg(step);
}

// Menus and tool bars.
inline QString FileMenu() {
    return QStringLiteral("ファイル(&F)");
}
inline QString EditMenu() {
    return QStringLiteral("編集(&E)");
}
inline QString DataMenu() {
    return QStringLiteral("データ(&D)");
}
inline QString ViewMenu() {
    return QStringLiteral("表示(&V)");
}
inline QString HelpMenu() {
    return QStringLiteral("ヘルプ(&H)");
}
inline QString FileToolBar() {
    return QStringLiteral("ファイル");
}
inline QString DataToolBar() {
    return QStringLiteral("データ");
}
inline QString FileNameColumn() {
    return QStringLiteral("ﾌｧｲﾙ名");
}
// The list's columns: number, X and Y offsets, Y axis, file name.
inline QStringList ListColumns() {
    return {QStringLiteral("No"), QStringLiteral("OffX"), QStringLiteral("OffY"),
            QStringLiteral("Y軸"), FileNameColumn()};
}
// The status bar: distinct image files / entries.
inline std::string ImageCounts(int files, int entries) {
    return Format("%d/%d枚", files, entries);
}
// The status bar while Add is disabled on a first start.
inline QString NoListHint() {
    return QStringLiteral("画像を追加するには、リストファイルを新規作成するか開いてください");
}
// Qt's own Japanese texts were not found in folder.
inline QString NoQtTranslation(const QString& folder) {
    return QStringLiteral("Qt の日本語訳 (qtbase_ja.qm) が %1 にありません。標準のダイアログは"
                          "英語で表示されます (Debian ではパッケージ qt6-translations-l10n "
                          "に入っています)。")
        .arg(folder);
}
// After the list's name in the title while it has unsaved changes.
inline std::string ModifiedMark() {
    return "(更新)";
}

// File dialogs and questions.
inline QString NewFileDialog() {
    return QStringLiteral("新規作成ファイル名の指定");
}
inline QString OpenFileDialog() {
    return QStringLiteral("開くファイルを選択してください");
}
inline QString SaveFileDialog() {
    return QStringLiteral("保存ファイル名の指定");
}
inline QString ListFileFilter() {
    return QStringLiteral("画像ﾘｽﾄﾌｧｲﾙ(*.lst)");
}
inline std::string SaveChangesQuestion() {
    return "データが変更されています。\r\n保存しますか？";
}
inline std::string DeleteQuestion(int32_t number, const std::string& file) {
    return Format("選択中の No %d の画像\r\n\"%s\"\r\nをリストから削除しますか？", number,
                  file.c_str());
}
// The list file changed by another program (file: its native path).
inline std::string ListChangedReload(const std::string& file) {
    return Format("\"%s\" は他のプログラムで変更されました。\r\n読み込み直しますか？",
                  file.c_str());
}
inline std::string ListChangedOverUnsaved(const std::string& file) {
    return Format("\"%s\" は他のプログラムで変更されました。\r\n"
                  "このまま保存すると、その変更は上書きされます。",
                  file.c_str());
}

// Message box buttons, labelled as the system labels them.
inline QString YesButton() {
    return QStringLiteral("はい(&Y)");
}
inline QString NoButton() {
    return QStringLiteral("いいえ(&N)");
}

} // namespace MainTexts
