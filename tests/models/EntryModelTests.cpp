/*
 * Covers the rules behind adding and editing list entries, from choosing numbers to checking what
 * was typed. Free numbers are found, counted and handed out below a highest number that depends on
 * the mode; the number field, the entry dialog and the dialog for adding many files each check
 * their texts and name the first problem. The last tests join these steps: bitmaps are collected
 * from real temporary folders, then sorted, numbered and made relative to the list in one plan.
 * Most tests are tables in which each row is one rule.
 */
#include "models/CollectBitmaps.h"
#include "models/EntryChecks.h"
#include "models/FreeNumbers.h"
#include "models/NumEditRules.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/PlatformRules.h"
#include "support/TestSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Only the numbers matter to these tests, so all rows share one file name.
TListEntries Rows(std::initializer_list<int32_t> numbers) {
    TListEntries rows;
    for (int32_t n : numbers)
        rows.push_back({n, "", "", "", "a.bmp"});
    return rows;
}

// Both ends are included. The last number must stay below the largest int32_t, or ++n would
// overflow before the loop could end.
TListEntries RowsFromTo(int32_t first, int32_t last) {
    TListEntries rows;
    for (int32_t n = first; n <= last; ++n)
        rows.push_back({n, "", "", "", "a.bmp"});
    return rows;
}

TEST(FreeNumberTests, FindFreeNumber) {
    struct TCase {
        const char* Name;
        TListEntries Rows;
        // An index into Rows, not an image number: 2 in {5, 6, 9} means the row numbered 9.
        std::optional<size_t> Selected;
        int Mode;
        // The search goes up from the selected row, or from the first row if none is selected, and
        // ends with -1 when nothing is free. In {5, 255} with 255 selected nothing is left above,
        // so it starts again after 5 and finds 6. Numbers below the first row are not offered:
        // {2147483647} gives -1 although 0 is unused.
        int32_t Expected;
    };
    const TCase cases[] = {
        {"empty list", {}, std::nullopt, 0, 0},
        {"gap after the first rows", Rows({5, 6, 9}), std::nullopt, 0, 7},
        {"after the selected last row", Rows({5, 6, 9}), 2, 0, 10},
        {"wraps before the selected row", Rows({5, 255}), 1, 0, 6},
        {"full in mode 0", RowsFromTo(0, 255), std::nullopt, 0, -1},
        {"full rows go on in mode 1", RowsFromTo(0, 255), std::nullopt, 1, 256},
        {"never below the first row", Rows({3, 4}), std::nullopt, 0, 5},
        {"the highest number itself", Rows({3, 254}), 1, 0, 255},
        {"mode 2 top", Rows({2147483646}), std::nullopt, 2, 2147483647},
        {"mode 2 full at the top", Rows({2147483647}), std::nullopt, 2, -1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FindFreeNumber(c.Rows, c.Selected, HighestImageNumber(c.Mode)), c.Expected)
            << c.Name;
}

// Counts the unused numbers from the first row up to one below the highest. For {3} and 255 that
// is 3 to 254, 252 numbers less the used one, so 251. FindFreeNumber differs here, as it can
// return the highest number itself.
TEST(FreeNumberTests, CountFreeNumbersIn64Bits) {
    EXPECT_EQ(CountFreeNumbers({}, 255), 255);
    EXPECT_EQ(CountFreeNumbers(RowsFromTo(0, 250), 255), 4); // 251..254, not 255 itself
    EXPECT_EQ(CountFreeNumbers(Rows({0}), 2147483647), 2147483646);
    // The row at the very top lies outside the counted span, so only 0 and 2 are taken off:
    // 2147483647 - 2.
    EXPECT_EQ(CountFreeNumbers(Rows({0, 2, 2147483647}), 2147483647), 2147483645);
    EXPECT_EQ(CountFreeNumbers(Rows({3}), 255), 251);
}

TEST(FreeNumberTests, AssignFileNumbers) {
    struct TCase {
        const char* Name;
        std::vector<int32_t> Entries;
        size_t Count;
        // Wider than the numbers themselves, so a start beyond the largest int32_t can still be
        // passed in.
        int64_t Start;
        int32_t Highest;
        // Used numbers are skipped, and after the highest the search goes on at 0. The result is
        // shorter than Count when the numbers run out: {1, 2} with highest 4 leaves 3, 4 and 0 for
        // four files.
        std::vector<int32_t> Expected;
    };
    // Every number of mode 0 is taken here, so a search that only looked for the next free one
    // would never end.
    std::vector<int32_t> all(256);
    for (int32_t i = 0; i < 256; ++i)
        all[i] = i;
    const TCase cases[] = {
        {"skips used from 0", {0, 1, 2, 5}, 3, 0, 255, {3, 4, 6}},
        {"skips used from 4", {0, 1, 2, 5}, 3, 4, 255, {4, 6, 7}},
        {"wraps to 0", {}, 4, 254, 255, {254, 255, 0, 1}},
        {"wraps past used", {0, 2}, 3, 255, 255, {255, 1, 3}},
        {"start above highest begins at 0", {}, 2, 300, 255, {0, 1}},
        {"no free number ends", all, 2, 0, 255, {}},
        {"stops before reusing", {1, 2}, 4, 3, 4, {3, 4, 0}},
        {"mode 2 top", {}, 2, 2147483647, 2147483647, {2147483647, 0}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(AssignFileNumbers(c.Entries, c.Count, c.Start, c.Highest), c.Expected) << c.Name;
}

TEST(NumEditRulesTests, NarrowRangeDigitsAndLength) {
    TNumEditRules rules;
    // A new rule set runs from 0 to 100, and the length follows the digits of the maximum.
    EXPECT_EQ(rules.MaxLength(), 3);
    rules.SetMax(105);
    rules.SetMin(100);
    // Raising the minimum takes the value up with it.
    EXPECT_EQ(rules.Value(), 100u);
    // Setting Min leaves the digits; only setting Max narrows them.
    EXPECT_EQ(rules.AcceptedDigits(), "0123456789");
    // The range ends up the same as before, 100 to 105, but now the digits are narrowed: within it
    // only 0 to 5 occur at any place.
    rules.SetMax(104);
    rules.SetMax(105);
    EXPECT_EQ(rules.AcceptedDigits(), "012345");
    EXPECT_FALSE(rules.KeyPasses(U'6'));
    EXPECT_TRUE(rules.KeyPasses(U'5'));
    EXPECT_TRUE(rules.KeyPasses(8)); // backspace
    // Signs and spaces are refused, and so are carriage return and line feed.
    for (char32_t refused : {U'a', U'-', U'+', U' ', char32_t(13), char32_t(10)})
        EXPECT_FALSE(rules.KeyPasses(refused)) << int(refused);

    TNumEditRules wide;
    wide.SetMax(65534);
    EXPECT_EQ(wide.MaxLength(), 5);
    EXPECT_EQ(DecimalDigitCount(0), 1);
    // The values around 10^9 and the largest uint32_t are where a digit count would go wrong
    // first.
    EXPECT_EQ(DecimalDigitCount(999999999), 9);
    EXPECT_EQ(DecimalDigitCount(1000000000), 10);
    EXPECT_EQ(DecimalDigitCount(4294967295u), 10);
}

TEST(NumEditRulesTests, ValueClampAcceptAndPaste) {
    TNumEditRules rules;
    rules.SetMax(65534);
    // SetValue clamps to the range and returns whether the value changed.
    EXPECT_TRUE(rules.SetValue(70000));
    EXPECT_EQ(rules.Value(), 65534u);
    EXPECT_FALSE(rules.SetValue(65534)); // equal: no change, no change event
    EXPECT_EQ(rules.Accept("12"), std::optional<uint32_t>(12));
    EXPECT_EQ(rules.Value(), 12u);
    // Accept refuses where SetValue would clamp, and leaves the value alone. 99999 has a permitted
    // length but exceeds 65534, and 4294967296 would become 0 if it were cut to 32 bits.
    for (const char* bad : {"99999", "", "-1", "abc", "4294967296"})
        EXPECT_FALSE(rules.Accept(bad)) << bad;
    EXPECT_EQ(rules.Value(), 12u);
    EXPECT_TRUE(rules.PastePasses(U"12"));
    // One bad character refuses the whole paste; nothing is filtered out.
    for (const std::u32string bad : {U"12a", U"1 2", U""})
        EXPECT_FALSE(rules.PastePasses(bad));
    EXPECT_EQ(TNumEditRules().RangeMessage(), "0 から 100 の間の値でなければなりません");
}

TEST(NumEditRulesTests, BoundsOnTheWrongSide) {
    TNumEditRules rules; // 0..100
    try {
        rules.SetMin(200);
        FAIL();
    } catch (const EInvalidOperation& e) {
        // The message gives the range the bound itself may take, which ends one below the maximum
        // of 100.
        EXPECT_STREQ(e.what(), "0 から 99 の間の値でなければなりません");
    }
    rules.SetMin(10);
    try {
        rules.SetMax(5);
        FAIL();
    } catch (const EInvalidOperation& e) {
        // In the same way the maximum must be at least one above the minimum of 10.
        EXPECT_STREQ(e.what(), "11 から 2147483647 の間の値でなければなりません");
    }
    // The second argument lets a maximum below the minimum through, since bounds set one after the
    // other can cross for a moment.
    EXPECT_NO_THROW(rules.SetMax(5, true)); // while loading
}

TEST(EntryCheckTests, OkEnabling) {
    // The name must have a part before the extension, and .bmp is matched without regard to case.
    // The "\\" literal is a single backslash, a path with no file name.
    const struct {
        const char* Number;
        const char* Name;
        bool Enabled;
    } cases[] = {
        {"", "a.bmp", false},      {"1024", "a.bmp", false}, {"1023", "a.bmp", true},
        {"0", "", false},          {"0", "\\", false},       {"0", "a.gif", false},
        {"0", "img\\a.bmp", true}, {"0", "\\a.BMP", true},   {"0", "a.Bmp", true},
        {"-1", "a.bmp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryOkEnabled(c.Number, c.Name, cmQoro), c.Enabled) << c.Number << " " << c.Name;
    // Modes 1 and 2 reach every number they allow.
    EXPECT_TRUE(EntryOkEnabled("65534", "a.bmp", cmXExtended));
    // In this mode 65534 is the highest number, one below the largest 16-bit value.
    EXPECT_FALSE(EntryOkEnabled("65535", "a.bmp", cmXExtended));
    EXPECT_TRUE(EntryOkEnabled("2147483647", "a.bmp", cmXVexa));
}

TEST(EntryCheckTests, OkChecksInOrder) {
    const TListEntries rows = Rows({5, 12});
    struct TCase {
        // The last member is the number of the entry being edited, and is empty for a new one.
        // Entry 12 may therefore keep 12, but may not move to 5.
        TEntryDialogInput Input;
        const char* Error;
        TEntryField Focus;
    };
    // Several rows hold more than one mistake to fix the order: number range, X offset, Y offset,
    // number in use, file name. With number 5 and no name, the used number is reported first.
    const TCase cases[] = {
        {{"300", "", "", "a.bmp", 0, {}},
         "ナンバーには0～255までの数値を指定してください。",
         TEntryField::Number},
        {{"300", "abc", "", "a.bmp", 1, {}},
         "Ｘオフセットを数値に変換できません。",
         TEntryField::OffsetX},
        {{"300", "32768", "", "a.bmp", 2, {}},
         "Ｘオフセットには-32768～32767までの数値を指定してください。",
         TEntryField::OffsetX},
        {{"1", "", "x", "a.bmp", 2, {}},
         "Ｙオフセットを数値に変換できません。",
         TEntryField::OffsetY},
        {{"1", "-32768", "-32769", "a.bmp", 2, {}},
         "Ｙオフセットには-32768～32767までの数値を指定してください。",
         TEntryField::OffsetY},
        {{"5", "", "", "", 2, {}}, "No 5 はすでに使われています。", TEntryField::Number},
        {{"5", "", "", "a.bmp", 2, 12}, "No 5 はすでに使われています。", TEntryField::Number},
        {{"12", "", "", "", 2, 12}, "ファイル名が指定されていません", TEntryField::FileName},
        {{"1", "", "", "\\", 2, {}}, "ファイル名の指定が無効です", TEntryField::FileName},
        {{"1", "", "", "a.gif", 2, {}}, "ファイル名の指定が無効です", TEntryField::FileName},
        {{"12", "", "", "a.bmp", 2, 12}, "", TEntryField::None},
        {{"1", " 7", "", "a.bmp", 0, {}}, "", TEntryField::None},
        {{"1", "7 ", "", "a.bmp", 0, {}},
         "Ｘオフセットを数値に変換できません。",
         TEntryField::OffsetX},
    };
    // Error and Focus belong together: the field named is the one the message is about, and None
    // goes with an empty error. A leading space in an offset is accepted, a trailing one is not.
    for (const TCase& c : cases) {
        const TDialogCheck check = CheckEntryDialog(c.Input, rows);
        EXPECT_EQ(check.Error, c.Error) << c.Input.Number << "/" << c.Input.OffsetX;
        EXPECT_EQ(check.Focus, c.Focus) << c.Error;
    }
}

TEST(EntryCheckTests, AddManyChecks) {
    const struct {
        // Empty texts are valid in all three fields. The offsets must fit 16 signed bits, while
        // the axis only has to be a whole number, so 99999 passes.
        const char *X, *Y, *Axis, *Error;
        TEntryField Focus;
    } cases[] = {
        {"abc", "", "", "Ｘオフセットを数値に変換できません。", TEntryField::OffsetX},
        {"-32769", "", "", "Ｘオフセットには-32768～32767までの数値を指定してください。",
         TEntryField::OffsetX},
        {"", "?", "", "Ｙオフセットを数値に変換できません。", TEntryField::OffsetY},
        {"", "32768", "", "Ｙオフセットには-32768～32767までの数値を指定してください。",
         TEntryField::OffsetY},
        {"", "", "1.5", "Ｙ軸を数値に変換できません。", TEntryField::AxisY},
        {"", "", "", "", TEntryField::None},
        {"3", "-4", "99999", "", TEntryField::None},
    };
    for (const auto& c : cases) {
        const TDialogCheck check = CheckAddManyDialog(c.X, c.Y, c.Axis);
        EXPECT_EQ(check.Error, c.Error);
        EXPECT_EQ(check.Focus, c.Focus) << c.Error;
    }
}

TEST(EntryCheckTests, NormalisedTexts) {
    const struct {
        // Text that is no number becomes empty, and a number is written back in plain decimal:
        // "+07" gives 7 and "$10", which is hexadecimal, gives 16. The two columns differ twice: a
        // zero offset becomes empty while a zero axis stays, and 2147483647 stays as an offset but
        // empties the axis.
        const char *Typed, *Offset, *Axis;
    } cases[] = {
        {"", "", ""},
        {"0", "", "0"},
        {"abc", "", ""},
        {"+07", "7", "7"},
        {"-3", "-3", "-3"},
        {"$10", "16", "16"},
        {"2147483647", "2147483647", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeOffsetText(c.Typed), c.Offset) << c.Typed;
        EXPECT_EQ(NormalizeAxisText(c.Typed), c.Axis) << c.Typed;
    }
    // Absolute names: "/w/..." on POSIX, "C:/w/..." where the root is no drive (Windows).
    const std::string drive = RootIsADrive() ? "" : "C:";
    const std::string list = drive + "\\w\\list\\";
    // A file below the list's folder loses that folder, and a file beside it is reached through
    // "..". Slashes come out as backslashes either way.
    EXPECT_EQ(NormalizeEntryFileName(drive + "/w/list/img/a.bmp", list), "img\\a.bmp");
    EXPECT_EQ(NormalizeEntryFileName("img/a.bmp", list), "img\\a.bmp");
    EXPECT_EQ(NormalizeEntryFileName(drive + "/w/other/a.bmp", list), "..\\other\\a.bmp");
    EXPECT_EQ(NormalizeEntryFileName(drive + "/w/a.bmp", ""), drive + "\\w\\a.bmp"); // unnamed list
}

class BulkAddTests : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("vzi-bulk-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "drop" / "sub");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // Writes one byte into a folder that must already exist; the temporary stream closes the file
    // at the end of the statement.
    void Touch(const std::string& relative) { std::ofstream(root_ / relative) << "x"; }
    std::string Native(const std::string& relative) const { return (root_ / relative).string(); }

    std::filesystem::path root_;
};

TEST_F(BulkAddTests, FolderDropSortedAndNumbered) {
    for (const char* name :
         {"drop/b.bmp", "drop/a.BMP", "drop/a.bmp.bak", "drop/sub/c.bmp", "drop/b.png"})
        Touch(name);
    // A link back to the parent and a second way into the same folder are searched once.
    if (SymbolicLinksAvailable())
        std::filesystem::create_directory_symlink(root_ / "drop", root_ / "drop" / "sub" / "up");
    std::vector<std::string> found;
    // Shared by both calls below, so the second one, for drop/sub, adds nothing that the first has
    // already found.
    TVisitedFolders visited;
    CollectBitmaps(Native("drop"), found, visited);
    CollectBitmaps(Native("drop/sub"), found, visited);
    // Five files were written, but a.bmp.bak does not end in a bitmap extension. Extensions match
    // in either case, and .png counts as well.
    ASSERT_EQ(found.size(), 4u);

    std::vector<std::string> names;
    for (const std::string& native : found)
        names.push_back(FromNativePath(native));
    // Joining an empty name leaves a separator at the end of the path, which makes it a folder to
    // which names can be made relative.
    const std::string base = FromNativePath(Native(""));
    const TBulkPlan plan = PlanBulkAdd(Rows({0}), std::nullopt, 255, names, base);
    ASSERT_EQ(plan.Error, "");
    // Number 0 is taken by the only row, so the plan starts at 1; the empty list further down
    // starts at 0.
    EXPECT_EQ(plan.Start, 1);
    EXPECT_EQ(plan.Names, (std::vector<std::string>{"drop\\a.BMP", "drop\\b.bmp", "drop\\b.png",
                                                    "drop\\sub\\c.bmp"}));
    EXPECT_EQ(plan.Numbers, (std::vector<int32_t>{1, 2, 3, 4}));

    // Before the list has a name the names stay absolute.
    const TBulkPlan unnamed = PlanBulkAdd({}, std::nullopt, 255, names, "");
    EXPECT_EQ(unnamed.Names.front(), FromNativePath(Native("drop/a.BMP")));
    EXPECT_EQ(unnamed.Numbers, (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(BulkAddTests, Refusals) {
    Touch("drop/a.bmp.bak");
    std::vector<std::string> found;
    TVisitedFolders visited;
    CollectBitmaps(Native("drop"), found, visited);
    // A path that does not exist adds nothing and raises no error.
    CollectBitmaps(Native("missing.bmp"), found, visited);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(PlanBulkAdd({}, std::nullopt, 255, {}, "").Error,
              "有効なファイルが一つもありませんでした");

    // Rows 0 to 250 leave four places, 251 to 254, because 255 is not counted as free. Six files
    // are refused as a whole, with no partial plan, while four fill the space exactly. Repeated
    // names are no obstacle.
    const std::vector<std::string> six(6, "\\w\\a.bmp");
    EXPECT_EQ(PlanBulkAdd(RowsFromTo(0, 250), std::nullopt, 255, six, "\\w\\").Error,
              "これ以上データを追加できません");
    const std::vector<std::string> four(six.begin(), six.begin() + 4);
    const TBulkPlan fits = PlanBulkAdd(RowsFromTo(0, 250), std::nullopt, 255, four, "\\w\\");
    EXPECT_EQ(fits.Error, "");
    EXPECT_EQ(fits.Numbers, (std::vector<int32_t>{251, 252, 253, 254}));
}

TEST(BulkSortTests, ByStemThenExtension) {
    // Comparing without the extension puts "a" before "a.b\\z"; with whole names the backslash
    // would sort ahead of the m in "a.bmp" and reverse them. After that come a1 and a_1, as the
    // digit has a lower character code than the underscore.
    std::vector<std::string> names = {"b.bmp", "A.bmp", "a.BMP", "a_1.bmp", "a.b\\z.bmp", "a1.bmp"};
    SortBulkNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"A.bmp", "a.BMP", "a.b\\z.bmp", "a1.bmp", "a_1.bmp",
                                               "b.bmp"}));
}

} // namespace
