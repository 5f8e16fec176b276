#pragma once

#include "document/BuildList.h"

#include <cstdint>
#include <functional>
#include <map>

// A frame's phase: the build cuts its picture X, Y pixels (0..15 each) further left and up on the
// 16-pixel cell grid than a plain build does, and records the frame so that the runtime still
// draws every pixel where the plain build puts it (PatternFile.h: PatPhaseOffsets, and a ".PPT"
// run at its cells' own pixel place).
struct TPhase {
    int X = 0, Y = 0;
    bool Zero() const { return X == 0 && Y == 0; }
    bool operator==(const TPhase&) const = default;
};

// Entry number -> phase; an entry the table does not name is cut at phase 0.
using TPhaseTable = std::map<int32_t, TPhase>;

// What finds a fitted build's phases for its list (the fit, which lives above the builders).
using TPhaseFinder = std::function<TPhaseTable(const TBuildList&)>;
