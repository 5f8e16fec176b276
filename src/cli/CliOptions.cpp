#include "cli/CliOptions.h"

#include "Version.h"
#include "cli/CliTexts.h"
#include "models/MainSettings.h"
#include "platform/Dib.h"
#include "platform/Language.h"

#include <optional>

namespace {

// The value of "--name VALUE" or "--name=VALUE"; advances index past what it used.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, size_t& index,
                                       const std::string& name) {
    // The caller must have matched the argument with IsOption, since the last line cuts off the
    // name and "=" unchecked. After "--jobs 4" index rests on the "4", and the caller's own step
    // moves past it. "--jobs=" yields an empty value, not a missing one.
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

// Search steps: decimal digits, at most 10^12.
std::optional<uint64_t> ParseEffort(const std::string& value) {
    if (value.empty() || value.size() > 13) return std::nullopt;
    uint64_t effort = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        effort = effort * 10 + uint64_t(c - '0');
    }
    if (effort > 1'000'000'000'000ull) return std::nullopt;
    return effort;
}

// One option of the build command; returns the error text.
std::string ParseBuildOption(const std::vector<std::string>& args, size_t& index,
                             TCliOptions& options) {
    const std::string& arg = args[index];
    TBuildChoices& choices = options.Choices;
    for (const char* name : {"--mode", "--reduce", "--resolution", "--jobs"}) {
        if (!IsOption(arg, name)) continue;
        const std::optional<std::string> value = OptionValue(args, index, name);
        if (!value) return CliTexts::ValueRequired(name);
        const std::string option = name;
        std::optional<int> number;
        if (option == "--mode" && (number = Digit(*value, '0', '2'))) {
            choices.Mode = static_cast<TCreateMode>(*number);
        } else if (option == "--reduce" && *value == "off") {
            choices.Reduce = false;
        } else if (option == "--reduce" && (number = Digit(*value, '0', '3'))) {
            choices.Reduce = true;
            choices.Method = static_cast<TReductionMethod>(*number);
        } else if (option == "--resolution" && (number = Digit(*value, '1', '3'))) {
            choices.Resolution = *number;
        } else if (option == "--jobs" && (number = ParseJobCount(*value))) {
            choices.Jobs = *number;
        } else {
            return CliTexts::InvalidValue(*value, option);
        }
        return "";
    }
    if (IsOption(arg, "--png-key")) {
        const std::optional<std::string> value = OptionValue(args, index, "--png-key");
        if (!value) return CliTexts::ValueRequired("--png-key");
        if (!ParseHexColor(*value, choices.PngKeyColor)) return CliTexts::InvalidPngKey(*value);
        return "";
    }
    if (arg == "--quiet" || arg == "-q") {
        options.Quiet = true;
        return "";
    }
    if (arg == "--watch") {
        options.Watch = true;
        return "";
    }
    if (arg == "--fit") {
        options.Choices.Fit = true;
        return "";
    }
    if (IsOption(arg, "--effort")) {
        const std::optional<std::string> value = OptionValue(args, index, "--effort");
        if (!value) return CliTexts::ValueRequired("--effort");
        const std::optional<uint64_t> effort = ParseEffort(*value);
        if (!effort) return CliTexts::InvalidValue(*value, "--effort");
        options.Choices.FitEffort = *effort;
        return "";
    }
    return CliTexts::UnrecognizedOption(arg);
}

std::string ParseBuildArguments(const std::vector<std::string>& args, TCliOptions& options) {
    std::vector<std::string> operands;
    bool optionsEnded = false;
    // Starts at 1 because args[0] is the word "build". ParseBuildOption may advance i past a
    // value.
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
    if (operands.empty()) return CliTexts::MissingListFile();
    if (operands.size() > 1) return CliTexts::TooManyArguments(operands[1]);
    options.ListFile = operands[0];
    return "";
}

} // namespace

// A thread count: 1..MaximumJobs in decimal digits.
std::optional<int> ParseJobCount(const std::string& value) {
    constexpr int MaximumJobs = 256;
    // Refusing a leading zero rules out "0" and "08", and the limit of three digits keeps the sum
    // at 999 or less, so it cannot overflow. "256" passes, "257" fails the later test.
    if (value.empty() || value.size() > 3 || value[0] == '0') return std::nullopt;
    int jobs = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        jobs = jobs * 10 + (c - '0');
    }
    if (jobs > MaximumJobs) return std::nullopt;
    return jobs;
}

TCliParseResult ParseCommandLine(const std::vector<std::string>& args) {
    TCliParseResult result;
    for (const std::string& arg : args) {
        // Words after "--" are operands, so a list file may be named "--help". Before it, a help
        // or version request wins even when other arguments are wrong.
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
        result.Error = CliTexts::MissingCommand();
    } else if (args[0] != "build") {
        result.Error = CliTexts::UnknownCommand(args[0]);
    } else {
        result.Error = ParseBuildArguments(args, result.Options);
    }
    return result;
}

TCliParseResult ParseBuildOptionsAnd(const std::vector<std::string>& args, const std::string& flag,
                                     bool& given) {
    std::vector<std::string> buildArgs{"build"};
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        optionsEnded = optionsEnded || arg == "--";
        if (!optionsEnded && arg == flag)
            given = true;
        else
            buildArgs.push_back(arg);
    }
    return ParseCommandLine(buildArgs);
}

std::string TakeLanguageOption(std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") break;
        if (!IsOption(args[i], "--lang")) continue;
        // OptionValue moves this copy, so i..end spans the words to remove: two for "--lang en",
        // one for "--lang=en".
        size_t end = i;
        const std::optional<std::string> value = OptionValue(args, end, "--lang");
        if (!value) return CliTexts::ValueRequired("--lang");
        const std::optional<TLanguage> language = LanguageOfCode(*value);
        if (!language) return CliTexts::InvalidValue(*value, "--lang");
        SetTextLanguage(*language);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        // The next word has slid into position i and must be looked at too. At i = 0 the unsigned
        // value wraps and the loop's increment brings it back to 0. With several --lang options
        // the last one holds.
        --i;
    }
    return "";
}

std::string VersionText() {
    return CliTexts::VersionLines(VZI_VERSION, PngLibraryVersion());
}
