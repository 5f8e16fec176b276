#pragma once

#include <QString>

#include <string>

// Text in the core is UTF-8 std::string; widgets take QString.
inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string S(const QString& text) {
    return text.toStdString();
}

// Messages use "\r\n" as the system does; a widget shows plain line feeds.
inline QString DisplayText(const std::string& text) {
    return Q(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
