/*
 * Builds the program's fonts from ordered lists of family names, of which Qt takes the first one
 * installed. Sizes are in pixels, not points.
 */
#include "ui/main/Fonts.h"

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

} // namespace

QFont ProportionalFont(int pixelSize) {
    return MakeFont({PGothic(), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                     QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")},
                    pixelSize, QFont::SansSerif);
}

QFont FixedPitchFont(int pixelSize) {
    // The last family is a proportional one, so columns lined up with blanks hold only while one
    // of the earlier names is found.
    return MakeFont({Gothic(), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                     QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")},
                    pixelSize, QFont::Monospace);
}

QFont UiFont(int pixelSize) {
    return MakeFont({QStringLiteral("MS UI Gothic"), PGothic(), QStringLiteral("IPAPGothic"),
                     QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")},
                    pixelSize, QFont::SansSerif);
}
