#pragma once

#include "buildrun/BuildChoices.h"
#include "document/ListFile.h"
#include "models/AlignPictures.h"
#include "pattern/Phase.h"

#include <cstdint>
#include <string>
#include <vector>

// An entry that keeps its bitmap as it is, and why.
struct TKeptEntry {
    int32_t Number = 0;
    std::string Reason;
};

struct TApplyResult {
    std::string Error;              // the list could not be read, a bitmap or the list not written
    std::vector<int32_t> Applied;   // entries whose bitmap moved and whose offsets changed
    std::vector<TKeptEntry> Kept;   // entries of the table left as they were
    std::vector<std::string> Files; // the files written, native paths
};

// Rewrites the fit into the author's files: each entry's bitmap is shifted inside its own file
// by its phase (X pixels left, Y up; BMP stays BMP of its depth and table, PNG stays PNG) and
// its X and Y offsets grow by the same amounts, so that the preview, the build and the game show
// the same picture at the same place and a plain build needs the fitted build's cells. A bitmap
// that entries share moves only when they all want the same phase; one whose drawn pixels leave
// no room, or whose offsets would leave -32768..32767, stays. The list is saved when an entry
// changed. Every file goes through the safe writer.
TApplyResult ApplyPhases(TListDocument& document, const TPhaseTable& phases,
                         const TBuildChoices& choices,
                         const TPictureWriter& write = WritePictureFile);
// The same without saving the list, whose rows hold the new offsets: the desktop program's
// step, which the author saves or undoes.
TApplyResult ApplyPhasesToBitmaps(TListDocument& document, const TPhaseTable& phases,
                                  const TBuildChoices& choices,
                                  const TPictureWriter& write = WritePictureFile);
