#include "CliProcess.h"

#include "support/Sample.h"

#include "Version.h"
#include "platform/Dib.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped sample in a fresh folder.
class SampleFolder : public TTempFolder {
  public:
    SampleFolder() { CopySample(Path()); }
};

const std::string Usage = "Try 'vzi --help' for more information.\n";

// The second line of the message about a list that cannot be opened.
std::string ListLine(const TTempFolder& folder, const std::string& name) {
    return "\"" + (fs::canonical(folder.Path()) / name).string() + "\"\n";
}

} // namespace

TEST(Cli, HelpAndVersionGoToStdout) {
    TTempFolder folder;
    const TCliRun help = RunVziProcess(folder.Native(), {"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: vzi build [OPTION]... LIST.lst\n")) << help.Out;
    EXPECT_EQ(help.Err, "");
    const TCliRun version = RunVziProcess(folder.Native(), {"--version"});
    EXPECT_EQ(version.Status, 0);
    // The second line names the libpng release the program runs with.
    EXPECT_EQ(version.Out, std::string("vzi (Vexa Zedudad Ivuve) ") + VZI_VERSION + "\nlibpng " +
                               PngLibraryVersion() + "\n");
}

TEST(Cli, UsageErrorsExitWith2) {
    TTempFolder folder;
    const TCliRun none = RunVziProcess(folder.Native(), {});
    EXPECT_EQ(none.Status, 2);
    EXPECT_EQ(none.Err, "vzi: missing command\n" + Usage);
    EXPECT_EQ(none.Out, "");
    const TCliRun bad = RunVziProcess(folder.Native(), {"build", "--mode", "9", "a.lst"});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Err, "vzi: invalid value '9' for '--mode'\n" + Usage);
}

TEST(Cli, ListFileMessagesExitWith1) {
    TTempFolder folder;
    const TCliRun missing = RunVziProcess(folder.Native(), {"build", "none.lst"});
    EXPECT_EQ(missing.Status, 1);
    // A list that cannot be opened is named on a second line.
    const std::string none = ListLine(folder, "none.lst");
    EXPECT_EQ(missing.Err, "ファイルを開けませんでした\n" + none);
    WriteBytes(folder.Native("bad.lst"), "  1 a.bmp\r\n\r\nx b.bmp\r\n");
    const TCliRun bad = RunVziProcess(folder.Native(), {"build", "bad.lst"});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_EQ(bad.Err, "3 行目のナンバーは範囲外か数値ではありません\n");
    EXPECT_EQ(fs::exists(folder.Native("PCHARA.BMP")), false);
}

TEST(Cli, SampleBuildsInEveryModeAndReduction) {
    SampleFolder folder;
    // The default: mode 2 with exact reduction; the list is named by its absolute path.
    const TCliRun run = RunVziProcess("/", {"build", folder.Native("BMP1.LST")});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, ""); // no progress line when stderr is no terminal
    EXPECT_TRUE(run.Out.starts_with(
        "\"PPATTERN1.PPT\" と \"PCHARA1.BMP\" の作成が完了しました\n所要時間："))
        << run.Out;
    EXPECT_TRUE(run.Out.ends_with("[s]\n")) << run.Out;
    TDIB sheet;
    sheet.LoadFromFile(folder.Native("PCHARA1.BMP"));
    EXPECT_EQ(sheet.BitCount(), 8);
    EXPECT_EQ(sheet.Width(), 512);

    for (const char* mode : {"0", "1", "2"})
        for (const char* reduce : {"off", "0", "1", "2"}) {
            const TCliRun built = RunVziProcess(
                folder.Native(), {"build", "--mode", mode, "--reduce", reduce, "BMP1.LST"});
            EXPECT_EQ(built.Status, 0) << mode << " " << reduce << ": " << built.Err;
            EXPECT_EQ(built.Err, "");
        }
}

TEST(Cli, RebuildingGivesTheSameBytes) {
    SampleFolder folder;
    ASSERT_EQ(RunVziProcess(folder.Native(), {"build", "BMP1.LST"}).Status, 0);
    const std::string sheet = ReadBytes(folder.Native("PCHARA1.BMP"));
    const std::string pattern = ReadBytes(folder.Native("PPATTERN1.PPT"));
    ASSERT_EQ(RunVziProcess(folder.Native(), {"build", "BMP1.LST"}).Status, 0);
    EXPECT_EQ(ReadBytes(folder.Native("PCHARA1.BMP")), sheet);
    EXPECT_EQ(ReadBytes(folder.Native("PPATTERN1.PPT")), pattern);
}

TEST(Cli, BuildFailureExitsWith1) {
    SampleFolder folder;
    // The palette build takes 8-bit images only; the sample's first image is 24-bit.
    const TCliRun run = RunVziProcess(folder.Native(), {"build", "--reduce", "3", "BMP1.LST"});
    EXPECT_EQ(run.Status, 1);
    // The file is named in the system's own form.
    EXPECT_EQ(run.Err, "No 0 のファイル\n\"" +
                           (fs::canonical(folder.Path()) / "stand.bmp").string() +
                           "\" は8Bitカラーの画像ではありません\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(fs::exists(folder.Native("PCHARA1.BMP")));
}

// --lang en gives the messages in English, anywhere on the line; ja (the default) the program's
// own Japanese texts; another language is a usage error.
TEST(Cli, LanguageOfTheMessages) {
    TTempFolder folder;
    const TCliRun english = RunVziProcess(folder.Native(), {"--lang", "en", "build", "none.lst"});
    EXPECT_EQ(english.Status, 1);
    const std::string none = ListLine(folder, "none.lst");
    EXPECT_EQ(english.Err, "The file could not be opened\n" + none);
    const TCliRun after = RunVziProcess(folder.Native(), {"build", "none.lst", "--lang=ja"});
    EXPECT_EQ(after.Err, "ファイルを開けませんでした\n" + none);
    WriteBytes(folder.Native("bad.lst"), "  1 a.bmp\r\n\r\nx b.bmp\r\n");
    EXPECT_EQ(RunVziProcess(folder.Native(), {"build", "--lang", "en", "bad.lst"}).Err,
              "The number in line 3 is out of range or not a number\n");
    const TCliRun bad = RunVziProcess(folder.Native(), {"--lang", "fr", "build", "a.lst"});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Err, "vzi: invalid value 'fr' for '--lang'\n" + Usage);
}
