#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks for.
enum class TCliCommand { Build, Help, Version };

// `vzi build [--mode 0|1|2] [--reduce off|0|1|2|3] [--resolution 1|2|3] [--jobs N] [--quiet]
// [--watch] LIST.lst`
struct TCliOptions {
    TCliCommand Command = TCliCommand::Build; // "build", --help/-h, --version
    int CreateMode = 2;                       // --mode: 0 Qoro, 1 X extended, 2 XVexa
    bool UseDecColorDepth = true;             // --reduce off turns the reduction off
    int DecColorDepthMethod = 1;              // --reduce 0|1|2|3 (3 = palette build)
    int Resolution = 1;                       // --resolution, stored in the pattern file
    int Jobs = 0;                             // --jobs: threads reading images; 0 = processors
    bool Quiet = false;                       // --quiet/-q: no progress line on stderr
    uint32_t PngKeyColor = 0xFF00FF;          // --png-key #RRGGBB
    bool Watch = false;                       // --watch: build again on every change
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

// `--lang ja|en` (or `--lang=..`), anywhere before "--", for every command: takes it out of args
// and sets the language of the messages. Returns the error text, empty when usable.
std::string TakeLanguageOption(std::vector<std::string>& args);
std::string VersionText();
