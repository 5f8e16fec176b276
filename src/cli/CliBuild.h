#pragma once

#include "cli/CliOptions.h"

#include <string>
#include <vector>

// Exit statuses of vzi.
enum TCliExitCode : int { ecBuilt = 0, ecFailed = 1, ecUsage = 2, ecCancelled = 3 };

// Loads the list file, checks it and builds, printing messages to stderr and the completion
// message to stdout.
int RunCliBuild(const TCliOptions& options);
// The same with the document kept: the watch reads the list's picture names from it. The
// document names the list file also when it could not be read.
struct TListDocument;
// What a build showed and wrote, collected instead of printed (vzi build --json).
struct TBuildTranscript {
    std::string Messages;           // as shown on stderr
    std::string Output;             // as printed on stdout: the completion message
    std::vector<std::string> Files; // the pattern file and the sheet, native paths, when built
};
// Ctrl+C is caught by the caller's one TInterruptGuard, which lives from before the list is read:
// a second guard here would clear a Ctrl+C that came while the list was read and checked.
int BuildList(const TCliOptions& options, TListDocument& document,
              TBuildTranscript* transcript = nullptr);

// The whole program after the program name: parses, then runs the command.
int RunVzi(std::vector<std::string> args);
