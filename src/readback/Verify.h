#pragma once

#include "buildrun/BuildChoices.h"
#include "document/BuildList.h"
#include "pattern/CellStore.h"
#include "pattern/Phase.h"
#include "platform/Dib.h"
#include "readback/SheetSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What `vzi verify` checks: the build options are those of `vzi build`; their jobs are the
// threads of the build and of the check.
struct TVerifyOptions {
    std::string ListFile;   // native path of the list file
    TBuildChoices Choices;  // the build's options
    bool FromFiles = false; // --files: read the files a build wrote instead of building
    // The in-memory build of a fitted list (Choices.Fit) takes its phases from FindPhases.
    TPhaseFinder FindPhases = nullptr;
};

// Visible pixels of an image that the screen of modes 0 and 1 cannot hold. A pixel counts
// once: left of x 32, else right of x 319, else above y 0.
struct TDroppedPixels {
    uint64_t Left = 0, Right = 0, Above = 0;
    uint64_t Total() const { return Left + Right + Above; }
};

struct TEntryCheck {
    int32_t Number = 0;
    bool Matches = true;
    // After "DIFFERS": " at (x, y): expected #rrggbb got #rrggbb" (screen pixels) or ": ...".
    std::string Difference;
    uint32_t CellsUsed = 0; // distinct cells the frame draws
    uint32_t NewCells = 0;  // of them, cells no earlier entry draws
    TDroppedPixels Dropped;
    double LargestDistance = -1;  // sheets reduced to the general palette only
    uint64_t SemiTransparent = 0; // pixels of alpha 1..254, which the runtime cannot show
};

struct TVerifyReport {
    std::string Error;                   // the check could not run; a text for the user
    std::vector<std::string> Notes;      // facts about the build, printed first
    std::vector<std::string> Mismatches; // file-wide differences (resolution, version)
    std::vector<TEntryCheck> Entries;    // ascending by number; frames the list lacks too
    bool Numbered = false;               // modes 0 and 1
    uint32_t TotalCells = 0;
    uint32_t CellLimit = 0; // 1800 (mode 0), 65535 (mode 1), 0: none
    double LargestDistance = -1;

    bool AllMatch() const;
};

// Loads the list, then builds in memory exactly as `vzi build` would (or reads the files with
// FromFiles) and compares every entry.
TVerifyReport VerifyList(const TVerifyOptions& options);

// The comparison itself: list with absolute image names, the pattern file's bytes and the
// cell sheet as written (a 24-bit sheet after methods 1 and 2: the reduction was skipped).
TVerifyReport VerifyOutputs(const TBuildList& list, const TBuildChoices& choices,
                            const std::string& patternBytes, const TSheetSource& sheet);

// The bytes `vzi build` would write for a list with absolute image names, made in memory: the
// pattern file's bytes and the sheet as it would be read back; phases: a fitted build's. Returns
// the builder's message.
std::string BuildInMemory(const TBuildList& list, const TBuildChoices& choices,
                          std::string& patternBytes, TDIB& sheet, const TPhaseTable& phases = {});

// The same build kept as its cells, compared without a second copy of the sheet: a sheet in
// 24 bits is read from the cells; a reduced one is the 8-bit bitmap the build writes, made
// row by row from the cells, which are then let go.
struct TMemoryBuild {
    std::string PatternBytes;
    std::unique_ptr<TCellSheet> Cells; // unless reduced
    TColorTable Table{};               // a palette sheet's table as its file holds it
    TDIB Reduced;
    TSheetSource Source() const;
};
std::string BuildCellsInMemory(const TBuildList& list, const TBuildChoices& choices,
                               TMemoryBuild& out, const TPhaseTable& phases = {});

// Plain lines: notes, one line per entry, the dropped pixels, the cell total, a summary.
std::string FormatVerifyReport(const TVerifyReport& report);
