#include "cli/CliVerify.h"

#include "cli/CliBuild.h"
#include "cli/CliConsole.h"
#include "cli/CliFit.h"
#include "cli/CliOptions.h"
#include "cli/CliTexts.h"
#include "platform/Console.h"
#include "readback/Verify.h"

#include <cstdio>

int RunVerifyCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
    bool fromFiles = false;
    const TCliParseResult parsed = ParseBuildOptionsAnd(args, "--files", fromFiles);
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
    WriteStderr(err);
    return status;
}
