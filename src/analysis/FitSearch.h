#pragma once

#include "buildrun/BuildChoices.h"
#include "document/BuildList.h"
#include "document/ListFile.h"
#include "pattern/PatternBuilder.h"
#include "pattern/Phase.h"

#include <cstdint>
#include <string>
#include <vector>

// What a fit is for: the build, which records each phase in its pattern file, or the bitmaps,
// each shifted inside its own file by its phase (vzi fit --apply), where the picture's drawn
// pixels must leave room for it.
enum class TFitTarget { Build, Bitmaps };

struct TFitEntry {
    int32_t Number = 0;
    std::string FileName; // as in the build record
    TPhase Phase;
    uint32_t DrawnBefore = 0, DrawnAfter = 0; // distinct cells its frame draws, plain and fitted
    uint32_t NewBefore = 0, NewAfter = 0;     // of them, cells no earlier entry draws (build order)
    int Group = -1;     // index in TFitResult::Groups; -1: its picture is like no other
    bool Fixed = false; // it draws, but its format can carry no phase but 0
};

// Entries whose pictures are equal up to a translation, or up to a few edited pixels.
struct TFitGroup {
    std::vector<int32_t> Entries; // build order
    bool Exact = true;            // all equal up to a translation
};

struct TFitResult {
    std::string Error; // the build's message when the list cannot be built
    int CreateMode = 2;
    uint32_t Limit = 0;             // the mode's cell limit, 0: none
    uint32_t Before = 0;            // distinct cells of the plain build
    uint32_t After = 0;             // distinct cells of the build at the fitted phases
    uint64_t Steps = 0;             // search steps taken
    std::vector<TFitEntry> Entries; // build order
    std::vector<TFitGroup> Groups;  // of two entries or more, in order of their first entry

    // The phases a fitted build takes: every entry whose phase is not 0.
    TPhaseTable Table() const;
};

// Finds a phase for every entry of list (image names absolute) so that the build the choices
// make needs the fewest distinct cells (within choices.FitEffort search steps), never at a phase
// that loses a drawn pixel or that the entry's format cannot carry. The same list and options give
// the same fit on any machine and thread count.
TFitResult FitPhases(const TBuildList& list, const TBuildChoices& choices,
                     const TProgressReport& report = nullptr,
                     TFitTarget target = TFitTarget::Build);
// The same for a list document, checked and resolved as the build command does.
TFitResult FitDocumentPhases(const TListDocument& document, const TBuildChoices& choices,
                             const TProgressReport& report = nullptr,
                             TFitTarget target = TFitTarget::Build);
