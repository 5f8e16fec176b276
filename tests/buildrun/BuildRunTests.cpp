#include "buildrun/BuildRun.h"

#include "BuildFixtures.h"

#include "document/BuildList.h"
#include "support/TestSystem.h"

namespace {

const TColor Key{255, 0, 255};
const TColor Red{255, 0, 0};
const TColor Blue{0, 0, 255};

// 32 x 16: two cells of the screen, red on the left and blue on the right, key colour in the
// top-left pixel.
TDIB TwoCellImage() {
    return MakeImage24(32, 16, [](int x, int y) {
        if (x == 0 && y == 0) return Key;
        return x < 16 ? Red : Blue;
    });
}

// 32 x 16 with count distinct colours that stay distinct after 5-6-5 quantisation; the first
// (top-left) is black, which is the key colour then; the rest of the image repeats black.
TDIB ManyColorImage(int count) {
    return MakeImage24(32, 16, [count](int x, int y) {
        const int k = y * 32 + x;
        if (k >= count) return TColor{0, 0, 0};
        return TColor{uint8_t(8 * (k % 32)), uint8_t(4 * (k / 32)), 0};
    });
}

// Mode 0 with no reduction, unless a test chooses otherwise.
TBuildRunSettings PlainSettings() {
    TBuildRunSettings settings;
    settings.Choices = {.Mode = cmQoro, .Reduce = false, .Method = rmGeneralPalette};
    return settings;
}

class BuildRun : public ::testing::Test {
  protected:
    // Saves the image under name and adds it to the list with number.
    void AddImage(int32_t number, const std::string& name, const TDIB& image) {
        const std::string native = folder.Native(name);
        std::filesystem::create_directories(std::filesystem::path(native).parent_path());
        image.SaveToFile(native);
        std::string listName = name;
        for (char& c : listName)
            if (c == '/') c = '\\';
        settings.List.push_back(
            TBuildRecord{.Number = number, .FileName = folder.Folder() + listName});
    }
    TBuildResult Run() {
        settings.OutputFolder = folder.Folder();
        return RunBuild(settings, progress, messages);
    }
    std::string Out(const std::string& name) const { return folder.Native(name); }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(folder.Native()))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TDIB LoadOut(const std::string& name) const {
        TDIB dib;
        dib.LoadFromFile(Out(name));
        return dib;
    }

    TTempFolder folder;
    TBuildRunSettings settings = PlainSettings();
    TScriptedProgress progress;
    TRecordingMessages messages;
};

using TMessageList = std::vector<TMessageRecord>;

} // namespace

TEST_F(BuildRun, VariantsNameTheirFilesAndDepths) {
    struct TCase {
        TCreateMode Mode;
        bool Reduce;
        TReductionMethod Method;
        bool Palette;
        std::string Suffix, Sheet, Pattern, Headline;
        int SheetBits;
    };
    const TCase cases[] = {
        {cmQoro, false, rmExact, false, "", "CHARA.BMP", "PATTERN.PAT",
         "\"PATTERN.PAT\"と\"CHARA.BMP\"を作成中です", 24},
        {cmXExtended, true, rmExact, false, "3", "CHARA3.BMP", "PATTERN3.PAT",
         "\"PATTERN3.PAT\"と\"CHARA3.BMP\"を作成中です", 8},
        {cmXVexa, false, rmPaletteBuild, false, "", "PCHARA.BMP", "PPATTERN.PPT",
         "\"PPATTERN.PPT\"と\"PCHARA.BMP\"を作成中です", 24},
        {cmXVexa, true, rmPaletteBuild, true, "7", "PCHARA7.BMP", "PPATTERN7.PPT",
         "\"PPATTERN7.PPT\"と\"PCHARA7.BMP\"を作成中です", 8},
        {cmXExtended, true, rmPaletteBuild, true, "", "CHARA.BMP", "PATTERN.PAT",
         "\"PATTERN.PAT\"と\"CHARA.BMP\"を作成中です", 8},
        {TCreateMode(7), false, rmGeneralPalette, false, "", "CHARA.BMP", "PATTERN.PAT",
         "\"PATTERN.PAT\"と\"CHARA.BMP\"を作成中です", 24},
    };
    for (const TCase& c : cases) {
        TTempFolder caseFolder;
        settings = PlainSettings();
        progress.Calls.clear();
        const std::string native = caseFolder.Native("a.bmp");
        if (c.Palette)
            MakeImage8(32, 16, [](int x, int) {
                return uint8_t(x < 16 ? 1 : 2);
            }).SaveToFile(native);
        else
            TwoCellImage().SaveToFile(native);
        settings.List.push_back(
            TBuildRecord{.Number = 5, .FileName = caseFolder.Folder() + "a.bmp"});
        settings.OutputFolder = caseFolder.Folder();
        settings.Suffix = c.Suffix;
        settings.Choices.Mode = c.Mode;
        settings.Choices.Reduce = c.Reduce;
        settings.Choices.Method = c.Method;
        ASSERT_EQ(RunBuild(settings, progress, messages), brOK) << c.Sheet;
        EXPECT_TRUE(messages.Records.empty());
        ASSERT_FALSE(progress.Calls.empty());
        EXPECT_EQ(progress.Calls.front(), "start " + c.Headline + " 1");
        TDIB sheet;
        sheet.LoadFromFile(caseFolder.Native(c.Sheet));
        EXPECT_EQ(sheet.BitCount(), c.SheetBits) << c.Sheet;
        EXPECT_TRUE(NativeExists(caseFolder.Native(c.Pattern))) << c.Pattern;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(caseFolder.Native()),
                                std::filesystem::directory_iterator()),
                  3);
    }
}

TEST_F(BuildRun, ReportsEntriesRelativeToTheOutputFolder) {
    AddImage(7, "a.bmp", TwoCellImage());
    AddImage(12, "sub/b.bmp", TwoCellImage());
    settings.Choices.Reduce = true;
    settings.Choices.Method = rmExact;
    for (const TCreateMode mode : {cmQoro, cmXVexa}) {
        progress.Calls.clear();
        settings.Choices.Mode = mode;
        ASSERT_EQ(Run(), brOK);
        const std::string digits = mode == 0 ? "No 007" : "No 00007";
        const std::string digits12 = mode == 0 ? "No 012" : "No 00012";
        const std::vector<std::string> expected = {
            "start " +
                std::string(mode == 0 ? "\"PATTERN.PAT\"と\"CHARA.BMP\"を作成中です"
                                      : "\"PPATTERN.PPT\"と\"PCHARA.BMP\"を作成中です") +
                " 2",
            "entry 0 " + digits + " a.bmp", "entry 1 " + digits12 + " " + MessagePath("sub\\b.bmp"),
            "cut", "reduce 256色限定減色処理中"};
        ASSERT_GE(progress.Calls.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(progress.Calls.begin(),
                                           progress.Calls.begin() + ptrdiff_t(expected.size())),
                  expected);
        EXPECT_EQ(progress.Calls[expected.size()], "percent 0");
        EXPECT_EQ(progress.Calls.back(), "percent 100");
    }
}

TEST_F(BuildRun, ReductionHeadlinesFollowTheMethod) {
    AddImage(0, "a.bmp", TwoCellImage());
    settings.Choices.Mode = cmXVexa;
    settings.Choices.Reduce = true;
    const std::pair<TReductionMethod, std::string> cases[] = {
        {rmGeneralPalette, "汎用パレットを適用中"},
        {rmExact, "256色限定減色処理中"},
        {rmQuantized, "24→16Bit ＆ 256色限定減色処理中"}};
    for (const auto& [method, headline] : cases) {
        progress.Calls.clear();
        settings.Choices.Method = method;
        ASSERT_EQ(Run(), brOK);
        EXPECT_NE(std::find(progress.Calls.begin(), progress.Calls.end(), "reduce " + headline),
                  progress.Calls.end());
        EXPECT_EQ(LoadOut("PCHARA.BMP").BitCount(), 8);
    }
}

TEST_F(BuildRun, CancelDuringCuttingWritesNothing) {
    AddImage(0, "a.bmp", TwoCellImage());
    AddImage(1, "b.bmp", TwoCellImage());
    AddImage(2, "c.bmp", TwoCellImage());
    progress.CancelWhen = [](const std::string& call) { return call.starts_with("entry 1 "); };
    EXPECT_EQ(Run(), brCancel);
    EXPECT_EQ(messages.Records, (TMessageList{{"notice", "処理を中断しました", "パターン作成"}}));
    // The third image is never reported (nor loaded).
    EXPECT_EQ(progress.Calls.back(), "entry 1 No 001 b.bmp");
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
}

TEST_F(BuildRun, CancelDuringReductionWritesNothingAndSaysNothing) {
    AddImage(0, "a.bmp", TwoCellImage());
    settings.Choices.Mode = cmXExtended;
    settings.Choices.Reduce = true;
    for (const TReductionMethod method : {rmGeneralPalette, rmExact, rmQuantized}) {
        settings.Choices.Method = method;
        TScriptedProgress cancelling;
        cancelling.CancelWhen = [](const std::string& call) { return call == "percent 50"; };
        settings.OutputFolder = folder.Folder();
        EXPECT_EQ(RunBuild(settings, cancelling, messages), brCancel) << method;
        EXPECT_EQ(cancelling.Calls.back(), "percent 50");
    }
    EXPECT_TRUE(messages.Records.empty());
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"a.bmp"});
}

TEST_F(BuildRun, CancelAfterTheLastReportOnlyStopsAReduction) {
    AddImage(0, "a.bmp", TwoCellImage());
    progress.CancelWhen = [](const std::string& call) { return call == "cut"; };
    settings.Choices.Reduce = false;
    EXPECT_EQ(Run(), brOK);

    TScriptedProgress cancelling;
    cancelling.CancelWhen = progress.CancelWhen;
    settings.Choices.Reduce = true;
    settings.Choices.Method = rmGeneralPalette;
    std::filesystem::remove(Out("CHARA.BMP"));
    std::filesystem::remove(Out("PATTERN.PAT"));
    EXPECT_EQ(RunBuild(settings, cancelling, messages), brCancel);
    // Method 0 reports first after row 0 of the 720-row sheet, and stops there.
    EXPECT_EQ(cancelling.Calls.back(), "percent 0");
    EXPECT_EQ(std::count_if(cancelling.Calls.begin(), cancelling.Calls.end(),
                            [](const std::string& call) { return call.starts_with("percent"); }),
              1);
    EXPECT_TRUE(messages.Records.empty());
    EXPECT_FALSE(NativeExists(Out("CHARA.BMP")));
}

TEST_F(BuildRun, BuilderErrorIsShownAndNothingWritten) {
    AddImage(3, "a.bmp", TwoCellImage());
    settings.Choices.Reduce = true;
    settings.Choices.Method = rmPaletteBuild; // palette build refuses 24-bit images
    EXPECT_EQ(Run(), brAbort);
    const std::string text =
        "No 3 のファイル\r\n\"" + folder.Native("a.bmp") + "\" は8Bitカラーの画像ではありません";
    EXPECT_EQ(messages.Records, (TMessageList{{"error", text, "エラー"}}));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"a.bmp"});
}

TEST_F(BuildRun, TooManyColoursKeepTheTrueColourSheet) {
    struct TCase {
        TReductionMethod Method;
        int Colors;
        bool Skipped;
    };
    const TCase cases[] = {{rmExact, 256, false},
                           {rmExact, 257, true},
                           {rmQuantized, 256, false},
                           {rmQuantized, 257, true}};
    const std::string method1 = "256色より多くの色が使われていたので減色できませんでした\r\n"
                                "減色前の'PCHARA2.BMP' を保存しました";
    const std::string method2 =
        "16Bitカラーに減色しても256色より多くの色が使われていたので減色できませんでした\r\n"
        "減色前の'PCHARA2.BMP' を保存しました";
    settings.Choices.Mode = cmXVexa;
    settings.Suffix = "2";
    settings.Choices.Reduce = true;
    for (const TCase& c : cases) {
        settings.List.clear();
        messages.Records.clear();
        AddImage(0, "many.bmp", ManyColorImage(c.Colors));
        settings.Choices.Method = c.Method;
        ASSERT_EQ(Run(), brOK) << c.Method << " " << c.Colors;
        EXPECT_EQ(LoadOut("PCHARA2.BMP").BitCount(), c.Skipped ? 24 : 8);
        EXPECT_TRUE(NativeExists(Out("PPATTERN2.PPT")));
        const TMessageList expected =
            c.Skipped ? TMessageList{{"notice", c.Method == rmExact ? method1 : method2, "減色"}}
                      : TMessageList{};
        EXPECT_EQ(messages.Records, expected) << c.Method << " " << c.Colors;
    }
}

TEST_F(BuildRun, ResolutionIsStoredInThePatternFile) {
    AddImage(0, "a.bmp", TwoCellImage());
    settings.Choices.Mode = cmXVexa;
    settings.Choices.Resolution = 3;
    ASSERT_EQ(Run(), brOK);
    const std::string ppt = ReadBytes(Out("PPATTERN.PPT"));
    ASSERT_GE(ppt.size(), 16u);
    EXPECT_EQ(ppt.substr(0, 12), std::string("PPAT\0\0\1\1\3\0\0\0", 12));
}

TEST_F(BuildRun, SheetThatCannotBeCreatedStopsBeforeThePatternFile) {
    AddImage(0, "a.bmp", TwoCellImage());
    // A folder in the sheet's place cannot be replaced, whoever runs the test.
    std::filesystem::create_directory(Out("CHARA.BMP"));
    WriteBytes(Out("PATTERN.PAT"), "old pattern");
    EXPECT_EQ(Run(), brAbort);
    EXPECT_EQ(messages.Records, (TMessageList{{"error", "\"CHARA.BMP\"を開けません", "エラー"}}));
    EXPECT_EQ(ReadBytes(Out("PATTERN.PAT")), "old pattern");
}

// The mode bits decide, so the refusal holds for root as well.
TEST_F(BuildRun, ReadOnlySheetIsRefused) {
    AddImage(0, "a.bmp", TwoCellImage());
    WriteBytes(Out("CHARA.BMP"), "old sheet");
    WriteBytes(Out("PATTERN.PAT"), "old pattern");
    std::filesystem::permissions(Out("CHARA.BMP"), std::filesystem::perms::owner_read);
    EXPECT_EQ(Run(), brAbort);
    EXPECT_EQ(messages.Records, (TMessageList{{"error", "\"CHARA.BMP\"を開けません", "エラー"}}));
    EXPECT_EQ(ReadBytes(Out("CHARA.BMP")), "old sheet");
    EXPECT_EQ(ReadBytes(Out("PATTERN.PAT")), "old pattern");
}

TEST_F(BuildRun, PatternFileThatCannotBeCreatedWritesNeitherFile) {
    AddImage(0, "many.bmp", ManyColorImage(300));
    settings.Choices.Mode = cmXVexa;
    settings.Suffix = "1";
    settings.Choices.Reduce = true;
    settings.Choices.Method = rmExact;
    std::filesystem::create_directory(Out("PPATTERN1.PPT"));
    EXPECT_EQ(Run(), brAbort);
    // No notice that the unreduced sheet was saved: it was not.
    EXPECT_EQ(messages.Records,
              (TMessageList{{"error", "\"PPATTERN1.PPT\"を開けません", "エラー"}}));
    EXPECT_FALSE(NativeExists(Out("PCHARA1.BMP")));
}

TEST_F(BuildRun, WriteFailureOfTheSheetKeepsTheOldFiles) {
    if (!FileSizeLimitsAvailable()) GTEST_SKIP() << "no file-size limits here";
    AddImage(0, "a.bmp", TwoCellImage());
    settings.Choices.Mode = cmXExtended;
    WriteBytes(Out("CHARA.BMP"), "old sheet");
    WriteBytes(Out("PATTERN.PAT"), "old pattern");
    TBuildResult result;
    {
        TFileSizeLimit limit(1000); // the 640 x 16 sheet takes 30774 bytes
        result = Run();
    }
    EXPECT_EQ(result, brAbort);
    EXPECT_EQ(
        messages.Records,
        (TMessageList{{"error", "\"CHARA.BMP\"の書き込み中にエラーが発生しました", "エラー"}}));
    EXPECT_EQ(ReadBytes(Out("CHARA.BMP")), "old sheet");
    EXPECT_EQ(ReadBytes(Out("PATTERN.PAT")), "old pattern");
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"CHARA.BMP", "PATTERN.PAT", "a.bmp"}));
}

TEST_F(BuildRun, WriteFailureOfThePatternFileKeepsItsOldContent) {
    if (!FileSizeLimitsAvailable()) GTEST_SKIP() << "no file-size limits here";
    AddImage(0, "a.bmp", TwoCellImage());
    settings.Choices.Mode = cmXExtended;
    WriteBytes(Out("PATTERN.PAT"), "old pattern");
    TBuildResult result;
    {
        TFileSizeLimit limit(100000); // the sheet fits, the 153600-byte pattern file does not
        result = Run();
    }
    EXPECT_EQ(result, brAbort);
    EXPECT_EQ(
        messages.Records,
        (TMessageList{{"error", "\"PATTERN.PAT\" の書き込み中にエラーが発生しました", "エラー"}}));
    EXPECT_EQ(ReadBytes(Out("PATTERN.PAT")), "old pattern");
    // The new sheet would not match the old pattern file, so it does not replace anything.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"PATTERN.PAT", "a.bmp"}));
}

TEST_F(BuildRun, WriteFailureOfThePatternFileTellsNoSkippedReduction) {
    if (!FileSizeLimitsAvailable()) GTEST_SKIP() << "no file-size limits here";
    AddImage(0, "many.bmp", ManyColorImage(300));
    settings.Choices.Mode = cmXExtended;
    settings.Suffix = "5";
    settings.Choices.Reduce = true;
    settings.Choices.Method = rmQuantized; // 300 colours that stay distinct after quantising
    TBuildResult result;
    {
        TFileSizeLimit limit(100000); // the 24-bit sheet fits, the pattern file does not
        result = Run();
    }
    EXPECT_EQ(result, brAbort);
    EXPECT_EQ(
        messages.Records,
        (TMessageList{{"error", "\"PATTERN5.PAT\" の書き込み中にエラーが発生しました", "エラー"}}));
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"many.bmp"}));
}

TEST_F(BuildRun, UnexpectedFailureEndsTheRunAsFailed) {
    AddImage(0, "a.bmp", TwoCellImage());
    progress.OnCall = [](const std::string& call) {
        if (call.starts_with("entry")) throw std::bad_alloc();
    };
    EXPECT_EQ(Run(), brAbort);
    EXPECT_EQ(
        messages.Records,
        (TMessageList{{"error", "メモリが不足したためパターンを作成できませんでした", "エラー"}}));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"a.bmp"});
}
