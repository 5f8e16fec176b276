#include "cli/CliVerify.h"

#include "cli/CliBuild.h"
#include "cli/CliConsole.h"
#include "cli/CliOptions.h"
#include "pattern/PatternTexts.h"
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
        err += "vzi verify: " + parsed.Error + "\nTry 'vzi verify --help' for more information.\n";
        return ecUsage;
    }
    if (parsed.Options.Command != TCliCommand::Build) {
        out += parsed.Options.Command == TCliCommand::Version ? VersionText() : VerifyUsageText();
        return ecBuilt;
    }
    TVerifyOptions options;
    options.ListFile = parsed.Options.ListFile;
    options.CreateMode = parsed.Options.CreateMode;
    options.UseDecColorDepth = parsed.Options.UseDecColorDepth;
    options.DecColorDepthMethod = parsed.Options.DecColorDepthMethod;
    options.Resolution = parsed.Options.Resolution;
    options.FromFiles = fromFiles;
    options.PngKeyColor = parsed.Options.PngKeyColor;
    options.Jobs = parsed.Options.Jobs;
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

std::string VerifyUsageText() {
    return "Usage: vzi verify [OPTION]... LIST.lst\n"
           "Build the list in memory (or read the files a build wrote, with --files) and\n"
           "check, entry by entry, that the pattern file and the cell sheet draw each image\n"
           "pixel for pixel as placed on the game screen. Nothing is written.\n"
           "\n"
           "Options (the same as for vzi build, with the same defaults):\n"
           "  --mode 0|1|2          output mode (default 2)\n"
           "  --reduce off|0|1|2|3  colour reduction of the cell sheet (default 1)\n"
           "  --resolution 1|2|3    resolution expected in the pattern file (default 1)\n"
           "  --png-key #RRGGBB     key colour for a first PNG with a transparent corner\n"
           "  --jobs N              images read and cut at once (default: one per processor)\n"
           "  --files               read PATTERN.PAT/CHARA.BMP or PPATTERN.PPT/PCHARA.BMP\n"
           "                        (with the list's suffix) from the list file's folder\n"
           "  -h, --help            display this help and exit\n"
           "\n"
           "Each entry prints \"ok\" or \"DIFFERS\" with the first differing screen pixel,\n"
           "the cells it draws and the new cells it adds to the sheet; then the visible\n"
           "pixels that modes 0 and 1 drop (left of x 32, right of x 319, above y 0) and\n"
           "the total of cells against the mode's limit. A sheet reduced with method 0 is\n"
           "compared with the general palette's colours and the largest colour distance\n"
           "is shown. Pictures from PNG files with pixels of alpha 1..254 get a line\n"
           "\"" +
           PatternTexts::SemiTransparent() +
           "\" with their count: the runtime has no alpha.\n"
           "\n"
           "Exit status: 0 every entry matches, 1 a difference or a failure, 2 usage error.\n";
}
