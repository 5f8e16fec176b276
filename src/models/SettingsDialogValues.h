#pragma once

#include "models/MainSettings.h"

#include <array>
#include <string>

// What the settings dialog edits of the main window's state.
struct TSettingsDialogValues {
    bool UseCenterLine = false;
    int32_t ZoomRate = 0;
    TBuildChoices Choices; // all but Jobs
    bool Color2Enable = false;
    TColorValue BGColor1 = 0;
    TColorValue BGColor2 = 0;
    std::string Language = "ja"; // effective at the next start
    bool operator==(const TSettingsDialogValues&) const = default;
};

TSettingsDialogValues SettingsDialogValuesOf(const TMainSettings& settings);
void ApplySettingsDialogValues(TMainSettings& settings, const TSettingsDialogValues& values);

// The preview is drawn again when what it shows changed; background colour 2 counts only while
// the checker is on.
bool PreviewNeedsRedraw(const TSettingsDialogValues& before, const TSettingsDialogValues& after);

// The 16 standard colours of the colour grid, 8 across and 2 down.
extern const std::array<TColorValue, 16> StandardColors;
// Index in the grid, or -1 for a colour that is not one of them.
int StandardColorIndex(TColorValue color);
