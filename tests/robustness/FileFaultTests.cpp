// File-system faults around a build and the list file: folders that cannot be written, read-only
// outputs, an image that goes away after the check, a write that fails half-way, and list files
// that are no text at all.
#include "RobustnessFixtures.h"

#include "platform/Errors.h"
#include "platform/IntText.h"
#include "support/Unprivileged.h"

namespace {

using FileFaults = TListBuild;

TEST_F(FileFaults, OutputFolderUnderARegularFileIsRefusedBeforeAndDuringTheBuild) {
    // Works for root as well: no permission bit lets anyone create a file below a plain file.
    SaveImage("a.bmp", TwoCellImage());
    WriteBytes(Native("plain"), "not a folder");
    OpenList("  1 a.bmp\r\n");
    TBuildRunSettings settings = Prepare(0);
    document.CurrentFile = ListName("plain\\BMP.LST");
    EXPECT_EQ(
        PrepareBuild(document, {.Mode = cmQoro}).Error,
        Format("出力先のフォルダ \"%s\" に書き込めません", MessagePath(document.Folder()).c_str()));
    // The folder may also turn bad after the check: the run refuses the sheet, writes nothing.
    settings.OutputFolder = ListName("plain\\");
    EXPECT_EQ(Run(settings), brAbort);
    EXPECT_EQ(messages.Records, (TMessageList{{"error", "\"CHARA.BMP\"を開けません", "エラー"}}));
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"BMP.LST", "a.bmp", "plain"}));
}

TEST_F(FileFaults, OutputFolderWithoutWritePermissionIsRefused) {
    if (RanAsUnprivilegedUser()) return; // root writes into any folder
    SaveImage("a.bmp", TwoCellImage());
    OpenList("  1 a.bmp\r\n");
    std::filesystem::permissions(folder.Native(), std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_exec);
    EXPECT_EQ(
        PrepareBuild(document, {.Mode = cmQoro}).Error,
        Format("出力先のフォルダ \"%s\" に書き込めません", MessagePath(document.Folder()).c_str()));
}

struct TReadOnlyCase {
    int Mode;
    const char* ReadOnlyFile; // the existing output file made read-only
    const char* OtherFile;
};

TEST_F(FileFaults, ReadOnlyExistingOutputIsRefusedAndKept) {
    // The mode bits are what counts, so this holds for root too.
    const TReadOnlyCase cases[] = {
        {0, "CHARA.BMP", "PATTERN.PAT"},
        {2, "PCHARA.BMP", "PPATTERN.PPT"},
        {1, "PATTERN.PAT", "CHARA.BMP"},
        {2, "PPATTERN.PPT", "PCHARA.BMP"},
    };
    SaveImage("a.bmp", TwoCellImage());
    OpenList("  1 a.bmp\r\n");
    for (const TReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.ReadOnlyFile);
        messages.Records.clear();
        std::filesystem::remove(Native(c.ReadOnlyFile));
        WriteBytes(Native(c.ReadOnlyFile), "old read-only");
        WriteBytes(Native(c.OtherFile), "old other");
        std::filesystem::permissions(Native(c.ReadOnlyFile), std::filesystem::perms::owner_read);
        EXPECT_EQ(Run(Prepare(c.Mode)), brAbort);
        EXPECT_EQ(
            messages.Records,
            (TMessageList{{"error", Format("\"%s\"を開けません", c.ReadOnlyFile), "エラー"}}));
        EXPECT_EQ(ReadBytes(Native(c.ReadOnlyFile)), "old read-only");
        // Both files are checked before either is written: the pair stays the old pair.
        EXPECT_EQ(ReadBytes(Native(c.OtherFile)), "old other");
        std::filesystem::permissions(Native(c.ReadOnlyFile), std::filesystem::perms::owner_all);
        std::filesystem::remove(Native(c.OtherFile));
        std::filesystem::remove(Native(c.ReadOnlyFile));
    }
}

TEST_F(FileFaults, ImageChangedBetweenTheCheckAndTheBuild) {
    struct TCase {
        const char* Name;
        std::function<void(const std::string& native)> Change;
        const char* Message;
    };
    const TCase cases[] = {
        {"deleted", [](const std::string& p) { std::filesystem::remove(p); },
         "\"No 2 のファイル\r\n\"%s\"を開けません"},
        {"replaced by a folder",
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         "\"No 2 のファイル\r\n\"%s\"を開けません"},
        {"cut short", [](const std::string& p) { std::filesystem::resize_file(p, 100); },
         "\"No 2 のファイル\r\n\"%s\"の読み込み中にエラーが発生しました"},
        {"overwritten with text", [](const std::string& p) { WriteBytes(p, "hello"); },
         "\"No 2 のファイル\r\n\"%s\"の形式が正しくないかサポートされていない形式です"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        messages.Records.clear();
        std::filesystem::remove_all(Native("b.bmp"));
        SaveImage("a.bmp", TwoCellImage());
        SaveImage("b.bmp", TwoCellImage(80));
        OpenList("  1 a.bmp\r\n  2 b.bmp\r\n");
        const TBuildRunSettings settings = Prepare(1);
        c.Change(Native("b.bmp"));
        EXPECT_EQ(Run(settings), brAbort);
        EXPECT_EQ(messages.Records,
                  (TMessageList{{"error", Format(c.Message, MessagePath(ListName("b.bmp")).c_str()),
                                 "エラー"}}));
        EXPECT_FALSE(NativeExists(Native("CHARA.BMP")));
        EXPECT_FALSE(NativeExists(Native("PATTERN.PAT")));
    }
}

// A write that fails half-way through each file the system writes: the old file stays as it
// was, the failure is told, nothing counts as done and no temporary file is left behind.
class WriteFailure : public TListBuild {
  protected:
    void SetUp() override {
        if (!FileSizeLimitsAvailable()) GTEST_SKIP() << "no file-size limits here";
    }
    // Builds once normally to learn the sizes, then puts old files in place of the outputs.
    void BuildOnce(int mode, const std::string& lines) {
        SaveImage("a.bmp", TwoCellImage());
        SaveImage("b.bmp", TwoCellImage(80));
        OpenList(lines);
        settings = Prepare(mode);
        ASSERT_EQ(Run(settings), brOK);
        sheet = SheetFileName(mode, "");
        pattern = PatternFileName(mode, "");
        sheetSize = FileSize(Native(sheet));
        patternSize = FileSize(Native(pattern));
        WriteBytes(Native(sheet), "old sheet");
        WriteBytes(Native(pattern), "old pattern");
        before = FolderNames();
    }

    TBuildRunSettings settings;
    std::string sheet, pattern;
    uint64_t sheetSize = 0, patternSize = 0;
    std::vector<std::string> before;
};

TEST_F(WriteFailure, CellSheetOfEachModeKeepsBothOldFiles) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        BuildOnce(mode, "  1 a.bmp\r\n  2 b.bmp\r\n");
        const TMessageList expected{
            {"error", Format("\"%s\"の書き込み中にエラーが発生しました", sheet.c_str()), "エラー"}};
        EXPECT_EQ(RunLimited(settings, sheetSize / 2, expected), 0);
        EXPECT_EQ(ReadBytes(Native(sheet)), "old sheet");
        EXPECT_EQ(ReadBytes(Native(pattern)), "old pattern");
        EXPECT_EQ(FolderNames(), before);
    }
}

TEST_F(WriteFailure, PatternFileOfEachFormatKeepsTheOldPair) {
    // The sheet must fit under the limit: mode 1 writes a 153600-byte ".PAT"; a ".PPT" grows
    // with its frames, so mode 2 gets many entries of the same two cells.
    std::string many;
    for (int i = 0; i < 3000; ++i)
        many += Format("%d %s\r\n", i, i % 2 ? "a.bmp" : "b.bmp");
    for (const auto& [mode, lines] :
         {std::pair{1, std::string("  1 a.bmp\r\n  2 b.bmp\r\n")}, std::pair{2, many}}) {
        SCOPED_TRACE(mode);
        BuildOnce(mode, lines);
        const uint64_t limit = std::max(sheetSize, patternSize / 2);
        ASSERT_LT(limit, patternSize);
        const TMessageList expected{
            {"error", Format("\"%s\" の書き込み中にエラーが発生しました", pattern.c_str()),
             "エラー"}};
        EXPECT_EQ(RunLimited(settings, limit, expected), 0);
        EXPECT_EQ(ReadBytes(Native(pattern)), "old pattern");
        EXPECT_EQ(ReadBytes(Native(sheet)), "old sheet");
        EXPECT_EQ(FolderNames(), before);
    }
}

// The sheet and the pattern file are one pair for the game: a build that fails at the pattern
// file leaves the old pair of an earlier build byte for byte, whatever stops it.
TEST_F(FileFaults, FailureAtThePatternFileKeepsTheOldPair) {
    struct TCase {
        const char* Fault;
        std::function<void(const std::string& pattern)> Make;
        std::string Message;
        uint64_t Limit; // file size limit of the run; 0: none
    };
    const TCase cases[] = {
        // The sheet (30774 bytes) fits, the pattern file of 901 records does not.
        {"disk full after the sheet", [](const std::string&) {},
         "\"PATTERN.PAT\" の書き込み中にエラーが発生しました", 100000},
        {"read-only pattern file",
         [](const std::string& p) {
             std::filesystem::permissions(p, std::filesystem::perms::owner_read);
         },
         "\"PATTERN.PAT\"を開けません", 0},
        {"folder named like the pattern file",
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         "\"PATTERN.PAT\"を開けません", 0},
    };
    const std::string pattern = Native("PATTERN.PAT");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Fault);
        if (c.Limit && !FileSizeLimitsAvailable()) continue; // checked where limits exist
        std::filesystem::remove_all(pattern);
        std::filesystem::remove(Native("CHARA.BMP"));
        messages.Records.clear();
        SaveImage("a.bmp", TwoCellImage());
        OpenList("  1 a.bmp\r\n900 a.bmp\r\n");
        ASSERT_EQ(Run(Prepare(1)), brOK);
        c.Make(pattern);
        const std::string oldSheet = ReadBytes(Native("CHARA.BMP"));
        const std::string oldPattern =
            std::filesystem::is_directory(pattern) ? "" : ReadBytes(pattern);
        const std::vector<std::string> before = FolderNames();
        SaveImage("a.bmp", TwoCellImage(80)); // new cells: a new sheet
        const TBuildRunSettings settings = Prepare(1);
        const TMessageList expected{{"error", c.Message, "エラー"}};
        if (c.Limit) {
            EXPECT_EQ(RunLimited(settings, c.Limit, expected), 0);
        } else {
            EXPECT_EQ(Run(settings), brAbort);
            EXPECT_EQ(messages.Records, expected);
        }
        EXPECT_EQ(ReadBytes(Native("CHARA.BMP")), oldSheet);
        if (!oldPattern.empty()) {
            EXPECT_EQ(ReadBytes(pattern), oldPattern);
        }
        EXPECT_EQ(FolderNames(), before);
        std::filesystem::permissions(pattern, std::filesystem::perms::owner_all);
    }
}

TEST_F(WriteFailure, ListFileKeepsItsOldContent) {
    SaveImage("a.bmp", TwoCellImage());
    std::string lines;
    for (int i = 0; i < 2000; ++i)
        lines += Format("%4d a.bmp\r\n", i);
    OpenList(lines);
    ASSERT_EQ(SaveListFile(document, ListName("NEW.LST")), "");
    const uint64_t size = FileSize(Native("NEW.LST"));
    WriteBytes(Native("BMP.LST"), "old list");
    const std::vector<std::string> names = FolderNames();
    const int code = RunWithFileSizeLimit(size / 2, [&] {
        const std::string error = SaveListFile(document, ListName("BMP.LST"));
        std::fprintf(stderr, "child: %s\n", error.c_str());
        return error == "ファイルの書き込みに失敗しました" ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(Native("BMP.LST")), "old list");
    EXPECT_EQ(FolderNames(), names);
}

TEST_F(WriteFailure, RewrittenBitmapKeepsItsOldContent) {
    // The alignment window rewrites a bitmap in place through the same writer.
    SaveImage("a.bmp", TwoCellImage());
    const std::string old = ReadBytes(Native("a.bmp"));
    const TDIB picture = MakeImage24(320, 240, [](int x, int y) {
        return TColor{uint8_t(x), uint8_t(y), 7};
    });
    const int code = RunWithFileSizeLimit(100000, [&] {
        try {
            picture.SaveToFile(Native("a.bmp"));
        } catch (const EWriteError&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(Native("a.bmp")), old);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"a.bmp"});
}

TEST_F(FileFaults, ListFilesThatAreNoListLeaveTheDocumentAlone) {
    struct TCase {
        const char* Name;
        std::function<void(const std::string& native)> Make;
        std::string Message; // empty: loads
    };
    const std::string megabytes(5 << 20, 'a');
    const auto Unreadable = [](int line, int offset) {
        return Format("ファイルの読み込みに失敗しました\r\n%d 行目 (ファイル先頭からのオフセット "
                      "%d) のバイトはShift-JISとしてもUTF-8としても読めません",
                      line, offset);
    };
    const TCase cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         "ファイルを開けませんでした"},
        {"missing", [](const std::string&) {}, "ファイルを開けませんでした"},
        {"empty", [](const std::string& p) { WriteBytes(p, ""); },
         "有効なデータがありませんでした"},
        {"5 MB of blanks and line ends",
         [](const std::string& p) { WriteBytes(p, std::string(5 << 20, ' ') + "\r\n\n\r"); },
         "有効なデータがありませんでした"},
        {"5 MB in one line without a space",
         [&](const std::string& p) { WriteBytes(p, megabytes); }, "1 行目に誤りがあります"},
        {"5 MB number", [&](const std::string& p) { WriteBytes(p, megabytes + "1 a.bmp"); },
         "1 行目のナンバーは範囲外か数値ではありません"},
        {"bytes that are no Shift-JIS",
         [](const std::string& p) { WriteBytes(p, "  1 a\x81\x20.bmp\r\n"); }, Unreadable(1, 5)},
        {"binary bytes",
         [](const std::string& p) { WriteBytes(p, std::string("BM\0\0\xFF\xFE\r\n", 8)); },
         Unreadable(1, 4)},
        // Would be read for ever: refused as no regular file.
        // Where links need rights (Windows) the case is left out (no Make).
        {"a link to /dev/zero",
         SymbolicLinksAvailable()
             ? [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }
             : std::function<void(const std::string&)>(),
         "ファイルの読み込みに失敗しました\r\n通常のファイルではありません"},
        // Would block the open until a writer came (POSIX only).
        {"a FIFO",
         FifosAvailable() ? [](const std::string& p) { MakeFifo(p); }
                          : std::function<void(const std::string&)>(),
         "ファイルの読み込みに失敗しました\r\n通常のファイルではありません"},
        // Sparse, so it takes no room; refused by its size before a byte is read.
        {"256 MiB and one byte",
         [](const std::string& p) {
             WriteBytes(p, "  1 a.bmp\r\n");
             std::filesystem::resize_file(p, LargestListFile + 1);
         },
         "ファイルの読み込みに失敗しました\r\nファイルの大きさは 256.1 MB で、上限は 256 MB です"},
    };
    const TListEntries rows{{3, "", "", "", "kept.bmp"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!c.Make) continue;
        std::filesystem::remove_all(Native("X.LST"));
        c.Make(Native("X.LST"));
        document.Rows = rows;
        EXPECT_EQ(LoadListFile(document, ListName("X.LST")), c.Message);
        EXPECT_EQ(document.Rows, rows);
    }
}

TEST_F(FileFaults, ListFileOfOneLineOfSeveralMegabytesLoads) {
    const std::string name = std::string(5 << 20, 'n') + ".bmp";
    WriteBytes(Native("X.LST"), "  7:1:2:3 " + name);
    EXPECT_EQ(LoadListFile(document, ListName("X.LST")), "");
    EXPECT_EQ(document.Rows, (TListEntries{{7, "2", "1", "3", name}}));
}

} // namespace
