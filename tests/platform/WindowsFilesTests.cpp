// The Win32 side of the platform layer: drive letters, shares, long paths, names in any case and
// Shift-JIS names through the wide API. Built for Windows only (and run under Wine here).
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/SafeFile.h"
#include "platform/WideText.h"
#include "support/TempFolder.h"
#include "support/TestSystem.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(WindowsNames, DrivesAreLettersAndSharesOnly) {
    const struct {
        const char* Name;
        const char* Drive;
    } cases[] = {
        {"C:\\chara\\a.bmp", "C:"},
        {"d:a.bmp", "d:"},
        {"\\\\server\\share\\chara\\a.bmp", "\\\\server\\share"},
        {"\\chara\\a.bmp", ""}, // the current drive's root: no drive of its own
        {"chara\\a.bmp", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractFileDrive(c.Name), c.Drive) << c.Name;
    // A name with its own share ignores the base folder; in the next check a bare name is appended
    // to it.
    EXPECT_EQ(ResolveFileName("\\\\server\\share\\a.bmp", "C:\\l\\"), "\\\\server\\share\\a.bmp");
    EXPECT_EQ(ResolveFileName("a.bmp", "\\\\server\\share\\l\\"), "\\\\server\\share\\l\\a.bmp");
}

TEST(WindowsNames, RelativeNamesIgnoreCaseAndStopAtDrives) {
    // Case is ignored when folders are compared, but the remainder keeps the spelling of the file
    // name passed in.
    EXPECT_EQ(MakeRelativeFileName("c:\\WORK\\Chara\\walk\\a.bmp", "C:\\work\\chara\\"),
              "walk\\a.bmp");
    // The common part ends at the share, so the result climbs out of l and goes down into b.
    EXPECT_EQ(MakeRelativeFileName("\\\\Server\\Share\\b\\a.bmp", "\\\\server\\share\\l\\"),
              "..\\b\\a.bmp");
    EXPECT_EQ(MakeRelativeFileName("D:\\a.bmp", "C:\\l\\"), "D:\\a.bmp");
    EXPECT_EQ(MakeRelativeFileName("\\\\other\\share\\a.bmp", "\\\\server\\share\\"),
              "\\\\other\\share\\a.bmp");
}

TEST(WindowsNames, NativePathsBecomeFullListNames) {
    // Slashes are turned and the . and .. parts resolved: chara is entered and left again, which
    // leaves C:\walk.
    EXPECT_EQ(FromNativePath("C:/chara/../walk/./a.lst"), "C:\\walk\\a.lst");
    EXPECT_EQ(FromNativePath("\\\\?\\C:\\chara\\a.lst"), "C:\\chara\\a.lst");
    // In the long-path form a share is spelled with UNC after the prefix, so cutting off the
    // prefix alone would not give back the two leading backslashes.
    EXPECT_EQ(FromNativePath("\\\\?\\UNC\\server\\share\\a.lst"), "\\\\server\\share\\a.lst");
    // A relative name is taken from the current folder, drive included.
    const std::string here = FromNativePath(".");
    EXPECT_TRUE(HasDrive(here)) << here;
    EXPECT_EQ(FromNativePath("a.lst"), here + "\\a.lst");
}

class WindowsFiles : public ::testing::Test {
  protected:
    // Names the same entry as ListName, for the functions that take native paths, while ListName
    // serves those that take names as lists hold them. Folder() already ends in a separator, so
    // only this one adds it.
    std::string Native(const std::string& name) const { return temp_.Native() + "\\" + name; }
    std::string ListName(const std::string& name) const { return temp_.Folder() + name; }

    TTempFolder temp_;
};

TEST_F(WindowsFiles, ShiftJisNamesAreFoundInAnyCase) {
    ASSERT_TRUE(CreateNativeFolders(Native("画像\\キャラ")));
    // Stored with .BMP and looked up below with .bmp as well; the listing must still give the
    // stored spelling.
    WriteFileSafely(Native("画像\\キャラ\\ｷｬﾗ01.BMP"), "bitmap");
    EXPECT_TRUE(FileExists(ListName("画像\\キャラ\\ｷｬﾗ01.BMP")));
    EXPECT_TRUE(FileExists(ListName("画像\\キャラ\\ｷｬﾗ01.bmp")));
    EXPECT_TRUE(DirectoryExists(ListName("画像\\キャラ\\")));
    // An existing folder does not count as a file.
    EXPECT_FALSE(FileExists(ListName("画像\\キャラ")));
    EXPECT_EQ(ReadWholeFile(ToNativePath(ListName("画像\\キャラ\\ｷｬﾗ01.bmp"))), "bitmap");
    EXPECT_EQ(NativeFolderEntries(Native("画像\\キャラ")),
              std::vector<std::string>{Native("画像\\キャラ\\ｷｬﾗ01.BMP")});
}

TEST_F(WindowsFiles, FoldersDeeperThanTheClassicLimitWork) {
    std::string folder = Native("");
    // MAX_PATH is 260 characters, so 300 puts the folder itself past the classic limit. Each round
    // adds 26 characters, which keeps every single name far below the 255 a component may have.
    while (folder.size() < 300)
        folder += "a-rather-long-folder-name\\";
    ASSERT_TRUE(CreateNativeFolders(folder));
    const std::string file = folder + "CHARA1.BMP";
    WriteFileSafely(file, "old");
    // The second write takes the replacing path, where both the temporary and the existing target
    // have long names.
    WriteFileSafely(file, "new");
    EXPECT_EQ(ReadWholeFile(file), "new");
    EXPECT_TRUE(FileExists(FromNativePath(file)));
    EXPECT_TRUE(DirectoryWritable(FromNativePath(folder)));
    EXPECT_EQ(NativeFolderEntries(folder), std::vector<std::string>{file});
}

TEST_F(WindowsFiles, ReplacingKeepsTheOldFilesAttributes) {
    const std::string file = Native("a.lst");
    WriteFileSafely(file, "old");
    ASSERT_TRUE(SetFileAttributesW(WidePath(file).c_str(), FILE_ATTRIBUTE_HIDDEN));
    // Wine keeps the attribute in an extended attribute, which not every Linux file system has.
    if ((GetFileAttributesW(WidePath(file).c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0)
        GTEST_SKIP() << "this file system keeps no hidden attribute";
    WriteFileSafely(file, "new");
    EXPECT_EQ(ReadWholeFile(file), "new");
    EXPECT_NE(GetFileAttributesW(WidePath(file).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    // The listing must show the hidden file, and nothing beside it.
    EXPECT_EQ(NativeFolderEntries(temp_.Native()), std::vector<std::string>{file});
}

TEST_F(WindowsFiles, ReadOnlyTargetIsRefused) {
    const std::string file = Native("a.lst");
    WriteFileSafely(file, "old");
    ASSERT_TRUE(SetFileAttributesW(WidePath(file).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_THROW(WriteFileSafely(file, "new"), EFCreateError);
    // Windows refuses to delete a read-only file, so the attribute is cleared before the fixture's
    // folder goes.
    SetFileAttributesW(WidePath(file).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadWholeFile(file), "old");
}

// Another process (hold_file_open) holds the pair's second temporary open while the commit
// replaces the targets, as a virus scanner or a sync client may: the second replacement fails,
// and both targets keep their old files.
std::string heldTemporary;
PROCESS_INFORMATION holder{};

void HoldSecondTemporary(int step) {
    if (step != 3) return;
    const std::filesystem::path folder = std::filesystem::path(heldTemporary).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("a.pat.vzi-tmp."))
            heldTemporary = entry.path().string();
    const std::string program =
        (std::filesystem::path(ThisProgram()).parent_path() / "hold_file_open.exe").string();
    std::string line = "\"" + program + "\" \"" + heldTemporary + "\" \"" +
                       (folder / "ready").string() + "\" \"" + (folder / "release").string() + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &holder));
    for (int i = 0; i < 1000 && !std::filesystem::exists(folder / "ready"); ++i)
        Sleep(10);
}

TEST_F(WindowsFiles, PairWhoseTemporaryAnotherProcessHoldsKeepsBothOldFiles) {
    const std::string sheetPath = Native("a.bmp"), patternPath = Native("a.pat");
    WriteFileSafely(sheetPath, "old sheet");
    WriteFileSafely(patternPath, "old pattern");
    heldTemporary = Native("a.pat");
    SetPairStepHook(HoldSecondTemporary);
    {
        TSafeFile sheet(sheetPath), pattern(patternPath);
        sheet.Write("new sheet", 9);
        pattern.Write("new pattern", 11);
        try {
            CommitTogether(sheet, pattern);
            ADD_FAILURE() << "the held temporary was replaced";
        } catch (const EPairWriteError& error) {
            EXPECT_TRUE(error.SecondFailed);
        }
        SetPairStepHook(nullptr);
        EXPECT_EQ(ReadWholeFile(sheetPath), "old sheet");
        EXPECT_EQ(ReadWholeFile(patternPath), "old pattern");
        WriteFileSafely(Native("release"), "");
        WaitForSingleObject(holder.hProcess, 30000);
        CloseHandle(holder.hProcess);
        CloseHandle(holder.hThread);
    }
    DeleteFileW(WidePath(Native("ready")).c_str());
    DeleteFileW(WidePath(Native("release")).c_str());
    EXPECT_EQ(NativeFolderEntries(temp_.Native()),
              (std::vector<std::string>{sheetPath, patternPath}));
}

} // namespace
