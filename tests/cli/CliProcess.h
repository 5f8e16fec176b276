#pragma once

#include "buildrun/BuildFixtures.h"
#include "support/TestSystem.h"

#include <string>
#include <vector>

struct TCliRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the built vzi in folder with args; stdout and stderr are captured through files.
inline TCliRun RunVziProcess(const std::string& folder, const std::vector<std::string>& args) {
    TTempFolder captures;
    TCliRun run;
    run.Status =
        RunProgram(VZI_BINARY, args, folder, captures.Native("out"), captures.Native("err"));
    run.Out = ReadBytes(captures.Native("out"));
    run.Err = ReadBytes(captures.Native("err"));
    return run;
}
