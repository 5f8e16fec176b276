#pragma once

#include "buildrun/BuildCommand.h"
#include "document/ListFile.h"
#include "pattern/PatternFile.h"
#include "pattern/Phase.h"
#include "platform/Dib.h"

#include <string>

// The pattern file and the cell sheet a build of the document would write, made in memory and
// read back as the built files are; a fitted build (choices.Fit) takes its phases from
// findPhases. Returns the list's, the builder's or the reader's message, empty on success.
std::string BuildFilesInMemory(const TListDocument& document, const TBuildChoices& choices,
                               TPatternFile& file, TDIB& sheet,
                               const TPhaseFinder& findPhases = nullptr);
