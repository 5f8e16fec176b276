#include "buildrun/BuildRun.h"

#include "buildrun/BuildCommand.h"
#include "buildrun/BuildTexts.h"
#include "buildrun/ColorReduce.h"
#include "pattern/PatternBuilder.h"
#include "pattern/PatternTexts.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "platform/Memory.h"
#include "platform/OrderedWork.h"
#include "platform/PooledThread.h"
#include "platform/SafeFile.h"

#include <exception>
#include <new>
#include <optional>
#include <vector>

namespace {

// Rows of the sheet made and written at a time by one thread: 32 rows of cells. Threads that
// write into one file take turns, and fewer, larger writes spend less of the time changing turns.
constexpr int SheetBandRows = 512;

// One build as the build-run window performs it; cancelRequested_ stays set once Cancel was seen.
class TBuildRun {
  public:
    TBuildRun(const TBuildRunSettings& settings, TBuildProgress& progress, TMessages& messages)
        : settings_(settings), progress_(progress), messages_(messages), choices_(settings.Choices),
          sheetName_(SheetFileName(choices_.Mode, settings.Suffix)),
          patternName_(PatternFileName(choices_.Mode, settings.Suffix)) {}

    TBuildResult Run();

  private:
    bool PollCancel() { return cancelRequested_ = progress_.CancelRequested() || cancelRequested_; }
    TBuildOutput Cut();
    void ReportEntry(int index, int32_t number, const std::string& fileName, bool& stop);
    // False when the run ends (cancelled); sets reductionSkipped_ when there were too many colours.
    bool Reduce(const TCellSheet& sheet);
    bool Open(std::optional<TSafeFile>& file, const std::string& name,
              const TFolderLeftovers& listed);
    void WriteFailed(const std::string& name);
    void WriteSheet(const TCellSheet& sheet, TSafeFile& file) const;
    bool WriteOutputs(std::unique_ptr<TCellSheet> sheet, TPatternSet& pattern);
    void NoticeSkippedReduction();

    const TBuildRunSettings& settings_;
    TBuildProgress& progress_;
    TMessages& messages_;
    const TBuildChoices& choices_;
    const std::string sheetName_;
    const std::string patternName_;
    bool cancelRequested_ = false;
    bool reductionSkipped_ = false;
    std::optional<TSheetReduction> reduction_; // the reduced sheet's colours, when reduced
};

std::string NativeOutputPath(const std::string& folder, const std::string& name) {
    // Folder and name are written exactly as given: another case is another file.
    std::string native = ToNativePath(folder);
    if (native.empty() || native.back() != '/') native += '/';
    return native + name;
}

std::string ReductionHeadline(TReductionMethod method) {
    if (method == rmExact) return BuildTexts::ReduceTo256Headline();
    if (method == rmQuantized) return BuildTexts::ReduceTo16BitsAnd256Headline();
    return BuildTexts::ApplyPaletteHeadline();
}

TBuildOutput TBuildRun::Cut() {
    const TProgressReport report = [this](int index, int32_t number, const std::string& fileName,
                                          bool& stop) {
        ReportEntry(index, number, fileName, stop);
    };
    return MakePatternCells(settings_.List, choices_.Mode, choices_.IsPaletteBuild(), report,
                            choices_.PngKeyColor, choices_.Jobs, settings_.Phases);
}

void TBuildRun::ReportEntry(int index, int32_t number, const std::string& fileName, bool& stop) {
    const std::string numberText =
        choices_.Mode == cmQoro ? Format("No %.3d", number) : Format("No %.5d", number);
    progress_.EntryStarted(index, numberText,
                           MessagePath(MakeRelativeFileName(fileName, settings_.OutputFolder)));
    if (PollCancel()) stop = true;
}

bool TBuildRun::Reduce(const TCellSheet& sheet) {
    const TReductionMethod method = choices_.Method;
    progress_.ReductionStarted(ReductionHeadline(method));
    PollCancel();
    reduction_.emplace();
    const bool reduced = reduction_->Run(
        sheet.Width(), sheet.Height(), [&sheet](int y, uint8_t* row) { sheet.FillRow(y, row); },
        method,
        [this](int percent, bool& stop) {
            progress_.ReductionProgress(percent);
            if (PollCancel()) stop = true;
        });
    if (reduced) return true;
    reduction_.reset();
    // Methods 1 and 2 fail without a cancel only when the sheet has more than 256 colours.
    if ((method == rmExact || method == rmQuantized) && !cancelRequested_) {
        reductionSkipped_ = true;
        return true;
    }
    return false;
}

// Opens a target's temporary; false (the message told) when the target cannot be created.
bool TBuildRun::Open(std::optional<TSafeFile>& file, const std::string& name,
                     const TFolderLeftovers& listed) {
    try {
        file.emplace(NativeOutputPath(settings_.OutputFolder, name), &listed);
        return true;
    } catch (const EFCreateError&) {
        messages_.Error(BuildTexts::OutputOpenFailed(name));
    }
    return false;
}

void TBuildRun::WriteFailed(const std::string& name) {
    messages_.Error(name == sheetName_ ? BuildTexts::SheetWriteFailed(name)
                                       : BuildTexts::PatternWriteFailed(name));
}

// The sheet's rows are made from its cells as they are written (and indexed when reduced), so
// the sheet is never held whole; bands of rows are made and written on every thread of the
// build, each into its place in the file.
void TBuildRun::WriteSheet(const TCellSheet& sheet, TSafeFile& file) const {
    const int jobs = choices_.Jobs > 0 ? choices_.Jobs : DefaultJobCount();
    if (!reduction_) {
        WriteBmpBands(file, sheet.Width(), sheet.Height(), sheet.BitCount(), sheet.ColorTable(),
                      SheetBandRows, jobs,
                      [&sheet](int first, int rows, uint8_t* top, ptrdiff_t nextLine) {
                          std::vector<uint8_t> gathered;
                          sheet.FillRows(first, rows, top, nextLine, gathered);
                      });
        return;
    }
    const size_t colorRow = static_cast<size_t>(sheet.Width()) * 3;
    WriteBmpBands(file, sheet.Width(), sheet.Height(), 8, reduction_->Table(), SheetBandRows, jobs,
                  [&](int first, int rows, uint8_t* top, ptrdiff_t nextLine) {
                      std::vector<uint8_t> gathered, colors(static_cast<size_t>(rows) * colorRow);
                      sheet.FillRows(first, rows, colors.data(), static_cast<ptrdiff_t>(colorRow),
                                     gathered);
                      for (int y = 0; y < rows; ++y, top += nextLine)
                          reduction_->IndexRow(colors.data() + y * colorRow, sheet.Width(), top);
                  });
}

// The sheet and the pattern file are one pair for the game: both are checked, written and
// flushed before either replaces its old file, and a failure leaves the old pair as it was.
// The pattern file is made and written while the sheet is, and the cells are given back while
// the pair goes to the disk.
bool TBuildRun::WriteOutputs(std::unique_ptr<TCellSheet> sheet, TPatternSet& pattern) {
    std::optional<TSafeFile> sheetFile, patternFile;
    // Both files lie in one folder, listed once for what killed writers left.
    const TFolderLeftovers listed(NativeOutputPath(settings_.OutputFolder, sheetName_));
    if (!Open(sheetFile, sheetName_, listed) || !Open(patternFile, patternName_, listed))
        return false;
    pattern.Resolution = choices_.Resolution;
    bool patternWritten = true;
    std::exception_ptr patternError; // anything but a write failure, passed on as it came
    TPooledThread patternWriter([&] {
        try {
            const std::string bytes =
                choices_.Mode == cmXVexa ? pattern.PptBytes() : pattern.PatBytes();
            patternFile->Write(bytes.data(), bytes.size());
        } catch (const EWriteError&) {
            patternWritten = false;
        } catch (...) {
            patternError = std::current_exception();
        }
    });
    bool sheetWritten = true;
    try {
        WriteSheet(*sheet, *sheetFile);
    } catch (const EWriteError&) {
        sheetWritten = false;
    }
    patternWriter.join();
    if (patternError) std::rethrow_exception(patternError);
    // The sheet's failure is told first, as when the pattern file was made after it.
    if (!sheetWritten) {
        WriteFailed(sheetName_);
        return false;
    }
    // The cells' memory goes back to the system while the pair goes to the disk; at the end of
    // a command the process would give it back while the author waits.
    const TPooledThread release([cells = std::shared_ptr<TCellSheet>(std::move(sheet))]() mutable {
        cells.reset();
        ReturnFreedMemory();
    });
    // Should the pattern file fail, the sheet is flushed first all the same, so the message
    // names the file it named when the sheet was flushed before the pattern file was made.
    if (!patternWritten) {
        try {
            sheetFile->Finish();
        } catch (const EWriteError&) {
            WriteFailed(sheetName_);
            return false;
        }
        WriteFailed(patternName_);
        return false;
    }
    try {
        CommitTogether(*sheetFile, *patternFile);
    } catch (const EPairWriteError& error) {
        WriteFailed(error.SecondFailed ? patternName_ : sheetName_);
        return false;
    }
    // Told only once the sheet it names is in place.
    NoticeSkippedReduction();
    return true;
}

void TBuildRun::NoticeSkippedReduction() {
    if (!reductionSkipped_) return;
    messages_.Notice(choices_.Method == rmQuantized ? BuildTexts::TooManyColoursIn16Bits(sheetName_)
                                                    : BuildTexts::TooManyColours(sheetName_),
                     BuildTexts::ReductionCaption());
}

TBuildResult TBuildRun::Run() {
    progress_.BuildStarted(BuildHeadline(choices_.Mode, settings_.Suffix),
                           static_cast<int>(settings_.List.size()));
    PollCancel();
    // The old outputs' cached bytes are given back while the cells are cut; replacing the files
    // at the end would free them while the author waits.
    TPooledThread forget([this] {
        for (const std::string* name : {&sheetName_, &patternName_})
            ForgetCachedBytes(NativeOutputPath(settings_.OutputFolder, *name));
    });
    TBuildOutput output = Cut();
    forget.join();
    if (output.Message == PatternTexts::Stopped()) {
        messages_.Notice(BuildTexts::RunInterrupted(), BuildTexts::RunCaption());
        return brCancel;
    }
    if (!output.Message.empty()) {
        messages_.Error(output.Message);
        return brAbort;
    }
    if (!output.Cells || !output.Pattern) throw EInvalidOperation("builder gave no result");
    progress_.CuttingDone();
    PollCancel();
    if (choices_.ReducesSheet() && !Reduce(*output.Cells)) return brCancel;
    if (!WriteOutputs(std::move(output.Cells), *output.Pattern)) return brAbort;
    if (!output.Unfitted.empty())
        messages_.Notice(BuildTexts::KeptAtPhaseZero(output.Unfitted), BuildTexts::RunCaption());
    return brOK;
}

} // namespace

TBuildResult RunBuild(const TBuildRunSettings& settings, TBuildProgress& progress,
                      TMessages& messages) {
    // The run must always end with a result: anything unforeseen is told and ends it as failed.
    try {
        return TBuildRun(settings, progress, messages).Run();
    } catch (const std::bad_alloc&) {
        messages.Error(BuildTexts::OutOfMemory());
    } catch (const std::exception& error) {
        messages.Error(BuildTexts::UnexpectedError(error.what()));
    }
    return brAbort;
}
