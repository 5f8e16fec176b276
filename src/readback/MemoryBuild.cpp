#include "readback/MemoryBuild.h"

#include "readback/Verify.h"

#include <utility>

std::string BuildFilesInMemory(const TListDocument& document, const TBuildChoices& choices,
                               TPatternFile& file, TDIB& sheet, const TPhaseFinder& findPhases) {
    TBuildListResult built = MakeResolvedBuildList(document, choices.Mode, choices.Jobs);
    if (!built.Error.empty()) return built.Error;
    std::string patternBytes;
    const TPhaseTable phases = choices.Fit && findPhases ? findPhases(built.List) : TPhaseTable{};
    if (std::string error = BuildInMemory(built.List, choices, patternBytes, sheet, phases);
        !error.empty())
        return error;
    TPatternReadResult read = ReadPatternBytes(patternBytes);
    file = std::move(read.File);
    return read.Error;
}
