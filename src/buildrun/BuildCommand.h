#pragma once

#include "buildrun/BuildChoices.h"
#include "buildrun/BuildRun.h"
#include "document/ListFile.h"
#include "pattern/PatternBuilder.h"

#include <cstdint>
#include <string>

// "1".."7" when the list file's bare name, upper-cased, is "BMP%d.LST" or "PBMP%d.LST" with
// that digit; empty otherwise.
std::string OutputSuffix(const std::string& listFileName);

// The output names for a mode and suffix.
std::string SheetFileName(int createMode, const std::string& suffix);
std::string PatternFileName(int createMode, const std::string& suffix);

// Texts of the build command.
std::string BuildConfirmation(int createMode, const std::string& suffix);
std::string BuildHint(int createMode, const std::string& suffix);
// The build-run window's headline while cutting.
std::string BuildHeadline(int createMode, const std::string& suffix);
std::string BuildCompletion(int createMode, const std::string& suffix, uint32_t milliSeconds);

// The build list with every image name resolved against the list's folder: MakeBuildList, the
// empty-list check, then each image file checked to exist (on `jobs` threads, 0: one per
// processor). The list is to be discarded on error.
TBuildListResult MakeResolvedBuildList(const TListDocument& document, int createMode, int jobs = 0);

struct TBuildPreparation {
    TBuildRunSettings Settings; // list made, names resolved, folder, suffix and choices set
    std::string Error;          // empty when the build may start
};
// Steps after the confirmation and before the run: refuses an unnamed list or an output folder
// that cannot be written, makes the build list, resolves and checks every image file, and makes
// the run's settings from the list and the choices; their jobs as for MakeResolvedBuildList.
TBuildPreparation PrepareBuild(const TListDocument& document, const TBuildChoices& choices);
