#include "models/SettingsDialogValues.h"

#include <algorithm>

// The first and last eight colours of the system's default palette: silver ends the top row.
const std::array<TColorValue, 16> StandardColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

TSettingsDialogValues SettingsDialogValuesOf(const TMainSettings& s) {
    return {s.UseCenterLine, s.ZoomRate, s.Choices, s.Color2Enable,
            s.BGColor1,      s.BGColor2, s.Language};
}

void ApplySettingsDialogValues(TMainSettings& s, const TSettingsDialogValues& v) {
    s.UseCenterLine = v.UseCenterLine;
    s.ZoomRate = v.ZoomRate;
    s.Choices = v.Choices;
    s.Color2Enable = v.Color2Enable;
    s.BGColor1 = v.BGColor1;
    s.BGColor2 = v.BGColor2;
    s.Language = v.Language;
}

bool PreviewNeedsRedraw(const TSettingsDialogValues& before, const TSettingsDialogValues& after) {
    return before.UseCenterLine != after.UseCenterLine || before.ZoomRate != after.ZoomRate ||
           before.Color2Enable != after.Color2Enable || before.BGColor1 != after.BGColor1 ||
           (after.Color2Enable && before.BGColor2 != after.BGColor2);
}

int StandardColorIndex(TColorValue color) {
    const auto found = std::find(StandardColors.begin(), StandardColors.end(), color);
    return found == StandardColors.end() ? -1 : static_cast<int>(found - StandardColors.begin());
}
