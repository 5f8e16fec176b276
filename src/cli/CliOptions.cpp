#include "cli/CliOptions.h"

#include "Version.h"
#include "models/MainSettings.h"
#include "platform/Dib.h"

#include <optional>

namespace {

// The value of "--name VALUE" or "--name=VALUE"; advances index past what it used.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, size_t& index,
                                       const std::string& name) {
    const std::string& arg = args[index];
    if (arg == name) {
        if (index + 1 >= args.size()) return std::nullopt;
        return args[++index];
    }
    return arg.substr(name.size() + 1);
}

bool IsOption(const std::string& arg, const std::string& name) {
    return arg == name || arg.starts_with(name + "=");
}

// A single digit within first..last.
std::optional<int> Digit(const std::string& value, char first, char last) {
    if (value.size() != 1 || value[0] < first || value[0] > last) return std::nullopt;
    return value[0] - '0';
}

// A thread count: 1..MaximumJobs in decimal digits.
std::optional<int> JobCount(const std::string& value) {
    constexpr int MaximumJobs = 256;
    if (value.empty() || value.size() > 3 || value[0] == '0') return std::nullopt;
    int jobs = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        jobs = jobs * 10 + (c - '0');
    }
    if (jobs > MaximumJobs) return std::nullopt;
    return jobs;
}

// One option of the build command; returns the error text.
std::string ParseBuildOption(const std::vector<std::string>& args, size_t& index,
                             TCliOptions& options) {
    const std::string& arg = args[index];
    for (const char* name : {"--mode", "--reduce", "--resolution", "--jobs"}) {
        if (!IsOption(arg, name)) continue;
        const std::optional<std::string> value = OptionValue(args, index, name);
        if (!value) return std::string("option '") + name + "' requires a value";
        const std::string option = name;
        std::optional<int> number;
        if (option == "--mode" && (number = Digit(*value, '0', '2'))) {
            options.CreateMode = *number;
        } else if (option == "--reduce" && *value == "off") {
            options.UseDecColorDepth = false;
        } else if (option == "--reduce" && (number = Digit(*value, '0', '3'))) {
            options.UseDecColorDepth = true;
            options.DecColorDepthMethod = *number;
        } else if (option == "--resolution" && (number = Digit(*value, '1', '3'))) {
            options.Resolution = *number;
        } else if (option == "--jobs" && (number = JobCount(*value))) {
            options.Jobs = *number;
        } else {
            return "invalid value '" + *value + "' for '" + option + "'";
        }
        return "";
    }
    if (IsOption(arg, "--png-key")) {
        const std::optional<std::string> value = OptionValue(args, index, "--png-key");
        if (!value) return "option '--png-key' requires a value";
        if (!ParseHexColor(*value, options.PngKeyColor))
            return "invalid value '" + *value + "' for '--png-key' (expected #RRGGBB)";
        return "";
    }
    if (arg == "--quiet" || arg == "-q") {
        options.Quiet = true;
        return "";
    }
    return "unrecognized option '" + arg + "'";
}

std::string ParseBuildArguments(const std::vector<std::string>& args, TCliOptions& options) {
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (std::string error = ParseBuildOption(args, i, options); !error.empty()) {
            return error;
        }
    }
    if (operands.empty()) return "missing list file";
    if (operands.size() > 1) return "too many arguments: '" + operands[1] + "'";
    options.ListFile = operands[0];
    return "";
}

} // namespace

TCliParseResult ParseCommandLine(const std::vector<std::string>& args) {
    TCliParseResult result;
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            result.Options.Command = TCliCommand::Help;
            return result;
        }
        if (arg == "--version") {
            result.Options.Command = TCliCommand::Version;
            return result;
        }
    }
    if (args.empty()) {
        result.Error = "missing command";
    } else if (args[0] != "build") {
        result.Error = "unknown command '" + args[0] + "'";
    } else {
        result.Error = ParseBuildArguments(args, result.Options);
    }
    return result;
}

std::string UsageText() {
    return "Usage: vzi build [OPTION]... LIST.lst\n"
           "       vzi render PATTERNFILE SHEET (--frame N [-o OUT.bmp] | --all DIR) [--key "
           "COLOUR]\n"
           "       vzi verify [OPTION]... [--files] LIST.lst\n"
           "       vzi cells [OPTION]... [--all] [--near K] [--json] [--sheet OUT.bmp] "
           "LIST.lst\n"
           "       vzi --help | --version\n"
           "Build the pattern file and the cell sheet of a character list into the list\n"
           "file's folder (existing files of the same names are replaced).\n"
           "\n"
           "Options:\n"
           "  --mode 0|1|2          output mode (default 2):\n"
           "                          0 Qoro mode, PATTERN.PAT and CHARA.BMP\n"
           "                          1 X extended mode, PATTERN.PAT and CHARA.BMP\n"
           "                          2 XVexa mode, PPATTERN.PPT and PCHARA.BMP\n"
           "  --reduce off|0|1|2|3  colour reduction of the cell sheet (default 1):\n"
           "                          off  keep the 24-bit sheet\n"
           "                          0    nearest colours of the general palette\n"
           "                          1    exact, at most 256 colours\n"
           "                          2    16-bit colour first, then at most 256 colours\n"
           "                          3    palette build: 8-bit images sharing one colour\n"
           "                               table, no reduction step\n"
           "  --resolution 1|2|3    resolution recorded in the pattern file (default 1)\n"
           "  --png-key #RRGGBB     key colour when the first picture is a PNG whose top-left\n"
           "                        pixel is transparent (default #FF00FF)\n"
           "  --jobs N              images read and cut at once, 1 to 256 (default: one\n"
           "                          per processor); the outputs are the same for any N\n"
           "  -q, --quiet           no progress line\n"
           "  -h, --help            display this help and exit\n"
           "      --version         output version information and exit\n"
           "\n"
           "A list file named BMPn.LST or PBMPn.LST (n = 1..7) gives the output names the\n"
           "suffix n, e.g. PATTERN3.PAT and CHARA3.BMP. Ctrl+C stops a build; nothing is\n"
           "written then.\n"
           "\n"
           "Exit status: 0 built, 1 a check or the build failed, 2 usage error,\n"
           "3 cancelled.\n";
}

std::string VersionText() {
    return std::string("vzi (Vexa Zedudad Ivuve) ") + VZI_VERSION + "\nlibpng " +
           PngLibraryVersion() + "\n";
}
