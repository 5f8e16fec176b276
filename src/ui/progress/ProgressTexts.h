#pragma once

#include <QString>

// The build's progress window.
namespace ProgressTexts {

inline QString Caption() {
    return QStringLiteral("Qoro Zedudad Ivuve ファイル作成中");
}
// Before the entry number and the image's name.
inline QString WorkingLabel() {
    return QStringLiteral("処理中");
}

} // namespace ProgressTexts
