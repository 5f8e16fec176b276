#pragma once

#include "document/ListEntry.h"

#include <cstdint>

// How the true-colour sheet is reduced to 256 colours after cutting ("DecColorDepthMethod").
enum TReductionMethod : int {
    rmGeneralPalette = 0, // nearest colour of the general palette
    rmExact = 1,          // exact, at most 256 colours
    rmQuantized = 2,      // quantised to 5-6-5 first, then exact
    rmPaletteBuild = 3,   // no reduction: 8-bit pictures are cut as they are, with one palette
};

// Search steps of a fit by default: one step prices one entry at one phase.
constexpr uint64_t DefaultFitEffort = 40'000'000;

// What a build is made with besides the list, alike for the main window (its stored settings,
// each field's key named), the command line (each field's option named), verify and the budget.
struct TBuildChoices {
    TCreateMode Mode = cmXVexa;                // "CreateMode", --mode
    bool Reduce = true;                        // "UseDecColorDepth", cleared by --reduce off
    TReductionMethod Method = rmExact;         // "DecColorDepthMethod", --reduce 0|1|2|3
    int Resolution = 1;                        // "Resolution", --resolution: 1..3, for the game
    uint32_t PngKeyColor = DefaultPngKeyColor; // "PngKeyColor", --png-key: 0xRRGGBB, the key
                                               // when the first picture's corner is transparent
    int Jobs = 0; // --jobs: threads reading and cutting; 0: one per processor (no stored key)
    // "FitSheet", --fit: every frame cut at the phase that needs the fewest cells (vzi fit).
    bool Fit = false;
    uint64_t FitEffort = DefaultFitEffort; // --effort: search steps of the fit (no stored key)

    // Method 3 is kept while the reduction is off, so only both together make the palette build.
    bool IsPaletteBuild() const { return Reduce && Method == rmPaletteBuild; }
    bool ReducesSheet() const { return Reduce && Method != rmPaletteBuild; }
    bool operator==(const TBuildChoices&) const = default;
};
