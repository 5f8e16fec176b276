#include "cli/CliBuild.h"

#include "buildrun/BuildCommand.h"
#include "buildrun/BuildRun.h"
#include "buildrun/BuildTexts.h"
#include "cli/CliCells.h"
#include "cli/CliConsole.h"
#include "cli/CliFit.h"
#include "cli/CliJson.h"
#include "cli/CliRender.h"
#include "cli/CliTexts.h"
#include "cli/CliVerify.h"
#include "cli/CliWatch.h"
#include "document/DocumentTexts.h"
#include "document/ListFile.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/FileNames.h"

#include <cstdio>
#include <new>

namespace {

// Whatever is neither brOK nor brCancel counts as failed, brAbort included.
int ExitCodeOf(TBuildResult result) {
    if (result == brOK) return ecBuilt;
    if (result == brCancel) return ecCancelled;
    return ecFailed;
}

TBuildResult Build(const TCliOptions& options, const TBuildRunSettings& settings,
                   TConsoleMessages& messages, std::string* shown) {
    TConsoleProgress progress(!options.Quiet && !shown && StderrIsTerminal(),
                              TInterruptGuard::Flag());
    TConsoleMessages runMessages(&progress, shown);
    const TBuildResult result = RunBuild(settings, progress, runMessages);
    progress.ClearLine();
    if (result == brCancel)
        messages.Notice(BuildTexts::CommandCancelled(), BuildTexts::CommandCaption());
    return result;
}

// vzi build --json: the build with its texts and files collected into one JSON object.
int RunJsonBuild(const std::vector<std::string>& args) {
    TJsonResult result;
    result.Command = "build";
    const TCliParseResult parsed = ParseCommandLine(args);
    if (parsed.Error.empty() && parsed.Options.Watch)
        result.Messages = CliTexts::UsageError("vzi", CliTexts::JsonWithWatch());
    else if (!parsed.Error.empty())
        result.Messages = CliTexts::UsageError("vzi", parsed.Error);
    if (!result.Messages.empty()) {
        result.Status = ecUsage;
    } else {
        const TInterruptGuard interrupt;
        TListDocument document;
        TBuildTranscript transcript;
        result.Status = BuildList(parsed.Options, document, &transcript);
        result.Messages = transcript.Messages;
        result.Output = transcript.Output;
        result.Files = transcript.Files;
    }
    std::fputs(FormatJsonResult(result).c_str(), stdout);
    return result.Status;
}

// vzi verify|cells --json: the command's texts and files in one JSON object.
int RunJsonReadCommand(const std::vector<std::string>& args) {
    TJsonResult result;
    result.Command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    std::string out;
    if (result.Command == "verify") {
        result.Status = RunVerifyCommand(rest, out, result.Messages);
        result.Output = out;
    } else if (result.Command == "fit") {
        result.Status = RunFitCommand(rest, out, result.Messages, true, result.Files);
        result.Members = out;
    } else {
        result.Status = RunCellsCommand(rest, out, result.Messages, true, result.Files);
        result.Members = out;
    }
    std::fputs(FormatJsonResult(result).c_str(), stdout);
    return result.Status;
}

bool IsHelpOrVersion(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h" || arg == "--version") return true;
    }
    return false;
}

// Finds the phases the build cuts its frames at and says what the fit gives.
bool FitBuild(const TCliOptions& options, TBuildRunSettings& settings, TConsoleMessages& messages) {
    const TFitResult result = FitPhases(settings.List, options.Choices);
    if (!result.Error.empty()) {
        messages.Error(result.Error);
        return false;
    }
    settings.Phases = result.Table();
    if (!options.Quiet)
        messages.Notice(CliTexts::FitSummary(result.Before, result.After),
                        BuildTexts::RunCaption());
    if (const std::string fixed = FixedEntriesText(result); !fixed.empty())
        messages.Notice(fixed, BuildTexts::RunCaption());
    return true;
}

} // namespace

int RunCliBuild(const TCliOptions& options) {
    const TInterruptGuard interrupt;
    TListDocument document;
    return BuildList(options, document);
}

int BuildList(const TCliOptions& options, TListDocument& document, TBuildTranscript* transcript) {
    std::string* shown = transcript ? &transcript->Messages : nullptr;
    TConsoleMessages messages(nullptr, shown);
    const std::string listFile = WithRealFolder(FromNativePath(options.ListFile));
    document.CurrentFile = listFile;
    if (std::string error = LoadListFile(document, listFile); !error.empty()) {
        // A list that cannot be opened is named on a second line: the message alone says
        // nothing of which file (other readers' messages name the line at fault).
        if (error == DocumentTexts::FileOpenFailed())
            error += "\r\n" + CliTexts::QuotedFile(MessagePath(listFile));
        messages.Error(error);
        return ecFailed;
    }
    TBuildPreparation preparation;
    try {
        preparation = PrepareBuild(document, options.Choices);
    } catch (const std::bad_alloc&) {
        // The run itself reports memory exhaustion the same way.
        preparation.Error = BuildTexts::OutOfMemory();
    }
    if (!preparation.Error.empty()) {
        messages.Error(preparation.Error);
        return ecFailed;
    }
    if (options.Choices.Fit && !FitBuild(options, preparation.Settings, messages)) return ecFailed;
    const std::string suffix = preparation.Settings.Suffix;
    const uint32_t started = MilliSeconds();
    const TBuildResult result = Build(options, preparation.Settings, messages, shown);
    // A watch prints its own line per build instead.
    if (result == brOK && !options.Watch) {
        const std::string text =
            ConsoleText(BuildCompletion(options.Choices.Mode, suffix, MilliSeconds() - started)) +
            "\n";
        if (transcript)
            transcript->Output += text;
        else
            std::fputs(text.c_str(), stdout);
    }
    if (result == brOK && transcript) {
        const std::string& folder = preparation.Settings.OutputFolder;
        transcript->Files = {ToNativePath(folder + PatternFileName(options.Choices.Mode, suffix)),
                             ToNativePath(folder + SheetFileName(options.Choices.Mode, suffix))};
    }
    return ExitCodeOf(result);
}

int RunVzi(std::vector<std::string> args) {
    if (const std::string error = TakeLanguageOption(args); !error.empty()) {
        WriteStderr(CliTexts::UsageError("vzi", error));
        return ecUsage;
    }
    // --json is taken before any parsing, so that also a usage error comes as JSON.
    if (!args.empty() &&
        (args[0] == "build" || args[0] == "verify" || args[0] == "cells" || args[0] == "fit") &&
        !IsHelpOrVersion(args) && TakeJsonOption(args))
        return args[0] == "build" ? RunJsonBuild(args) : RunJsonReadCommand(args);
    // The read-back commands parse their own options.
    if (!args.empty() && args[0] == "render")
        return RunRenderCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "verify")
        return RunVerifyCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "cells") return RunCellsCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "fit") return RunFitCommand({args.begin() + 1, args.end()});
    const TCliParseResult parsed = ParseCommandLine(args);
    if (!parsed.Error.empty()) {
        WriteStderr(CliTexts::UsageError("vzi", parsed.Error));
        return ecUsage;
    }
    switch (parsed.Options.Command) {
    case TCliCommand::Help:
        std::fputs(CliTexts::Usage().c_str(), stdout);
        return ecBuilt;
    case TCliCommand::Version:
        std::fputs(VersionText().c_str(), stdout);
        return ecBuilt;
    case TCliCommand::Build:
        break;
    }
    if (parsed.Options.Watch) return RunCliWatch(parsed.Options);
    return RunCliBuild(parsed.Options);
}
