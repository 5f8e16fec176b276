// Build speed and memory against a floor measured in the same run: reading the same files and
// hashing every cell once. Ratios and peak memory are printed after the runs.
#include "analysis/NearCells.h"
#include "analysis/ShiftCost.h"
#include "buildrun/ColorReduce.h"
#include "document/BuildList.h"
#include "pattern/PatternBuilder.h"
#include "platform/Dib.h"
#include "platform/FileNames.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kImageSize = 160;
constexpr size_t kCellBytes = 768;

constexpr uint32_t kKeyCell = 0; // id of the transparent cell (magenta)

// A cell's pixels from its id: colours that differ for every id and are never flat, so no
// generated cell but kKeyCell equals the key cell.
void PaintCell(TDIB& image, int cellX, int cellY, uint32_t id) {
    for (int y = 0; y < 16; ++y) {
        if (id == kKeyCell) {
            uint8_t* row = image.ScanLineWrite(cellY * 16 + y) + cellX * 16 * 3;
            for (int x = 0; x < 16; ++x) {
                row[3 * x + 0] = 255;
                row[3 * x + 1] = 0;
                row[3 * x + 2] = 255;
            }
            continue;
        }
        uint8_t* row = image.ScanLineWrite(cellY * 16 + y) + cellX * 16 * 3;
        for (int x = 0; x < 16; ++x) {
            const uint32_t v = id * 2654435761u + static_cast<uint32_t>(y * 16 + x) * 40503u;
            row[3 * x + 0] = static_cast<uint8_t>(id);
            row[3 * x + 1] = static_cast<uint8_t>(id >> 8);
            row[3 * x + 2] = static_cast<uint8_t>((id >> 16) ^ ((v >> 13) & 0x3F) ^ 0x40);
        }
    }
}

// Writes count images of size x size pixels; image i's cells take their ids from pick(i, cell).
template <typename Pick>
std::vector<std::string> WriteImages(const fs::path& folder, int count, int size, Pick pick) {
    fs::create_directories(folder);
    std::vector<std::string> names;
    const int cells = size / 16;
    for (int i = 0; i < count; ++i) {
        const fs::path path = folder / ("img" + std::to_string(i) + ".bmp");
        names.push_back(path.string());
        if (fs::exists(path)) continue;
        TDIB image;
        image.SetSize(size, size, 24);
        for (int cy = 0; cy < cells; ++cy)
            for (int cx = 0; cx < cells; ++cx)
                PaintCell(image, cx, cy, pick(i, cy * cells + cx));
        image.SaveToFile(path.string());
    }
    return names;
}

TBuildList MakeList(const std::vector<std::string>& files) {
    TBuildList list;
    for (size_t i = 0; i < files.size(); ++i)
        list.push_back(
            MakeBuildRecord(static_cast<int32_t>(i), {"", "", "", FromNativePath(files[i])}));
    return list;
}

fs::path DataFolder() {
    const char* env = std::getenv("VZI_BENCH_DATA");
    return env ? fs::path(env) : fs::temp_directory_path() / "vzi-bench-data";
}

// An animation-like set of 160 x 160 images: the top-left cell and about a quarter of the others
// transparent, the rest drawn from a window of the pool that moves on by pool / count cells per
// frame, so neighbouring frames share most cells and about `pool` cells are distinct in all.
std::vector<std::string> AnimationFiles(const std::string& name, int count, uint32_t pool) {
    const uint32_t step = pool / static_cast<uint32_t>(count);
    return WriteImages(DataFolder() / name, count, kImageSize, [=](int i, int cell) -> uint32_t {
        std::mt19937 random(static_cast<uint32_t>(i * 131 + cell));
        if (cell == 0 || random() % 4 == 0) return kKeyCell;
        return static_cast<uint32_t>((i * step + random() % (4 * step)) % pool + 1);
    });
}

// The typical set: 2,000 images of about 20,000 distinct cells. Mode 0 holds only image numbers
// 0..255 and 1,800 cells, so its typical set is the first 256 frames of a pool of 1,700.
const std::vector<std::string>& TypicalFiles() {
    static const std::vector<std::string> files = AnimationFiles("animation2000", 2000, 20000);
    return files;
}
const std::vector<std::string>& TypicalMode0Files() {
    static const std::vector<std::string> files = AnimationFiles("animation256", 256, 1700);
    return files;
}

// Every cell distinct: count / 100 images of 160 x 160.
std::vector<std::string> DistinctFiles(int cells) {
    return WriteImages(DataFolder() / ("distinct" + std::to_string(cells)), cells / 100, kImageSize,
                       [](int i, int cell) { return static_cast<uint32_t>(i * 100 + cell) + 1; });
}

// Peak resident memory since the last reset, in MiB.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

uint64_t HashCell(const uint8_t* top, ptrdiff_t step) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < 16; ++y) {
        const uint8_t* row = top + y * step;
        for (int i = 0; i < 48; i += 8) {
            uint64_t v;
            std::memcpy(&v, row + i, 8);
            h = (h ^ v) * 1099511628211ull;
        }
    }
    return h;
}

// The floor: load every file once and hash every 16 x 16 cell once.
void Floor(benchmark::State& state, const std::vector<std::string>& files) {
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const auto& file : files) {
            TDIB image;
            image.LoadFromFile(file);
            for (int y = 0; y + 16 <= image.Height(); y += 16)
                for (int x = 0; x + 16 <= image.Width(); x += 16)
                    sum += HashCell(image.ScanLine(y) + x * 3, image.NextLine());
        }
        benchmark::DoNotOptimize(sum);
    }
}

void Build(benchmark::State& state, const std::vector<std::string>& files, int mode) {
    const TBuildList list = MakeList(files);
    ResetPeakMemory();
    size_t cells = 0, sheetBytes = 0;
    for (auto _ : state) {
        TBuildOutput out = MakePatternForMode(list, mode, false, nullptr);
        if (!out.Message.empty()) {
            state.SkipWithError(out.Message.c_str());
            return;
        }
        sheetBytes = out.Sheet->RowBytes() * static_cast<size_t>(out.Sheet->Height());
        cells = out.Sheet->Height() / 16 * (out.Sheet->Width() / 16);
    }
    state.counters["sheet_cells"] = static_cast<double>(cells);
    state.counters["peak_MiB"] = PeakMemoryMiB();
    state.counters["budget_MiB"] = 2.0 * (cells * kCellBytes + sheetBytes) / 1048576.0 + 64;
}

TDIB ReductionSheet(int colours) {
    TDIB sheet;
    sheet.SetSize(512, 32768, 24);
    std::mt19937 random(7);
    for (int y = 0; y < sheet.Height(); ++y) {
        uint8_t* row = sheet.ScanLineWrite(y);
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
    const TDIB source = ReductionSheet(method == 0 ? 4096 : 250);
    for (auto _ : state) {
        state.PauseTiming();
        TDIB sheet = source;
        state.ResumeTiming();
        if (!ReduceColorDepth(sheet, method, nullptr)) state.SkipWithError("reduction failed");
    }
}

// The alignment window's suggestion for a 256 x 256 picture against the typical 2,000-entry
// list, once the list's cells are hashed (which the window does off its thread beforehand).
void SuggestShiftOnTypical(benchmark::State& state) {
    const TCellBudget budget = MeasureCellBudget(MakeList(TypicalFiles()), {2, false, 0});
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
            uint8_t* pixel = bytes + (random() % 256) * 3;
            pixel[0] = static_cast<uint8_t>(random()), pixel[1] = static_cast<uint8_t>(random());
        }
    }
    size_t groups = 0;
    for (auto _ : state)
        groups = FindNearGroups(cells.data(), 20000, 3, 4).size();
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
        auto time = [&](const std::string& prefix) {
            for (const auto& [name, t] : times_)
                if (name.rfind(prefix, 0) == 0) return t;
            return 0.0;
        };
        std::printf("\nratios (target):\n");
        auto ratio = [&](const char* label, const std::string& build, const std::string& floor) {
            if (time(build) > 0 && time(floor) > 0)
                std::printf("  %s / floor: %.2f (<= 2)\n", label, time(build) / time(floor));
        };
        ratio("typical mode 0 (256 images)", "Build/typical-mode0", "Floor/typical-mode0");
        ratio("typical mode 1", "Build/typical/mode1", "Floor/typical");
        ratio("typical mode 2", "Build/typical/mode2", "Floor/typical");
        const double small = time("Build/distinct100000");
        const double large = time("Build/distinct1000000");
        if (small > 0 && large > 0)
            std::printf("  1,000,000 / 100,000 distinct cells: %.2f (<= 12)\n", large / small);
        if (time("ShiftSuggest") > 0)
            std::printf("  shift suggestion, 256 x 256 against 2,000 entries: %.1f ms (<= 50)\n",
                        time("ShiftSuggest"));
        for (const auto& [name, m] : memory_)
            std::printf("  %s peak memory: %.0f MiB (budget %.0f MiB)\n", name.c_str(), m.first,
                        m.second);
    }

  private:
    std::map<std::string, double> times_;
    std::map<std::string, std::pair<double, double>> memory_;
};

void RegisterAll() {
    auto unit = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("Floor/typical-mode0", [](benchmark::State& s) {
        Floor(s, TypicalMode0Files());
    })->Unit(unit);
    benchmark::RegisterBenchmark("Build/typical-mode0", [](benchmark::State& s) {
        Build(s, TypicalMode0Files(), 0);
    })->Unit(unit);
    benchmark::RegisterBenchmark("Floor/typical", [](benchmark::State& s) {
        Floor(s, TypicalFiles());
    })->Unit(unit);
    for (int mode : {1, 2})
        benchmark::RegisterBenchmark(
            ("Build/typical/mode" + std::to_string(mode)).c_str(),
            [mode](benchmark::State& s) { Build(s, TypicalFiles(), mode); })
            ->Unit(unit);
    for (int cells : {100000, 1000000}) {
        const std::string name = std::to_string(cells);
        benchmark::RegisterBenchmark(
            ("Floor/distinct" + name).c_str(),
            [cells](benchmark::State& s) { Floor(s, DistinctFiles(cells)); })
            ->Unit(unit)
            ->Iterations(1);
        benchmark::RegisterBenchmark(
            ("Build/distinct" + name).c_str(),
            [cells](benchmark::State& s) { Build(s, DistinctFiles(cells), 2); })
            ->Unit(unit)
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("ShiftSuggest/256x256-of-2000", SuggestShiftOnTypical)->Unit(unit);
    benchmark::RegisterBenchmark("Near/sparse20000", NearSparse)->Unit(unit);
    for (int method : {0, 1, 2})
        benchmark::RegisterBenchmark(("Reduce/method" + std::to_string(method)).c_str(),
                                     [method](benchmark::State& s) { Reduce(s, method); })
            ->Unit(unit);
}

// A list file beside a generated set, for timing the command line on it as a whole process.
void WriteListFile(const std::vector<std::string>& files) {
    const fs::path list = fs::path(files.front()).parent_path() / "chara.lst";
    std::ofstream out(list, std::ios::binary);
    for (size_t i = 0; i < files.size(); ++i)
        out << i << ' ' << fs::path(files[i]).filename().string() << "\r\n";
    std::printf("%s\n", list.string().c_str());
}

} // namespace

int main(int argc, char** argv) {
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
