#include "cli/CliRender.h"

#include "cli/CliBuild.h"
#include "cli/CliOptions.h"
#include "cli/CliTexts.h"
#include "models/AnimationPlayer.h"
#include "pattern/PatternFile.h"
#include "platform/Console.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/IntText.h"
#include "platform/OrderedWork.h"
#include "platform/SafeFile.h"
#include "readback/Animation.h"
#include "readback/FrameRender.h"
#include "readback/PatternWithSheet.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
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
    int Jobs = 0;                            // --jobs N, with --all; 0 = one per processor
    bool Offsets = false; // --offsets: frames moved by their offsets, on what they draw
    bool Help = false;
};

// The value of "--name VALUE" or "--name=VALUE".
std::optional<std::string> ValueOf(const std::vector<std::string>& args, size_t& index,
                                   const std::string& name) {
    // Gives nothing when the option is the last word and has no "=". Otherwise index is left on
    // the last word used, so the caller's loop goes on behind the value.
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
    for (const char* name :
         {"--frame", "-o", "--all", "--key", "--gif", "--fps", "--scale", "--jobs"}) {
        if (!Named(arg, name)) continue;
        const std::optional<std::string> value = ValueOf(args, i, name);
        if (!value) return CliTexts::ValueRequired(name);
        const std::string option = name;
        if (option == "--frame") {
            const std::optional<int32_t> number = TryStrToInt(*value);
            if (!number || *number < 0) return CliTexts::InvalidFrameNumber(*value);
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
                return CliTexts::InvalidFrameRate(*value);
            options.Fps = *fps;
        } else if (option == "--scale") {
            const std::optional<int32_t> scale = TryStrToInt(*value);
            if (!scale || *scale < 1 || *scale > 8) return CliTexts::InvalidScale(*value);
            options.Scale = *scale;
        } else if (option == "--jobs") {
            const std::optional<int> jobs = ParseJobCount(*value);
            if (!jobs) return CliTexts::InvalidValue(*value, option);
            options.Jobs = *jobs;
        } else {
            options.Key = *value;
        }
        return "";
    }
    if (arg == "--help" || arg == "-h") {
        options.Help = true;
        return "";
    }
    if (arg == "--offsets") {
        options.Offsets = true;
        return "";
    }
    return CliTexts::UnrecognizedOption(arg);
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
    // Help needs no operands, so it returns before they are counted. A wrong option found in the
    // loop above is still reported, even after --help.
    if (options.Help) return "";
    if (operands.size() < 2)
        return operands.empty() ? CliTexts::MissingPatternFile() : CliTexts::MissingCellSheet();
    // Only a GIF takes a third operand, the frame range. operands[allowed] is then the first word
    // too many.
    const size_t allowed = options.Gif.empty() ? 2 : 3;
    if (operands.size() > allowed) return CliTexts::TooManyArguments(operands[allowed]);
    options.PatternFile = operands[0];
    options.SheetFile = operands[1];
    if (!options.Gif.empty()) {
        // A GIF run picks its frames by range and its file by --gif, so the options that do this
        // for single pictures are refused.
        if (options.Frame || !options.AllFolder.empty() || !options.Output.empty())
            return CliTexts::GifAlone();
        if (operands.size() < 3) return CliTexts::MissingFrameRange();
        options.Range = ParseNumberRange(operands[2]);
        if (!options.Range) return CliTexts::InvalidFrameRange(operands[2]);
        return "";
    }
    // Equal truth values mean both or neither of --frame and --all were given; exactly one is
    // required.
    if (options.Frame.has_value() == !options.AllFolder.empty()) return CliTexts::FrameAllOrGif();
    if (!options.Output.empty() && !options.AllFolder.empty())
        return CliTexts::OutputWithFrameOnly();
    return "";
}

// "#rrggbb" for a 24-bit sheet, a colour-table index for an 8-bit one.
std::optional<TSheetPixel> ParseKey(const std::string& text, const TDIB& sheet) {
    if (sheet.BitCount() == 8) {
        // An index into the colour table, hence 0..255.
        const std::optional<int32_t> index = TryStrToInt(text);
        if (!index || *index < 0 || *index > 255) return std::nullopt;
        return static_cast<TSheetPixel>(*index);
    }
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    // The "$" marks hexadecimal for TryStrToInt: "#ff8000" becomes "$ff8000", which is 0xFF8000.
    const std::optional<int32_t> rgb = TryStrToInt("$" + text.substr(1));
    if (!rgb) return std::nullopt;
    return static_cast<TSheetPixel>(*rgb); // red in the high byte, as a 24-bit pixel holds it
}

// The frames drawn at once under --all hold at most about this much memory together.
constexpr uint64_t DrawingBudget = uint64_t{1} << 30;

std::string FramePath(const std::string& folder, int32_t number) {
    // Five digits with leading zeros make the names sort by number: frame 12 becomes
    // "frame00012.bmp".
    const std::string name = Format("frame%05d.bmp", number);
    return JoinNativePath(folder, name);
}

// Bounds the memory of the frames being drawn at once: a frame waits while others hold the
// budget, and one frame always goes ahead, however large, so work never stops.
class TMemoryGate {
  public:
    explicit TMemoryGate(uint64_t budget) : budget_(budget) {}
    void Enter(uint64_t bytes) {
        std::unique_lock<std::mutex> lock(mutex_);
        // With a budget of 1024 MiB and 900 held, a frame of 200 waits. A frame of 2048 can never
        // fit the sum, so it waits until nothing is held and then runs alone.
        freed_.wait(lock, [&] { return held_ == 0 || held_ + bytes <= budget_; });
        held_ += bytes;
    }
    void Leave(uint64_t bytes) {
        {
            // The caller must pass the same number it gave to Enter, or held_ drifts and later
            // frames wait too long or too little.
            std::lock_guard<std::mutex> lock(mutex_);
            held_ -= bytes;
        }
        // All waiters are woken because they ask for different amounts: a single one might still
        // not fit while another would.
        freed_.notify_all();
    }

  private:
    const uint64_t budget_;
    uint64_t held_ = 0;
    std::mutex mutex_;
    std::condition_variable freed_;
};

class TRenderRun {
  public:
    TRenderRun(const TRenderOptions& options, std::string& out, std::string& err)
        : options_(options), out_(out), err_(err) {}
    int Run();

  private:
    // One frame drawn and written, not yet under its name; or the error that stopped it.
    struct TWrittenFrame {
        std::string Error;
        std::string Message; // the line for standard output
        TSafeFileBatch::TPending File;
        bool Named = false; // named as soon as written: its name was free and is its alone
    };

    std::string Load();
    // The frame as drawn: moved by its offsets with --offsets.
    TPatternFrame Placed(const TReadFrame& read) const;
    // What the frame is drawn on: the box of its drawn pixels with --offsets, else FrameArea.
    TScreenArea AreaOf(const TPatternFrame& frame) const;
    // A frame drawn over its area; an error when it cannot be.
    std::string Draw(const TPatternFrame& frame, const TScreenArea& area,
                     TRenderedFrame& rendered) const;
    std::string WriteFrame(const TReadFrame& read, const std::string& path);
    // Safe to run on many threads at once.
    TWrittenFrame WriteFrame(const TReadFrame& read, bool nameAlone, TSafeFileBatch& batch,
                             TMemoryGate& gate) const;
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
    if (std::string error =
            OpenPatternWithSheet({options_.PatternFile, options_.PatternFile},
                                 {options_.SheetFile, options_.SheetFile}, file_, sheet_);
        !error.empty())
        return error;
    if (options_.Key) {
        const std::optional<TSheetPixel> key = ParseKey(*options_.Key, sheet_);
        if (!key) return CliTexts::InvalidKey(*options_.Key, sheet_.BitCount() == 8);
        background_ = *key;
        return "";
    }
    bool guessed = false;
    background_ = DefaultBackground(sheet_, file_, guessed);
    if (guessed) err_ += CliTexts::BackgroundGuessed();
    return "";
}

TPatternFrame TRenderRun::Placed(const TReadFrame& read) const {
    return options_.Offsets ? FrameAtOffsets(read.Frame) : read.Frame;
}

TScreenArea TRenderRun::AreaOf(const TPatternFrame& frame) const {
    if (options_.Offsets) return DrawnArea(frame, file_.Format, sheet_, background_);
    return FrameArea(frame, file_.Format, sheet_, background_);
}

std::string TRenderRun::Draw(const TPatternFrame& frame, const TScreenArea& area,
                             TRenderedFrame& rendered) const {
    if (area.Width == 0 || area.Height == 0) return CliTexts::NoCellDrawn(frame.Number);
    return RenderFrame(frame, file_.Format, sheet_, background_, area, rendered);
}

std::string TRenderRun::WriteFrame(const TReadFrame& read, const std::string& path) {
    const TPatternFrame frame = Placed(read);
    const TScreenArea area = AreaOf(frame);
    TRenderedFrame rendered;
    if (std::string error = Draw(frame, area, rendered); !error.empty()) return error;
    // The name chooses the format: ".png" (either case) writes PNG, anything else BMP.
    std::string extension = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png")
        rendered.Picture.SaveToPngFile(path);
    else
        rendered.Picture.SaveToFile(path);
    out_ +=
        CliTexts::FrameWritten(read.Frame.Number, area.Width, area.Height, area.X, area.Y, path);
    return "";
}

TRenderRun::TWrittenFrame TRenderRun::WriteFrame(const TReadFrame& read, bool nameAlone,
                                                 TSafeFileBatch& batch, TMemoryGate& gate) const {
    TWrittenFrame written;
    // The picture, its file's bytes and the marks of covered pixels (a frame too large to draw
    // is refused by the drawing, alone).
    const TPatternFrame frame = Placed(read);
    const TScreenArea area = AreaOf(frame);
    const uint64_t pixels =
        area.Width > 0 && area.Height > 0 ? uint64_t(area.Width) * uint64_t(area.Height) : 0;
    const uint64_t weight =
        std::min<uint64_t>(pixels, uint64_t{1} << 40) * (2 * (sheet_.BitCount() / 8) + 1);
    gate.Enter(weight);
    try {
        TRenderedFrame rendered;
        written.Error = Draw(frame, area, rendered);
        if (written.Error.empty()) {
            const std::string path = FramePath(options_.AllFolder, read.Frame.Number);
            const std::string bytes = rendered.Picture.SaveToBytes();
            written.File = batch.Write(path, bytes.data(), bytes.size());
            written.Named = nameAlone && batch.KeepNew(written.File);
            written.Message = CliTexts::FrameWritten(read.Frame.Number, area.Width, area.Height,
                                                     area.X, area.Y, path);
        }
    } catch (...) {
        gate.Leave(weight);
        throw;
    }
    gate.Leave(weight);
    return written;
}

std::string TRenderRun::WriteGif() {
    std::vector<int32_t> numbers;
    for (const TReadFrame& read : file_.Frames)
        if (read.Frame.Number >= options_.Range->First && read.Frame.Number <= options_.Range->Last)
            numbers.push_back(read.Frame.Number);
    if (numbers.empty())
        return CliTexts::NoFrameInRange(options_.PatternFile, options_.Range->First,
                                        options_.Range->Last);
    TSafeFile gif(options_.Gif);
    TScreenArea area;
    bool reduced = false;
    if (std::string error = WriteGifAnimation(
            file_, sheet_, background_, numbers, options_.Fps, options_.Scale,
            [&gif](const uint8_t* bytes, size_t size) { gif.Write(bytes, size); }, area, reduced);
        !error.empty())
        return error;
    gif.Commit();
    if (reduced) err_ += CliTexts::GifColoursReduced();
    out_ += CliTexts::GifWritten(numbers.front(), numbers.back(), static_cast<int>(numbers.size()),
                                 area.Width, area.Height, area.X, area.Y, options_.Fps,
                                 options_.Scale, options_.Gif);
    return "";
}

// Frames are drawn and written on many threads. A frame that takes a new name is named as
// soon as it is written, since naming one after another is most of the time here; any other is
// put under its name in frame order. A failure leaves the frames before it written and none
// after it: those already named after it are removed again. The folder is synced once at the
// end.
std::string TRenderRun::WriteAll() {
    if (!CreateNativeFolders(options_.AllFolder))
        return "Cannot create folder \"" + options_.AllFolder + "\"";
    const int jobs = options_.Jobs > 0 ? options_.Jobs : DefaultJobCount();
    const size_t count = file_.Frames.size();
    // Two frames of one number write one file: the later must win, so neither is named early.
    std::map<int32_t, int> uses;
    for (const TReadFrame& read : file_.Frames)
        ++uses[read.Frame.Number];
    std::vector<char> alone(count);
    for (size_t i = 0; i < count; ++i)
        alone[i] = uses[file_.Frames[i].Frame.Number] == 1;
    std::vector<char> named(count, 0); // set by the drawing threads, read once they are done
    TSafeFileBatch batch;
    TMemoryGate gate(DrawingBudget);
    std::string error;
    size_t index = 0;
    const auto withdrawFrom = [&](size_t first) {
        for (size_t i = first; i < count; ++i)
            if (named[i])
                batch.Withdraw(FramePath(options_.AllFolder, file_.Frames[i].Frame.Number));
    };
    try {
        {
            TOrderedWork<TWrittenFrame> work(
                0, count, jobs, 4 * static_cast<size_t>(jobs), [&](size_t i) {
                    TWrittenFrame written = WriteFrame(file_.Frames[i], alone[i], batch, gate);
                    named[i] = written.Named;
                    return written;
                });
            for (; index < count; ++index) {
                TWrittenFrame written = work.Take();
                error = written.Error;
                if (!error.empty()) break;
                if (!written.Named) batch.Keep(written.File);
                out_ += written.Message;
            }
        }
        if (index < count) withdrawFrom(index);
    } catch (const std::exception&) {
        withdrawFrom(index);
        batch.Commit();
        throw;
    }
    batch.Commit();
    return error;
}

int TRenderRun::Run() {
    try {
        std::string error = Load();
        // The order of the tests picks the output: GIF first, then a single frame, otherwise the
        // whole folder. The parser has already made sure that only one of them was asked for.
        if (error.empty() && !options_.Gif.empty()) {
            error = WriteGif();
        } else if (error.empty() && options_.Frame) {
            // Find gives null for a number the pattern does not hold. Without -o the picture takes
            // its default name, with no folder in front.
            const TReadFrame* read = file_.Find(*options_.Frame);
            error = !read
                        ? CliTexts::NoSuchFrame(options_.PatternFile, *options_.Frame)
                        : WriteFrame(*read, options_.Output.empty() ? FramePath("", *options_.Frame)
                                                                    : options_.Output);
        } else if (error.empty()) {
            error = WriteAll();
        }
        if (error.empty()) return ecBuilt;
        // Reached only with an error text. Output gathered before the failure stays in out_, so
        // under --all the frames already written are still listed.
        err_ += CliTexts::CommandError("vzi render", error);
    } catch (const std::exception& error) {
        err_ += CliTexts::CommandError("vzi render", error.what());
    }
    return ecFailed;
}

} // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
    TRenderOptions options;
    // Usage errors end here with their own status, before a file is opened.
    if (std::string error = ParseRenderArguments(args, options); !error.empty()) {
        err += CliTexts::UsageError("vzi render", error);
        return ecUsage;
    }
    if (options.Help) {
        out += CliTexts::RenderUsage();
        return ecBuilt;
    }
    return TRenderRun(options, out, err).Run();
}

int RunRenderCommand(const std::vector<std::string>& args) {
    std::string out, err;
    const int status = RunRenderCommand(args, out, err);
    std::fputs(out.c_str(), stdout);
    WriteStderr(err);
    return status;
}
