#include "readback/MemoryBuild.h"

#include "readback/Verify.h"

#include <utility>

std::string BuildFilesInMemory(const TListDocument& document, const TBuildChoices& choices,
                               TPatternFile& file, TDIB& sheet) {
    TBuildListResult built = MakeResolvedBuildList(document, choices.CreateMode);
    if (!built.Error.empty()) return built.Error;
    TVerifyOptions options;
    options.CreateMode = choices.CreateMode;
    options.UseDecColorDepth = choices.UseDecColorDepth;
    options.DecColorDepthMethod = choices.DecColorDepthMethod;
    options.Resolution = choices.Resolution;
    options.PngKeyColor = choices.PngKeyColor;
    std::string patternBytes;
    if (std::string error = BuildInMemory(built.List, options, patternBytes, sheet); !error.empty())
        return error;
    TPatternReadResult read = ReadPatternBytes(patternBytes);
    file = std::move(read.File);
    return read.Error;
}
