#include "cli/CliCells.h"

#include "analysis/CellBudget.h"
#include "analysis/NearSheet.h"
#include "cli/CliBuild.h"
#include "cli/CliConsole.h"
#include "cli/CliJson.h"
#include "cli/CliOptions.h"
#include "cli/CliTexts.h"
#include "document/ListFile.h"
#include "pattern/PatternTexts.h"
#include "platform/Console.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// Applied separately to the ranked entries and to the near groups; --all lifts it for both.
constexpr size_t ShownByDefault = 10;
constexpr int MostNear = 64;

struct TCellsOptions {
    bool All = false;
    int Near = 4;
    std::string SheetFile; // native path; empty: no picture
};

// Takes this command's own options out and leaves the build's to the build's parser, so both
// commands read the same options with the same defaults.
TCliParseResult ParseCellsArguments(const std::vector<std::string>& args, TCellsOptions& own) {
    std::vector<std::string> buildArgs{"build"};
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        optionsEnded = optionsEnded || arg == "--";
        std::string value;
        const bool takesValue =
            !optionsEnded && (arg == "--near" || arg == "--sheet" || arg.starts_with("--near=") ||
                              arg.starts_with("--sheet="));
        if (takesValue) {
            const std::string name = arg.substr(0, arg.find('='));
            if (arg.size() > name.size()) {
                value = arg.substr(name.size() + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return {{}, CliTexts::ValueRequired(name)};
            }
            if (name == "--sheet") {
                if (value.empty()) return {{}, CliTexts::SheetNameRequired()};
                own.SheetFile = value;
                continue;
            }
            const bool digits = !value.empty() && value.size() <= 3 &&
                                std::all_of(value.begin(), value.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
            if (!digits || std::stoi(value) > MostNear)
                return {{}, CliTexts::InvalidNear(value, MostNear)};
            own.Near = std::stoi(value);
        } else if (!optionsEnded && arg == "--all") {
            own.All = true;
        } else {
            buildArgs.push_back(arg);
        }
    }
    return ParseCommandLine(buildArgs);
}

// Sixteen places to a row, column first: place 37 gives 5, 2. The format must take exactly two
// ints.
std::string PlaceText(int place, const char* format) {
    return Format(format, place % 16, place / 16);
}

// Entries by new cells, most first; equal counts keep build order.
std::vector<size_t> RankByNewCells(const TCellBudget& budget) {
    std::vector<size_t> order(budget.Entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return budget.Entries[a].New > budget.Entries[b].New;
    });
    return order;
}

std::string TotalText(const TCellBudget& budget) {
    // A limit of 0 means that there is none.
    if (budget.Limit == 0) return CliTexts::CellTotal(budget.Total(), budget.CreateMode);
    return CliTexts::CellTotalOfLimit(budget.Total(), budget.Limit, budget.CreateMode);
}

// Every entry with half-transparent pixels, whether or not it is among those shown.
std::string SemiTransparentText(const TCellBudget& budget) {
    std::string lines;
    for (const TBudgetEntry& entry : budget.Entries)
        if (entry.SemiTransparent > 0)
            lines += Format("%11d %s %llu\n", entry.Number, PatternTexts::SemiTransparent().c_str(),
                            (unsigned long long)entry.SemiTransparent);
    // Without such entries the heading is left out too.
    if (lines.empty()) return "";
    return "\npixels of alpha 1..254 (built opaque from 128 up, as the key colour below; the "
           "runtime has no alpha):\n" +
           lines;
}

// Entries come in ranked order, cut to ten unless all is set; the near groups follow under the
// same cut. With --near 0 the report ends before the groups.
std::string FormatText(const TCellBudget& budget, const std::string& folder, bool all) {
    std::string out = TotalText(budget);
    const std::vector<size_t> ranked = RankByNewCells(budget);
    const size_t shown = all ? ranked.size() : std::min(ranked.size(), ShownByDefault);
    out += CliTexts::MostNewHead(shown, ranked.size());
    out += CliTexts::EntryColumns();
    for (size_t i = 0; i < shown; ++i) {
        const TBudgetEntry& entry = budget.Entries[ranked[i]];
        out += Format("%11d %7u %7u %7u  %s\n", entry.Number, entry.Drawn, entry.New, entry.Shared,
                      MakeRelativeFileName(entry.FileName, folder).c_str());
    }
    out += SemiTransparentText(budget);
    if (budget.Near < 1) return out;
    const size_t groups = budget.Groups.size();
    const size_t listed = all ? groups : std::min(groups, ShownByDefault);
    out += CliTexts::NearHead(budget.Near, groups, budget.Saved());
    for (size_t g = 0; g < listed; ++g) {
        const TNearGroup& group = budget.Groups[g];
        out += CliTexts::GroupSaves(g + 1, group.Saved());
        for (uint32_t cell : group.Cells)
            out += Format(" %u", cell);
        out += CliTexts::GroupEntries();
        for (int32_t number : group.Entries)
            out += Format(" %d", number);
        out += CliTexts::GroupPixels();
        for (int place : group.Places)
            out += PlaceText(place, " (%d,%d)");
        out += "\n";
    }
    // Tells how many groups the cut left out, so a short list is not taken for the whole.
    if (listed < groups) out += CliTexts::MoreGroups(groups - listed);
    return out;
}

// The measurement as members of the command's JSON object.
std::string FormatJson(const TCellBudget& budget, const std::string& folder, bool all) {
    std::string out;
    out += Format("  \"mode\": %d,\n  \"total\": %u,\n", budget.CreateMode, budget.Total());
    if (budget.Limit == 0)
        out += "  \"limit\": null,\n  \"percent\": null,\n";
    else
        out += Format("  \"limit\": %u,\n  \"percent\": %.1f,\n", budget.Limit,
                      100.0 * budget.Total() / budget.Limit);
    out += "  \"entries\": [";
    for (size_t i = 0; i < budget.Entries.size(); ++i) {
        const TBudgetEntry& entry = budget.Entries[i];
        out += Format("%s\n    {\"number\": %d, \"file\": %s, \"drawn\": %u, \"new\": %u, "
                      "\"shared\": %u, \"semi_transparent\": %llu}",
                      i ? "," : "", entry.Number,
                      JsonString(MakeRelativeFileName(entry.FileName, folder)).c_str(), entry.Drawn,
                      entry.New, entry.Shared, (unsigned long long)entry.SemiTransparent);
    }
    out += "\n  ],\n";
    std::vector<size_t> ranked = RankByNewCells(budget);
    if (!all) ranked.resize(std::min(ranked.size(), ShownByDefault));
    out += "  \"most_new\": " +
           JsonArray(ranked, [&](size_t i) { return std::to_string(budget.Entries[i].Number); }) +
           ",\n";
    out +=
        Format("  \"near\": %d,\n  \"saved\": %u,\n  \"groups\": [", budget.Near, budget.Saved());
    for (size_t g = 0; g < budget.Groups.size(); ++g) {
        const TNearGroup& group = budget.Groups[g];
        out += g ? ",\n    {" : "\n    {";
        out += "\"cells\": " + JsonArray(group.Cells, [](uint32_t c) { return std::to_string(c); });
        out += ", \"entries\": " +
               JsonArray(group.Entries, [](int32_t n) { return std::to_string(n); });
        out += ", \"places\": " +
               JsonArray(group.Places, [](int p) { return PlaceText(p, "[%d, %d]"); });
        out += Format(", \"saved\": %u}", group.Saved());
    }
    out += budget.Groups.empty() ? "]\n" : "\n  ]\n";
    return out;
}

} // namespace

int RunCellsCommand(const std::vector<std::string>& args, std::string& out, std::string& err,
                    bool json, std::vector<std::string>& written) {
    TCellsOptions own;
    const TCliParseResult parsed = ParseCellsArguments(args, own);
    if (!parsed.Error.empty()) {
        err += CliTexts::UsageError("vzi cells", parsed.Error);
        return ecUsage;
    }
    if (parsed.Options.Command != TCliCommand::Build) {
        out +=
            parsed.Options.Command == TCliCommand::Version ? VersionText() : CliTexts::CellsUsage();
        return ecBuilt;
    }
    TListDocument document;
    const std::string listFile = FromNativePath(parsed.Options.ListFile);
    if (std::string error = LoadListFile(document, listFile); !error.empty()) {
        err += ConsoleText(error) + "\n";
        return ecFailed;
    }
    document.CurrentFile = listFile;
    TBudgetOptions options;
    options.Choices = parsed.Options.Choices;
    options.Near = own.Near;
    const TCellBudget budget = MeasureDocumentBudget(document, options);
    if (!budget.Error.empty()) {
        err += ConsoleText(budget.Error) + "\n";
        return ecFailed;
    }
    const std::string folder = document.Folder();
    out += json ? FormatJson(budget, folder, own.All) : FormatText(budget, folder, own.All);
    // Over mode 0's limit the list cannot be built, but where its cells go is shown all the same.
    const int status = budget.Overflow.empty() ? ecBuilt : ecFailed;
    if (!budget.Overflow.empty()) err += ConsoleText(budget.Overflow) + "\n";
    if (own.SheetFile.empty()) return status;
    const size_t groups = own.All ? budget.Groups.size() : ShownByDefault;
    try {
        MakeNearSheet(budget, groups).SaveToFile(own.SheetFile);
        written.push_back(own.SheetFile);
    } catch (const EPlatformError& error) {
        err +=
            CliTexts::CommandError("vzi cells", CliTexts::CannotWrite(own.SheetFile, error.what()));
        return ecFailed;
    }
    return status;
}

int RunCellsCommand(const std::vector<std::string>& args) {
    std::string out, err;
    std::vector<std::string> written;
    const int status = RunCellsCommand(args, out, err, false, written);
    std::fputs(out.c_str(), stdout);
    WriteStderr(err);
    return status;
}
