#pragma once

#include <QFont>

// The system's Japanese fonts first, then the Japanese fonts installed here.
QFont ProportionalFont(int pixelSize = 12); // "ＭＳ Ｐゴシック"
QFont FixedPitchFont(int pixelSize = 12);   // "ＭＳ ゴシック"
QFont UiFont(int pixelSize = 12);           // "MS UI Gothic"
