#pragma once

#include "buildrun/BuildChoices.h"
#include "models/History.h"
#include "models/KeyValueStore.h"

#include <cstdint>
#include <string>

// Colours are the platform's colour numbers: red in the low byte, then green, then blue.
using TColorValue = int32_t;
constexpr TColorValue clSilver = 0xC0C0C0;
constexpr TColorValue clGray = 0x808080;

// Section "Options" of the settings key: what the main window reads at start and writes at close.
struct TMainSettings {
    std::string LastFile;      // presets the Open dialog; native path
    bool UseCenterLine = true; // preview draws the centre line
    int32_t ZoomRate = 0;      // 0..2: 100, 200, 400 %
    TBuildChoices Choices;     // under their keys, "PngKeyColor" as "#RRGGBB"; no Jobs
    TColorValue BGColor1 = clSilver;
    TColorValue BGColor2 = clGray;
    bool Color2Enable = false;   // checkered background
    bool ConfirmMoveSave = true; // the alignment window asks before saving
    THistory History;
    std::string Language = "ja"; // "ja" or "en", taken at the next start

    bool operator==(const TMainSettings& other) const;
};

extern const char* const OptionsSection;

// Reads every value (text that is no number gives the default), then clamps; a "LastFile" that
// names no existing file is cleared.
TMainSettings ReadMainSettings(const TKeyValueStore& store);
void ClampMainSettings(TMainSettings& settings);
// "Language": "ja" or "en"; anything else reads as "ja". Read before the main window exists.
std::string ReadLanguageCode(const TKeyValueStore& store);
void WriteMainSettings(TKeyValueStore& store, const TMainSettings& settings);

// "#RRGGBB" (either case) to 0xRRGGBB; false for any other text.
bool ParseHexColor(const std::string& text, uint32_t& color);
std::string HexColorText(uint32_t color);
