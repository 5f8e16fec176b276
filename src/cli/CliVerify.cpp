#include "cli/CliVerify.h"

#include "cli/CliBuild.h"
#include "cli/CliConsole.h"
#include "cli/CliFit.h"
#include "cli/CliOptions.h"
#include "cli/CliTexts.h"
#include "readback/Verify.h"

#include <cstdio>

namespace {

// The build options are parsed by the build command's own parser, so both take the same
// options with the same defaults.
TCliParseResult ParseVerifyArguments(const std::vector<std::string>& args, bool& fromFiles) {
    std::vector<std::string> buildArgs{"build"};
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        optionsEnded = optionsEnded || arg == "--";
        if (!optionsEnded && arg == "--files")
            fromFiles = true;
        else
            buildArgs.push_back(arg);
    }
    return ParseCommandLine(buildArgs);
}

} // namespace

int RunVerifyCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
    bool fromFiles = false;
    const TCliParseResult parsed = ParseVerifyArguments(args, fromFiles);
    if (!parsed.Error.empty()) {
        err += CliTexts::UsageError("vzi verify", parsed.Error);
        return ecUsage;
    }
    if (parsed.Options.Command != TCliCommand::Build) {
        out += parsed.Options.Command == TCliCommand::Version ? VersionText()
                                                              : CliTexts::VerifyUsage();
        return ecBuilt;
    }
    TVerifyOptions options;
    options.ListFile = parsed.Options.ListFile;
    options.Choices = parsed.Options.Choices;
    options.FromFiles = fromFiles;
    options.FindPhases = [&](const TBuildList& list) {
        return FitPhases(list, parsed.Options.Choices).Table();
    };
    const TVerifyReport report = VerifyList(options);
    if (!report.Error.empty()) {
        err += ConsoleText(report.Error) + "\n";
        return ecFailed;
    }
    out += FormatVerifyReport(report);
    return report.AllMatch() ? ecBuilt : ecFailed;
}

int RunVerifyCommand(const std::vector<std::string>& args) {
    std::string out, err;
    const int status = RunVerifyCommand(args, out, err);
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    return status;
}
