#include "ui/main/Fonts.h"

#include "platform/Language.h"

#include <QStringList>

namespace {

QFont MakeFont(const QStringList& families, int pixelSize, QFont::StyleHint hint) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    // Steers Qt's choice when none of the named families is installed.
    font.setStyleHint(hint);
    return font;
}

// The system's own font names, asked for first.
QString PGothic() {
    return QStringLiteral("ＭＳ Ｐゴシック");
}
QString Gothic() {
    return QStringLiteral("ＭＳ ゴシック");
}

// The Japanese fonts draw the folder separator 0x5C as a yen sign, as Japanese readers expect;
// the English interface asks for fonts that draw it as a backslash, the Japanese ones behind them
// for the Japanese names a list may hold.
QStringList InLanguage(const QStringList& western, const QStringList& japanese) {
    return TextLanguage() == TLanguage::English ? western + japanese : japanese;
}

QStringList WesternSans() {
    return {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")};
}

} // namespace

QFont ProportionalFont(int pixelSize) {
    return MakeFont(
        InLanguage(WesternSans(),
                   {PGothic(), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")}),
        pixelSize, QFont::SansSerif);
}

QFont FixedPitchFont(int pixelSize) {
    return MakeFont(
        InLanguage({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                    QStringLiteral("Noto Sans Mono")},
                   {Gothic(), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                    QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")}),
        pixelSize, QFont::Monospace);
}

QFont UiFont(int pixelSize) {
    return MakeFont(
        InLanguage(WesternSans(),
                   {QStringLiteral("MS UI Gothic"), PGothic(), QStringLiteral("IPAPGothic"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")}),
        pixelSize, QFont::SansSerif);
}
