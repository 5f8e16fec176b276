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

// The lines of vzi render without the folder the frames went to.
std::string WithoutFolder(std::string text, const std::string& folder) {
    for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.erase(at, folder.size());
    return text;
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
    // Any effort gives the same pictures; a small one keeps the test quick under sanitizers.
    args.insert(args.begin(), {"build", fit ? "--fit" : "--quiet", "--effort", "100000"});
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
    std::map<std::string, std::string> frames = FilesIn(work.Native("frames"));
    // Where each frame lies on the screen is told, not written into its file.
    frames["(render)"] = WithoutFolder(drawn.Out, work.Native());
    if (fit) {
        args[0] = "verify";
        args.insert(args.begin() + 1, "--files");
        const TCliRun verified = RunVziProcess(work.Native(), args);
        EXPECT_EQ(verified.Status, 0) << verified.Out;
    }
    return frames;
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

namespace {

// Everything a plain build of the list draws, moved by the offsets as the game moves them.
std::map<std::string, std::string> PlainFrames(const fs::path& folder, int mode) {
    const std::string m = std::to_string(mode);
    EXPECT_EQ(
        RunVziProcess(folder.string(), {"build", "-q", "--reduce", "off", "--mode", m, "chara.lst"})
            .Status,
        0);
    const bool pat = mode != 2;
    const TCliRun drawn =
        RunVziProcess(folder.string(), {"render", pat ? "PATTERN.PAT" : "PPATTERN.PPT",
                                        pat ? "CHARA.BMP" : "PCHARA.BMP", "--all", "frames",
                                        "--offsets", "--key", "#ff00ff"});
    EXPECT_EQ(drawn.Status, 0) << drawn.Err;
    auto frames = FilesIn(folder / "frames");
    frames["(render)"] = drawn.Out;
    fs::remove_all(folder / "frames");
    return frames;
}

} // namespace

// vzi fit --apply rewrites the bitmaps (an 8-bit one stays 8 bits with its table) and the
// offsets: a plain build then draws what it drew before, and needs no other phase.
TEST(FitApply, RewrittenBitmapsDrawThePicturesAsBefore) {
    for (const int mode : {2, 1}) {
        SCOPED_TRACE(mode);
        TTempFolder folder;
        std::string lines;
        for (int i = 0; i < 8; ++i) {
            const int dx = 1 + (i * 5) % 15, dy = 1 + (i * 3) % 15; // the corner is the key
            auto figure = [=](int x, int y) {
                return x >= dx && x < dx + 20 && y >= dy && y < dy + 18;
            };
            const std::string name = "f" + std::to_string(i) + ".bmp";
            if (i == 5) {
                TDIB indexed = MakeImage8(40, 40, [&](int x, int y) -> uint8_t {
                    return figure(x, y) ? uint8_t(1 + (x + y) % 3) : 0;
                });
                indexed.ColorTable()[0] = TRGBQuad{255, 0, 255, 0};
                indexed.SaveToFile(folder.Native(name));
            } else {
                MakeImage24(40, 40, [&](int x, int y) {
                    return figure(x, y) ? TColor{uint8_t(9 * (x - dx)), uint8_t(7 * (y - dy)), 50}
                                        : Key;
                }).SaveToFile(folder.Native(name));
            }
            lines += std::to_string(i) + ":" + std::to_string(i - 3) + " " + name + "\r\n";
        }
        lines += "20 f1.bmp\r\n"; // f1 twice, with other offsets
        WriteBytes(folder.Native("chara.lst"), lines);
        const auto before = PlainFrames(folder.Path(), mode);
        const TCliRun applied =
            RunVziProcess(folder.Native(), {"fit", "--apply", "--effort", "100000", "--mode",
                                            std::to_string(mode), "chara.lst"});
        ASSERT_EQ(applied.Status, 0) << applied.Err;
        EXPECT_NE(applied.Out.find("No 3: bitmap moved"), std::string::npos) << applied.Out;
        // Both entries of f1 want its phase: it moves once, and both offsets change.
        EXPECT_NE(applied.Out.find("No 20: bitmap moved"), std::string::npos) << applied.Out;
        EXPECT_TRUE(PlainFrames(folder.Path(), mode) == before);
        TDIB indexed;
        indexed.LoadFromFile(folder.Native("f5.bmp"));
        EXPECT_EQ(indexed.BitCount(), 8);
        EXPECT_EQ(indexed.ColorTable()[0].Red, 255);
        // Fitted once, the list needs no other phase.
        const TCliRun again =
            RunVziProcess(folder.Native(), {"fit", "--json", "--effort", "100000", "--mode",
                                            std::to_string(mode), "chara.lst"});
        EXPECT_NE(again.Out.find("\"phase\": [0, 0]"), std::string::npos);
    }
}

// The first bitmap's top-left pixel gives the list its key colour: a picture whose drawn box
// starts where the grid wants its corner is never moved so far that a drawn pixel becomes it.
TEST(FitApply, KeepsTheTopLeftPixelThatGivesTheKeyColour) {
    TTempFolder folder;
    MakeImage24(32, 32, [](int x, int y) {
        const bool block = x >= 3 && x < 19 && y >= 3 && y < 19;
        return block ? TColor{uint8_t(9 * x), uint8_t(7 * y), 50} : Key;
    }).SaveToFile(folder.Native("a.bmp"));
    WriteBytes(folder.Native("chara.lst"), "0 a.bmp\r\n");
    const auto before = PlainFrames(folder.Path(), 2);
    const TCliRun applied = RunVziProcess(
        folder.Native(), {"fit", "--apply", "--effort", "100000", "--mode", "2", "chara.lst"});
    ASSERT_EQ(applied.Status, 0) << applied.Err;
    EXPECT_NE(applied.Out.find("No 0: bitmap moved"), std::string::npos) << applied.Out;
    TDIB moved;
    moved.LoadFromFile(folder.Native("a.bmp"));
    EXPECT_EQ(moved.ScanLine(0)[0], 255); // magenta, as before
    EXPECT_TRUE(PlainFrames(folder.Path(), 2) == before);
}
