#include "buildrun/BuildCommand.h"
#include "platform/PlatformRules.h"

#include "BuildFixtures.h"
#include "support/TestSystem.h"

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

// A suffix comes only from a last path component that is BMP, one digit from 1 to 7 and .LST, in
// either letter case. So bmp3.lst gives "3", while 0, 8, two digits, no digit or an additional
// leading letter give an empty suffix. A folder named BMP1.LST does not count, because the file
// inside it is chara.lst.
TEST(BuildCommand, OutputSuffix) {
    const std::pair<std::string, std::string> cases[] = {
        {"\\work\\bmp3.lst", "3"},  {"\\work\\PBMP7.LST", "7"}, {"C:\\game\\Bmp1.Lst", "1"},
        {"\\work\\BMP8.LST", ""},   {"\\work\\BMP0.LST", ""},   {"\\work\\XBMP1.LST", ""},
        {"\\work\\BMP12.LST", ""},  {"\\work\\BMP.LST", ""},    {"\\BMP1.LST\\chara.lst", ""},
        {"\\work\\PPBMP1.LST", ""}, {"\\work\\BMP1.TXT", ""},   {"", ""},
    };
    for (const auto& [name, suffix] : cases)
        EXPECT_EQ(OutputSuffix(name), suffix) << name;
}

// Modes 0 and 1 share the plain names; mode 2 puts a P in front of both and changes the pattern's
// extension to PPT. The suffix goes before the extension, so mode 2 with "2" gives PCHARA2.BMP.
TEST(BuildCommand, FileNamesAndTexts) {
    EXPECT_EQ(SheetFileName(0, ""), "CHARA.BMP");
    EXPECT_EQ(PatternFileName(1, "3"), "PATTERN3.PAT");
    EXPECT_EQ(SheetFileName(2, "2"), "PCHARA2.BMP");
    EXPECT_EQ(PatternFileName(2, ""), "PPATTERN.PPT");
    EXPECT_EQ(BuildConfirmation(2, "2"),
              "\"PPATTERN2.PPT\"と\"PCHARA2.BMP\"の作成を開始します。\r\n"
              "(編集中のﾌｧｲﾙと同じﾌｫﾙﾀﾞに上書き作成されます)\r\nよろしいですか？");
    EXPECT_EQ(BuildConfirmation(0, ""),
              "\"PATTERN.PAT\"と\"CHARA.BMP\"の作成を開始します。\r\n"
              "(編集中のﾌｧｲﾙと同じﾌｫﾙﾀﾞに上書き作成されます)\r\nよろしいですか？");
    EXPECT_EQ(BuildHint(1, "5"), "\"PATTERN5.PAT\"と\"CHARA5.BMP\"を作成");
    EXPECT_EQ(BuildHint(2, ""), "\"PPATTERN.PPT\"と\"PCHARA.BMP\"を作成");
    EXPECT_EQ(BuildCompletion(0, "1", 1234),
              "\"PATTERN1.PAT\" と \"CHARA1.BMP\" の作成が完了しました\r\n所要時間：1.234[s]");
    EXPECT_EQ(BuildCompletion(2, "", 0),
              "\"PPATTERN.PPT\" と \"PCHARA.BMP\" の作成が完了しました\r\n所要時間：0.000[s]");
    // The largest unsigned 32-bit millisecond count must still print as a positive time:
    // 4294967295 splits into 4294967 seconds and 295 thousandths. The zero case above shows that
    // the three decimals are padded.
    EXPECT_EQ(BuildCompletion(1, "", 4294967295u),
              "\"PATTERN.PAT\" と \"CHARA.BMP\" の作成が完了しました\r\n所要時間：4294967.295[s]");
}

namespace {

class PrepareBuildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The list file itself is never written; only its name matters, giving the output folder
        // and, through bmp4, the suffix "4".
        document.CurrentFile = folder.Folder() + "bmp4.lst";
        std::filesystem::create_directory(folder.Native("img"));
        WriteBytes(folder.Native("img/a.bmp"), "not read here");
        WriteBytes(folder.Native("b.bmp"), "not read here");
    }
    // The file name comes second here so that tests can leave out the offsets and axis; the row
    // itself stores it last.
    void AddRow(int32_t number, const std::string& fileName, const std::string& offsetX = "",
                const std::string& offsetY = "", const std::string& axisY = "") {
        document.Rows.push_back({number, offsetX, offsetY, axisY, fileName});
    }

    TTempFolder folder;
    TListDocument document;
};

} // namespace

TEST_F(PrepareBuildTest, ResolvesEveryImageAgainstTheListFolder) {
    AddRow(1, "img\\a.bmp", "-3", "0", "40");
    AddRow(2, "b.bmp");
    const TBuildChoices choices = {cmXVexa, true, rmPaletteBuild, 2, 0x123456, 3};
    const TBuildPreparation prepared = PrepareBuild(document, choices);
    ASSERT_EQ(prepared.Error, "");
    const TBuildRunSettings& settings = prepared.Settings;
    EXPECT_EQ(settings.OutputFolder, folder.Folder());
    EXPECT_EQ(settings.Suffix, "4");
    EXPECT_EQ(settings.Choices, choices);
    ASSERT_EQ(settings.List.size(), 2u);
    const TBuildRecord& first = settings.List[0];
    EXPECT_EQ(first.Number, 1);
    EXPECT_EQ(first.OffsetX, -3);
    EXPECT_EQ(first.OffsetY, 0);
    EXPECT_EQ(first.AxisY, 40);
    EXPECT_EQ(first.FileName, folder.Folder() + "img\\a.bmp");
    EXPECT_EQ(first.NativePath, ListedNativePath(folder.Folder() + "img\\a.bmp"));
    EXPECT_EQ(settings.List[1].FileName, folder.Folder() + "b.bmp");
    EXPECT_EQ(settings.List[1].AxisY, NoAxisY);
}

TEST_F(PrepareBuildTest, MissingImageNamesTheEntryAndTheResolvedFile) {
    AddRow(1, "img\\a.bmp");
    AddRow(8, "gone.bmp");
    // The file is named in the system's own form, as every message names files.
    EXPECT_EQ(PrepareBuild(document, {.Mode = cmXExtended}).Error,
              "No 8 に指定されているファイル\r\n\"" + folder.Native("gone.bmp") +
                  "\" は存在しません");
}

// A name that finds no regular file says so, instead of calling it missing: a folder, a FIFO (it
// would block the read), a link to a device that never ends.
TEST_F(PrepareBuildTest, ImageThatIsNoRegularFileIsNamedSo) {
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> kinds = {
        {"folder.bmp", [](const std::string& p) { std::filesystem::create_directory(p); }}};
    if (FifosAvailable()) kinds.emplace_back("fifo.bmp", MakeFifo);
    if (SymbolicLinksAvailable())
        kinds.emplace_back("zero.bmp", [](const std::string& p) {
            std::filesystem::create_symlink("/dev/zero", p);
        });
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        document.Rows.clear();
        make(folder.Native(name));
        AddRow(4, name);
        EXPECT_EQ(PrepareBuild(document, {.Mode = cmXExtended}).Error,
                  "No 4 に指定されているファイル\r\n\"" + folder.Native(name) +
                      "\" は通常のファイルではありません");
    }
}

// A long list is checked on several threads: still the first missing file in list order is
// named, and every entry keeps where its file was found, with 1 thread or many.
TEST_F(PrepareBuildTest, LongListsNameTheFirstMissingFileInListOrder) {
    for (int32_t n = 0; n < 3000; ++n)
        AddRow(n, n == 2990 || n == 1700 ? "gone" + std::to_string(n) + ".bmp" : "b.bmp");
    for (int jobs : {1, 2, 8}) {
        EXPECT_EQ(PrepareBuild(document, {.Mode = cmXVexa, .Jobs = jobs}).Error,
                  "No 1700 に指定されているファイル\r\n\"" + folder.Native("gone1700.bmp") +
                      "\" は存在しません")
            << jobs;
    }
    document.Rows[1700].FileName = document.Rows[2990].FileName = "img\\A.BMP";
    for (int jobs : {1, 8}) {
        const TBuildPreparation prepared = PrepareBuild(document, {.Mode = cmXVexa, .Jobs = jobs});
        ASSERT_EQ(prepared.Error, "");
        EXPECT_EQ(prepared.Settings.List[0].NativePath, folder.Native("b.bmp"));
        EXPECT_EQ(prepared.Settings.List[2990].NativePath,
                  ListedNativePath(folder.Folder() + "img\\A.BMP"));
    }
}

TEST_F(PrepareBuildTest, DotDotStepsAreTakenOnPaperAsWhenNamesAreMadeRelative) {
    // "sub2" does not exist; the name still reaches b.bmp, as Save As would re-express it.
    AddRow(1, "sub2\\..\\b.bmp");
    EXPECT_EQ(PrepareBuild(document, {.Mode = cmXVexa}).Error, "");
}

TEST_F(PrepareBuildTest, ChecksOfTheBuildListComeFirst) {
    AddRow(1, "gone.bmp");
    AddRow(256, "img\\a.bmp");
    EXPECT_EQ(PrepareBuild(document, {.Mode = cmQoro}).Error, "No 256 は標準モードでは範囲外です");
    document.Rows.clear();
    EXPECT_EQ(PrepareBuild(document, {.Mode = cmQoro}).Error, "有効なデータがありませんでした");
}

TEST_F(PrepareBuildTest, RefusesOutputFoldersItCannotUse) {
    AddRow(1, "img\\a.bmp");
    TListDocument unnamed = document;
    unnamed.CurrentFile.clear();
    EXPECT_EQ(PrepareBuild(unnamed, {.Mode = cmXVexa}).Error,
              "リストファイルに名前が付いていないため出力先のフォルダが決まりません\r\n"
              "先にリストファイルを保存してください");

    if (RootIsADrive()) { // the POSIX root; Windows has none
        TListDocument atRoot = document;
        atRoot.CurrentFile = "\\chara.lst";
        EXPECT_EQ(PrepareBuild(atRoot, {.Mode = cmXVexa}).Error,
                  "出力先のフォルダ \"/\" はルートフォルダなので作成できません\r\n"
                  "リストファイルをフォルダの中に保存してください");
    }

    // Authors keep lists at drive roots; only the POSIX root is refused.
    for (const char* root : {"D:\\chara.lst", "\\\\srv\\share\\chara.lst"}) {
        TListDocument atDrive = document;
        atDrive.CurrentFile = root;
        EXPECT_EQ(PrepareBuild(atDrive, {.Mode = cmXVexa}).Error.find("ルートフォルダ"),
                  std::string::npos)
            << root;
    }

    TListDocument gone = document;
    gone.CurrentFile = folder.Folder() + "missing\\chara.lst";
    EXPECT_EQ(PrepareBuild(gone, {.Mode = cmXVexa}).Error,
              "出力先のフォルダ \"" + folder.Native("missing") + (RootIsADrive() ? "/" : "\\") +
                  "\" に書き込めません");
}
