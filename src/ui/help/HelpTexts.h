#pragma once

#include <QString>

// The help window.
namespace HelpTexts {

inline QString Caption() {
    return QStringLiteral("Vexa Zedudad Ivuve ヘルプ");
}
inline QString SearchPlaceholder() {
    return QStringLiteral("検索する語を入力してください");
}
inline QString FindNextButton() {
    return QStringLiteral("次を検索(&F)");
}
inline QString ContentsButton() {
    return QStringLiteral("目次(&C)");
}
inline QString SearchLabel() {
    return QStringLiteral("トピックの検索:");
}

inline QString NotFound() {
    return QStringLiteral("見つかりません");
}

} // namespace HelpTexts
