#include "cli/CliRender.h"

#include "cli/CliBuild.h"
#include "models/AnimationPlayer.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/IntText.h"
#include "platform/SafeFile.h"
#include "readback/Animation.h"
#include "readback/FrameRender.h"
#include "readback/PatternRead.h"

#include <cctype>
#include <cstdio>
#include <optional>

namespace {

// What `vzi render` is asked for.
struct TRenderOptions {
    std::string PatternFile;           // native path of the ".PAT" or ".PPT" file
    std::string SheetFile;             // native path of the cell sheet
    std::optional<int32_t> Frame;      // --frame N
    std::string Output;                // -o OUT.bmp; default frameNNNNN.bmp
    std::string AllFolder;             // --all DIR: every frame as DIR/frameNNNNN.bmp
    std::optional<std::string> Key;    // --key #rrggbb (24-bit sheet) or an index (8-bit sheet)
    std::string Gif;                   // --gif OUT.gif: frames FIRST-LAST as one animation
    std::optional<TNumberRange> Range; // FIRST-LAST, with --gif
    int Fps = TAnimationPlayer::DefaultRate; // --fps N, with --gif
    int Scale = 1;                           // --scale N, with --gif
    bool Help = false;
};

// The value of "--name VALUE" or "--name=VALUE".
std::optional<std::string> ValueOf(const std::vector<std::string>& args, size_t& index,
                                   const std::string& name) {
    const std::string& arg = args[index];
    if (arg == name) {
        if (index + 1 >= args.size()) return std::nullopt;
        return args[++index];
    }
    if (arg.starts_with(name + "=")) return arg.substr(name.size() + 1);
    return std::nullopt;
}

bool Named(const std::string& arg, const std::string& name) {
    return arg == name || arg.starts_with(name + "=");
}

std::string ParseOption(const std::vector<std::string>& args, size_t& i, TRenderOptions& options) {
    const std::string& arg = args[i];
    for (const char* name : {"--frame", "-o", "--all", "--key", "--gif", "--fps", "--scale"}) {
        if (!Named(arg, name)) continue;
        const std::optional<std::string> value = ValueOf(args, i, name);
        if (!value) return std::string("option '") + name + "' requires a value";
        const std::string option = name;
        if (option == "--frame") {
            const std::optional<int32_t> number = TryStrToInt(*value);
            if (!number || *number < 0) return "invalid frame number '" + *value + "'";
            options.Frame = number;
        } else if (option == "-o") {
            options.Output = *value;
        } else if (option == "--all") {
            options.AllFolder = *value;
        } else if (option == "--gif") {
            options.Gif = *value;
        } else if (option == "--fps") {
            const std::optional<int32_t> fps = TryStrToInt(*value);
            if (!fps || *fps < TAnimationPlayer::MinRate || *fps > TAnimationPlayer::MaxRate)
                return "invalid frame rate '" + *value + "': give 1..60";
            options.Fps = *fps;
        } else if (option == "--scale") {
            const std::optional<int32_t> scale = TryStrToInt(*value);
            if (!scale || *scale < 1 || *scale > 8)
                return "invalid scale '" + *value + "': give 1..8";
            options.Scale = *scale;
        } else {
            options.Key = *value;
        }
        return "";
    }
    if (arg == "--help" || arg == "-h") {
        options.Help = true;
        return "";
    }
    return "unrecognized option '" + arg + "'";
}

std::string ParseRenderArguments(const std::vector<std::string>& args, TRenderOptions& options) {
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-"))
            operands.push_back(arg);
        else if (arg == "--")
            optionsEnded = true;
        else if (std::string error = ParseOption(args, i, options); !error.empty())
            return error;
    }
    if (options.Help) return "";
    if (operands.size() < 2)
        return operands.empty() ? "missing pattern file" : "missing cell sheet";
    const size_t allowed = options.Gif.empty() ? 2 : 3;
    if (operands.size() > allowed) return "too many arguments: '" + operands[allowed] + "'";
    options.PatternFile = operands[0];
    options.SheetFile = operands[1];
    if (!options.Gif.empty()) {
        if (options.Frame || !options.AllFolder.empty() || !options.Output.empty())
            return "--gif goes without --frame, --all and -o";
        if (operands.size() < 3) return "missing frame range FIRST-LAST";
        options.Range = ParseNumberRange(operands[2]);
        if (!options.Range) return "invalid frame range '" + operands[2] + "'";
        return "";
    }
    if (options.Frame.has_value() == !options.AllFolder.empty())
        return "give either --frame N, --all DIR or --gif OUT.gif";
    if (!options.Output.empty() && !options.AllFolder.empty()) return "-o goes with --frame only";
    return "";
}

// "#rrggbb" for a 24-bit sheet, a colour-table index for an 8-bit one.
std::optional<TSheetPixel> ParseKey(const std::string& text, const TDIB& sheet) {
    if (sheet.BitCount() == 8) {
        const std::optional<int32_t> index = TryStrToInt(text);
        if (!index || *index < 0 || *index > 255) return std::nullopt;
        return static_cast<TSheetPixel>(*index);
    }
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    const std::optional<int32_t> rgb = TryStrToInt("$" + text.substr(1));
    if (!rgb) return std::nullopt;
    return static_cast<TSheetPixel>(*rgb); // red in the high byte, as a 24-bit pixel holds it
}

std::string FramePath(const std::string& folder, int32_t number) {
    const std::string name = Format("frame%05d.bmp", number);
    return JoinNativePath(folder, name);
}

class TRenderRun {
  public:
    TRenderRun(const TRenderOptions& options, std::string& out, std::string& err)
        : options_(options), out_(out), err_(err) {}
    int Run();

  private:
    std::string Load();
    // Into batch when given (every frame of --all), else as a file of its own.
    std::string WriteFrame(const TReadFrame& read, const std::string& path,
                           TSafeFileBatch* batch = nullptr);
    std::string WriteAll();
    std::string WriteGif();

    const TRenderOptions& options_;
    std::string& out_;
    std::string& err_;
    TPatternFile file_;
    TDIB sheet_;
    TSheetPixel background_ = 0;
};

std::string TRenderRun::Load() {
    const TPatternReadResult read = ReadPatternFile(options_.PatternFile);
    if (!read.Error.empty()) return options_.PatternFile + ": " + read.Error;
    file_ = read.File;
    sheet_.LoadFromFile(options_.SheetFile);
    if (sheet_.Compressed()) sheet_.Expand();
    if (std::string error = CheckSheet(sheet_, file_.Format); !error.empty())
        return options_.SheetFile + ": " + error;
    if (options_.Key) {
        const std::optional<TSheetPixel> key = ParseKey(*options_.Key, sheet_);
        if (!key)
            return "invalid key '" + *options_.Key + "': give " +
                   (sheet_.BitCount() == 8 ? "a colour-table index 0..255" : "#rrggbb");
        background_ = *key;
        return "";
    }
    bool guessed = false;
    background_ = DefaultBackground(sheet_, file_, guessed);
    if (guessed)
        err_ += "note: the sheet has no unused cell place; the background is its top-left "
                "pixel (give --key for the key colour)\n";
    return "";
}

std::string TRenderRun::WriteFrame(const TReadFrame& read, const std::string& path,
                                   TSafeFileBatch* batch) {
    const TScreenArea area = FrameArea(read.Frame, file_.Format);
    if (area.Width == 0 || area.Height == 0)
        return Format("No %d draws no cell", read.Frame.Number);
    TRenderedFrame rendered;
    if (std::string error =
            RenderFrame(read.Frame, file_.Format, sheet_, background_, area, rendered);
        !error.empty())
        return error;
    // The name chooses the format: ".png" (either case) writes PNG, anything else BMP.
    std::string extension = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png")
        rendered.Picture.SaveToPngFile(path);
    else if (batch)
        rendered.Picture.WriteTo(batch->Add(path));
    else
        rendered.Picture.SaveToFile(path);
    out_ += Format("No %.5d: %d x %d pixels from screen (%d, %d) -> %s\n", read.Frame.Number,
                   area.Width, area.Height, area.X, area.Y, path.c_str());
    return "";
}

std::string TRenderRun::WriteGif() {
    std::vector<int32_t> numbers;
    for (const TReadFrame& read : file_.Frames)
        if (read.Frame.Number >= options_.Range->First && read.Frame.Number <= options_.Range->Last)
            numbers.push_back(read.Frame.Number);
    if (numbers.empty())
        return Format("%s holds no frame from No %d to No %d", options_.PatternFile.c_str(),
                      options_.Range->First, options_.Range->Last);
    TAnimationFrames frames;
    if (std::string error = RenderAnimation(file_, sheet_, background_, numbers, frames);
        !error.empty())
        return error;
    bool reduced = false;
    TGifAnimation gif = MakeGifAnimation(frames, sheet_, background_, options_.Fps, reduced);
    Enlarge(gif, options_.Scale);
    SaveGifFile(options_.Gif, gif);
    if (reduced) err_ += "note: more than 255 colours; the GIF's colours are reduced\n";
    const std::string enlarged = options_.Scale > 1 ? Format(", %dx", options_.Scale) : "";
    out_ +=
        Format("No %.5d-%.5d: %d frames of %d x %d pixels from screen (%d, %d) at %d fps%s -> %s\n",
               numbers.front(), numbers.back(), static_cast<int>(numbers.size()), frames.Area.Width,
               frames.Area.Height, frames.Area.X, frames.Area.Y, options_.Fps, enlarged.c_str(),
               options_.Gif.c_str());
    return "";
}

// The frames are flushed together at the end; those drawn before a failure are still written.
std::string TRenderRun::WriteAll() {
    if (!CreateNativeFolders(options_.AllFolder))
        return "Cannot create folder \"" + options_.AllFolder + "\"";
    TSafeFileBatch batch;
    std::string error;
    try {
        for (const TReadFrame& read : file_.Frames) {
            error = WriteFrame(read, FramePath(options_.AllFolder, read.Frame.Number), &batch);
            if (!error.empty()) break;
        }
    } catch (const std::exception&) {
        batch.Commit();
        throw;
    }
    batch.Commit();
    return error;
}

int TRenderRun::Run() {
    try {
        std::string error = Load();
        if (error.empty() && !options_.Gif.empty()) {
            error = WriteGif();
        } else if (error.empty() && options_.Frame) {
            const TReadFrame* read = file_.Find(*options_.Frame);
            error = !read
                        ? Format("%s holds no frame No %d", options_.PatternFile.c_str(),
                                 *options_.Frame)
                        : WriteFrame(*read, options_.Output.empty() ? FramePath("", *options_.Frame)
                                                                    : options_.Output);
        } else if (error.empty()) {
            error = WriteAll();
        }
        if (error.empty()) return ecBuilt;
        err_ += "vzi render: " + error + "\n";
    } catch (const std::exception& error) {
        err_ += std::string("vzi render: ") + error.what() + "\n";
    }
    return ecFailed;
}

} // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
    TRenderOptions options;
    if (std::string error = ParseRenderArguments(args, options); !error.empty()) {
        err += "vzi render: " + error + "\nTry 'vzi render --help' for more information.\n";
        return ecUsage;
    }
    if (options.Help) {
        out += RenderUsageText();
        return ecBuilt;
    }
    return TRenderRun(options, out, err).Run();
}

int RunRenderCommand(const std::vector<std::string>& args) {
    std::string out, err;
    const int status = RunRenderCommand(args, out, err);
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    return status;
}

std::string RenderUsageText() {
    return "Usage: vzi render PATTERNFILE SHEET --frame N [-o OUT.bmp|OUT.png] [--key COLOUR]\n"
           "       vzi render PATTERNFILE SHEET --all DIR [--key COLOUR]\n"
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
           "  --all DIR       draw every frame into DIR (created when missing)\n"
           "  --gif OUT.gif   draw the frames numbered FIRST to LAST as one looping\n"
           "                  animated GIF on their common area; the background is\n"
           "                  transparent\n"
           "  --fps N         frames per second of the GIF, 1..60 (default 10)\n"
           "  --scale N       every pixel of the GIF as N x N pixels, 1..8 (default 1)\n"
           "  --key COLOUR    background where no cell is drawn: #rrggbb for a 24-bit\n"
           "                  sheet, a colour-table index for an 8-bit one; default the\n"
           "                  sheet's unused last cell place, which holds the key colour\n"
           "  -h, --help      display this help and exit\n"
           "\n"
           "Exit status: 0 written, 1 failure, 2 usage error.\n";
}
