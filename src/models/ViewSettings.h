#pragma once

#include "models/KeyValueStore.h"

#include <cstdint>
#include <string>

// Sections "Animation" and "CellSheet" of the settings key: what the two viewers keep between
// runs. Geometry is the window's client rectangle as the window placements write it, empty for
// the default place.
struct TViewSettings {
    int32_t AnimationSource = 0; // 0 the list's pictures, 1 the built files
    int32_t AnimationRate = 10;  // frames per second, 1..60
    int32_t AnimationZoom = 1;   // 0..2: 100, 200, 400 %
    std::string AnimationRange;  // "10-17", empty for the selection
    std::string AnimationGeometry;
    int32_t SheetSource = 0; // 0 the built files, 1 a build in memory with the current settings
    int32_t SheetZoom = 1;   // 0..3: 100, 200, 300, 400 %
    std::string SheetGeometry;

    bool operator==(const TViewSettings&) const = default;
};

// Reads every value (text that is no number gives the default), then clamps.
TViewSettings ReadViewSettings(const TKeyValueStore& store);
void WriteViewSettings(TKeyValueStore& store, const TViewSettings& settings);
// One section each: both windows may be open at once, and each keeps only its own values.
void WriteAnimationSettings(TKeyValueStore& store, const TViewSettings& settings);
void WriteSheetSettings(TKeyValueStore& store, const TViewSettings& settings);
