// A whole build over one fuzzed image and a fixed second one, in every mode, true-colour and
// palette, with every reduction method and both pattern writers.
#include "FuzzCheck.h"
#include "buildrun/ColorReduce.h"
#include "document/BuildList.h"
#include "pattern/PatternBuilder.h"
#include "platform/Dib.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/SafeFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

// Input layout: one byte of flags (bit 0: the fuzzed image comes first and gives the key
// colour), a signed X offset and Y offset in steps of 4 pixels, then the BMP file.
constexpr size_t kPrefix = 3;
// Builds cut every cell of the image; larger pictures add time, not paths.
constexpr uint64_t kMaxPixels = uint64_t{1} << 18;

// The images live in a folder of their own for the whole run, removed at exit.
class TWorkFolder {
  public:
    TWorkFolder() {
        // create_directory fails on an existing folder, so two runs never share one.
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate = base / ("vzi-fuzz-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) path_ = candidate.string();
        }
        FUZZ_CHECK(!path_.empty());
        WriteFixedImage();
    }
    ~TWorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string Native(const std::string& name) const { return path_ + "/" + name; }

  private:
    // 8 bits, 40 x 24, a few colours with index 0 as its top-left pixel: it makes key cells,
    // repeated cells and distinct cells beside whatever the fuzzed image holds.
    void WriteFixedImage() const {
        TDIB dib;
        dib.SetSize(40, 24, 8);
        for (int i = 0; i < 8; ++i)
            dib.ColorTable()[static_cast<size_t>(i)] = {uint8_t(i * 30), uint8_t(255 - i * 30),
                                                        uint8_t(i * 17), 0};
        for (int y = 0; y < dib.Height(); ++y)
            for (int x = 0; x < dib.Width(); ++x)
                dib.ScanLineWrite(y)[x] = (x < 16 && y < 16) ? 0 : uint8_t((x / 8 + y / 4) % 8);
        dib.SaveToFile(Native("FIXED.BMP"));
    }

    std::string path_;
};

const TWorkFolder& Folder() {
    static const TWorkFolder folder;
    return folder;
}

TBuildList MakeList(const uint8_t* prefix) {
    const std::string fuzzed = FromNativePath(Folder().Native("FUZZ.BMP"));
    const std::string fixed = FromNativePath(Folder().Native("FIXED.BMP"));
    const bool fuzzedFirst = prefix[0] & 1;
    const int32_t x = static_cast<int8_t>(prefix[1]) * 4;
    const int32_t y = static_cast<int8_t>(prefix[2]) * 4;
    TBuildList list;
    list.push_back({1, x, y, NoAxisY, fuzzedFirst ? fuzzed : fixed, ""});
    list.push_back({7, 0, 0, -3, fuzzedFirst ? fixed : fuzzed, ""});
    return list;
}

void CheckOutput(const TBuildOutput& output) {
    // VZI_FUZZ_VERBOSE=1 shows what each build of a replayed input ended with.
    if (std::getenv("VZI_FUZZ_VERBOSE"))
        std::fprintf(stderr, "  %s\n", output.Message.empty() ? "built" : output.Message.c_str());
    if (!output.Message.empty()) {
        FUZZ_CHECK(!output.Sheet && !output.Pattern);
        FUZZ_CHECK(output.Message != "中止");
        return;
    }
    FUZZ_CHECK(output.Sheet && output.Pattern);
    FUZZ_CHECK(output.Sheet->BitCount() == 8 || output.Sheet->BitCount() == 24);
}

// What the build run writes: the sheet as a BMP file (reduced or not) and the pattern file.
void WriteOutputs(const TBuildOutput& output, bool vexa) {
    const std::string sheet = output.Sheet->SaveToBytes();
    TDIB again;
    again.LoadFromBytes(sheet);
    FUZZ_CHECK(again.Width() == output.Sheet->Width() && again.Height() == output.Sheet->Height());
    const std::string pattern = vexa ? output.Pattern->PptBytes() : output.Pattern->PatBytes();
    FUZZ_CHECK(!pattern.empty());
}

void Reduce(const TBuildOutput& output, int method, bool vexa) {
    TBuildOutput reduced;
    reduced.Sheet = std::make_unique<TDIB>();
    reduced.Sheet->Assign(*output.Sheet);
    reduced.Pattern = std::make_unique<TPatternSet>(*output.Pattern);
    int last = -1;
    const bool done = ReduceColorDepth(*reduced.Sheet, method, [&last](int percent, bool&) {
        FUZZ_CHECK(percent >= last && percent <= 100);
        last = percent;
    });
    if (done) {
        FUZZ_CHECK(reduced.Sheet->BitCount() == 8);
        FUZZ_CHECK(reduced.Sheet->Width() == output.Sheet->Width());
        FUZZ_CHECK(reduced.Sheet->Height() == output.Sheet->Height());
    } else {
        // Only the exact methods may refuse, and then the sheet stays as it was.
        FUZZ_CHECK(method == 1 || method == 2);
        FUZZ_CHECK(reduced.Sheet->BitCount() == 24);
    }
    WriteOutputs(reduced, vexa);
}

void BuildAll(const TBuildList& list) {
    const TProgressReport report = [](int index, int32_t, const std::string&, bool& stop) {
        FUZZ_CHECK(index >= 0 && index < 2);
        stop = false;
    };
    for (int mode = 0; mode <= 2; ++mode) {
        const bool vexa = mode == 2;
        const TBuildOutput output = MakePatternForMode(list, mode, false, report);
        CheckOutput(output);
        if (output.Message.empty()) {
            WriteOutputs(output, vexa);
            for (int method = 0; method <= 2; ++method)
                Reduce(output, method, vexa);
        }
        const TBuildOutput paletteOutput = MakePatternForMode(list, mode, true, report);
        CheckOutput(paletteOutput);
        if (paletteOutput.Message.empty()) WriteOutputs(paletteOutput, vexa);
    }
}

bool TooLarge(const uint8_t* data, size_t size) {
    TDIB dib;
    try {
        dib.LoadFromBytes(data, size);
    } catch (const EPlatformError&) {
        return false; // the builders must refuse it with their message
    }
    return uint64_t(dib.Width()) * uint64_t(dib.Height()) > kMaxPixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kPrefix || TooLarge(data + kPrefix, size - kPrefix)) return 0;
    WriteFileSafely(Folder().Native("FUZZ.BMP"),
                    std::string(reinterpret_cast<const char*>(data + kPrefix), size - kPrefix));
    BuildAll(MakeList(data));
    return 0;
}
