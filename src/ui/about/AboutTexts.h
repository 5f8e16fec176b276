#pragma once

#include <QString>

#include <string>

// The version box and the notice of a changed version.
namespace AboutTexts {

inline std::string AboutCaption() {
    return "Vexa Zedudad Ivuve について";
}
inline QString Description() {
    return QStringLiteral("キャラクタ画像のパターン作成ツール");
}
inline QString DeleteSettingsCheck() {
    return QStringLiteral("ﾚｼﾞｽﾄﾘ情報を終了時に削除する");
}
inline QString DeleteSettingsTip() {
    return QStringLiteral("このｱﾌﾟﾘｹｰｼｮﾝを削除する前にﾁｪｯｸして下さい");
}
inline QString VersionChanged() {
    return QStringLiteral("このアプリケーションのバージョンが変更されました。");
}
inline QString PreviousVersionLabel() {
    return QStringLiteral("以前のﾊﾞｰｼﾞｮﾝ ： Version");
}
inline QString DownArrow() {
    return QStringLiteral("↓");
}
inline QString CurrentVersionLabel() {
    return QStringLiteral("今のﾊﾞｰｼﾞｮﾝ ： Version");
}
inline QString CloseTip() {
    return QStringLiteral("このﾀﾞｲｱﾛｸﾞﾎﾞｯｸｽを閉じます");
}

} // namespace AboutTexts
