/*
 * Supplies the help window's texts, looked up by QCoreApplication::translate at each call; a
 * translator must be installed before the window reads them, or the Japanese source text is what
 * appears.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// The help window.
namespace HelpTexts {

inline QString Caption() {
    return QCoreApplication::translate("HelpTexts", "Vexa Zedudad Ivuve ヘルプ");
}
inline QString SearchPlaceholder() {
    return QCoreApplication::translate("HelpTexts", "検索する語を入力してください");
}
inline QString FindNextButton() {
    return QCoreApplication::translate("HelpTexts", "次を検索(&F)");
}
inline QString ContentsButton() {
    return QCoreApplication::translate("HelpTexts", "目次(&C)");
}
inline QString SearchLabel() {
    return QCoreApplication::translate("HelpTexts", "トピックの検索:");
}

inline QString NotFound() {
    return QCoreApplication::translate("HelpTexts", "見つかりません");
}

} // namespace HelpTexts
