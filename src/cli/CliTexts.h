#pragma once

#include "pattern/PatternTexts.h"
#include "platform/IntText.h"

#include <cstdint>
#include <string>

// The texts of the command line: usage, option errors and what the commands print.
namespace CliTexts {

// vzi build --watch: one line per build, after the clock ("12:04:05").
inline std::string WatchBuilt(const std::string& clock, double seconds) {
    // Three decimals show whole milliseconds: WatchLine divides by 1000.0, so 123 ms arrives as
    // 0.123 and prints "built in 0.123 s". RunCliWatch adds the newline.
    return Format("[%s] built in %.3f s", clock.c_str(), seconds);
}
// Gives no duration. After printing this line RunCliWatch ends and returns the status of the build
// before it, or ecFailed when the first build was cancelled.
inline std::string WatchCancelled(const std::string& clock) {
    return "[" + clock + "] cancelled";
}
// WatchLine falls through to this text for every exit code other than ecBuilt and ecCancelled, so
// a new code would also read "failed" until it gets a case there.
inline std::string WatchFailed(const std::string& clock) {
    return "[" + clock + "] failed";
}

// Parsing the options; after the command's name ("vzi: ", "vzi render: ").
inline std::string MissingCommand() {
    return "missing command";
}
inline std::string UnknownCommand(const std::string& command) {
    return "unknown command '" + command + "'";
}
inline std::string ValueRequired(const std::string& option) {
    return "option '" + option + "' requires a value";
}
inline std::string InvalidValue(const std::string& value, const std::string& option) {
    return "invalid value '" + value + "' for '" + option + "'";
}
inline std::string UnrecognizedOption(const std::string& option) {
    return "unrecognized option '" + option + "'";
}
inline std::string InvalidPngKey(const std::string& value) {
    return "invalid value '" + value + "' for '--png-key' (expected #RRGGBB)";
}
inline std::string MissingListFile() {
    return "missing list file";
}
inline std::string TooManyArguments(const std::string& first) {
    return "too many arguments: '" + first + "'";
}
inline std::string JsonWithWatch() {
    return "'--json' cannot be used with '--watch'";
}
// The file a message is about, on a line of its own, as the system writes names.
inline std::string QuotedFile(const std::string& file) {
    return "\"" + file + "\"";
}
// program: "vzi", "vzi render" or "vzi verify".
inline std::string UsageError(const std::string& program, const std::string& error) {
    return program + ": " + error + "\nTry '" + program + " --help' for more information.\n";
}

// vzi render.
inline std::string InvalidFrameNumber(const std::string& value) {
    // Takes the typed text, not a number, so that input which is no number at all can still be
    // quoted back.
    return "invalid frame number '" + value + "'";
}
inline std::string MissingPatternFile() {
    return "missing pattern file";
}
inline std::string MissingCellSheet() {
    return "missing cell sheet";
}
inline std::string FrameAllOrGif() {
    return "give either --frame N, --all DIR or --gif OUT.gif";
}
// The range 1..60 is spelled out here and again in RenderUsage; both must change together with the
// check itself.
inline std::string InvalidFrameRate(const std::string& value) {
    return "invalid frame rate '" + value + "': give 1..60";
}
// As with the frame rate, the range 1..8 is repeated in RenderUsage.
inline std::string InvalidScale(const std::string& value) {
    return "invalid scale '" + value + "': give 1..8";
}
inline std::string GifAlone() {
    return "--gif goes without --frame, --all and -o";
}
inline std::string MissingFrameRange() {
    return "missing frame range FIRST-LAST";
}
inline std::string InvalidFrameRange(const std::string& value) {
    return "invalid frame range '" + value + "'";
}
inline std::string OutputWithFrameOnly() {
    return "-o goes with --frame only";
}
inline std::string InvalidKey(const std::string& key, bool paletteSheet) {
    // What counts as a key depends on the sheet's depth, so the sheet's kind must be known before
    // this text can be chosen: "300" with paletteSheet true gives "invalid key '300': give a
    // colour-table index 0..255", with false it asks for "#rrggbb".
    return "invalid key '" + key + "': give " +
           (paletteSheet ? "a colour-table index 0..255" : "#rrggbb");
}
inline std::string BackgroundGuessed() {
    // A complete line with its own newline, told as a note and not as an error; CommandError would
    // add a second newline.
    return "note: the sheet has no unused cell place; the background is its top-left "
           "pixel (give --key for the key colour)\n";
}
inline std::string NoCellDrawn(int32_t number) {
    // The number is printed without padding, so frame 7 reads "No 7" here but "No 00007" in
    // FrameWritten.
    return Format("No %d draws no cell", number);
}
inline std::string FrameWritten(int32_t number, int width, int height, int x, int y,
                                const std::string& path) {
    // The precision .5 pads with zeros to five digits, so frame 7 prints as "No 00007", matching
    // the frameNNNNN.bmp pattern of the default file name; a longer number is not cut. The
    // position can be negative, because a .PPT picture may reach beyond the screen.
    return Format("No %.5d: %d x %d pixels from screen (%d, %d) -> %s\n", number, width, height, x,
                  y, path.c_str());
}
inline std::string NoSuchFrame(const std::string& patternFile, int32_t number) {
    return Format("%s holds no frame No %d", patternFile.c_str(), number);
}
inline std::string NoFrameInRange(const std::string& patternFile, int32_t first, int32_t last) {
    return Format("%s holds no frame from No %d to No %d", patternFile.c_str(), first, last);
}
inline std::string GifColoursReduced() {
    // The limit is 255 and not 256 because a GIF colour table holds at most 256 entries and the
    // transparent background takes one of them.
    return "note: more than 255 colours; the GIF's colours are reduced\n";
}
// scale: each picture pixel as scale x scale pixels, told only above 1.
inline std::string GifWritten(int32_t first, int32_t last, int frames, int width, int height, int x,
                              int y, int fps, int scale, const std::string& path) {
    // A scale of 3 gives ", 3x", so the line reads "at 10 fps, 3x -> "; a scale of 1 leaves the
    // string empty and the line goes straight from "fps" to the arrow.
    const std::string enlarged = scale > 1 ? Format(", %dx", scale) : "";
    // The arguments must keep the order of the conversions: everything from first to fps is an
    // integer, so a swap would compile and print wrong figures. The frame count is passed in
    // rather than worked out from last - first + 1, which would be wrong where the range has gaps
    // in its numbers.
    return Format("No %.5d-%.5d: %d frames of %d x %d pixels from screen (%d, %d) at %d fps%s -> "
                  "%s\n",
                  first, last, frames, width, height, x, y, fps, enlarged.c_str(), path.c_str());
}
// vzi cells.
inline std::string SheetNameRequired() {
    // Used in place of ValueRequired to say that the value is a file name.
    return "option '--sheet' requires a file name";
}
inline std::string InvalidNear(const std::string& value, int most) {
    // The upper bound comes from the caller, whereas CellsUsage spells out 0..64, so a new bound
    // has to be written there by hand.
    return "invalid value '" + value + "' for '--near' (0.." + std::to_string(most) + ")";
}
inline std::string CannotWrite(const std::string& file, const std::string& error) {
    return "cannot write " + file + ": " + error;
}
inline std::string CellTotal(uint32_t total, int mode) {
    // For a mode without a cell limit, where there is nothing to take a percentage of.
    return Format("total: %u cells, mode %d (no limit)\n", total, mode);
}
inline std::string CellTotalOfLimit(uint32_t total, uint32_t limit, int mode) {
    // Starting with 100.0 makes the whole calculation floating point, so nothing is cut to an
    // integer and the product cannot wrap: 450 of 1800 gives 25.0 %. The limit is the divisor and
    // must be above 0; a mode without one uses CellTotal.
    return Format("total: %u of %u cells (%.1f %%), mode %d\n", total, limit, 100.0 * total / limit,
                  mode);
}
inline std::string MostNewHead(size_t shown, size_t entries) {
    // The hint about --all appears just when entries were left out: 10 of 42 gives "(10 of 42;
    // --all shows every entry)", while 8 of 8 gives "(8 of 8)". The leading newline sets the table
    // off from the text before it.
    return Format("\nentries adding the most new cells (%zu of %zu%s):\n", shown, entries,
                  shown < entries ? "; --all shows every entry" : "");
}
inline std::string EntryColumns() {
    // The headings end at columns 11, 19, 27 and 35, and "file" starts at column 38. Rows printed
    // below need the same widths, eight characters for each number after the first, to stay under
    // them.
    return "         No   drawn     new  shared  file\n";
}
inline std::string NearHead(int near, size_t groups, uint32_t saved) {
    // Each noun gets its own plural test, since the counts differ: 1 group saving 3 cells reads "1
    // group, 3 cells saved". Zero takes the plural.
    return Format("\nnear-duplicate cells (at most %d differing pixels): %zu group%s, %u cell%s "
                  "saved if each were one cell\n",
                  near, groups, groups == 1 ? "" : "s", saved, saved == 1 ? "" : "s");
}
inline std::string GroupSaves(size_t group, uint32_t saved) {
    // Opens a line and leaves it without a newline, so that the cells can follow, then
    // GroupEntries and GroupPixels with their lists. The group number is right-aligned to four
    // places, as in "   7. saves 2: cells".
    return Format("%4zu. saves %u: cells", group, saved);
}
// The leading semicolon ends the list before it on the same line, so this text cannot start a
// line.
inline std::string GroupEntries() {
    return "; entries";
}
inline std::string GroupPixels() {
    return "; differing pixels";
}
inline std::string MoreGroups(size_t more) {
    // Takes the number of groups left out, not the total. Zero would print "0 more groups", so
    // this line belongs only under a list that was cut short.
    return Format("  ... %zu more group%s; --all shows them\n", more, more == 1 ? "" : "s");
}

// A failure of a command that ran: "vzi render: " and the error.
inline std::string CommandError(const std::string& program, const std::string& error) {
    // Has no pointer to --help, since the arguments were accepted: "vzi render" and "No 7 draws no
    // cell" give "vzi render: No 7 draws no cell". The error comes without a newline, as
    // CannotWrite returns it.
    return program + ": " + error + "\n";
}

inline std::string VersionLines(const std::string& version, const std::string& libpng) {
    return "vzi (Vexa Zedudad Ivuve) " + version + "\nlibpng " + libpng + "\n";
}
inline std::string Usage() {
    return "Usage: vzi build [OPTION]... LIST.lst\n"
           "       vzi render PATTERNFILE SHEET (--frame N [-o OUT.bmp] | --all DIR) [--key "
           "COLOUR]\n"
           "       vzi verify [OPTION]... [--files] [--json] LIST.lst\n"
           "       vzi cells [OPTION]... [--all] [--near K] [--json] [--sheet OUT.bmp] "
           "LIST.lst\n"
           "       vzi fit [OPTION]... [--effort N] [--json] LIST.lst\n"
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
           "      --fit             cut every frame at the phase that needs the fewest\n"
           "                        cells (see vzi fit); the game draws the same pictures\n"
           "      --effort N        search steps of the fit (default 40000000)\n"
           "      --watch           build, then build again whenever the list file or one\n"
           "                        of its pictures changes, one line per build on\n"
           "                        standard output, until Ctrl+C\n"
           "      --json            one JSON object on standard output instead of the\n"
           "                        texts: status, messages, output and files written\n"
           "                        (build, verify and cells alike)\n"
           "      --lang ja|en      language of the messages (default ja, the program's own\n"
           "                        Japanese texts)\n"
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
inline std::string RenderUsage() {
    return "Usage: vzi render PATTERNFILE SHEET --frame N [-o OUT.bmp|OUT.png] [--key COLOUR]\n"
           "       vzi render PATTERNFILE SHEET --all DIR [--key COLOUR] [--jobs N]\n"
           "       vzi render PATTERNFILE SHEET --gif OUT.gif FIRST-LAST [--fps N] [--scale N]\n"
           "Draw frames of a pattern file (PATTERN.PAT or PPATTERN.PPT) with the cells of\n"
           "its cell sheet, as the game places them, and write each as a BMP file of the\n"
           "sheet's depth (default name frameNNNNN.bmp); -o with a name ending in .png\n"
           "writes a PNG file (palette or RGB) instead.\n"
           "\n"
           "A .PAT frame is drawn on the 320 x 240 game screen; a .PPT frame on the cells\n"
           "cut from its image and placed by its runs, which may reach beyond the screen\n"
           "(each line tells where the picture's top-left pixel lies on the screen).\n"
           "\n"
           "Options:\n"
           "  --frame N       draw frame N\n"
           "  -o OUT.bmp      the file for --frame (OUT.png: a PNG file)\n"
           "  --all DIR       draw every frame into DIR (created when missing); a frame\n"
           "                  file that already holds its bytes is left as it is and\n"
           "                  only gets a new modification time\n"
           "  --jobs N        frames drawn and written at once with --all, 1 to 256\n"
           "                  (default: one per processor); the files and lines are\n"
           "                  the same for any N\n"
           "  --gif OUT.gif   draw the frames numbered FIRST to LAST as one looping\n"
           "                  animated GIF on their common area; the background is\n"
           "                  transparent\n"
           "  --fps N         frames per second of the GIF, 1..60 (default 10)\n"
           "  --scale N       every pixel of the GIF as N x N pixels, 1..8 (default 1)\n"
           "  --offsets       draw each frame moved by its recorded offsets, as the\n"
           "                  preview places the picture, on the box of the pixels it\n"
           "                  draws (with --frame or --all)\n"
           "  --key COLOUR    background where no cell is drawn: #rrggbb for a 24-bit\n"
           "                  sheet, a colour-table index for an 8-bit one; default the\n"
           "                  sheet's unused last cell place, which holds the key colour\n"
           "  -h, --help      display this help and exit\n"
           "\n"
           "Exit status: 0 written, 1 failure, 2 usage error.\n";
}
inline std::string CellsUsage() {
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
           "  --json                one JSON object instead of the text: the command's\n"
           "                        status, messages and files with the measurement\n"
           "  --sheet OUT.bmp       a picture of the groups shown, enlarged, the\n"
           "                        differing pixels framed in red\n"
           "  -h, --help            display this help and exit\n"
           "\n"
           "A mode 0 list with more cells than its 1800 is measured all the same, with\n"
           "the build's message on standard error and exit status 1.\n"
           "\n"
           "Exit status: 0 measured, 1 the list cannot be built, 2 usage error.\n";
}
// vzi fit and vzi build --fit.
inline std::string FitSummary(uint32_t before, uint32_t after) {
    return Format("fit: %u cells, %u without the fit", after, before);
}
inline std::string FitTotals(uint32_t before, uint32_t after, uint32_t limit, int mode,
                             uint64_t steps) {
    std::string out = Format("mode %d: %u cells as built, %u fitted", mode, before, after);
    if (limit > 0)
        out += Format(" (%.1f %% and %.1f %% of %u)", 100.0 * before / limit, 100.0 * after / limit,
                      limit);
    return out + Format("; %llu search steps\n", (unsigned long long)steps);
}
inline std::string FitColumns() {
    return "\n         No  phase   drawn before/after  new before/after  group  file\n";
}
inline std::string FitGroupsHead(size_t groups) {
    return Format("\npictures equal up to a translation (exact) or a few pixels (near): %zu "
                  "group%s\n",
                  groups, groups == 1 ? "" : "s");
}
inline std::string FitGroup(size_t group, bool exact) {
    return Format("group %zu (%s):", group, exact ? "exact" : "near");
}
inline std::string FitFixed() {
    return "kept at phase 0, as their format can carry no other phase (a .PAT record with "
           "no room for the offsets, or pixels that would leave the screen):";
}
inline std::string FitApplied(int32_t number) {
    return Format("No %d: bitmap moved by its phase, offsets changed\n", number);
}
inline std::string FitKept(int32_t number, const std::string& reason) {
    return Format("No %d: kept as it is: %s\n", number, reason.c_str());
}
inline std::string FitOverLimit(uint32_t cells, uint32_t limit) {
    return Format("vzi fit: even fitted the list needs %u cells, more than the %u of its mode\n",
                  cells, limit);
}
inline std::string FitUsage() {
    return "Usage: vzi fit [OPTION]... LIST.lst\n"
           "Find for every entry the phase (0..15 pixels in x and y) at which the build\n"
           "cuts its picture so that the whole list needs the fewest distinct cells, and\n"
           "tell the total before and after against the mode's limit, per entry its phase\n"
           "and the cells its frame draws and adds (in build order), and the groups of\n"
           "pictures that move together. vzi build --fit builds with these phases; the\n"
           "game draws every picture exactly as without them. Nothing is written (but\n"
           "with --apply).\n"
           "\n"
           "Options (those of vzi build, with the same defaults, and these):\n"
           "  --mode 0|1|2          output mode (default 2)\n"
           "  --reduce off|0|1|2|3  3 is the palette build; the others cut alike\n"
           "  --effort N            search steps (default 40000000); the same list and\n"
           "                        effort give the same fit on any machine and --jobs\n"
           "  --json                one JSON document instead of the text\n"
           "  --apply               rewrite instead: each bitmap shifted inside its file by\n"
           "                        its phase (left and up; same format, depth and colour\n"
           "                        table) and the entry's offsets grown by as much, so that\n"
           "                        a plain build needs the fitted cells and the game shows\n"
           "                        the same; a bitmap that entries with other phases share,\n"
           "                        or whose pixels leave no room, is kept\n"
           "  -h, --help            display this help and exit\n"
           "\n"
           "Exit status: 0 fitted, 1 the list cannot be built (also fitted: over the\n"
           "mode's limit), 2 usage error.\n";
}
inline std::string VerifyUsage() {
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
           "  --fit                 the build is fitted (vzi build --fit): a .PAT frame may\n"
           "                        draw its picture moved by a phase that its offsets\n"
           "                        move back\n"
           "  --effort N            search steps of the fit, as for vzi build --fit\n"
           "  --files               read PATTERN.PAT/CHARA.BMP or PPATTERN.PPT/PCHARA.BMP\n"
           "                        (with the list's suffix) from the list file's folder\n"
           "  --json                one JSON object on standard output instead of the text\n"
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

} // namespace CliTexts
