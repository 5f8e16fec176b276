/*
 * Supplies the wording of the About box and the version notice through Qt's translation lookup.
 * Each call looks its text up anew under the context AboutTexts, so a changed literal no longer
 * matches its catalogue entry and appears untranslated.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>

// The version box and the notice of a changed version.
namespace AboutTexts {

inline std::string AboutCaption() {
    return QCoreApplication::translate("AboutTexts", "Vexa Zedudad Ivuve について").toStdString();
}
inline QString Description() {
    return QCoreApplication::translate("AboutTexts", "キャラクタ画像のパターン作成ツール");
}
inline QString DeleteSettingsCheck() {
    return QCoreApplication::translate("AboutTexts", "ﾚｼﾞｽﾄﾘ情報を終了時に削除する");
}
inline QString DeleteSettingsTip() {
    return QCoreApplication::translate("AboutTexts", "このｱﾌﾟﾘｹｰｼｮﾝを削除する前にﾁｪｯｸして下さい");
}
inline QString VersionChanged() {
    return QCoreApplication::translate("AboutTexts",
                                       "このアプリケーションのバージョンが変更されました。");
}
inline QString PreviousVersionLabel() {
    // Ends in the word Version because the number follows in the label beside it.
    return QCoreApplication::translate("AboutTexts", "以前のﾊﾞｰｼﾞｮﾝ ： Version");
}
inline QString DownArrow() {
    return QCoreApplication::translate("AboutTexts", "↓");
}
inline QString CurrentVersionLabel() {
    return QCoreApplication::translate("AboutTexts", "今のﾊﾞｰｼﾞｮﾝ ： Version");
}
inline QString CloseTip() {
    return QCoreApplication::translate("AboutTexts", "このﾀﾞｲｱﾛｸﾞﾎﾞｯｸｽを閉じます");
}

} // namespace AboutTexts
