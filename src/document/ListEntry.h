#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The Y axis of an entry that gives none.
constexpr int32_t NoAxisY = 2147483647;

// One row of the list: texts are empty when not given (offsets then count as 0, a missing
// Y axis as NoAxisY). Numeric texts hold the integer-to-text form of their value.
struct TListEntry {
    int32_t Number = 0;
    std::string OffsetX;
    std::string OffsetY;
    std::string AxisY;
    // List-file form ("\" separators), relative to the list file's folder where possible.
    std::string FileName;
    bool operator==(const TListEntry&) const = default;
};

using TListEntries = std::vector<TListEntry>;

// Creation modes and the highest image number each allows.
enum TCreateMode : int { cmQoro = 0, cmXExtended = 1, cmXVexa = 2 };
int32_t HighestImageNumber(int createMode);

// The key colour of a build whose first image's top-left pixel is transparent (a PNG), 0xRRGGBB;
// the preview shows it alike.
constexpr uint32_t DefaultPngKeyColor = 0xFF00FF;
