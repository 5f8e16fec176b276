/*
 * Tests the way from list rows to build records. MakeBuildList checks and normalises the rows, and
 * a record keeps the number plus one comma-joined text of X offset, Y offset, Y axis and file
 * name, which ReadBuildFields takes apart again. The joining and splitting are tested first by
 * themselves, then good rows, number limits and the order of the messages. An error leaves the
 * result list empty, whereas a list without rows is no error.
 */
#include "document/BuildList.h"

#include <gtest/gtest.h>

namespace {

TListEntry Entry(int32_t number, const char* x, const char* y, const char* axis, const char* name) {
    return {number, x, y, axis, name};
}

struct TCommaCase {
    std::vector<std::string> Fields;
    const char* Text;
};

TEST(CommaText, QuotesFieldsWithBlanksCommasAndQuotes) {
    // A field is quoted when it holds a blank, tab, comma or quote, and inner quotes are doubled:
    // two quotes alone become six. Backslashes and non-ASCII bytes need no quoting.
    const TCommaCase cases[] = {
        {{"", "", "", "a.bmp"}, ",,,a.bmp"},
        {{"1", "-2", "", "chara\\a b.bmp"}, "1,-2,,\"chara\\a b.bmp\""},
        {{"", "", "", "a,b.bmp"}, ",,,\"a,b.bmp\""},
        {{"", "", "", "a\"b.bmp"}, ",,,\"a\"\"b.bmp\""},
        {{"", "", "", "a\tb.bmp"}, ",,,\"a\tb.bmp\""},
        {{"", "", "", "\"\""}, ",,,\"\"\"\"\"\""},
        {{"", "", "", "\xE7\x94\xBB.bmp"}, ",,,\xE7\x94\xBB.bmp"},
        {{"7", "0", "16", "C:\\x\\y.bmp"}, "7,0,16,C:\\x\\y.bmp"},
        {{"a b", "", "", ""}, "\"a b\",,,"},
    };
    for (const TCommaCase& c : cases) {
        // Each case runs both ways, so splitting must undo the joining exactly.
        EXPECT_EQ(JoinCommaText(c.Fields), c.Text);
        EXPECT_EQ(SplitCommaText(c.Text), c.Fields) << c.Text;
    }
    // Empty text gives no fields at all, not one empty field.
    EXPECT_TRUE(SplitCommaText("").empty());
}

TEST(CommaText, RecordFieldsRoundTrip) {
    const TBuildRecord record = MakeBuildRecord(12, {"-3", "", "40", "chara\\a b.bmp"});
    EXPECT_EQ(record.Number, 12);
    EXPECT_EQ(record.Text, "-3,,40,\"chara\\a b.bmp\"");
    const TBuildFields fields = ReadBuildFields(record);
    EXPECT_EQ(fields.OffsetX, "-3");
    EXPECT_EQ(fields.OffsetY, "");
    EXPECT_EQ(fields.AxisY, "40");
    EXPECT_EQ(fields.FileName, "chara\\a b.bmp");
    // Missing trailing fields read as empty.
    EXPECT_EQ(ReadBuildFields({1, "5", ""}).FileName, "");
}

TEST(MakeBuildList, RecordsInRowOrderWithNormalisedFields) {
    // "+07" becomes 7 and the hexadecimal "$10" becomes 16; slashes turn into backslashes and a
    // leading backslash is dropped. Empty offsets stay empty instead of becoming 0. Offsets are
    // held to 16 bits, while the axis may use the full 32-bit range.
    const TBuildListResult result = MakeBuildList(
        {Entry(0, "+07", "0", "$10", "chara/a b.bmp"), Entry(3, "", "", "", "\\b.BMP"),
         Entry(9, "-32768", "32767", "-2147483648", "c.bmp")},
        cmQoro);
    EXPECT_EQ(result.Error, "");
    ASSERT_EQ(result.List.size(), 3u);
    EXPECT_EQ(result.List[0].Number, 0);
    EXPECT_EQ(result.List[0].Text, "7,0,16,\"chara\\a b.bmp\"");
    EXPECT_EQ(result.List[1].Text, ",,,b.BMP");
    EXPECT_EQ(result.List[2].Text, "-32768,32767,-2147483648,c.bmp");
    const TBuildListResult empty = MakeBuildList({}, cmQoro);
    EXPECT_EQ(empty.Error, "");
    EXPECT_TRUE(empty.List.empty());
}

TEST(MakeBuildList, NumberLimitsOfEachMode) {
    // The values sit on both sides of each limit. In cmQoro a number above 255 has a message of
    // its own, but a negative one gets the general message.
    const struct {
        int Mode;
        int32_t Number;
        const char* Error;
    } cases[] = {
        {cmQoro, 255, ""},
        {cmQoro, 256, "No 256 は標準モードでは範囲外です"},
        {cmQoro, -1, "No -1 は範囲外です"},
        {cmXExtended, 65534, ""},
        {cmXExtended, 65535, "No 65535 は範囲外です"},
        {cmXVexa, 65535, ""},
        {cmXVexa, 2147483647, ""},
        {cmXVexa, INT32_MIN, "No -2147483648 は範囲外です"},
    };
    for (const auto& c : cases) {
        const TBuildListResult result =
            MakeBuildList({Entry(c.Number, "", "", "", "a.bmp")}, c.Mode);
        EXPECT_EQ(result.Error, c.Error) << c.Mode << " " << c.Number;
        // An empty expected message means the one row must come through.
        EXPECT_EQ(result.List.size(), *c.Error ? 0u : 1u);
    }
}

// Each row fails several steps; the message is that of the first.
TEST(MakeBuildList, MessagesInStepOrder) {
    // The rows are mended step by step: X offset, Y offset, axis, number range, then file name.
    // Number 1 with "a.gif" shows that the file type is checked before the duplicate.
    const struct {
        TListEntry Row;
        const char* Error;
    } cases[] = {
        {Entry(300, "abc", "abc", "abc", ""), "No 300 のＸオフセットを数値に変換できません"},
        {Entry(300, "99999", "abc", "abc", ""), "No 300 のＸオフセットは範囲外です"},
        {Entry(300, "", "abc", "abc", ""), "No 300 のＹオフセットを数値に変換できません"},
        {Entry(300, "", "-32769", "abc", ""), "No 300 のＹオフセットは範囲外です"},
        {Entry(300, "", "", "abc", ""), "No 300 のＹ軸を数値に変換できません"},
        {Entry(300, "", "", "", ""), "No 300 は標準モードでは範囲外です"},
        {Entry(-5, "", "", "", "a.gif"), "No -5 は範囲外です"},
        {Entry(5, "", "", "", ""), "No 5 のファイル名が指定されていません"},
        {Entry(5, "", "", "", "/"), "No 5 のファイル名の指定は無効です"},
        {Entry(5, "", "", "", "a.gif"), "No 5 にBitmapファイルが指定されていません"},
        {Entry(1, "", "", "", "a.gif"), "No 1 にBitmapファイルが指定されていません"},
        {Entry(1, "", "", "", "b.bmp"), "No 1 はすでに存在します"},
    };
    for (const auto& c : cases) {
        // The valid first row takes number 1 for the duplicate case, and shows that one bad row
        // discards the good ones too.
        const TBuildListResult result =
            MakeBuildList({Entry(1, "", "", "", "a.bmp"), c.Row}, cmQoro);
        EXPECT_EQ(result.Error, c.Error);
        EXPECT_TRUE(result.List.empty());
    }
}

} // namespace
