#include "document/ListFile.h"
#include "platform/FileNames.h"
#include "platform/PlatformRules.h"
#include "platform/SafeFile.h"
#include "support/TempFolder.h"
#include "support/TestSystem.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The order here is X, Y, axis, but a list line puts Y before X: X -3, Y 5, axis 40 is written as
// ":5:-3:40".
TListEntry Entry(int32_t number, const char* x, const char* y, const char* axis, const char* name) {
    return {number, x, y, axis, name};
}

// A temporary folder; names handed to the document are in list-file form.
class ListFileIo : public ::testing::Test {
  protected:
    // The document functions take names in list form with backslashes, while the helpers below
    // open native paths; this converts between them.
    std::string Name(const std::string& relative) const {
        return FromNativePath((root_ / relative).string());
    }
    // Creates the parent folders too. Binary mode keeps the line ends exactly as given.
    void Put(const std::string& relative, const std::string& bytes) const {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream((root_ / relative).string(), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& relative) const {
        return ReadWholeFile((root_ / relative).string());
    }
    // Counts files and folders directly inside, so a temporary file left by a save shows up.
    size_t EntryCount(const std::string& relative) const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(root_ / relative), {}));
    }
    // Sets CurrentFile after loading, as a caller has to, so that a later save knows where the
    // relative names start.
    TListDocument Loaded(const std::string& relative) const {
        TListDocument document;
        EXPECT_EQ(LoadListFile(document, Name(relative)), "");
        document.CurrentFile = Name(relative);
        return document;
    }

    // Must stay above root_, which is initialised from it; members are built in the order of
    // declaration.
    TTempFolder temp_;
    const fs::path root_ = temp_.Path();
};

const TListEntries kOldRows = {Entry(1, "", "", "", "old.bmp")};

TEST_F(ListFileIo, LoadReplacesRowsSortedAndKeepsTheRest) {
    // Mixes CR LF, LF and a lone CR as line ends, with a blank line between. In "2:-4" the single
    // value is the Y offset.
    Put("BMP1.LST", "9:0:0 b.bmp\r\n\r\n2:-4 sub/a.bmp\n0 \\c.BMP\r");
    TListDocument document;
    document.Rows = kOldRows;
    document.CurrentFile = "\\x\\y.lst";
    document.Modified = true;
    EXPECT_EQ(LoadListFile(document, Name("BMP1.LST")), "");
    const TListEntries expected = {Entry(0, "", "", "", "c.BMP"),
                                   Entry(2, "", "-4", "", "sub\\a.bmp"),
                                   Entry(9, "0", "0", "", "b.bmp")};
    EXPECT_EQ(document.Rows, expected);
    // Loading replaces the rows alone; the file name and the modified flag are left to the caller.
    EXPECT_EQ(document.CurrentFile, "\\x\\y.lst");
    EXPECT_TRUE(document.Modified);
}

TEST_F(ListFileIo, LoadFailuresLeaveDocumentUnchanged) {
    Put("blank.lst", "\r\n  \r\n\t\n");
    Put("bad.lst", "1 a.bmp\r\n\r\n1:x b.bmp\r\n");
    Put("sjis.lst", "1 a.bmp\r\n2 \x81\r\n");
    // A folder with a list's name must give the same message as a missing file.
    fs::create_directory(root_ / "folder.lst");
    const struct {
        const char* File;
        const char* Message;
    } cases[] = {
        {"none.lst", "ファイルを開けませんでした"},
        {"folder.lst", "ファイルを開けませんでした"},
        {"blank.lst", "有効なデータがありませんでした"},
        {"bad.lst", "3 行目のＹオフセットを数値に変換できません"},
        {"sjis.lst", "ファイルの読み込みに失敗しました\r\n"
                     "2 行目 (ファイル先頭からのオフセット 11) のバイトはShift-JISとしても"
                     "UTF-8としても読めません"},
    };
    for (const auto& c : cases) {
        TListDocument document;
        document.Rows = kOldRows;
        EXPECT_EQ(LoadListFile(document, Name(c.File)), c.Message) << c.File;
        EXPECT_EQ(document.Rows, kOldRows) << c.File;
    }
}

TEST_F(ListFileIo, SaveWritesCp932LinesWithCrLfAfterEach) {
    TListDocument document;
    document.CurrentFile = Name("a.lst");
    // Covers the short forms: Y alone is "2:-4", X alone keeps an empty place for Y as in "3::12",
    // and two zero offsets are left out. The slash is written as a backslash.
    document.Rows = {Entry(1, "", "", "", "walk01.bmp"), Entry(2, "", "-4", "", "walk02.bmp"),
                     Entry(3, "12", "", "", "walk03.bmp"),
                     Entry(4, "-3", "5", "40", "chara/walk04.bmp"),
                     Entry(5, "0", "0", "", "\xE7\x94\xBB.bmp")};
    EXPECT_EQ(SaveListFile(document, Name("a.lst")), "");
    EXPECT_EQ(Get("a.lst"), "  1 walk01.bmp\r\n  2:-4 walk02.bmp\r\n  3::12 walk03.bmp\r\n"
                            "  4:5:-3:40 chara\\walk04.bmp\r\n  5 \x89\xE6.bmp\r\n");
    // One entry means that no temporary file stayed beside the list.
    EXPECT_EQ(EntryCount("."), 1u);
}

TEST_F(ListFileIo, FourDigitsFromOneThousand) {
    TListDocument document;
    document.CurrentFile = Name("a.lst");
    // Numbers are right-aligned to three places; a single number from 1000 up widens the column
    // for all rows.
    document.Rows = {Entry(7, "", "", "", "a.bmp"), Entry(999, "", "", "", "b.bmp")};
    EXPECT_EQ(SaveListFile(document, Name("a.lst")), "");
    EXPECT_EQ(Get("a.lst"), "  7 a.bmp\r\n999 b.bmp\r\n");
    document.Rows.push_back(Entry(1000, "", "", "", "c.bmp"));
    EXPECT_EQ(SaveListFile(document, Name("a.lst")), "");
    EXPECT_EQ(Get("a.lst"), "   7 a.bmp\r\n 999 b.bmp\r\n1000 c.bmp\r\n");
}

TEST_F(ListFileIo, ShiftJisNamesReadAndWrittenBackByteIdentical) {
    // "画像\キャラ01.bmp" and "ソ.bmp" ("ソ" ends in 0x5C), half-width "ｷｬﾗ".
    const std::string bytes = "  0 \x89\xE6\x91\x9C\\\x83\x4C\x83\x83\x83\x89\x30\x31.bmp\r\n"
                              "  1:3 \x83\x5C.bmp\r\n  2 \xB7\xAD\xD7.BMP\r\n";
    Put("in.lst", bytes);
    TListDocument document = Loaded("in.lst");
    ASSERT_EQ(document.Rows.size(), 3u);
    // The literal is split before "01" because a hex escape takes in all hex digits that follow
    // it.
    EXPECT_EQ(document.Rows[0].FileName,
              "\xE7\x94\xBB\xE5\x83\x8F\\\xE3\x82\xAD\xE3\x83\xA3\xE3\x83\xA9"
              "01.bmp");
    // The second byte of this character equals a backslash in Shift-JIS, so the bytes must be
    // decoded before separators are looked for.
    EXPECT_EQ(document.Rows[1].FileName, "\xE3\x82\xBD.bmp");
    EXPECT_EQ(SaveListFile(document, Name("out.lst")), "");
    EXPECT_EQ(Get("out.lst"), bytes);
}

// UTF-8 without a byte-order mark whose bytes are also Shift-JIS: "表示.bmp" in UTF-8 reads as
// "陦ｨ遉ｺ.bmp" in Shift-JIS. The reading under which more named pictures exist wins, Shift-JIS
// (the format's own) on a tie.
TEST_F(ListFileIo, ListReadingBothWaysIsTakenAsThePicturesThatExist) {
    const std::string utf8Name = "\xE8\xA1\xA8\xE7\xA4\xBA.bmp";
    const std::string shiftJisName = "\xE9\x99\xA6\xEF\xBD\xA8\xE9\x81\x89\xEF\xBD\xBA.bmp";
    const struct {
        const char* Name;
        std::vector<std::u8string> Pictures;
        std::string Read;
    } cases[] = {
        {"the UTF-8 name exists", {u8"表示.bmp"}, utf8Name},
        {"the Shift-JIS name exists", {u8"陦ｨ遉ｺ.bmp"}, shiftJisName},
        {"neither exists", {}, shiftJisName},
        {"both exist", {u8"表示.bmp", u8"陦ｨ遉ｺ.bmp"}, shiftJisName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path folder = root_ / c.Name;
        fs::create_directories(folder);
        for (const std::u8string& picture : c.Pictures)
            std::ofstream(folder / fs::path(picture), std::ios::binary) << "BM";
        std::ofstream(folder / "in.lst", std::ios::binary) << "  1 " + utf8Name + "\r\n";
        TListDocument document;
        ASSERT_EQ(LoadListFile(document, FromNativePath((folder / "in.lst").string())), "");
        ASSERT_EQ(document.Rows.size(), 1u);
        EXPECT_EQ(document.Rows[0].FileName, c.Read);
    }
}

TEST_F(ListFileIo, ReadZeroOffsetsAreWrittenBackWithout) {
    // Loading keeps the zeros as "0"; it is the save that leaves them out, here over the file just
    // read.
    Put("in.lst", "5:0:0 a.bmp\r\n");
    TListDocument document = Loaded("in.lst");
    EXPECT_EQ(SaveListFile(document, Name("in.lst")), "");
    EXPECT_EQ(Get("in.lst"), "  5 a.bmp\r\n");
}

TEST_F(ListFileIo, SaveAsIntoAnotherFolderKeepsEveryNamePointingAtTheSameFile) {
    // The file on disk is Sub/b.bmp but the list says sub\B.BMP, so the name is reached only by a
    // search that ignores case.
    for (const char* image : {"game/a.bmp", "game/Sub/b.bmp", "img/c.bmp", "d.bmp"})
        Put(image, image);
    Put("game/list.lst", "1 a.bmp\r\n2 sub\\B.BMP\r\n3 ..\\img\\c.bmp\r\n4 ..\\d.bmp\r\n");
    TListDocument document = Loaded("game/list.lst");
    const std::string oldFolder = document.Folder();
    // Compares against the original document and its old folder, so document itself must not be
    // saved: SaveListFile rewrites the rows it is given. fs::equivalent compares the files
    // themselves, not the spelling of the paths.
    auto sameFiles = [&](const TListDocument& doc, const std::string& folder) {
        for (size_t i = 0; i < doc.Rows.size(); ++i) {
            const std::string before =
                ListedNativePath(ResolveFileName(document.Rows[i].FileName, oldFolder));
            const std::string after =
                ListedNativePath(ResolveFileName(doc.Rows[i].FileName, folder));
            EXPECT_TRUE(fs::exists(after)) << after;
            EXPECT_TRUE(fs::equivalent(before, after)) << before << " / " << after;
        }
    };
    TListDocument saved = document;
    // The target folder has to exist, because a save creates none.
    fs::create_directories(root_ / "other/deep");
    ASSERT_EQ(SaveListFile(saved, Name("other/deep/new.lst")), "");
    EXPECT_EQ(Get("other/deep/new.lst"),
              "  1 ..\\..\\game\\a.bmp\r\n  2 ..\\..\\game\\sub\\B.BMP\r\n"
              "  3 ..\\..\\img\\c.bmp\r\n  4 ..\\..\\d.bmp\r\n");
    const std::string newFolder = ExtractFilePath(Name("other/deep/new.lst"));
    EXPECT_EQ(saved.Rows[0].FileName, "..\\..\\game\\a.bmp");
    sameFiles(saved, newFolder);
    // Read back from the new place, the names still reach the same files.
    sameFiles(Loaded("other/deep/new.lst"), newFolder);
    // Saving into the images' own folder gives plain names again.
    saved.CurrentFile = Name("other/deep/new.lst");
    // The rows are relative to other/deep by now, which is why CurrentFile was moved there first;
    // with the old value they would be resolved from the wrong folder.
    ASSERT_EQ(SaveListFile(saved, Name("game/Sub/back.lst")), "");
    // "sub" is another folder than "Sub" where names differ in case; the name still reaches b.bmp.
    const std::string second = FolderNamesIgnoreCase() ? "B.BMP" : "..\\sub\\B.BMP";
    EXPECT_EQ(Get("game/Sub/back.lst"), "  1 ..\\a.bmp\r\n  2 " + second +
                                            "\r\n  3 ..\\..\\img\\c.bmp\r\n  4 ..\\..\\d.bmp\r\n");
    sameFiles(Loaded("game/Sub/back.lst"), ExtractFilePath(Name("game/Sub/back.lst")));
}

TEST_F(ListFileIo, AbsoluteRowsOfAnUnnamedDocumentAreSavedRelative) {
    Put("img/a.bmp", "a");
    TListDocument document;
    document.Rows = {Entry(1, "", "", "", Name("img/a.bmp").c_str())};
    // The folder "list" does not exist yet. The failed save must leave the absolute name in the
    // row, or the second attempt would start from a wrong one.
    ASSERT_EQ(SaveListFile(document, Name("list/new.lst")), "ファイルを開けませんでした");
    fs::create_directory(root_ / "list");
    ASSERT_EQ(SaveListFile(document, Name("list/new.lst")), "");
    EXPECT_EQ(Get("list/new.lst"), "  1 ..\\img\\a.bmp\r\n");
    // The row in memory changes along with the file, so it fits the new list's folder.
    EXPECT_EQ(document.Rows[0].FileName, "..\\img\\a.bmp");
}

TEST_F(ListFileIo, SaveWritesExactlyTheNameGivenWhateverTheCaseOfOtherFiles) {
    if (FolderNamesIgnoreCase()) GTEST_SKIP() << "on Windows names differing in case are one file";
    Put("bmp1.lst", "  1 old.bmp\r\n");
    TListDocument document = Loaded("bmp1.lst");
    // A different image name tells the two files apart afterwards.
    document.Rows[0].FileName = "new.bmp";
    ASSERT_EQ(SaveListFile(document, Name("BMP1.LST")), "");
    EXPECT_EQ(Get("bmp1.lst"), "  1 old.bmp\r\n");
    EXPECT_EQ(Get("BMP1.LST"), "  1 new.bmp\r\n");
    // A list file is opened by its exact name too; only the names a list holds fall back.
    TListDocument other;
    // The spelling matches neither existing file, so nothing may be opened.
    EXPECT_EQ(LoadListFile(other, Name("Bmp1.Lst")), "ファイルを開けませんでした");
}

TEST_F(ListFileIo, RelativeNamesKeepTheCaseOfTheirFolders) {
    // Where case counts these are two folders, and the list saved in img has to point back to Img.
    // Where it does not, both names mean one folder and the plain file name is enough.
    Put("t/Img/c.bmp", "upper");
    Put("t/img/c.bmp", "lower");
    Put("t/x/list.lst", "1 ..\\Img\\c.bmp\r\n");
    TListDocument document = Loaded("t/x/list.lst");
    ASSERT_EQ(SaveListFile(document, Name("t/img/new.lst")), "");
    const std::string expected = FolderNamesIgnoreCase() ? "c.bmp" : "..\\Img\\c.bmp";
    EXPECT_EQ(document.Rows[0].FileName, expected);
    EXPECT_EQ(Get("t/img/new.lst"), "  1 " + expected + "\r\n");
}

TEST_F(ListFileIo, Utf8ListIsReadWhenItIsNoShiftJisAndSavedAsShiftJis) {
    // "あ.bmp" in UTF-8 (E3 81 82) is no Shift-JIS: 0x82 would lead a pair with ".".
    Put("utf8.lst", "\xEF\xBB\xBF"
                    "1 \xE3\x81\x82.bmp\r\n2:3 b.bmp\r\n");
    TListDocument document = Loaded("utf8.lst");
    ASSERT_EQ(document.Rows.size(), 2u);
    EXPECT_EQ(document.Rows[0].FileName, "\xE3\x81\x82.bmp");
    ASSERT_EQ(SaveListFile(document, Name("utf8.lst")), "");
    // The byte order mark is gone and the character is now the Shift-JIS pair 82 A0.
    EXPECT_EQ(Get("utf8.lst"), "  1 \x82\xA0.bmp\r\n  2:3 b.bmp\r\n");
    // Neither: the message says where the first byte lies that fits neither reading.
    Put("neither.lst", "1 a.bmp\r\n\r\n3 \xE3\x81\x82\xFF.bmp\r\n");
    // The first line takes 9 bytes, the blank one 2, "3 " another 2 and the character 3, so 0xFF
    // lies at offset 16. It occurs in no UTF-8 text and cannot end a Shift-JIS pair.
    EXPECT_EQ(LoadListFile(document, Name("neither.lst")),
              "ファイルの読み込みに失敗しました\r\n"
              "3 行目 (ファイル先頭からのオフセット 16) のバイトはShift-JISとしても"
              "UTF-8としても読めません");
}

// Starts each test with an old list on disk and a document of two valid rows, so a failure comes
// from what the test itself adds or breaks.
class ListFileSaveFailure : public ListFileIo {
  protected:
    void SetUp() override {
        ListFileIo::SetUp();
        Put("a.lst", kOld);
        document_.CurrentFile = Name("a.lst");
        document_.Rows = {Entry(1, "", "", "", "x\\a.bmp"), Entry(2, "", "", "", "b.bmp")};
    }
    // The old list file is intact, no temporary is left and the rows are as they were.
    void ExpectNothingChanged() {
        EXPECT_EQ(Get("a.lst"), kOld);
        EXPECT_EQ(EntryCount("."), 1u);
        // A save to another folder would turn this name into "..\x\a.bmp", so the old spelling
        // shows that the rows were not rewritten.
        EXPECT_EQ(document_.Rows[0].FileName, "x\\a.bmp");
    }
    const std::string kOld = "  1 old.bmp\r\n";
    TListDocument document_;
};

TEST_F(ListFileSaveFailure, FailedCheckWritesNothing) {
    // The wrong file type must be found before the target is touched.
    document_.Rows.push_back(Entry(3, "", "", "", "c.gif"));
    EXPECT_EQ(SaveListFile(document_, Name("a.lst")), "No 3 にBitmapファイルが指定されていません");
    ExpectNothingChanged();
    TListDocument empty;
    // A document without rows is refused as well, and no empty file may appear.
    EXPECT_EQ(SaveListFile(empty, Name("new.lst")), "有効なデータがありません");
    EXPECT_FALSE(fs::exists(root_ / "new.lst"));
}

TEST_F(ListFileSaveFailure, NameThatShiftJisCannotHoldWritesNothing) {
    // Neither name can be written in Shift-JIS; the message names the first such row, number 3.
    document_.Rows.push_back(Entry(3, "", "", "", "\xF0\x9F\x98\x80.bmp"));
    document_.Rows.push_back(Entry(4, "", "", "", "\xC3\xA9.bmp"));
    EXPECT_EQ(SaveListFile(document_, Name("a.lst")),
              "No 3 のファイル名はShift-JISで表せない文字を含んでいます");
    ExpectNothingChanged();
    // With a new target the failure must not leave a file behind either.
    EXPECT_NE(SaveListFile(document_, Name("new.lst")), "");
    EXPECT_FALSE(fs::exists(root_ / "new.lst"));
}

TEST_F(ListFileSaveFailure, ReadOnlyTargetIsRefused) {
    // On POSIX, renaming a new file over this one would need just a writable folder, so the
    // refusal has to come from a check of the file itself.
    chmod((root_ / "a.lst").string().c_str(), 0444);
    EXPECT_EQ(SaveListFile(document_, Name("a.lst")), "ファイルを開けませんでした");
    ExpectNothingChanged();
}

TEST_F(ListFileSaveFailure, MissingFolderIsRefused) {
    EXPECT_EQ(SaveListFile(document_, Name("none/a.lst")), "ファイルを開けませんでした");
    ExpectNothingChanged();
}

TEST_F(ListFileSaveFailure, UnwritableFolderIsRefused) {
    if (RanAsUnprivilegedUser()) return; // root writes into any folder
    fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(SaveListFile(document_, Name("a.lst")), "ファイルを開けませんでした");
    // Write permission is given back before the checks, so the folder can be emptied again
    // whatever they find.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    ExpectNothingChanged();
}

// Runs in a child: the file-size limit makes the write fail half-way, as a full disk would.
void SaveOverLimit(TListDocument document, const std::string& path) {
    // The 97 added rows take 19 bytes each, 1843 together, far more than the limit, so the write
    // breaks off after it has begun.
    const TFileSizeLimit limit(100);
    for (int i = 3; i < 100; ++i)
        document.Rows.push_back(Entry(i, "", "", "", "long_name.bmp"));
    const std::string message = SaveListFile(document, path);
    const bool rowsKept = document.Rows[0].FileName == "x\\a.bmp";
    // The parent cannot see the child's document, so the message and the rows are judged here and
    // passed on as the exit code. _Exit runs no destructors, which keeps the child from cleaning
    // up objects the parent still uses.
    std::_Exit(message == "ファイルの書き込みに失敗しました" && rowsKept ? 0 : 1);
}

TEST_F(ListFileSaveFailure, WriteFailureMidwayKeepsOldFile) {
    if (!FileSizeLimitsAvailable()) GTEST_SKIP() << "no file-size limits here";
    // The limit ends with the child process; the parent then checks the files on disk.
    EXPECT_EXIT(SaveOverLimit(document_, Name("a.lst")), ::testing::ExitedWithCode(0), "");
    ExpectNothingChanged();
}

} // namespace
