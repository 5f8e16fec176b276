/*
 * Checks the way a list travels from file text to entries and back. SplitListFileLines cuts raw
 * bytes into lines, ParseListLines turns those into entries or one error message,
 * CheckEntriesForSave normalises edited rows, and FormatListLine writes a row as a line. A line
 * holds the number, then optional Y, X and axis after colons, then a space and the file name.
 * Offsets stay text throughout, so an empty one differs from "0".
 */
#include "document/ListFile.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

// Takes X before Y, the reverse of the line text: "4:5:-3:40" becomes "-3", "5", "40" here.
TListEntry Entry(int32_t number, const char* x, const char* y, const char* axis, const char* name) {
    return {number, x, y, axis, name};
}

struct TLineCase {
    const char* Line;
    TListEntry Expected;
};

TEST(ParseListLines, AcceptedLineForms) {
    // Numbers come out as plain decimal: "+07:$10:x1F:-0" gives number 7, Y "16", X "31" and axis
    // "0". X and Y are held to 16 bits, while the axis accepts -2147483648. In names a slash
    // becomes a backslash, a leading separator is dropped and the case is kept.
    const TLineCase cases[] = {
        {"5 a.bmp", Entry(5, "", "", "", "a.bmp")},
        {"5:0:0 a.bmp", Entry(5, "0", "0", "", "a.bmp")},
        {"5::12 a.bmp", Entry(5, "12", "", "", "a.bmp")},
        {"5:-4 a.bmp", Entry(5, "", "-4", "", "a.bmp")},
        {"4:5:-3:40 chara\\walk04.bmp", Entry(4, "-3", "5", "40", "chara\\walk04.bmp")},
        {"1:::-2147483648 a.bmp", Entry(1, "", "", "-2147483648", "a.bmp")},
        {"1:-32768:32767 a.bmp", Entry(1, "32767", "-32768", "", "a.bmp")},
        {"+07:$10:x1F:-0 a b.bmp", Entry(7, "31", "16", "0", "a b.bmp")},
        {" \t 0 \t a.bmp \t ", Entry(0, "", "", "", "a.bmp")},
        {"5\t:\t1 a.bmp", Entry(5, "", "1", "", "a.bmp")},
        {"7 /img/a.bmp", Entry(7, "", "", "", "img\\a.bmp")},
        {"7 \\img\\a.bmp", Entry(7, "", "", "", "img\\a.bmp")},
        {"7 ..\\img/a.bmp", Entry(7, "", "", "", "..\\img\\a.bmp")},
        {"7 A.Bmp", Entry(7, "", "", "", "A.Bmp")},
        {"7 C:\\img\\a.bmp", Entry(7, "", "", "", "C:\\img\\a.bmp")},
        {"2147483647 \xE7\x94\xBB.bmp", Entry(2147483647, "", "", "", "\xE7\x94\xBB.bmp")},
    };
    for (const TLineCase& c : cases) {
        const TParseResult result = ParseListLines({c.Line});
        EXPECT_EQ(result.Error, "") << c.Line;
        // Must stop the test on a wrong count, because the next line reads Entries[0].
        ASSERT_EQ(result.Entries.size(), 1u) << c.Line;
        EXPECT_EQ(result.Entries[0], c.Expected) << c.Line;
    }
}

struct TErrorCase {
    const char* Line;
    const char* Error;
};

// Each case also shows the order of the steps: the message is that of the first failing step.
TEST(ParseListLines, LineMessagesInStepOrder) {
    // Both conversions, X then Y, come before both range checks; axis, number, file name and file
    // type follow. So "5:abc:99999" reports the conversion of Y although X is out of range, and
    // "-1 a.gif" reports the number. A fourth colon is not split off: in "5:1:2:3:4" the axis text
    // is "3:4". A tab alone does not part number and name.
    const TErrorCase cases[] = {
        {"5", "1 行目に誤りがあります"},
        {"5\ta.bmp", "1 行目に誤りがあります"},
        {"5::x a.bmp", "1 行目のＸオフセットを数値に変換できません"},
        {"x:abc:abc:abc a.gif", "1 行目のＸオフセットを数値に変換できません"},
        {"5:x a.bmp", "1 行目のＹオフセットを数値に変換できません"},
        {"5:abc:99999 a.bmp", "1 行目のＹオフセットを数値に変換できません"},
        {"5:99999:99999 a.bmp", "1 行目のＸオフセットは範囲外です"},
        {"5::-32769 a.bmp", "1 行目のＸオフセットは範囲外です"},
        {"5:32768 a.bmp", "1 行目のＹオフセットは範囲外です"},
        {"5:99999::abc a.bmp", "1 行目のＹオフセットは範囲外です"},
        {"5:1:2:3:4 a.bmp", "1 行目のＹ軸を数値に変換できません"},
        {"x:::abc a.bmp", "1 行目のＹ軸を数値に変換できません"},
        {"-1 a.bmp", "1 行目のナンバーは範囲外か数値ではありません"},
        {"x a.bmp", "1 行目のナンバーは範囲外か数値ではありません"},
        {":1 a.bmp", "1 行目のナンバーは範囲外か数値ではありません"},
        {"2147483648 a.bmp", "1 行目のナンバーは範囲外か数値ではありません"},
        {"-1 a.gif", "1 行目のナンバーは範囲外か数値ではありません"},
        {"5 \\", "1行目,画像番号5のファイル名の指定は無効です"},
        {"5 /", "1行目,画像番号5のファイル名の指定は無効です"},
        {"5 a.gif", "1行目,画像番号5にBitmapファイルが指定されていません"},
        {"5 a.bmp.bak", "1行目,画像番号5にBitmapファイルが指定されていません"},
        {"5 /.gif", "1行目,画像番号5にBitmapファイルが指定されていません"},
    };
    for (const TErrorCase& c : cases)
        EXPECT_EQ(ParseListLines({c.Line}).Error, c.Error) << c.Line;
}

TEST(ParseListLines, LineNumbersCountBlankLines) {
    EXPECT_EQ(ParseListLines({"1 a.bmp", "", "bad"}).Error, "3 行目に誤りがあります");
    EXPECT_EQ(ParseListLines({" \t", "", "1 a.bmp", "2:x b.bmp"}).Error,
              "4 行目のＹオフセットを数値に変換できません");
}

TEST(ParseListLines, DuplicateNumbers) {
    EXPECT_EQ(ParseListLines({"5 a.bmp", "5 b.bmp"}).Error,
              "2 行目に指定されているナンバー 5 はすでに存在します");
    // Numbers are compared by value: "$10" is 16, clashes with the first line and is shown in
    // decimal.
    EXPECT_EQ(ParseListLines({"16 a.bmp", "", "$10 b.bmp"}).Error,
              "3 行目に指定されているナンバー 16 はすでに存在します");
    // The duplicate test comes last: a bad file name on the repeated line is reported first.
    EXPECT_EQ(ParseListLines({"5 a.bmp", "5 b.gif"}).Error,
              "2行目,画像番号5にBitmapファイルが指定されていません");
}

TEST(ParseListLines, KeepsFileOrderAndSkipsBlankLines) {
    // Entries keep the order of the lines, 9 before 3; sorting is a separate step.
    const TParseResult result = ParseListLines({"", "9 b.bmp", "   ", "3 a.bmp"});
    EXPECT_EQ(result.Error, "");
    ASSERT_EQ(result.Entries.size(), 2u);
    EXPECT_EQ(result.Entries[0].Number, 9);
    EXPECT_EQ(result.Entries[1].Number, 3);
    EXPECT_TRUE(ParseListLines({"", " "}).Entries.empty());
}

TEST(SplitListFileLines, AllLineEnds) {
    using V = std::vector<std::string>;
    // CR LF, a lone LF and a lone CR each end one line.
    EXPECT_EQ(SplitListFileLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    // A line end at the very end does not open another, empty line.
    EXPECT_EQ(SplitListFileLines("a\r\n"), (V{"a"}));
    EXPECT_EQ(SplitListFileLines("\r\n\r\nx"), (V{"", "", "x"}));
    // LF followed by CR is two line ends, hence the empty line between; only CR LF counts as one.
    EXPECT_EQ(SplitListFileLines("a\n\rb"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitListFileLines("a\r\r\n"), (V{"a", ""}));
    EXPECT_EQ(SplitListFileLines(""), V{});
    // The text is converted to UTF-8 on the way: two bytes go in for the character and three come
    // out.
    EXPECT_EQ(SplitListFileLines("1 \x89\xE6.bmp\r\n"), (V{"1 \xE7\x94\xBB.bmp"}));
    // A character cut off at the end of the text throws instead of being dropped or replaced.
    EXPECT_THROW(SplitListFileLines("1 a.bmp\r\n2 \x81"), EConvertError);
}

TEST(CheckEntriesForSave, StoresNormalisedTextsAndHighest) {
    // The records carry the cleaned texts, not the typed ones: "+07" becomes "7", "$10" becomes
    // "16" and " 5" loses its space.
    const TSaveCheckResult result =
        CheckEntriesForSave({Entry(3, "+07", "$10", " 5", "img/a.bmp"),
                             Entry(12, "", "", "", "\\b.bmp"), Entry(-4, "0", "-0", "", "c.BMP")});
    EXPECT_EQ(result.Error, "");
    EXPECT_EQ(result.Highest, 12);
    ASSERT_EQ(result.Records.size(), 3u);
    EXPECT_EQ(result.Records[0], Entry(3, "7", "16", "5", "img\\a.bmp"));
    EXPECT_EQ(result.Records[1], Entry(12, "", "", "", "b.bmp"));
    // No number range is tested here; the highest number starts at 0.
    EXPECT_EQ(result.Records[2], Entry(-4, "0", "0", "", "c.BMP"));
    EXPECT_EQ(CheckEntriesForSave({Entry(-4, "", "", "", "c.bmp")}).Highest, 0);
}

struct TRowCase {
    TListEntry Row;
    const char* Error;
};

TEST(CheckEntriesForSave, MessagesInCheckOrder) {
    // Each field is finished before the next is looked at: X, Y, axis, then an empty name, an
    // invalid name and the file type. The first row fails in four ways and reports only X.
    const TRowCase cases[] = {
        {Entry(5, "abc", "abc", "abc", ""), "No 5 のＸオフセットを数値に変換できません"},
        // Unlike the reader, X is range-checked before Y is converted.
        {Entry(5, "99999", "abc", "", "a.bmp"), "No 5 のＸオフセットは範囲外です"},
        {Entry(5, "1", "abc", "abc", ""), "No 5 のＹオフセットを数値に変換できません"},
        {Entry(5, "", "-32769", "abc", ""), "No 5 のＹオフセットは範囲外です"},
        {Entry(5, "", "", "3:4", ""), "No 5 のＹ軸を数値に変換できません"},
        {Entry(5, "", "", "", ""), "No 5 のファイル名が指定されていません"},
        {Entry(5, "", "", "", "/"), "No 5 のファイル名の指定は無効です"},
        {Entry(5, "", "", "", "a.gif"), "No 5 にBitmapファイルが指定されていません"},
    };
    for (const TRowCase& c : cases) {
        // The good row in front shows that the message names the failing row's own number, 5, and
        // not its position.
        const TSaveCheckResult result =
            CheckEntriesForSave({Entry(1, "", "", "", "ok.bmp"), c.Row});
        EXPECT_EQ(result.Error, c.Error) << c.Error;
    }
    EXPECT_EQ(
        CheckEntriesForSave({Entry(5, "", "", "", "a.bmp"), Entry(5, "", "", "", "b.bmp")}).Error,
        "No 5 はすでに存在します");
    // The first failing row stops the checks.
    EXPECT_EQ(CheckEntriesForSave({Entry(2, "x", "", "", "a.bmp"), Entry(1, "", "", "", "")}).Error,
              "No 2 のＸオフセットを数値に変換できません");
}

// Highest is the largest number in the list; it sets the width of the number column.
struct TFormatCase {
    TListEntry Record;
    int32_t Highest;
    const char* Line;
};

TEST(FormatListLine, WrittenForms) {
    // Numbers are right-aligned to the digits of Highest: 1 takes three columns for 999 and four
    // for 1000. Parts after the last needed one are left out. Two zero offsets without an axis
    // vanish, but an axis keeps them, as in "5:0:0:0", and an empty X before an axis stays empty,
    // as in "5:0::7".
    const TFormatCase cases[] = {
        {Entry(1, "", "", "", "walk01.bmp"), 999, "  1 walk01.bmp"},
        {Entry(2, "", "-4", "", "walk02.bmp"), 999, "  2:-4 walk02.bmp"},
        {Entry(3, "12", "", "", "walk03.bmp"), 999, "  3::12 walk03.bmp"},
        {Entry(4, "-3", "5", "40", "chara\\walk04.bmp"), 999, "  4:5:-3:40 chara\\walk04.bmp"},
        {Entry(5, "0", "0", "", "a.bmp"), 999, "  5 a.bmp"},
        {Entry(5, "0", "3", "", "a.bmp"), 999, "  5:3 a.bmp"},
        {Entry(5, "3", "0", "", "a.bmp"), 999, "  5:0:3 a.bmp"},
        {Entry(5, "", "0", "7", "a.bmp"), 999, "  5:0::7 a.bmp"},
        {Entry(5, "0", "0", "0", "a b.bmp"), 999, "  5:0:0:0 a b.bmp"},
        {Entry(999, "", "", "", "a.bmp"), 999, "999 a.bmp"},
        {Entry(1, "", "", "", "a.bmp"), 1000, "   1 a.bmp"},
        {Entry(4, "-3", "5", "40", "a.bmp"), 1000, "   4:5:-3:40 a.bmp"},
        {Entry(2, "", "-4", "", "a.bmp"), 1000, "   2:-4 a.bmp"},
        {Entry(3, "12", "", "", "a.bmp"), 1000, "   3::12 a.bmp"},
        {Entry(1000, "", "", "", "a.bmp"), 1000, "1000 a.bmp"},
        {Entry(123456, "", "", "", "a.bmp"), 123456, "123456 a.bmp"},
    };
    for (const TFormatCase& c : cases)
        EXPECT_EQ(FormatListLine(c.Record, c.Highest), c.Line);
}

TEST(ListEntries, CountImageFiles) {
    // Names are compared without regard to case, slash direction or a leading separator. Rows 1, 2
    // and 5 are one file, rows 3 and 4 another, and the empty name adds none, though its row still
    // counts as an entry.
    const TListEntries rows = {
        Entry(1, "", "", "", "a.bmp"),     Entry(2, "", "", "", "A.BMP"),
        Entry(3, "", "", "", "sub/a.bmp"), Entry(4, "", "", "", "sub\\A.bmp"),
        Entry(5, "", "", "", "\\a.bmp"),   Entry(6, "", "", "", "")};
    const TImageCount count = CountImageFiles(rows, "\\tmp\\l\\");
    EXPECT_EQ(count.Entries, 6);
    EXPECT_EQ(count.DistinctFiles, 2);
    EXPECT_EQ(CountImageFiles({}, "").DistinctFiles, 0);
}

TEST(ListEntries, SortAndModeLimits) {
    TListEntries rows = {Entry(9, "", "", "", "c"), Entry(0, "", "", "", "a"),
                         Entry(3, "", "", "", "b")};
    // Sorts the list in place, in ascending order.
    SortByNumber(rows);
    EXPECT_EQ(rows[0].Number, 0);
    EXPECT_EQ(rows[1].Number, 3);
    EXPECT_EQ(rows[2].Number, 9);
    EXPECT_EQ(HighestImageNumber(cmQoro), 255);
    EXPECT_EQ(HighestImageNumber(cmXExtended), 65534);
    EXPECT_EQ(HighestImageNumber(cmXVexa), 2147483647);
}

TEST(ListDocument, FolderOfCurrentFile) {
    TListDocument document;
    EXPECT_EQ(document.Folder(), "");
    document.CurrentFile = "\\home\\u\\game\\BMP1.LST";
    // The folder keeps its trailing backslash, so a file name can be appended directly.
    EXPECT_EQ(document.Folder(), "\\home\\u\\game\\");
}

} // namespace
