#include "readback/MemoryBuild.h"

#include "readback/Verify.h"

#include <utility>

std::string BuildFilesInMemory(const TListDocument& document, const TBuildChoices& choices,
                               TPatternFile& file, TDIB& sheet) {
    TBuildListResult built = MakeResolvedBuildList(document, choices.Mode, choices.Jobs);
    if (!built.Error.empty()) return built.Error;
    std::string patternBytes;
    if (std::string error = BuildInMemory(built.List, choices, patternBytes, sheet); !error.empty())
        return error;
    TPatternReadResult read = ReadPatternBytes(patternBytes);
    file = std::move(read.File);
    return read.Error;
}
