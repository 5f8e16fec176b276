#pragma once

#include "document/BuildList.h"
#include "pattern/PatMake.h"
#include "platform/Dib.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Called before each entry's image is loaded: (index in the build list from 0, entry number,
// image file name as in the record, stop). Setting stop makes the builder give up.
using TProgressReport =
    std::function<void(int index, int32_t number, const std::string& fileName, bool& stop)>;

// What a builder hands out: on success a sheet and a pattern set, otherwise neither and a
// message ("中止" exactly when the report asked to stop).
struct TBuildOutput {
    std::unique_ptr<TDIB> Sheet;
    std::unique_ptr<TVexaPattern> Pattern;
    std::string Message;
};

// Modes 0 and 1 (".PAT"): true-colour and palette builds.
TBuildOutput MakePattern(const TBuildList& list, int mode, const TProgressReport& report);
TBuildOutput MakePattern256(const TBuildList& list, int mode, const TProgressReport& report);
// Mode 2 (".PPT"): every image cut whole, no number or cell limits. The mode is not used.
TBuildOutput MakeVexaPattern(const TBuildList& list, int mode, const TProgressReport& report);
TBuildOutput MakeVexaPattern256(const TBuildList& list, int mode, const TProgressReport& report);
