#include "cli/CliRender.h"
#include "cli/CliVerify.h"
#include "platform/FileSystem.h"
#include "readback/FrameRender.h"
#include "readback/ReadbackFixtures.h"
#include "support/TestSystem.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A mode 0 build of two entries written into a folder, as `vzi build --mode 0` writes it.
class TCliReadbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeImage24(24, 40, [](int x, int y) {
            return x == 0 && y == 0 ? TColor{0, 255, 0} : TColor{uint8_t(10 * x), uint8_t(y), 50};
        }).SaveToFile(folder_.Native("a.bmp"));
        MakeImage24(16, 16, [](int x, int) {
            return TColor{0, 255, uint8_t(x < 8 ? 0 : 99)};
        }).SaveToFile(folder_.Native("b.bmp"));
        TListDocument document;
        document.Rows = {{3, "", "", "", "a.bmp"}, {9, "-2", "", "", "b.bmp"}};
        document.CurrentFile = folder_.Folder() + "BMP2.LST";
        ASSERT_EQ(SaveListFile(document, document.CurrentFile), "");
        TBuildRunSettings settings;
        settings.OutputFolder = folder_.Folder();
        settings.Suffix = "2";
        settings.Choices = {.Mode = cmQoro, .Reduce = false};
        settings.List = MakeBuildList(document.Rows, cmQoro).List;
        for (TBuildRecord& record : settings.List) {
            record.FileName = folder_.Folder() + record.FileName;
        }
        TRecordingMessages messages;
        TScriptedProgress progress;
        ASSERT_EQ(RunBuild(settings, progress, messages), brOK);
    }
    std::string Native(const std::string& name) const { return folder_.Native(name); }

    TTempFolder folder_;
    // Shared by all calls within a test, and cleared before a call whose exact text is checked
    // after an earlier one.
    std::string out_, err_;
};

TEST_F(TCliReadbackTest, RenderWritesOneFrameOnTheScreen) {
    // The output name chooses the format.
    for (const auto& [name, format] : {std::pair{"f3.bmp", TPictureFormat::Bmp},
                                       {"f3.png", TPictureFormat::Png},
                                       {"F3.PNG", TPictureFormat::Png}}) {
        const std::string output = Native(name);
        out_.clear();
        ASSERT_EQ(RunRenderCommand(
                      {Native("PATTERN2.PAT"), Native("CHARA2.BMP"), "--frame", "3", "-o", output},
                      out_, err_),
                  0)
            << err_;
        EXPECT_EQ(out_, "No 00003: 320 x 240 pixels from screen (0, 0) -> " + output + "\n");
        EXPECT_EQ(err_, "");
        TDIB picture;
        picture.LoadFromFile(output);
        EXPECT_EQ(picture.Format(), format) << name;
        EXPECT_EQ(picture.Width(), 320);
        EXPECT_EQ(picture.BitCount(), 24);
        // The image's top-left pixel stands at screen (148, 200); everything else keeps the key.
        EXPECT_EQ(SheetPixelAt(picture, 148 + 1, 200), 10u << 16 | 50u);
        EXPECT_EQ(SheetPixelAt(picture, 148, 200), 0x00FF00u);
        EXPECT_EQ(SheetPixelAt(picture, 5, 5), 0x00FF00u);
    }
}

TEST_F(TCliReadbackTest, RenderAllAndTheKeyOption) {
    // The frames folder does not exist yet; the command has to create it.
    ASSERT_EQ(RunRenderCommand({Native("PATTERN2.PAT"), Native("CHARA2.BMP"), "--all",
                                Native("frames"), "--key", "#102030"},
                               out_, err_),
              0)
        << err_;
    EXPECT_EQ(std::count(out_.begin(), out_.end(), '\n'), 2);
    TDIB picture;
    picture.LoadFromFile(Native("frames/frame00009.bmp"));
    // The background takes the colour given with --key instead of the key found in the sheet.
    EXPECT_EQ(SheetPixelAt(picture, 0, 0), 0x102030u);
    EXPECT_TRUE(NativeExists(Native("frames/frame00003.bmp")));
}

// --all writes the same files and lines whatever the thread count. Over its own frames it leaves
// those already right as they are (the same files, given a new time) and replaces the others.
TEST_F(TCliReadbackTest, RenderAllOnThreadsAndOverItsFrames) {
    const std::string pat = Native("PATTERN2.PAT"), sheet = Native("CHARA2.BMP");
    const auto frame = [&](const std::string& folder, int number) {
        // The number is padded by hand to five digits, which fits single-digit frame numbers only.
        return JoinNativePath(Native(folder), "frame0000" + std::to_string(number) + ".bmp");
    };
    std::string lines;
    for (const std::string jobs : {"1", "8"}) {
        out_.clear();
        ASSERT_EQ(RunRenderCommand({pat, sheet, "--all", Native("jobs" + jobs), "--jobs", jobs},
                                   out_, err_),
                  0)
            << err_;
        // The lines must come in frame order even when eight threads share the work.
        EXPECT_EQ(out_, "No 00003: 320 x 240 pixels from screen (0, 0) -> " +
                            frame("jobs" + jobs, 3) +
                            "\nNo 00009: 320 x 240 pixels from screen (0, 0) -> " +
                            frame("jobs" + jobs, 9) + "\n");
    }
    for (int number : {3, 9})
        EXPECT_EQ(ReadBytes(frame("jobs1", number)), ReadBytes(frame("jobs8", number)));

    const std::string right = ReadBytes(frame("jobs8", 9));
    // Changing the last byte keeps the size, so the frame can be recognised as wrong only by its
    // content.
    WriteBytes(frame("jobs8", 9), right.substr(0, right.size() - 1) + "!");
    const fs::file_time_type earlier =
        fs::last_write_time(frame("jobs8", 3)) - std::chrono::hours(1);
    // An hour back makes the new time visible on a coarse clock. The identity taken next tells a
    // refreshed file from one replaced by an equal copy.
    fs::last_write_time(frame("jobs8", 3), earlier);
    const uint64_t unchanged = FileIdentity(frame("jobs8", 3));
    const std::string first = out_;
    out_.clear();
    // Without --jobs the result has to be the same as with it.
    ASSERT_EQ(RunRenderCommand({pat, sheet, "--all", Native("jobs8")}, out_, err_), 0) << err_;
    EXPECT_EQ(out_, first);
    EXPECT_EQ(FileIdentity(frame("jobs8", 3)), unchanged);
    EXPECT_GT(fs::last_write_time(frame("jobs8", 3)), earlier + std::chrono::minutes(30));
    EXPECT_EQ(ReadBytes(frame("jobs8", 9)), right);
    // Two frames and no temporaries.
    EXPECT_EQ(std::distance(fs::directory_iterator(Native("jobs8")), {}), 2);

    err_.clear();
    EXPECT_EQ(RunRenderCommand({pat, sheet, "--all", Native("jobs"), "--jobs", "0"}, out_, err_),
              2);
    EXPECT_EQ(err_, "vzi render: invalid value '0' for '--jobs'\n"
                    "Try 'vzi render --help' for more information.\n");
}

// A frame that cannot be made or written stops --all with the error: the frames before it are
// written, it and those after it are not, and no temporary is left behind.
TEST_F(TCliReadbackTest, RenderAllStopsAtAFrameItCannotWrite) {
    const std::string pat = Native("PATTERN2.PAT"), sheet = Native("CHARA2.BMP");
    fs::create_directories(Native("first/frame00003.bmp"));
    fs::create_directories(Native("second"));
    fs::create_directories(Native("third/frame00003.bmp"));
    // Old frames: one to be replaced after the failure, one that cannot be.
    WriteBytes(Native("first/frame00009.bmp"), "old");
    WriteBytes(Native("second/frame00009.bmp"), "old");
    fs::permissions(Native("second/frame00009.bmp"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const struct {
        std::string Folder, Failing;
        std::vector<std::string> Left; // the folder's entries afterwards
        std::string Out;
    } cases[] = {
        {"first", "frame00003.bmp", {"frame00003.bmp", "frame00009.bmp"}, ""},
        // A frame after the failure that takes a new name is gone again, if it was named.
        {"third", "frame00003.bmp", {"frame00003.bmp"}, ""},
        {"second",
         "frame00009.bmp",
         {"frame00003.bmp", "frame00009.bmp"},
         "No 00003: 320 x 240 pixels from screen (0, 0) -> " +
             JoinNativePath(Native("second"), "frame00003.bmp") + "\n"},
    };
    const auto names = [&](const std::string& folder) {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(Native(folder)))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    for (const auto& c : cases) {
        out_.clear();
        err_.clear();
        EXPECT_EQ(
            RunRenderCommand({pat, sheet, "--all", Native(c.Folder), "--jobs", "8"}, out_, err_),
            1);
        EXPECT_EQ(out_, c.Out);
        EXPECT_EQ(err_, "vzi render: Cannot create file \"" +
                            JoinNativePath(Native(c.Folder), c.Failing) + "\"\n");
        EXPECT_EQ(names(c.Folder), c.Left) << c.Folder;
        if (c.Left.size() == 2) {
            EXPECT_EQ(ReadBytes(Native(c.Folder + "/frame00009.bmp")), "old");
        }
    }

    // A write that fails part-way, as on a full disk, leaves no part of a frame.
    if (!FileSizeLimitsAvailable()) return;
    fs::create_directories(Native("full"));
    WriteBytes(Native("full/frame00009.bmp"), "old");
    out_.clear();
    err_.clear();
    {
        const TFileSizeLimit limit(100000); // a frame takes 230454 bytes
        EXPECT_EQ(
            RunRenderCommand({pat, sheet, "--all", Native("full"), "--jobs", "8"}, out_, err_), 1);
    }
    EXPECT_EQ(err_, "vzi render: Stream write error\n");
    EXPECT_EQ(names("full"), std::vector<std::string>{"frame00009.bmp"});
    EXPECT_EQ(ReadBytes(Native("full/frame00009.bmp")), "old");
}

TEST_F(TCliReadbackTest, RenderGifWritesTheFramesOfTheRange) {
    const std::string output = Native("walk.gif");
    // The range may reach beyond the frames there are: 0-100 picks No 3 and No 9, and the message
    // names those two instead of the limits given.
    ASSERT_EQ(RunRenderCommand({Native("PATTERN2.PAT"), Native("CHARA2.BMP"), "--gif", output,
                                "0-100", "--fps", "25", "--scale", "2"},
                               out_, err_),
              0)
        << err_;
    EXPECT_EQ(out_,
              "No 00003-00009: 2 frames of 320 x 240 pixels from screen (0, 0) at 25 fps, 2x -> " +
                  output + "\n");
    EXPECT_EQ(ReadBytes(output).substr(0, 6), "GIF89a");
}

TEST_F(TCliReadbackTest, RenderFailuresAndUsage) {
    const std::string pat = Native("PATTERN2.PAT"), sheet = Native("CHARA2.BMP");
    const struct {
        std::vector<std::string> Args;
        int Status;
        std::string Err;
    } cases[] = {
        {{pat, sheet, "--frame", "4"}, 1, "vzi render: " + pat + " holds no frame No 4\n"},
        {{sheet, sheet, "--frame", "3"},
         1,
         "vzi render: " + sheet +
             ": truncated: 1382454 bytes are no whole number of 600-byte records (record 2304 "
             "holds only 54 bytes)\n"},
        {{pat, sheet, "--frame", "3", "--key", "red"},
         1,
         "vzi render: invalid key 'red': give #rrggbb\n"},
        {{pat, sheet},
         2,
         "vzi render: give either --frame N, --all DIR or --gif OUT.gif\n"
         "Try 'vzi render --help' for more information.\n"},
        {{pat, sheet, "--gif", "a.gif"},
         2,
         "vzi render: missing frame range FIRST-LAST\n"
         "Try 'vzi render --help' for more information.\n"},
        {{pat, sheet, "--gif", "a.gif", "9-3"},
         2,
         "vzi render: invalid frame range '9-3'\nTry 'vzi render --help' for more information.\n"},
        {{pat, sheet, "--gif", "a.gif", "3-9", "--fps", "61"},
         2,
         "vzi render: invalid frame rate '61': give 1..60\n"
         "Try 'vzi render --help' for more information.\n"},
        {{pat, sheet, "--gif", "a.gif", "3-9", "--scale", "9"},
         2,
         "vzi render: invalid scale '9': give 1..8\n"
         "Try 'vzi render --help' for more information.\n"},
        {{pat, sheet, "--gif", "a.gif", "3-9", "--frame", "3"},
         2,
         "vzi render: --gif goes without --frame, --all and -o\n"
         "Try 'vzi render --help' for more information.\n"},
        {{pat, sheet, "--gif", Native("a.gif"), "4-8"},
         1,
         "vzi render: " + pat + " holds no frame from No 4 to No 8\n"},
        {{pat},
         2,
         "vzi render: missing cell sheet\nTry 'vzi render --help' for more information.\n"},
        {{pat, sheet, "--frame", "x"},
         2,
         "vzi render: invalid frame number 'x'\nTry 'vzi render --help' for more information.\n"},
    };
    // Usage errors carry the hint about --help and status 2, while errors found in the data or the
    // key value give status 1. A bare a.gif stands only in the usage cases, which end before any
    // output is written.
    for (const auto& c : cases) {
        out_.clear();
        err_.clear();
        EXPECT_EQ(RunRenderCommand(c.Args, out_, err_), c.Status);
        EXPECT_EQ(err_, c.Err);
    }
}

TEST_F(TCliReadbackTest, VerifyPassesOnTheWrittenFilesAndCatchesAChangedOne) {
    const std::string list = Native("BMP2.LST");
    // The 24 x 40 picture covers x 148 to 171 and y 200 to 239, thus two columns and three rows of
    // 16-pixel cells: 6 cells. The visible half of the second covers x 160 to 167 and fits into
    // one.
    ASSERT_EQ(RunVerifyCommand({"--mode", "0", "--reduce", "off", list}, out_, err_), 0) << err_;
    EXPECT_EQ(out_, "No 00003 ok  cells 6 new 6\n"
                    "No 00009 ok  cells 1 new 1\n"
                    "pixels dropped by the screen: none\n"
                    "total cells 7 / 1800\n"
                    "all 2 entries match\n");
    out_.clear();
    // With --files the written pattern and sheet are checked; the option's value may also follow
    // an equals sign.
    ASSERT_EQ(RunVerifyCommand({"--files", "--mode=0", "--reduce", "off", list}, out_, err_), 0);
    std::string pattern = ReadBytes(Native("PATTERN2.PAT"));
    // A record has 600 bytes: 15 rows of 20 columns with 2 bytes each. The offset is 5400 + 560 +
    // 20 = 5980.
    pattern[9 * 600 + 14 * 40 + 2 * 10] = 0; // No 9, row 14, column 10: cell 0 instead of 6
    WriteBytes(Native("PATTERN2.PAT"), pattern);
    out_.clear();
    EXPECT_EQ(RunVerifyCommand({"--files", "--mode", "0", "--reduce", "off", list}, out_, err_), 1);
    // Column 10 and row 14 start at screen (160, 224), which is also where the visible half of the
    // second picture begins, so the first difference is reported there.
    EXPECT_NE(
        out_.find("No 00009 DIFFERS at (160, 224): expected #00ff63 got #00ff00  cells 1 new 0"),
        std::string::npos)
        << out_;
    out_.clear();
    err_.clear();
    EXPECT_EQ(RunVerifyCommand({"--mode", "5", list}, out_, err_), 2);
    EXPECT_EQ(err_, "vzi verify: invalid value '5' for '--mode'\n"
                    "Try 'vzi verify --help' for more information.\n");
    err_.clear();
    EXPECT_EQ(RunVerifyCommand({Native("none.lst")}, out_, err_), 1);
    EXPECT_EQ(err_, "ファイルを開けませんでした\n");
}

} // namespace

TEST(CliVerifyPng, CountsSemiTransparentPixelsAndMatchesEveryPngEntry) {
    const std::string list = std::string(VZI_SOURCE_DIR) + "/tests/equivalence/truecolour/png.lst";
    std::string out, err;
    for (const char* mode : {"0", "2"}) {
        out.clear();
        ASSERT_EQ(RunVerifyCommand({"--mode", mode, "--png-key", "#00ff00", list}, out, err), 0)
            << out << err;
        EXPECT_NE(out.find("No 00000 半透明のピクセル 395 (alpha 1..254"), std::string::npos)
            << out;
        // The space after 228 keeps a longer number from matching.
        EXPECT_NE(out.find("No 00004 半透明のピクセル 228 "), std::string::npos) << out;
        // An entry without semi-transparent pixels gets no such line at all.
        EXPECT_EQ(out.find("No 00001 半透明"), std::string::npos) << out;
        EXPECT_NE(out.find("all 10 entries match"), std::string::npos) << out;
    }
    // A bad --png-key is a usage error with status 2, unlike a bad --key of the render command,
    // which gives 1.
    EXPECT_EQ(RunVerifyCommand({"--png-key", "red", list}, out, err), 2);
    EXPECT_NE(err.find("invalid value 'red' for '--png-key'"), std::string::npos) << err;
}
