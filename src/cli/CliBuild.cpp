#include "cli/CliBuild.h"

#include "buildrun/BuildCommand.h"
#include "buildrun/BuildRun.h"
#include "buildrun/BuildTexts.h"
#include "cli/CliCells.h"
#include "cli/CliConsole.h"
#include "cli/CliRender.h"
#include "cli/CliTexts.h"
#include "cli/CliVerify.h"
#include "cli/CliWatch.h"
#include "document/ListFile.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/FileNames.h"

#include <cstdio>
#include <new>

namespace {

int ExitCodeOf(TBuildResult result) {
    if (result == brOK) return ecBuilt;
    if (result == brCancel) return ecCancelled;
    return ecFailed;
}

TBuildResult Build(const TCliOptions& options, const TBuildRunSettings& settings,
                   TConsoleMessages& messages) {
    TInterruptGuard interrupt;
    TConsoleProgress progress(!options.Quiet && StderrIsTerminal(), TInterruptGuard::Flag());
    TConsoleMessages runMessages(&progress);
    const TBuildResult result = RunBuild(settings, progress, runMessages);
    progress.ClearLine();
    if (result == brCancel)
        messages.Notice(BuildTexts::CommandCancelled(), BuildTexts::CommandCaption());
    return result;
}

} // namespace

int RunCliBuild(const TCliOptions& options) {
    TListDocument document;
    return BuildList(options, document);
}

int BuildList(const TCliOptions& options, TListDocument& document) {
    TConsoleMessages messages;
    const std::string listFile = WithRealFolder(FromNativePath(options.ListFile));
    document.CurrentFile = listFile;
    if (std::string error = LoadListFile(document, listFile); !error.empty()) {
        messages.Error(error);
        return ecFailed;
    }
    TBuildPreparation preparation;
    try {
        preparation = PrepareBuild(document, BuildChoicesOf(options), options.Jobs);
    } catch (const std::bad_alloc&) {
        // The run itself reports memory exhaustion the same way.
        preparation.Error = BuildTexts::OutOfMemory();
    }
    if (!preparation.Error.empty()) {
        messages.Error(preparation.Error);
        return ecFailed;
    }
    // Threads are the command line's own choice; the main window keeps none.
    preparation.Settings.Jobs = options.Jobs;
    const std::string suffix = preparation.Settings.Suffix;
    const uint32_t started = MilliSeconds();
    const TBuildResult result = Build(options, preparation.Settings, messages);
    // A watch prints its own line per build instead.
    if (result == brOK && !options.Watch) {
        const std::string text =
            BuildCompletion(options.CreateMode, suffix, MilliSeconds() - started);
        std::fputs((ConsoleText(text) + "\n").c_str(), stdout);
    }
    return ExitCodeOf(result);
}

int RunVzi(std::vector<std::string> args) {
    if (const std::string error = TakeLanguageOption(args); !error.empty()) {
        std::fputs(CliTexts::UsageError("vzi", error).c_str(), stderr);
        return ecUsage;
    }
    // The read-back commands parse their own options.
    if (!args.empty() && args[0] == "render")
        return RunRenderCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "verify")
        return RunVerifyCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "cells") return RunCellsCommand({args.begin() + 1, args.end()});
    const TCliParseResult parsed = ParseCommandLine(args);
    if (!parsed.Error.empty()) {
        std::fputs(CliTexts::UsageError("vzi", parsed.Error).c_str(), stderr);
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
