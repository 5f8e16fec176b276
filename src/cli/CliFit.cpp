#include "cli/CliFit.h"

#include "cli/CliBuild.h"
#include "cli/CliConsole.h"
#include "cli/CliJson.h"
#include "cli/CliOptions.h"
#include "cli/CliTexts.h"
#include "document/ListFile.h"
#include "models/FitApply.h"
#include "platform/Console.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"

#include <cstdio>

namespace {

// What --apply rewrote and kept, one line per entry.
std::string AppliedText(const TApplyResult& applied) {
    std::string out;
    for (int32_t number : applied.Applied)
        out += CliTexts::FitApplied(number);
    for (const TKeptEntry& kept : applied.Kept)
        out += CliTexts::FitKept(kept.Number, kept.Reason);
    return out;
}

std::string GroupText(const TFitEntry& entry) {
    return entry.Group < 0 ? "-" : std::to_string(entry.Group + 1);
}

std::string FormatText(const TFitResult& result, const std::string& folder) {
    std::string out = CliTexts::FitTotals(result.Before, result.After, result.Limit,
                                          result.CreateMode, result.Steps);
    out += CliTexts::FitColumns();
    for (const TFitEntry& entry : result.Entries)
        out += Format("%11d  %2d %2d  %6u %6u  %6u %6u  %5s  %s\n", entry.Number, entry.Phase.X,
                      entry.Phase.Y, entry.DrawnBefore, entry.DrawnAfter, entry.NewBefore,
                      entry.NewAfter, GroupText(entry).c_str(),
                      MakeRelativeFileName(entry.FileName, folder).c_str());
    out += CliTexts::FitGroupsHead(result.Groups.size());
    for (size_t g = 0; g < result.Groups.size(); ++g) {
        out += CliTexts::FitGroup(g + 1, result.Groups[g].Exact);
        for (int32_t number : result.Groups[g].Entries)
            out += Format(" %d", number);
        out += "\n";
    }
    const std::string fixed = FixedEntriesText(result);
    return fixed.empty() ? out : out + "\n" + fixed + "\n";
}

std::string FormatJson(const TFitResult& result, const std::string& folder) {
    std::string out = Format("  \"mode\": %d,\n", result.CreateMode);
    out += result.Limit == 0 ? "  \"limit\": null,\n" : Format("  \"limit\": %u,\n", result.Limit);
    out += Format("  \"before\": %u,\n  \"after\": %u,\n  \"steps\": %llu,\n  \"entries\": [",
                  result.Before, result.After, (unsigned long long)result.Steps);
    for (size_t i = 0; i < result.Entries.size(); ++i) {
        const TFitEntry& e = result.Entries[i];
        out += Format(
            "%s\n    {\"number\": %d, \"file\": %s, \"phase\": [%d, %d], "
            "\"drawn_before\": %u, \"drawn_after\": %u, \"new_before\": %u, "
            "\"new_after\": %u, \"group\": %s, \"fixed\": %s}",
            i ? "," : "", e.Number, JsonString(MakeRelativeFileName(e.FileName, folder)).c_str(),
            e.Phase.X, e.Phase.Y, e.DrawnBefore, e.DrawnAfter, e.NewBefore, e.NewAfter,
            e.Group < 0 ? "null" : std::to_string(e.Group + 1).c_str(), e.Fixed ? "true" : "false");
    }
    out += "\n  ],\n  \"groups\": [";
    for (size_t g = 0; g < result.Groups.size(); ++g) {
        out += Format("%s\n    {\"group\": %zu, \"exact\": %s, \"entries\": [", g ? "," : "", g + 1,
                      result.Groups[g].Exact ? "true" : "false");
        for (size_t k = 0; k < result.Groups[g].Entries.size(); ++k)
            out += Format("%s%d", k ? ", " : "", result.Groups[g].Entries[k]);
        out += "]}";
    }
    out += result.Groups.empty() ? "]\n" : "\n  ]\n";
    return out;
}

} // namespace

std::string FixedEntriesText(const TFitResult& result) {
    std::string numbers;
    for (const TFitEntry& entry : result.Entries)
        if (entry.Fixed) numbers += Format(" %d", entry.Number);
    return numbers.empty() ? "" : CliTexts::FitFixed() + numbers;
}

int RunFitCommand(const std::vector<std::string>& args, std::string& out, std::string& err,
                  bool json, std::vector<std::string>& written) {
    bool apply = false;
    const TCliParseResult parsed = ParseBuildOptionsAnd(args, "--apply", apply);
    if (!parsed.Error.empty()) {
        err += CliTexts::UsageError("vzi fit", parsed.Error);
        return ecUsage;
    }
    if (parsed.Options.Command != TCliCommand::Build) {
        out +=
            parsed.Options.Command == TCliCommand::Version ? VersionText() : CliTexts::FitUsage();
        return ecBuilt;
    }
    TListDocument document;
    const std::string listFile = WithRealFolder(FromNativePath(parsed.Options.ListFile));
    if (std::string error = LoadListFile(document, listFile); !error.empty()) {
        err += ConsoleText(error) + "\n";
        return ecFailed;
    }
    document.CurrentFile = listFile;
    const TFitResult result = FitDocumentPhases(document, parsed.Options.Choices, nullptr,
                                                apply ? TFitTarget::Bitmaps : TFitTarget::Build);
    if (!result.Error.empty()) {
        err += ConsoleText(result.Error) + "\n";
        return ecFailed;
    }
    out += json ? FormatJson(result, document.Folder()) : FormatText(result, document.Folder());
    if (apply) {
        const TApplyResult applied = ApplyPhases(document, result.Table(), parsed.Options.Choices);
        written = applied.Files;
        if (!json) out += AppliedText(applied);
        if (!applied.Error.empty()) {
            err += ConsoleText(applied.Error) + "\n";
            return ecFailed;
        }
    }
    if (result.Limit == 0 || result.After <= result.Limit) return ecBuilt;
    err += CliTexts::FitOverLimit(result.After, result.Limit);
    return ecFailed;
}

int RunFitCommand(const std::vector<std::string>& args) {
    std::string out, err;
    std::vector<std::string> written;
    const int status = RunFitCommand(args, out, err, false, written);
    std::fputs(out.c_str(), stdout);
    WriteStderr(err);
    return status;
}
