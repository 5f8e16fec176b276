#pragma once

#include "cli/CliOptions.h"

#include <string>

// `vzi build --watch`: builds, then waits for the list file or one of its pictures to change
// and builds again, until Ctrl+C. Each build prints one line on stdout; its messages go to
// stderr as a single build's do. Returns the exit status of the last build.
int RunCliWatch(const TCliOptions& options);

// The line a build prints: "[12:04:05] built in 0.123 s", "... failed", "... cancelled".
std::string WatchLine(const std::string& clock, int exitCode, uint32_t milliSeconds);
