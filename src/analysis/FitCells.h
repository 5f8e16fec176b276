#pragma once

#include "analysis/FitSearch.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int PhaseCount = 256; // phase y * 16 + x

// One entry as the fit sees it.
struct TFitPicture {
    int32_t Number = 0;
    std::string FileName;
    bool Draws = false; // it has a drawn pixel, so a frame
    // Screen place of the top-left corner of its box of drawn pixels in the plain build.
    int BoxX = 0, BoxY = 0;
    std::array<bool, PhaseCount> Allowed{}; // phases the build may cut it at (PlanPhase)
    int Content = -1;                       // index in TFitCells::Contents
    // Modes 0 and 1: the picture overflows the cut area, so its cells are its own, per phase;
    // also a picture of very many cells, which keeps phase 0.
    bool Clipped = false;
};

// A picture's drawn box, shared by every entry whose box holds the same pixels.
struct TFitContent {
    int Width = 0, Height = 0;
    // Ascending cell ids: per place of the box's corner in its cell (y * 16 + x), or for a clipped
    // picture per phase.
    std::vector<std::vector<uint32_t>> Cells;
    int Cluster = -1; // contents alike up to a few pixels share one
    bool Exact = true;
};

struct TFitCells {
    std::string Error;
    std::vector<TFitPicture> Pictures; // build order
    std::vector<TFitContent> Contents;
    uint32_t Ids = 0; // distinct cells over all places
    int Clusters = 0;

    // The cells an entry draws at phase.
    const std::vector<uint32_t>& CellsAt(size_t entry, int phase) const;
};

// Loads every picture as the build does and cuts it at every phase.
TFitCells CutFitCells(const TBuildList& list, const TBuildChoices& options,
                      const TProgressReport& report, TFitTarget target);

// The place of a picture's box corner in its cell at phase, and the phase for a place.
int PlaceOfPhase(const TFitPicture& picture, int phase);
int PhaseOfPlace(const TFitPicture& picture, int place);
