#pragma once

#include "buildrun/BuildChoices.h"
#include "document/BuildList.h"
#include "pattern/Phase.h"
#include "platform/Messages.h"

#include <cstdint>
#include <string>

// Modal results of a build run.
enum TBuildResult : int { brOK = 1, brCancel = 2, brAbort = 3 };

// What the build-run window (or the command line) shows while a build runs. Every call is
// followed by CancelRequested, which is where the GUI processes pending events.
class TBuildProgress {
  public:
    virtual ~TBuildProgress() = default;
    // Headline before cutting (BuildTexts::Headline) and the bar's range.
    virtual void BuildStarted(const std::string& headline, int entryCount) = 0;
    // Before each image: "No %.3d"/"No %.5d" and the image path relative to the output folder.
    virtual void EntryStarted(int index, const std::string& numberText,
                              const std::string& relativePath) = 0;
    virtual void CuttingDone() = 0;
    // Reduction: headline, then percentages 0..100.
    virtual void ReductionStarted(const std::string& headline) = 0;
    virtual void ReductionProgress(int percent) = 0;
    // Processes pending events and tells whether Cancel was pressed.
    virtual bool CancelRequested() = 0;
};

// The inputs of one build, as the main window hands them over.
struct TBuildRunSettings {
    std::string OutputFolder; // list-file form, ending with "\"
    std::string Suffix;       // "1".."7" or empty
    TBuildList List;          // file names absolute
    TBuildChoices Choices;
    TPhaseTable Phases; // where each frame is cut (a fitted build); empty: the plain build
};

// Runs one build: chooses the variant, builds, optionally reduces, writes the sheet and the
// pattern file as one pair (both replace their old files, or neither does), and reports every
// failure through messages.
TBuildResult RunBuild(const TBuildRunSettings& settings, TBuildProgress& progress,
                      TMessages& messages);
