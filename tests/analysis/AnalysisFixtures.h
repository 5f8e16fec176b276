#pragma once

#include "analysis/CellBudget.h"
#include "buildrun/BuildFixtures.h"
#include "document/BuildList.h"

#include <string>
#include <vector>

const TColor Key{255, 0, 255};
const TColor Ink{20, 40, 60};

// A build of mode, palette (the palette build) or true colour; near: as TBudgetOptions::Near.
inline TBudgetOptions BudgetOptions(int mode, bool palette, int near) {
    TBudgetOptions options;
    options.Choices.Mode = static_cast<TCreateMode>(mode);
    options.Choices.Method = palette ? rmPaletteBuild : rmExact;
    options.Near = near;
    return options;
}

// Writes each image as a BMP into folder and lists them numbered 0, 1, 2 ...
inline TBuildList WriteList(const TTempFolder& folder, const std::vector<TDIB>& images) {
    TBuildList list;
    for (size_t i = 0; i < images.size(); ++i) {
        const std::string name = folder.Native("e" + std::to_string(i) + ".bmp");
        images[i].SaveToFile(name);
        list.push_back(TBuildRecord{.Number = int32_t(i), .FileName = FromNativePath(name)});
    }
    return list;
}

// A 320 x 240 picture of key colour with an ink square of size x size at (left, top).
inline TDIB SquarePicture(int left, int top, int size = 16) {
    return MakeImage24(320, 240, [=](int x, int y) {
        const bool inside = x >= left && x < left + size && y >= top && y < top + size;
        return inside ? Ink : Key;
    });
}

// A picture whose every cell differs from every other picture's: 270 distinct cells in mode 0.
inline TDIB NoisePicture(int seed) {
    return MakeImage24(320, 240, [=](int x, int y) {
        if (x == 0 && y == 0) return Key;
        const uint32_t v = uint32_t(seed * 1000003 + y * 320 + x) * 2654435761u;
        return TColor{uint8_t(v >> 24 | 1), uint8_t(v >> 16), uint8_t(v >> 8)};
    });
}
