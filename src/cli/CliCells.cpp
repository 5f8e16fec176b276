#include "cli/CliCells.h"

#include "analysis/CellBudget.h"
#include "analysis/NearSheet.h"
#include "cli/CliBuild.h"
#include "cli/CliConsole.h"
#include "cli/CliOptions.h"
#include "document/ListFile.h"
#include "pattern/PatternTexts.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

constexpr size_t ShownByDefault = 10;
constexpr int MostNear = 64;

struct TCellsOptions {
    bool All = false;
    int Near = 4;
    bool Json = false;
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
                return {{}, "option '" + name + "' requires a value"};
            }
            if (name == "--sheet") {
                if (value.empty()) return {{}, "option '--sheet' requires a file name"};
                own.SheetFile = value;
                continue;
            }
            const bool digits = !value.empty() && value.size() <= 3 &&
                                std::all_of(value.begin(), value.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
            if (!digits || std::stoi(value) > MostNear)
                return {{},
                        "invalid value '" + value + "' for '--near' (0.." +
                            std::to_string(MostNear) + ")"};
            own.Near = std::stoi(value);
        } else if (!optionsEnded && arg == "--all") {
            own.All = true;
        } else if (!optionsEnded && arg == "--json") {
            own.Json = true;
        } else {
            buildArgs.push_back(arg);
        }
    }
    return ParseCommandLine(buildArgs);
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (u < 0x20)
            out += Format("\\u%04x", unsigned(u));
        else
            out += c;
    }
    return out + "\"";
}

template <typename T, typename Write>
std::string JsonArray(const std::vector<T>& items, Write write) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + write(items[i]);
    return out + "]";
}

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
    if (budget.Limit == 0)
        return Format("total: %u cells, mode %d (no limit)\n", budget.Total(), budget.CreateMode);
    return Format("total: %u of %u cells (%.1f %%), mode %d\n", budget.Total(), budget.Limit,
                  100.0 * budget.Total() / budget.Limit, budget.CreateMode);
}

// Every entry with half-transparent pixels, whether or not it is among those shown.
std::string SemiTransparentText(const TCellBudget& budget) {
    std::string lines;
    for (const TBudgetEntry& entry : budget.Entries)
        if (entry.SemiTransparent > 0)
            lines += Format("%11d %s %llu\n", entry.Number, PatternTexts::SemiTransparent().c_str(),
                            (unsigned long long)entry.SemiTransparent);
    if (lines.empty()) return "";
    return "\npixels of alpha 1..254 (built opaque from 128 up, as the key colour below; the "
           "runtime has no alpha):\n" +
           lines;
}

std::string FormatText(const TCellBudget& budget, const std::string& folder, bool all) {
    std::string out = TotalText(budget);
    const std::vector<size_t> ranked = RankByNewCells(budget);
    const size_t shown = all ? ranked.size() : std::min(ranked.size(), ShownByDefault);
    out += Format("\nentries adding the most new cells (%zu of %zu%s):\n", shown, ranked.size(),
                  shown < ranked.size() ? "; --all shows every entry" : "");
    out += "         No   drawn     new  shared  file\n";
    for (size_t i = 0; i < shown; ++i) {
        const TBudgetEntry& entry = budget.Entries[ranked[i]];
        out += Format("%11d %7u %7u %7u  %s\n", entry.Number, entry.Drawn, entry.New, entry.Shared,
                      MakeRelativeFileName(entry.FileName, folder).c_str());
    }
    out += SemiTransparentText(budget);
    if (budget.Near < 1) return out;
    const size_t groups = budget.Groups.size();
    const size_t listed = all ? groups : std::min(groups, ShownByDefault);
    out += Format("\nnear-duplicate cells (at most %d differing pixels): %zu group%s, %u cell%s "
                  "saved if each were one cell\n",
                  budget.Near, groups, groups == 1 ? "" : "s", budget.Saved(),
                  budget.Saved() == 1 ? "" : "s");
    for (size_t g = 0; g < listed; ++g) {
        const TNearGroup& group = budget.Groups[g];
        out += Format("%4zu. saves %u: cells", g + 1, group.Saved());
        for (uint32_t cell : group.Cells)
            out += Format(" %u", cell);
        out += "; entries";
        for (int32_t number : group.Entries)
            out += Format(" %d", number);
        out += "; differing pixels";
        for (int place : group.Places)
            out += PlaceText(place, " (%d,%d)");
        out += "\n";
    }
    if (listed < groups)
        out += Format("  ... %zu more group%s; --all shows them\n", groups - listed,
                      groups - listed == 1 ? "" : "s");
    return out;
}

std::string FormatJson(const TCellBudget& budget, const std::string& folder, bool all) {
    std::string out = "{\n";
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
    out += budget.Groups.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

} // namespace

int RunCellsCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
    TCellsOptions own;
    const TCliParseResult parsed = ParseCellsArguments(args, own);
    if (!parsed.Error.empty()) {
        err += "vzi cells: " + parsed.Error + "\nTry 'vzi cells --help' for more information.\n";
        return ecUsage;
    }
    if (parsed.Options.Command != TCliCommand::Build) {
        out += parsed.Options.Command == TCliCommand::Version ? VersionText() : CellsUsageText();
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
    options.CreateMode = parsed.Options.CreateMode;
    options.Palette = parsed.Options.UseDecColorDepth && parsed.Options.DecColorDepthMethod == 3;
    options.Near = own.Near;
    options.PngKeyColor = parsed.Options.PngKeyColor;
    const TCellBudget budget = MeasureDocumentBudget(document, options);
    if (!budget.Error.empty()) {
        err += ConsoleText(budget.Error) + "\n";
        return ecFailed;
    }
    const std::string folder = document.Folder();
    out += own.Json ? FormatJson(budget, folder, own.All) : FormatText(budget, folder, own.All);
    // Over mode 0's limit the list cannot be built, but where its cells go is shown all the same.
    const int status = budget.Overflow.empty() ? ecBuilt : ecFailed;
    if (!budget.Overflow.empty()) err += ConsoleText(budget.Overflow) + "\n";
    if (own.SheetFile.empty()) return status;
    const size_t groups = own.All ? budget.Groups.size() : ShownByDefault;
    try {
        MakeNearSheet(budget, groups).SaveToFile(own.SheetFile);
    } catch (const EPlatformError& error) {
        err += "vzi cells: cannot write " + own.SheetFile + ": " + error.what() + "\n";
        return ecFailed;
    }
    return status;
}

int RunCellsCommand(const std::vector<std::string>& args) {
    std::string out, err;
    const int status = RunCellsCommand(args, out, err);
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    return status;
}

std::string CellsUsageText() {
    return "Usage: vzi cells [OPTION]... LIST.lst\n"
           "Build the list in memory, exactly as vzi build would, and tell where the cells\n"
           "go: the total against the mode's limit, per entry the distinct cells its image\n"
           "draws, the new cells it adds (in build order) and the cells it shares with\n"
           "other entries, and groups of near-duplicate cells that could be one cell.\n"
           "Nothing is written but the picture of --sheet.\n"
           "\n"
           "Options (those of vzi build, with the same defaults, and these):\n"
           "  --mode 0|1|2          output mode (default 2)\n"
           "  --reduce off|0|1|2|3  3 is the palette build; the others cut alike\n"
           "  --all                 every entry and every group, not only the first 10\n"
           "  --near K              near duplicates differ in at most K of 256 pixels\n"
           "                        (default 4, 0..64; 0 skips the search); key-colour\n"
           "                        pixels count like any other\n"
           "  --json                one JSON document instead of the text\n"
           "  --sheet OUT.bmp       a picture of the groups shown, enlarged, the\n"
           "                        differing pixels framed in red\n"
           "  -h, --help            display this help and exit\n"
           "\n"
           "A mode 0 list with more cells than its 1800 is measured all the same, with\n"
           "the build's message on standard error and exit status 1.\n"
           "\n"
           "Exit status: 0 measured, 1 the list cannot be built, 2 usage error.\n";
}
