#include "models/ViewSettings.h"

#include <algorithm>

namespace {
// Both sections hold a Source, a Zoom and a Geometry, so only the section keeps the viewers'
// values apart.
const char* const AnimationSection = "Animation";
const char* const SheetSection = "CellSheet";
} // namespace

TViewSettings ReadViewSettings(const TKeyValueStore& store) {
    // The defaults come from the struct's member initialisers, so they are changed there and not
    // here.
    const TViewSettings d;
    TViewSettings r;
    const char* a = AnimationSection;
    r.AnimationSource = std::clamp(ReadInteger(store, a, "Source", d.AnimationSource), 0, 1);
    // A stored 0 becomes 1 and a stored 100 becomes 60.
    r.AnimationRate = std::clamp(ReadInteger(store, a, "Rate", d.AnimationRate), 1, 60);
    r.AnimationZoom = std::clamp(ReadInteger(store, a, "Zoom", d.AnimationZoom), 0, 2);
    r.AnimationRange = ReadString(store, a, "Range", d.AnimationRange);
    r.AnimationGeometry = ReadString(store, a, "Geometry", d.AnimationGeometry);
    const char* s = SheetSection;
    r.SheetSource = std::clamp(ReadInteger(store, s, "Source", d.SheetSource), 0, 1);
    r.SheetZoom = std::clamp(ReadInteger(store, s, "Zoom", d.SheetZoom), 0, 3);
    r.SheetGeometry = ReadString(store, s, "Geometry", d.SheetGeometry);
    return r;
}

void WriteAnimationSettings(TKeyValueStore& store, const TViewSettings& v) {
    const char* a = AnimationSection;
    WriteInteger(store, a, "Source", v.AnimationSource);
    WriteInteger(store, a, "Rate", v.AnimationRate);
    WriteInteger(store, a, "Zoom", v.AnimationZoom);
    store.Write(a, "Range", v.AnimationRange);
    store.Write(a, "Geometry", v.AnimationGeometry);
}

void WriteSheetSettings(TKeyValueStore& store, const TViewSettings& v) {
    const char* s = SheetSection;
    WriteInteger(store, s, "Source", v.SheetSource);
    WriteInteger(store, s, "Zoom", v.SheetZoom);
    store.Write(s, "Geometry", v.SheetGeometry);
}

void WriteViewSettings(TKeyValueStore& store, const TViewSettings& v) {
    WriteAnimationSettings(store, v);
    WriteSheetSettings(store, v);
}
