// A list as a Windows author writes it: Shift-JIS names in any case, names with a drive letter,
// in the long-path form and on a share. Built for Windows only (and run under Wine here).
#include "CliProcess.h"

#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/SafeFile.h"
#include "platform/TextCodec.h"

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

class WindowsList : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string sample = (fs::path(VZI_SOURCE_DIR) / "examples" / "sample").string();
        for (const char* name : {"stand.bmp", "jump.bmp", "walk\\walk00.bmp"})
            images_.push_back(ReadWholeFile(sample + "\\" + name));
    }
    // Writes a list of the three sample images under the names given, and builds it.
    TCliRun Build(const TTempFolder& folder, const std::vector<std::string>& names) {
        std::string list;
        for (size_t i = 0; i < names.size(); ++i)
            list += std::to_string(i) + " " + names[i] + "\r\n";
        WriteFileSafely(folder.Native() + "\\BMP1.LST", Utf8ToCp932(list));
        return RunVziProcess(folder.Native(), {"build", "BMP1.LST"});
    }
    void PutImage(const TTempFolder& folder, const std::string& name, size_t image) {
        const std::string path = folder.Native() + "\\" + name;
        CreateNativeFolders(path.substr(0, path.find_last_of('\\')));
        WriteFileSafely(path, images_[image]);
    }

    std::vector<std::string> images_;
};

TEST_F(WindowsList, ShiftJisDriveLetterAndLongPathNamesBuildAsPlainOnes) {
    TTempFolder plain;
    for (size_t i = 0; i < 3; ++i)
        PutImage(plain, "a" + std::to_string(i) + ".bmp", i);
    ASSERT_EQ(Build(plain, {"a0.bmp", "a1.bmp", "a2.bmp"}).Status, 0);

    TTempFolder windows;
    PutImage(windows, "画像\\立ち.BMP", 0);
    PutImage(windows, "ジャンプ.bmp", 1);
    PutImage(windows, "歩き\\ｱﾙｷ00.bmp", 2);
    const std::string full = windows.Folder(); // "C:\...\" with its drive letter
    const TCliRun run = Build(
        windows, {"画像\\立ち.bmp", full + "ジャンプ.bmp", "\\\\?\\" + full + "歩き\\ｱﾙｷ00.BMP"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    for (const char* output : {"PPATTERN1.PPT", "PCHARA1.BMP"})
        EXPECT_EQ(ReadBytes(windows.Native(output)), ReadBytes(plain.Native(output))) << output;
}

// The arguments come from the wide command line: the ANSI code page could not hold every name.
TEST_F(WindowsList, ListNamedInJapaneseOnTheCommandLine) {
    TTempFolder folder;
    PutImage(folder, "立ち.bmp", 0);
    WriteFileSafely(folder.Native() + "\\キャラ.LST", Utf8ToCp932("0 立ち.bmp\r\n"));
    const TCliRun run = RunVziProcess(folder.Native(), {"build", "キャラ.LST"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(run.Out.starts_with("\"PPATTERN.PPT\" と \"PCHARA.BMP\" の作成が完了しました\n"))
        << run.Out;
}

TEST_F(WindowsList, ShareNamesAreKeptWhole) {
    // Wine has no shares to open, so the name is checked as the build reports it missing.
    TTempFolder folder;
    PutImage(folder, "a.bmp", 0);
    const TCliRun run = Build(folder, {"a.bmp", "\\\\server\\share\\キャラ\\a.bmp"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(
        run.Err,
        "No 1 に指定されているファイル\n\"\\\\server\\share\\キャラ\\a.bmp\" は存在しません\n");
}

// A drive root is a valid build folder. Under Wine the build's own prefix gives one (C:\); on
// Windows set VZI_TEST_DRIVE_ROOT to a drive made for the purpose (subst R: %TEMP%\vzi-root).
TEST_F(WindowsList, ListAtADriveRootBuilds) {
    const char* root = std::getenv("VZI_TEST_DRIVE_ROOT");
    if (!root || !*root) GTEST_SKIP() << "VZI_TEST_DRIVE_ROOT names no drive to build in";
    const std::string folder = FromNativePath(root);
    const std::string list = folder + "VZIROOT.LST";
    WriteFileSafely(folder + "vziroot.bmp", images_[0]);
    WriteFileSafely(list, "0 vziroot.bmp\r\n");
    const TCliRun run = RunVziProcess(folder, {"build", list});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(FileExists(folder + "PPATTERN.PPT"));
    for (const char* name : {"VZIROOT.LST", "vziroot.bmp", "PPATTERN.PPT", "PCHARA.BMP"})
        fs::remove(folder + name);
}

} // namespace
