#pragma once

#include <QFont>

// The system's Japanese fonts first, then the Japanese fonts installed here; in the English
// interface Western fonts before them (set the language first).
QFont ProportionalFont(int pixelSize = 12); // "ＭＳ Ｐゴシック"
QFont FixedPitchFont(int pixelSize = 12);   // "ＭＳ ゴシック"
QFont UiFont(int pixelSize = 12);           // "MS UI Gothic"
