#pragma once

#include <QCoreApplication>
#include <QString>

// The build's progress window.
namespace ProgressTexts {

inline QString Caption() {
    return QCoreApplication::translate("ProgressTexts", "Qoro Zedudad Ivuve ファイル作成中");
}
// Before the entry number and the image's name.
inline QString WorkingLabel() {
    return QCoreApplication::translate("ProgressTexts", "処理中");
}

} // namespace ProgressTexts
