#pragma once

#include "buildrun/BuildChoices.h"

#include <optional>
#include <string>
#include <vector>

// What the command line asks for.
enum class TCliCommand { Build, Help, Version };

// `vzi build [--mode 0|1|2] [--reduce off|0|1|2|3] [--resolution 1|2|3] [--jobs N] [--quiet]
// [--watch] [--fit [--effort N]] LIST.lst`
struct TCliOptions {
    TCliCommand Command = TCliCommand::Build; // "build", --help/-h, --version
    TBuildChoices Choices;                    // --mode, --reduce, --resolution, --png-key, --jobs
    bool Quiet = false;                       // --quiet/-q: no progress line on stderr
    bool Watch = false;                       // --watch: build again on every change
    bool Fit = false;                         // --fit: every frame cut at its fitted phase
    uint64_t Effort = DefaultFitEffort;       // --effort N: search steps of the fit
    std::string ListFile;                     // the list file, native path
};

struct TCliParseResult {
    TCliOptions Options;
    std::string Error; // empty when the command line is usable
};

// A thread count for --jobs: 1 to 256 in decimal digits.
std::optional<int> ParseJobCount(const std::string& value);

// The arguments after the program name.
TCliParseResult ParseCommandLine(const std::vector<std::string>& args);
// A command's arguments (after its name) that are the build's options and one flag of its own
// (verify --files, fit --apply), read by the build's parser, so that both take the same options
// with the same defaults; given tells whether the flag was there.
TCliParseResult ParseBuildOptionsAnd(const std::vector<std::string>& args, const std::string& flag,
                                     bool& given);

// `--lang ja|en` (or `--lang=..`), anywhere before "--", for every command: takes it out of args
// and sets the language of the messages. Returns the error text, empty when usable.
std::string TakeLanguageOption(std::vector<std::string>& args);
std::string VersionText();
