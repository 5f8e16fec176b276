#include "platform/FileNames.h"
#include "platform/PlatformRules.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// On POSIX the root "\\" is a drive of its own; on Windows such a name is relative.
const bool Rooted = RootIsADrive();

// One table row: the name passed in and the text expected back. Some rows choose Out by Rooted, so
// one table serves both systems.
struct TPair {
    const char* In;
    const char* Out;
};

TEST(FileNames, NormalizeTurnsSlashesAndDropsOneLeadingBackslash) {
    // Slashes are turned before the leading ones are counted, so "//x" is kept as a share just
    // like its backslash form. Exactly two leading backslashes stay; one is dropped, and of three
    // one is dropped, leaving two.
    const TPair cases[] = {
        {"a.bmp", "a.bmp"},
        {"chara/a b.bmp", "chara\\a b.bmp"},
        {"/img/a.bmp", "img\\a.bmp"},
        {"\\img\\a.bmp", "img\\a.bmp"},
        // A share or long-path name keeps its "\\": the list would otherwise lose it on reading.
        {"\\\\x\\a.bmp", "\\\\x\\a.bmp"},
        {"//x/a.bmp", "\\\\x\\a.bmp"},
        {"\\\\?\\C:\\a.bmp", "\\\\?\\C:\\a.bmp"},
        {"\\\\\\a.bmp", "\\\\a.bmp"},
        {"\\", ""},
        {"/", ""},
        {"", ""},
        {"C:\\a.bmp", "C:\\a.bmp"},
    };
    for (const TPair& c : cases)
        EXPECT_EQ(NormalizeFileName(c.In), c.Out) << c.In;
}

TEST(FileNames, NormalizeRowKeepsNamesThatHaveADrive) {
    // Unlike NormalizeFileName, a single leading backslash survives here where the root counts as
    // a drive, so an absolute POSIX name stays absolute.
    const TPair cases[] = {
        {"\\home\\u\\a.bmp", Rooted ? "\\home\\u\\a.bmp" : "home\\u\\a.bmp"},
        {"/home/u/a.bmp", Rooted ? "\\home\\u\\a.bmp" : "home\\u\\a.bmp"},
        {"C:/img/a.bmp", "C:\\img\\a.bmp"},
        {"\\\\srv\\sh\\a.bmp", "\\\\srv\\sh\\a.bmp"},
        {"img/a.bmp", "img\\a.bmp"},
        {"", ""},
    };
    for (const TPair& c : cases)
        EXPECT_EQ(NormalizeRowFileName(c.In), c.Out) << c.In;
}

TEST(FileNames, DriveAndParts) {
    // A drive is a letter with a colon, a server with its share, or the root where Rooted holds.
    // The letter's case is kept, a digit before the colon does not count, and a server without a
    // share is returned whole.
    const TPair drives[] = {
        {"C:\\a\\b.bmp", "C:"},
        {"c:a.bmp", "c:"},
        {"\\\\server\\share\\a\\b.bmp", "\\\\server\\share"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"\\\\server", "\\\\server"},
        {"\\a\\b.bmp", Rooted ? "\\" : ""},
        {"a\\b.bmp", ""},
        {"1:\\a.bmp", ""},
        {"", ""},
    };
    for (const TPair& c : drives)
        EXPECT_EQ(ExtractFileDrive(c.In), c.Out) << c.In;
    EXPECT_EQ(HasDrive("\\tmp\\a.bmp"), Rooted);
    EXPECT_FALSE(HasDrive("tmp\\a.bmp"));
    // The path keeps its final separator, so path plus name gives back the input. In "C:c.lst" the
    // colon ends the path, and a bare name has an empty one.
    EXPECT_EQ(ExtractFilePath("\\a\\b\\c.lst"), "\\a\\b\\");
    EXPECT_EQ(ExtractFileName("\\a\\b\\c.lst"), "c.lst");
    EXPECT_EQ(ExtractFilePath("C:c.lst"), "C:");
    EXPECT_EQ(ExtractFilePath("c.lst"), "");
    EXPECT_EQ(ExtractFileName("c.lst"), "c.lst");
}

TEST(FileNames, ResolveOnlyNamesWithoutDrive) {
    EXPECT_EQ(ResolveFileName("a.bmp", "\\tmp\\l\\"), "\\tmp\\l\\a.bmp");
    // The ".." stays in the result: resolving only joins the folder and the name, which is why the
    // folder must end in a backslash.
    EXPECT_EQ(ResolveFileName("..\\img\\a.bmp", "\\tmp\\l\\"), "\\tmp\\l\\..\\img\\a.bmp");
    EXPECT_EQ(ResolveFileName("C:\\a.bmp", "\\tmp\\l\\"), "C:\\a.bmp");
    // Where the root is no drive, the name is joined like any other and the doubled backslash
    // remains.
    EXPECT_EQ(ResolveFileName("\\x\\a.bmp", "\\tmp\\l\\"),
              Rooted ? "\\x\\a.bmp" : "\\tmp\\l\\\\x\\a.bmp");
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
        {"\\a\\c.bmp", "", Rooted ? "\\a\\c.bmp" : "a\\c.bmp"},
        {"sub\\c.bmp", "", "sub\\c.bmp"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MakeRelativeFileName(c.Name, c.Folder), c.Relative)
            << c.Name << " from " << c.Folder;
}

TEST(FileNames, FoldersCompareAsTheFileSystemDoesWhenMadeRelative) {
    // Drive names are the system's own and compare without regard to case everywhere.
    const bool ignoreCase = FolderNamesIgnoreCase();
    // With case respected, "a" and "A" already differ, so both folders are climbed and the full
    // path follows. With case ignored the folders match, and the remainder keeps the spelling of
    // the name, not of the folder.
    EXPECT_EQ(MakeRelativeFileName("\\a\\B\\Sub\\c.bmp", "\\A\\b\\"),
              ignoreCase ? "Sub\\c.bmp" : "..\\..\\a\\B\\Sub\\c.bmp");
    EXPECT_EQ(MakeRelativeFileName("\\t\\Img\\c.bmp", "\\t\\img\\"),
              ignoreCase ? "c.bmp" : "..\\Img\\c.bmp");
    EXPECT_EQ(MakeRelativeFileName("\\t\\img\\c.bmp", "\\t\\img\\"), "c.bmp");
}

TEST(FileNames, MessagesNameFilesInTheSystemsOwnForm) {
    // The expected text is computed with ToNativePath rather than written out, so the check holds
    // whatever native form the system uses.
    const std::string native = FromNativePath("/home/author/chara/a.bmp");
    EXPECT_EQ(MessagePath(native), ToNativePath(native));
    if (Rooted)
        EXPECT_EQ(MessagePath(FromNativePath("/")), "/");
    else
        EXPECT_EQ(MessagePath("C:\\chara\\a.bmp"), "C:\\chara\\a.bmp");
    EXPECT_EQ(MessagePath(""), "");
}

TEST(FileNames, BitmapExtensionIgnoresCase) {
    // PNG names count as bitmap names too, and a name that is nothing but an extension, such as
    // ".BMP", is accepted.
    for (const char* name : {"a.bmp", "A.Bmp", "x\\.BMP", "a b.bMp", "a.png", "A.PnG"})
        EXPECT_TRUE(IsBitmapFileName(name));
    // Only the last extension decides, so "a.bmp.bak" fails, and "bmp" without a dot has no
    // extension at all.
    for (const char* name : {"a.gif", "a.bmp.bak", "a.png.bak", "bmp", "png", "", "a.bm"})
        EXPECT_FALSE(IsBitmapFileName(name)) << name;
}

// The names Windows takes as one file, and those it does not, looked up in a folder here: the
// same table on both systems (on Windows the file system answers, here the case fall-back).
TEST(FileNames, NamesDifferingInCaseFindTheirFileAsOnWindows) {
    EXPECT_EQ(UpperFileName("abc\\Xyz.bmp"), "ABC\\XYZ.BMP");
    EXPECT_EQ(UpperFileName("\xE7\x94\xBB.bmp"), "\xE7\x94\xBB.BMP");
    EXPECT_EQ(UpperFileName("\xFF\xC3(\xE0\x80\x80.bmp"), "\xFF\xC3(\xE0\x80\x80.BMP");
    const struct {
        const char8_t* OnDisk;
        const char8_t* Listed;
        bool Found;
    } cases[] = {
        {u8"ＡＢＣ.bmp", u8"ａｂｃ.BMP", true},
        {u8"Ωmega.bmp", u8"ωMEGA.BMP", true},
        {u8"Σοφία.bmp", u8"ΣΟΦΊΑ.bmp", true},
        {u8"Жук.bmp", u8"жУК.BMP", true},
        {u8"Ärger-ÿ.bmp", u8"äRGER-Ÿ.bmp", true},
        {u8"ア.bmp", u8"ｱ.bmp", false},       // width is no case
        {u8"e.bmp", u8"é.bmp", false},        // nor an accent
        {u8"ＡＢＣ.bmp", u8"ABC.bmp", false}, // nor a full-width letter its ASCII twin
    };
    TTempFolder folder;
    for (const auto& c : cases) {
        const fs::path file = folder.Path() / fs::path(c.OnDisk);
        std::ofstream(file, std::ios::binary) << "BM";
        const std::string listed(reinterpret_cast<const char*>(c.Listed));
        EXPECT_EQ(ListedFileExists(ResolveFileName(listed, FromNativePath(folder.Native()) + "\\")),
                  c.Found)
            << listed;
        fs::remove(file);
    }
}

// POSIX native paths and the case fall-back; WindowsFilesTests.cpp checks Windows' own.
class NativeNames : public ::testing::Test {
  protected:
    // A skip raised in SetUp keeps the test body from running, so no test sees the fields left
    // empty by the early return.
    void SetUp() override {
        if (FolderNamesIgnoreCase()) GTEST_SKIP() << "Windows finds names in any case itself";
        native_ = folder_.Native();
        fs::create_directories(native_ + "/Chara/Walk");
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before any lookup.
        std::ofstream(native_ + "/Chara/Walk/Walk01.BMP") << "x";
        listForm_ = FromNativePath(native_);
    }
    TTempFolder folder_;
    // The same folder in two spellings: native_ with slashes for direct disk access, listForm_
    // with backslashes for the functions under test.
    std::string native_;
    std::string listForm_;
};

TEST_F(NativeNames, FromNativeIsAbsoluteWithBackslashes) {
    EXPECT_EQ(FromNativePath("/tmp/a/b.lst"), "\\tmp\\a\\b.lst");
    // The ".." removes "a" and the "." vanishes, so the result holds neither.
    EXPECT_EQ(FromNativePath("/tmp/a/../b/./c.lst"), "\\tmp\\b\\c.lst");
    const std::string cwd = fs::current_path().string();
    // A relative path is completed from the working folder, so both calls must agree.
    EXPECT_EQ(FromNativePath("x/y.lst"), FromNativePath(cwd + "/x/y.lst"));
    EXPECT_EQ(listForm_.substr(0, 1), "\\");
    EXPECT_EQ(ToNativePath(listForm_), native_);
}

TEST_F(NativeNames, LooksUpEachComponentWithoutRegardToCase) {
    const std::string exact = native_ + "/Chara/Walk/Walk01.BMP";
    EXPECT_EQ(ListedNativePath(listForm_ + "\\Chara\\Walk\\Walk01.BMP"), exact);
    EXPECT_EQ(ListedNativePath(listForm_ + "\\CHARA\\walk\\walk01.bmp"), exact);
    // ".." steps are taken on paper, as when a name is made relative.
    EXPECT_EQ(ListedNativePath(listForm_ + "\\chara\\..\\Chara\\WALK\\WALK01.bmp"),
              native_ + "/Chara/Walk/Walk01.BMP");
    // "None" does not exist, yet the file is found: the ".." cancels it before the disk is asked.
    EXPECT_TRUE(ListedFileExists(listForm_ + "\\None\\..\\.\\chara\\WALK\\walk01.Bmp"));
    EXPECT_TRUE(ListedFileExists(listForm_ + "\\chara\\WALK\\walk01.Bmp"));
    // The folder is there under another case, but a folder is not a file.
    EXPECT_FALSE(ListedFileExists(listForm_ + "\\CHARA\\WALK"));
    EXPECT_FALSE(ListedFileExists(""));
    // Everything else, writing above all, takes a name exactly as given.
    EXPECT_EQ(ToNativePath(listForm_ + "\\CHARA\\walk01.bmp"), native_ + "/CHARA/walk01.bmp");
    EXPECT_FALSE(FileExists(listForm_ + "\\chara\\WALK\\walk01.Bmp"));
    EXPECT_TRUE(FileExists(listForm_ + "\\Chara\\Walk\\Walk01.BMP"));
    EXPECT_TRUE(DirectoryExists(listForm_ + "\\Chara\\Walk"));
    EXPECT_FALSE(DirectoryExists(listForm_ + "\\CHARA\\WALK"));
    EXPECT_FALSE(DirectoryExists(listForm_ + "\\Chara\\Walk\\Walk01.BMP"));
}

TEST_F(NativeNames, RelativeNamesAreLookedUpFromTheCurrentFolder) {
    // The checks below use EXPECT, so a failed one still reaches the line that restores the
    // working folder.
    const fs::path before = fs::current_path();
    fs::current_path(native_);
    // The answer stays relative; only the spelling of its parts is corrected.
    EXPECT_EQ(ListedNativePath("chara\\walk\\WALK01.BMP"), "Chara/Walk/Walk01.BMP");
    EXPECT_TRUE(ListedFileExists("CHARA\\Walk\\walk01.bmp"));
    fs::current_path(before);
}

TEST_F(NativeNames, DriveLetterNamesNameNoFileInAnyWorkingFolder) {
    const fs::path before = fs::current_path();
    // "C:" is an ordinary folder name on POSIX. These decoys would be found if a drive name were
    // merely rewritten with slashes, so the empty path and the false answers show that it is
    // refused.
    fs::create_directories(native_ + "/C:");
    std::ofstream(native_ + "/C:/x.bmp") << "x";
    std::ofstream(native_ + "/c:x.bmp") << "x";
    fs::current_path(native_);
    EXPECT_EQ(ToNativePath("C:\\x.bmp"), "");
    EXPECT_FALSE(FileExists("C:\\x.bmp"));
    EXPECT_FALSE(FileExists("c:x.bmp"));
    EXPECT_FALSE(DirectoryExists("C:\\"));
    fs::current_path(before);
}

TEST_F(NativeNames, MissingPartsKeepTheirSpelling) {
    // Found folders take their real spelling; the new file is created under the name given.
    EXPECT_EQ(ListedNativePath(listForm_ + "\\CHARA\\New.LST"), native_ + "/Chara/New.LST");
    // Once a part is missing nothing below it can be looked up, so the rest is copied as given.
    EXPECT_EQ(ListedNativePath(listForm_ + "\\None\\Walk01.BMP"), native_ + "/None/Walk01.BMP");
    EXPECT_FALSE(ListedFileExists(listForm_ + "\\None\\Walk01.BMP"));
}

TEST_F(NativeNames, ExactSpellingWinsOverOtherCases) {
    // Two files that differ only in case. By byte value 'A' (0x41) comes before 'a' (0x61), which
    // makes WALK01.BMP the smallest match for a spelling that fits neither.
    std::ofstream(native_ + "/Chara/walk01.bmp") << "y";
    std::ofstream(native_ + "/Chara/WALK01.BMP") << "z";
    EXPECT_EQ(ListedNativePath(listForm_ + "\\Chara\\walk01.bmp"), native_ + "/Chara/walk01.bmp");
    EXPECT_EQ(ListedNativePath(listForm_ + "\\Chara\\WALK01.BMP"), native_ + "/Chara/WALK01.BMP");
    // No exact match: the smallest of the matching names, whatever the folder's order.
    EXPECT_EQ(ListedNativePath(listForm_ + "\\Chara\\Walk01.bmp"), native_ + "/Chara/WALK01.BMP");
}

TEST_F(NativeNames, ListingsGiveTheSameAnswersAndAreReadOncePerFolder) {
    std::ofstream(native_ + "/Chara/Walk/walk02.bmp") << "y";
    TFolderListings listings;
    // The names cover a match in another case, an exact match, a folded "..", a missing folder and
    // a name that is itself a folder. For each, the cached and the direct lookup must agree.
    for (const char* name :
         {"\\CHARA\\WALK\\WALK01.BMP", "\\Chara\\Walk\\Walk01.BMP", "\\chara\\walk\\Walk02.BMP",
          "\\chara\\..\\x\\a.bmp", "\\None\\Walk01.BMP", "\\Chara\\walk"}) {
        EXPECT_EQ(listings.NativePath(listForm_ + name), ListedNativePath(listForm_ + name))
            << name;
        const std::string full = listForm_ + name;
        // NativePath answers even for missing files, while ExistingFile returns an empty text
        // unless a file is there.
        EXPECT_EQ(listings.ExistingFile(full), ListedFileExists(full) ? ListedNativePath(full) : "")
            << name;
    }
    // A folder's listing is not read again within one operation.
    fs::rename(native_ + "/Chara/Walk/walk02.bmp", native_ + "/Chara/Walk/walk03.bmp");
    // The loop has already made listings read this folder, so it still knows walk02 and misses the
    // new name. The direct lookup below reads the disk and finds it.
    EXPECT_EQ(listings.ExistingFile(listForm_ + "\\chara\\walk\\WALK03.BMP"), "");
    EXPECT_TRUE(ListedFileExists(listForm_ + "\\chara\\walk\\WALK03.BMP"));
}

TEST_F(NativeNames, AListIsNamedThroughItsRealFolder) {
    fs::create_directory_symlink(native_ + "/Chara/Walk", native_ + "/link");
    // The temporary folder may itself lie behind a link, so the expected path starts from its
    // canonical form.
    const std::string real = FromNativePath(fs::canonical(native_).string());
    EXPECT_EQ(WithRealFolder(listForm_ + "\\link\\list.lst"), real + "\\Chara\\Walk\\list.lst");
    // The file itself may not exist yet, nor may a link in its own name be followed.
    fs::create_symlink(native_ + "/Chara/Walk/Walk01.BMP", native_ + "/Chara/a.lst");
    // Only the folder part is resolved: a.lst is a link to Walk01.BMP but keeps its own name.
    EXPECT_EQ(WithRealFolder(listForm_ + "\\Chara\\a.lst"), real + "\\Chara\\a.lst");
    // A folder that cannot be resolved leaves the whole name unchanged.
    EXPECT_EQ(WithRealFolder(listForm_ + "\\none\\x.lst"), listForm_ + "\\none\\x.lst");
}

} // namespace
