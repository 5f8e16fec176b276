#pragma once

#include "models/MainSettings.h"

#include <array>
#include <string>

// What the settings dialog edits of the main window's state.
struct TEnvValues {
    bool UseCenterLine = false;
    int32_t ZoomRate = 0;
    bool UseDecColorDepth = false;
    int32_t DecColorDepthMethod = 0;
    int32_t CreateMode = 0;
    int32_t Resolution = 1;
    bool Color2Enable = false;
    TColorValue BGColor1 = 0;
    TColorValue BGColor2 = 0;
    uint32_t PngKeyColor = 0xFF00FF; // 0xRRGGBB
    std::string Language = "ja";     // effective at the next start
    bool operator==(const TEnvValues&) const = default;
};

TEnvValues EnvValuesOf(const TMainSettings& settings);
void ApplyEnvValues(TMainSettings& settings, const TEnvValues& values);

// The preview is drawn again when what it shows changed; background colour 2 counts only while
// the checker is on.
bool PreviewNeedsRedraw(const TEnvValues& before, const TEnvValues& after);

// The 16 standard colours of the colour grid, 8 across and 2 down.
extern const std::array<TColorValue, 16> StandardColors;
// Index in the grid, or -1 for a colour that is not one of them.
int StandardColorIndex(TColorValue color);
