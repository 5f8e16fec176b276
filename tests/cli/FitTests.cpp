// A fitted build draws every frame exactly as the plain build does: the frames vzi render gives
// (moved by their offsets for ".PAT") are compared byte for byte, and vzi verify --fit passes.
#include "CliProcess.h"

#include "analysis/AnalysisFixtures.h"

#include <cstdio>
#include <map>
#include <random>

namespace {

namespace fs = std::filesystem;

const fs::path GoldenRoot = fs::path(VZI_SOURCE_DIR) / "tests" / "golden";

std::vector<std::string> ArgsOf(const fs::path& file) {
    std::vector<std::string> args;
    std::istringstream in(ReadBytes(file.string()));
    for (std::string line; std::getline(in, line);)
        args.push_back(line);
    return args;
}

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::directory_iterator(folder))
        files[item.path().filename().string()] = ReadBytes(item.path().string());
    return files;
}

// The output file of the build whose name starts with prefix ("PPATTERN", "PCHARA", ...).
std::string Output(const fs::path& folder, const std::string& prefix, const std::string& ext) {
    for (const auto& item : fs::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(ext)) return item.path().string();
    }
    return "";
}

// Builds a copy of input with args (plain or fitted) and draws every frame into frames/.
// A fitted build tells its cells on standard error (fitted).
std::map<std::string, std::string> Frames(const fs::path& input, std::vector<std::string> args,
                                          int mode, bool fit, std::string& fitted) {
    TTempFolder work;
    // Entry by entry: MinGW's copy of a whole folder into an existing one fails under Wine.
    for (const auto& item : fs::directory_iterator(input))
        fs::copy(item.path(), work.Path() / item.path().filename(), fs::copy_options::recursive);
    args.insert(args.begin(), {"build", fit ? "--fit" : "--quiet"});
    const TCliRun built = RunVziProcess(work.Native(), args);
    EXPECT_EQ(built.Status, 0) << built.Err;
    fitted = built.Err;
    const bool pat = mode != 2;
    const std::string pattern =
        Output(work.Path(), pat ? "PATTERN" : "PPATTERN", pat ? ".PAT" : ".PPT");
    const std::string sheet = Output(work.Path(), pat ? "CHARA" : "PCHARA", ".BMP");
    std::vector<std::string> render{"render", pattern, sheet, "--all", work.Native("frames")};
    if (pat) render.push_back("--offsets");
    const TCliRun drawn = RunVziProcess(work.Native(), render);
    EXPECT_EQ(drawn.Status, 0) << drawn.Err;
    if (fit) {
        args[0] = "verify";
        args.insert(args.begin() + 1, "--files");
        const TCliRun verified = RunVziProcess(work.Native(), args);
        EXPECT_EQ(verified.Status, 0) << verified.Out;
    }
    return FilesIn(work.Native("frames"));
}

// Returns what the fitted builds told, mode after mode.
std::string ExpectSameFrames(const fs::path& input, std::vector<std::string> args, bool palette) {
    std::string told;
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        std::vector<std::string> moded = args;
        moded.insert(moded.end() - 1, {"--mode", std::to_string(mode)});
        if (!palette) moded.insert(moded.end() - 1, {"--reduce", "off"});
        std::string ignored, fit;
        const auto plain = Frames(input, moded, mode, false, ignored);
        const auto fitted = Frames(input, moded, mode, true, fit);
        EXPECT_FALSE(plain.empty());
        EXPECT_TRUE(plain == fitted) << plain.size() << " frames, " << fitted.size() << " fitted";
        told += fit;
    }
    return told;
}

TEST(FittedBuild, DrawsTheGoldenCasesAsThePlainBuild) {
    for (const auto& item : fs::directory_iterator(GoldenRoot)) {
        if (ReadBytes((item.path() / "status").string()) != "0\n") continue;
        SCOPED_TRACE(item.path().filename().string());
        std::vector<std::string> args = ArgsOf(item.path() / "args");
        const bool palette = std::find(args.begin(), args.end(), "3") != args.end();
        ExpectSameFrames(item.path() / "input", args, palette);
    }
}

// Random lists: figures of a few kinds 0..15 pixels into their bitmaps, some near the edges of
// what modes 0 and 1 cut, with offsets.
TEST(FittedBuild, DrawsRandomListsAsThePlainBuild) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TTempFolder input;
        std::string lines;
        for (int i = 0; i < 14; ++i) {
            const int width = i % 5 == 4 ? 250 + int(random() % 20) : 24 + int(random() % 40);
            const int height = 20 + int(random() % 60);
            const int dx = int(random() % 16), dy = int(random() % 16), kind = int(random() % 3);
            const TDIB picture = MakeImage24(width, height, [=](int x, int y) {
                const int u = x - dx, v = y - dy;
                if (u < 0 || v < 0 || u >= 20 + 4 * kind || v >= 18 || (u * v + kind) % 5 == 0)
                    return Key;
                return TColor{uint8_t(30 * kind + u), uint8_t(8 * v), 90};
            });
            const std::string name = "f" + std::to_string(i) + ".bmp";
            picture.SaveToFile(input.Native(name));
            lines += std::to_string(i) +
                     (i % 3 ? ":" + std::to_string(int(random() % 9) - 4) : "") + " " + name +
                     "\r\n";
        }
        WriteBytes(input.Native("chara.lst"), lines);
        // Copies of a kind at other places: the fit saves cells in every mode.
        const std::string told = ExpectSameFrames(input.Path(), {"chara.lst"}, false);
        std::istringstream said(told);
        for (std::string line; std::getline(said, line);) {
            unsigned fitted = 0, plain = 0;
            if (std::sscanf(line.c_str(), "fit: %u cells, %u without", &fitted, &plain) == 2) {
                EXPECT_LT(fitted, plain) << line;
            }
        }
        EXPECT_NE(told.find("fit: "), std::string::npos) << told;
    }
}

} // namespace
