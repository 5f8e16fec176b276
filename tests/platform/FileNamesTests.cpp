#include "platform/FileNames.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TPair {
    const char* In;
    const char* Out;
};

TEST(FileNames, NormalizeTurnsSlashesAndDropsOneLeadingBackslash) {
    const TPair cases[] = {
        {"a.bmp", "a.bmp"},
        {"chara/a b.bmp", "chara\\a b.bmp"},
        {"/img/a.bmp", "img\\a.bmp"},
        {"\\img\\a.bmp", "img\\a.bmp"},
        {"\\\\x\\a.bmp", "\\x\\a.bmp"},
        {"//x/a.bmp", "\\x\\a.bmp"},
        {"\\", ""},
        {"/", ""},
        {"", ""},
        {"C:\\a.bmp", "C:\\a.bmp"},
    };
    for (const TPair& c : cases)
        EXPECT_EQ(NormalizeFileName(c.In), c.Out) << c.In;
}

TEST(FileNames, NormalizeRowKeepsNamesThatHaveADrive) {
    const TPair cases[] = {
        {"\\home\\u\\a.bmp", "\\home\\u\\a.bmp"},
        {"/home/u/a.bmp", "\\home\\u\\a.bmp"},
        {"C:/img/a.bmp", "C:\\img\\a.bmp"},
        {"\\\\srv\\sh\\a.bmp", "\\\\srv\\sh\\a.bmp"},
        {"img/a.bmp", "img\\a.bmp"},
        {"", ""},
    };
    for (const TPair& c : cases)
        EXPECT_EQ(NormalizeRowFileName(c.In), c.Out) << c.In;
}

TEST(FileNames, DriveAndParts) {
    const TPair drives[] = {
        {"C:\\a\\b.bmp", "C:"},
        {"c:a.bmp", "c:"},
        {"\\\\server\\share\\a\\b.bmp", "\\\\server\\share"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"\\\\server", "\\\\server"},
        {"\\a\\b.bmp", "\\"},
        {"a\\b.bmp", ""},
        {"1:\\a.bmp", ""},
        {"", ""},
    };
    for (const TPair& c : drives)
        EXPECT_EQ(ExtractFileDrive(c.In), c.Out) << c.In;
    EXPECT_TRUE(HasDrive("\\tmp\\a.bmp"));
    EXPECT_FALSE(HasDrive("tmp\\a.bmp"));
    EXPECT_EQ(ExtractFilePath("\\a\\b\\c.lst"), "\\a\\b\\");
    EXPECT_EQ(ExtractFileName("\\a\\b\\c.lst"), "c.lst");
    EXPECT_EQ(ExtractFilePath("C:c.lst"), "C:");
    EXPECT_EQ(ExtractFilePath("c.lst"), "");
    EXPECT_EQ(ExtractFileName("c.lst"), "c.lst");
}

TEST(FileNames, ResolveOnlyNamesWithoutDrive) {
    EXPECT_EQ(ResolveFileName("a.bmp", "\\tmp\\l\\"), "\\tmp\\l\\a.bmp");
    EXPECT_EQ(ResolveFileName("..\\img\\a.bmp", "\\tmp\\l\\"), "\\tmp\\l\\..\\img\\a.bmp");
    EXPECT_EQ(ResolveFileName("C:\\a.bmp", "\\tmp\\l\\"), "C:\\a.bmp");
    EXPECT_EQ(ResolveFileName("\\x\\a.bmp", "\\tmp\\l\\"), "\\x\\a.bmp");
    EXPECT_EQ(ResolveFileName("a.bmp", ""), "a.bmp");
}

TEST(FileNames, MakeRelativeTable) {
    struct TCase {
        const char* Name;
        const char* Folder;
        const char* Relative;
    };
    const TCase cases[] = {
        {"\\a\\b\\c.bmp", "\\a\\b\\", "c.bmp"},
        {"\\a\\b\\sub\\c.bmp", "\\a\\b\\", "sub\\c.bmp"},
        {"\\a\\img\\c.bmp", "\\a\\b\\", "..\\img\\c.bmp"},
        {"\\x\\c.bmp", "\\a\\b\\", "..\\..\\x\\c.bmp"},
        {"\\a\\B\\Sub\\c.bmp", "\\A\\b\\", "Sub\\c.bmp"},
        {"\\c.bmp", "\\", "c.bmp"},
        {"\\a\\c.bmp", "\\a\\b\\c\\", "..\\..\\c.bmp"},
        {"C:\\a\\c.bmp", "c:\\b\\", "..\\a\\c.bmp"},
        {"D:\\a\\c.bmp", "C:\\a\\", "D:\\a\\c.bmp"},
        {"C:\\a\\c.bmp", "\\a\\", "C:\\a\\c.bmp"},
        {"\\\\srv\\sh\\a\\c.bmp", "\\\\SRV\\SH\\b\\", "..\\a\\c.bmp"},
        {"\\\\srv\\sh\\a\\c.bmp", "\\\\srv\\other\\a\\", "\\\\srv\\sh\\a\\c.bmp"},
        {"\\a\\deep\\..\\.\\img\\c.bmp", "\\a\\x\\..\\b\\", "..\\img\\c.bmp"},
        {"\\a\\b\\..\\..\\img\\c.bmp", "\\a\\b\\", "..\\..\\img\\c.bmp"},
        {"..\\img\\c.bmp", "", "..\\img\\c.bmp"},
        {"\\a\\c.bmp", "", "\\a\\c.bmp"},
        {"sub\\c.bmp", "", "sub\\c.bmp"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MakeRelativeFileName(c.Name, c.Folder), c.Relative)
            << c.Name << " from " << c.Folder;
}

TEST(FileNames, BitmapExtensionIgnoresCase) {
    for (const char* name : {"a.bmp", "A.Bmp", "x\\.BMP", "a b.bMp"})
        EXPECT_TRUE(IsBitmapFileName(name));
    for (const char* name : {"a.png", "a.bmp.bak", "bmp", "abmp", "", "a.bm"})
        EXPECT_FALSE(IsBitmapFileName(name)) << name;
}

TEST(FileNames, UpperTouchesAsciiLettersOnly) {
    EXPECT_EQ(UpperFileName("abc\\Xyz.bmp"), "ABC\\XYZ.BMP");
    EXPECT_EQ(UpperFileName("\xE7\x94\xBB.bmp"), "\xE7\x94\xBB.BMP");
}

class NativeNames : public ::testing::Test {
  protected:
    void SetUp() override {
        native_ = folder_.Native();
        fs::create_directories(native_ + "/Chara/Walk");
        std::ofstream(native_ + "/Chara/Walk/Walk01.BMP") << "x";
        listForm_ = FromNativePath(native_);
    }
    TTempFolder folder_;
    std::string native_;
    std::string listForm_;
};

TEST_F(NativeNames, FromNativeIsAbsoluteWithBackslashes) {
    EXPECT_EQ(FromNativePath("/tmp/a/b.lst"), "\\tmp\\a\\b.lst");
    EXPECT_EQ(FromNativePath("/tmp/a/../b/./c.lst"), "\\tmp\\b\\c.lst");
    const std::string cwd = fs::current_path().string();
    EXPECT_EQ(FromNativePath("x/y.lst"), FromNativePath(cwd + "/x/y.lst"));
    EXPECT_EQ(listForm_.substr(0, 1), "\\");
    EXPECT_EQ(ToNativePath(listForm_), native_);
}

TEST_F(NativeNames, LooksUpEachComponentWithoutRegardToCase) {
    const std::string exact = native_ + "/Chara/Walk/Walk01.BMP";
    EXPECT_EQ(ToNativePath(listForm_ + "\\Chara\\Walk\\Walk01.BMP"), exact);
    EXPECT_EQ(ToNativePath(listForm_ + "\\CHARA\\walk\\walk01.bmp"), exact);
    EXPECT_EQ(ToNativePath(listForm_ + "\\chara\\..\\Chara\\WALK\\WALK01.bmp"),
              native_ + "/Chara/../Chara/Walk/Walk01.BMP");
    EXPECT_TRUE(FileExists(listForm_ + "\\chara\\WALK\\walk01.Bmp"));
    EXPECT_TRUE(DirectoryExists(listForm_ + "\\CHARA\\WALK"));
    EXPECT_FALSE(FileExists(listForm_ + "\\CHARA\\WALK"));
    EXPECT_FALSE(DirectoryExists(listForm_ + "\\chara\\walk\\walk01.bmp"));
    EXPECT_FALSE(FileExists(""));
}

TEST_F(NativeNames, RelativeNamesAreLookedUpFromTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(native_);
    EXPECT_EQ(ToNativePath("chara\\walk\\WALK01.BMP"), "Chara/Walk/Walk01.BMP");
    EXPECT_TRUE(FileExists("CHARA\\Walk\\walk01.bmp"));
    fs::current_path(before);
}

TEST_F(NativeNames, MissingPartsKeepTheirSpelling) {
    // Found folders take their real spelling; the new file is created under the name given.
    EXPECT_EQ(ToNativePath(listForm_ + "\\CHARA\\New.LST"), native_ + "/Chara/New.LST");
    EXPECT_EQ(ToNativePath(listForm_ + "\\None\\Walk01.BMP"), native_ + "/None/Walk01.BMP");
    EXPECT_FALSE(FileExists(listForm_ + "\\None\\Walk01.BMP"));
}

TEST_F(NativeNames, ExactSpellingWinsOverOtherCases) {
    std::ofstream(native_ + "/Chara/walk01.bmp") << "y";
    std::ofstream(native_ + "/Chara/WALK01.BMP") << "z";
    EXPECT_EQ(ToNativePath(listForm_ + "\\Chara\\walk01.bmp"), native_ + "/Chara/walk01.bmp");
    EXPECT_EQ(ToNativePath(listForm_ + "\\Chara\\WALK01.BMP"), native_ + "/Chara/WALK01.BMP");
    // No exact match: the smallest of the matching names, whatever the folder's order.
    EXPECT_EQ(ToNativePath(listForm_ + "\\Chara\\Walk01.bmp"), native_ + "/Chara/WALK01.BMP");
}

} // namespace
