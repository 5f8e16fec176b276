// Build speed and memory against a floor measured in the same run (bench/Floor.h: every file
// read once, cut and each cell hashed), with one thread and with eight. Ratios and peak memory
// are printed after the runs; bench/whole-process.sh gives the same ratios for whole processes.
#include "BenchData.h"
#include "Floor.h"
#include "analysis/NearCells.h"
#include "analysis/ShiftCost.h"
#include "buildrun/BuildRun.h"
#include "buildrun/ColorReduce.h"
#include "cli/CliRender.h"
#include "document/BuildList.h"
#include "pattern/PatternBuilder.h"
#include "platform/Dib.h"
#include "platform/FileNames.h"
#include "readback/Verify.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace bench;

// 16 x 16 pixels of 3 bytes each; NearSparse uses it as the distance from one cell to the next in
// its buffer.
constexpr size_t kCellBytes = 768;
constexpr uint32_t kKeyCell = KeyCellId;

TBuildList MakeList(const std::vector<std::string>& files) {
    TBuildList list;
    for (size_t i = 0; i < files.size(); ++i)
        list.push_back(
            TBuildRecord{.Number = static_cast<int32_t>(i), .FileName = FromNativePath(files[i])});
    return list;
}

// The process's peak resident memory in MiB.
double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The file names are ready, and any missing images written, before the loop starts, so only
// RunFloor is timed. DoNotOptimize uses the returned cell count so that the call cannot be
// optimised away.
void Floor(benchmark::State& state, const std::vector<std::string>& files, int jobs) {
    for (auto _ : state)
        benchmark::DoNotOptimize(RunFloor(files, jobs));
}

// Ignores every report and never asks to cancel, so reporting adds next to nothing to the measured
// time.
class TSilentProgress : public TBuildProgress {
  public:
    void BuildStarted(const std::string&, int) override {}
    void EntryStarted(int, const std::string&, const std::string&) override {}
    void CuttingDone() override {}
    void ReductionStarted(const std::string&) override {}
    void ReductionProgress(int) override {}
    bool CancelRequested() override { return false; }
};

// Keeps the text of the last error for SkipWithError, so a failed build shows its reason in the
// benchmark report. Questions are answered at once, since nobody is there to reply.
class TFailingMessages : public TMessages {
  public:
    std::string Failure;
    void Error(const std::string& text, const std::string&) override { Failure = text; }
    void Notice(const std::string&, const std::string&) override {}
    bool Question(const std::string&, const std::string&) override { return true; }
};

TBuildRunSettings RunSettings(const std::string& set, int jobs, fs::path& out) {
    const std::vector<std::string> files = FilesOf(set);
    TBuildRunSettings settings;
    out = DataFolder() / "out" / std::to_string(files.size());
    fs::create_directories(out);
    settings.OutputFolder = FromNativePath(out.string()) + "\\";
    settings.List = MakeList(files);
    settings.Choices = {.Mode = cmXVexa, .Reduce = false, .Jobs = jobs};
    return settings;
}

// One build run in this process, as the child that measures its peak memory: 0 on success.
int RunOnce(const std::string& set, int jobs) {
    fs::path out;
    const TBuildRunSettings settings = RunSettings(set, jobs, out);
    TSilentProgress progress;
    TFailingMessages messages;
    if (RunBuild(settings, progress, messages) != brOK) return 1;
    std::printf("%.1f\n", PeakMemoryMiB());
    return 0;
}

// The peak memory of one build run in a fresh process of this program (a process's peak
// cannot be reset, and the heap it freed is reused by the next run): -1 when it fails.
double ChildPeakMiB(const std::string& set, int jobs) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + self + "' --peak-memory " + set + " " + std::to_string(jobs) + " 2>/dev/null";
    FILE* child = popen(command.c_str(), "r");
    if (!child) return -1;
    double peak = -1;
    if (std::fscanf(child, "%lf", &peak) != 1) peak = -1;
    return pclose(child) == 0 ? peak : -1;
}

// The whole build run as vzi build makes it, writing both files into a folder of its own; peak
// memory is measured against the cells it keeps, in a child process.
void Run(benchmark::State& state, const std::string& set, int jobs) {
    fs::path out;
    const TBuildRunSettings settings = RunSettings(set, jobs, out);
    TSilentProgress progress;
    TFailingMessages messages;
    for (auto _ : state) {
        if (RunBuild(settings, progress, messages) != brOK) {
            state.SkipWithError(messages.Failure.c_str());
            return;
        }
    }
    TDIB sheet;
    sheet.LoadFromFile((out / "PCHARA.BMP").string());
    const double cellBytes = double(sheet.RowBytes()) * sheet.Height();
    state.counters["peak_MiB"] = ChildPeakMiB(set, jobs);
    state.counters["budget_MiB"] = 1.25 * cellBytes / 1048576.0 + 64;
}

// The build in memory only: unlike Run, it writes no files, so it compares directly with the
// floor, which writes none either. The output is destroyed at the end of each pass, inside the
// timed loop.
void Build(benchmark::State& state, const std::vector<std::string>& files, int mode, int jobs) {
    const TBuildList list = MakeList(files);
    for (auto _ : state) {
        TBuildOutput out = MakePatternForMode(list, mode, false, nullptr, DefaultPngKeyColor, jobs);
        if (!out.Message.empty()) {
            state.SkipWithError(out.Message.c_str());
            return;
        }
    }
}

// Verifying the typical set against its own build, and drawing all its frames.
void Verify(benchmark::State& state) {
    const std::vector<std::string> files = TypicalFiles();
    TVerifyOptions options;
    options.ListFile = (fs::path(files[0]).parent_path() / "bench.lst").string();
    options.Choices.Reduce = false;
    for (auto _ : state) {
        const TVerifyReport report = VerifyList(options);
        if (!report.Error.empty() || !report.AllMatch()) state.SkipWithError("verify failed");
    }
}

void Render(benchmark::State& state) {
    const std::vector<std::string> files = TypicalFiles();
    TBuildRunSettings settings;
    const fs::path out = DataFolder() / "render";
    fs::create_directories(out);
    settings.OutputFolder = FromNativePath(out.string()) + "\\";
    settings.List = MakeList(files);
    settings.Choices = {.Mode = cmXVexa, .Reduce = false};
    TSilentProgress progress;
    TFailingMessages messages;
    if (RunBuild(settings, progress, messages) != brOK) {
        state.SkipWithError(messages.Failure.c_str());
        return;
    }
    // Into a new folder each time, as the first render of a build is.
    int run = 0;
    for (auto _ : state) {
        std::string stdoutText, stderrText;
        const fs::path frames = out / ("frames" + std::to_string(run++));
        if (RunRenderCommand({(out / "PPATTERN.PPT").string(), (out / "PCHARA.BMP").string(),
                              "--all", frames.string()},
                             stdoutText, stderrText) != 0)
            state.SkipWithError(stderrText.c_str());
    }
    for (int i = 0; i < run; ++i)
        fs::remove_all(out / ("frames" + std::to_string(i)));
}

// A 24-bit sheet of 512 x 32768 pixels, 48 MiB, in runs of 8 equal pixels. The fixed seed gives
// the same sheet every time, so timings of different runs can be compared.
TDIB ReductionSheet(int colours) {
    TDIB sheet;
    sheet.SetSize(512, 32768, 24);
    std::mt19937 random(7);
    for (int y = 0; y < sheet.Height(); ++y) {
        uint8_t* row = sheet.ScanLineWrite(y);
        // The width is a multiple of 8, so x + k stays inside the row.
        for (int x = 0; x < sheet.Width(); x += 8) {
            const uint32_t c = random() % static_cast<uint32_t>(colours);
            for (int k = 0; k < 8; ++k) {
                row[3 * (x + k) + 0] = static_cast<uint8_t>(c * 37);
                row[3 * (x + k) + 1] = static_cast<uint8_t>(c * 11);
                row[3 * (x + k) + 2] = static_cast<uint8_t>(c);
            }
        }
    }
    return sheet;
}

void Reduce(benchmark::State& state, int method) {
    // Methods 1 and 2 are exact and may refuse a sheet, so theirs has at most 250 colours, which
    // fit the 256 entries of an 8-bit palette.
    const TDIB source = ReductionSheet(method == 0 ? 4096 : 250);
    for (auto _ : state) {
        // ReduceColorDepth changes the sheet it is given, so each pass must start again from the
        // 24-bit source. That assignment is made while the clock is stopped.
        state.PauseTiming();
        TDIB sheet = source;
        state.ResumeTiming();
        if (!ReduceColorDepth(sheet, method, nullptr)) state.SkipWithError("reduction failed");
    }
}

// The alignment window's suggestion for a 256 x 256 picture against the typical 2,000-entry
// list, once the list's cells are hashed (which the window does off its thread beforehand).
void SuggestShiftOnTypical(benchmark::State& state) {
    const TCellBudget budget = MeasureCellBudget(MakeList(TypicalFiles()), {TBuildChoices(), 0});
    if (!budget.Error.empty()) {
        state.SkipWithError(budget.Error.c_str());
        return;
    }
    const TListCells cells(budget);
    TDIB picture;
    picture.SetSize(256, 256, 24);
    for (int cy = 0; cy < 16; ++cy)
        for (int cx = 0; cx < 16; ++cx)
            PaintCell(picture, cx, cy, (cx + cy) % 3 == 0 ? kKeyCell : 1 + cy * 16 + cx);
    for (auto _ : state)
        benchmark::DoNotOptimize(SuggestShift(picture, 0, 0, cells, -1));
}

// The near-duplicate search where it has most to compare: 20,000 sparse cells (8 coloured
// pixels on the key colour each), whose mostly transparent parts are alike in many cells.
void NearSparse(benchmark::State& state) {
    std::mt19937 random(5);
    std::vector<uint8_t> cells(20000 * kCellBytes);
    for (size_t cell = 0; cell < 20000; ++cell) {
        uint8_t* bytes = &cells[cell * kCellBytes];
        for (size_t i = 0; i < kCellBytes; i += 3)
            bytes[i] = 255, bytes[i + 1] = 0, bytes[i + 2] = 255;
        for (int dot = 0; dot < 8; ++dot) {
            // One of the cell's 256 pixels, as a byte offset. The same pixel may be drawn twice,
            // so a cell can end up with fewer than 8 dots. The third byte stays at 255.
            uint8_t* pixel = bytes + (random() % 256) * 3;
            pixel[0] = static_cast<uint8_t>(random()), pixel[1] = static_cast<uint8_t>(random());
        }
    }
    size_t groups = 0;
    for (auto _ : state)
        groups = FindNearGroups(cells.data(), 20000, 3, 4).size();
    // The seed is fixed and the input therefore the same in each run, so a different count means
    // that the search's result has changed, not just its speed.
    state.counters["groups"] = static_cast<double>(groups);
}

// Prints the ratios to the floors and the memory figures after the normal report.
class TRatioReporter : public benchmark::ConsoleReporter {
  public:
    TRatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            if (run.counters.count("peak_MiB"))
                memory_[run.benchmark_name()] = {run.counters.at("peak_MiB"),
                                                 run.counters.at("budget_MiB")};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nratios (target):\n");
        Ratio("typical mode 0, 1 job / floor", "Build/typical-mode0/jobs1",
              "Floor/typical-mode0/jobs1", 2);
        for (const char* set : {"typical", "distinct100000", "distinct1000000"}) {
            const std::string s = set;
            Ratio(s + " mode 2, 1 job / floor", "Build/" + s + "/mode2/jobs1",
                  "Floor/" + s + "/jobs1", 2);
            // Without the outputs' write and flush on either side, which the targets of this
            // pair include: bench/whole-process.sh measures those.
            Ratio(s + " mode 2, 8 jobs / 8-thread floor, nothing written",
                  "Build/" + s + "/mode2/jobs8", "Floor/" + s + "/jobs8", 0);
            Ratio(s + " 8 jobs written / 1 job written", "Run/" + s + "/jobs8",
                  "Run/" + s + "/jobs1", 1);
        }
        Ratio("typical mode 1, 1 job / floor", "Build/typical/mode1/jobs1", "Floor/typical/jobs1",
              2);
        Ratio("verify / build written, 8 jobs", "Verify/typical", "Run/typical/jobs8", 1.5);
        Ratio("render --all / build written, 8 jobs", "Render/typical", "Run/typical/jobs8", 2);
        Ratio("1,000,000 / 100,000 distinct cells", "Build/distinct1000000/mode2/jobs1",
              "Build/distinct100000/mode2/jobs1", 12);
        if (Time("ShiftSuggest/256x256-of-2000") > 0)
            std::printf("  shift suggestion, 256 x 256 against 2,000 entries: %.1f ms (<= 50)\n",
                        Time("ShiftSuggest/256x256-of-2000"));
        for (const auto& [name, m] : memory_)
            std::printf("  %s peak memory, one run in a process of its own: %.0f MiB (1.25 x "
                        "cells + 64 MiB: %.0f MiB)\n",
                        name.c_str(), m.first, m.second);
    }

  private:
    // Benchmarks registered with a fixed count of one pass are reported as "name/iterations:1", so
    // both spellings are tried. 0 means the benchmark has no recorded time, for instance because a
    // filter left it out.
    double Time(const std::string& name) const {
        for (const std::string& key : {name, name + "/iterations:1"})
            if (const auto found = times_.find(key); found != times_.end()) return found->second;
        return 0;
    }
    // Prints a's time divided by b's: 300 ms against 200 ms with target 2 gives "1.50 (<= 2)". A
    // target of 0 prints the ratio alone. Targets are only shown; missing one does not change the
    // exit code.
    void Ratio(const std::string& label, const std::string& a, const std::string& b,
               double target) const {
        if (Time(a) <= 0 || Time(b) <= 0) return;
        if (target > 0)
            std::printf("  %s: %.2f (<= %.2g)\n", label.c_str(), Time(a) / Time(b), target);
        else
            std::printf("  %s: %.2f\n", label.c_str(), Time(a) / Time(b));
    }

    std::map<std::string, double> times_;
    // The measured peak first, then the budget, both in MiB.
    std::map<std::string, std::pair<double, double>> memory_;
};

void RegisterAll() {
    auto unit = benchmark::kMillisecond;
    auto add = [&](const std::string& name, auto function, bool once = false) {
        auto* b = benchmark::RegisterBenchmark(name.c_str(), function)->Unit(unit);
        if (once) b->Iterations(1);
    };
    for (int jobs : {1, 8}) {
        const std::string j = "/jobs" + std::to_string(jobs);
        add("Floor/typical-mode0" + j,
            [=](benchmark::State& s) { Floor(s, TypicalMode0Files(), jobs); });
        add("Build/typical-mode0" + j,
            [=](benchmark::State& s) { Build(s, TypicalMode0Files(), 0, jobs); });
        add("Floor/typical" + j, [=](benchmark::State& s) { Floor(s, TypicalFiles(), jobs); });
        for (int mode : {1, 2})
            add("Build/typical/mode" + std::to_string(mode) + j,
                [=](benchmark::State& s) { Build(s, TypicalFiles(), mode, jobs); });
        add("Run/typical" + j, [=](benchmark::State& s) { Run(s, "typical", jobs); });
        for (int cells : {100000, 1000000}) {
            const std::string set = "distinct" + std::to_string(cells);
            add(
                "Floor/" + set + j,
                [=](benchmark::State& s) { Floor(s, DistinctFiles(cells), jobs); }, true);
            add(
                "Build/" + set + "/mode2" + j,
                [=](benchmark::State& s) { Build(s, DistinctFiles(cells), 2, jobs); }, true);
            add(
                "Run/" + set + j, [=](benchmark::State& s) { Run(s, set, jobs); }, true);
        }
    }
    benchmark::RegisterBenchmark("ShiftSuggest/256x256-of-2000", SuggestShiftOnTypical)->Unit(unit);
    benchmark::RegisterBenchmark("Near/sparse20000", NearSparse)->Unit(unit);
    add("Verify/typical", [](benchmark::State& s) { Verify(s); });
    add("Render/typical", [](benchmark::State& s) { Render(s); });
    for (int method : {0, 1, 2})
        add("Reduce/method" + std::to_string(method),
            [=](benchmark::State& s) { Reduce(s, method); });
}

// A list file beside a generated set, for timing the command line on it as a whole process.
void WriteListFile(const std::vector<std::string>& files) {
    // Needs at least one file. Lines read "12 img12.bmp" with numbers from 0, and the names carry
    // no folder because the list lies beside the images. Unlike bench.lst, this list is rewritten
    // on each call.
    const fs::path list = fs::path(files.front()).parent_path() / "chara.lst";
    std::ofstream out(list, std::ios::binary);
    for (size_t i = 0; i < files.size(); ++i)
        out << i << ' ' << fs::path(files[i]).filename().string() << "\r\n";
    std::printf("%s\n", list.string().c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--peak-memory")
        return RunOnce(argv[2], std::stoi(argv[3]));
    if (argc == 2 && std::string(argv[1]) == "--write-lists") {
        WriteListFile(TypicalFiles());
        WriteListFile(DistinctFiles(100000));
        return 0;
    }
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter; // plain text: the figures are copied into notes
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
