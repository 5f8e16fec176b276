#include "platform/IntText.h"

#include <gtest/gtest.h>

namespace {

struct TIntCase {
    const char* Text;
    std::optional<int32_t> Value;
};

TEST(IntText, TextToIntegerTable) {
    // Hex digits may follow "$", "x" or "0x", with the sign in front: "$1F" is 1*16 + 15 = 31.
    // Leading blanks pass but trailing ones do not. Hex obeys the signed range too, so "$80000000"
    // (2147483648) is refused rather than wrapped to a negative number.
    const TIntCase cases[] = {
        {"0", 0},
        {"12", 12},
        {"$1F", 31},
        {"$1f", 31},
        {"x1f", 31},
        {"X1F", 31},
        {"0x1F", 31},
        {"0X1F", 31},
        {"-$10", -16},
        {"+x10", 16},
        {" 12", 12},
        {"\t 12", 12},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"+7", 7},
        {"+07", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"-2147483649", std::nullopt},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"0x", std::nullopt},
        {"$G", std::nullopt},
        {"1F", std::nullopt},
        {"abc", std::nullopt},
        {"- 1", std::nullopt},
        {"--1", std::nullopt},
        {"1.5", std::nullopt},
        {"3:4", std::nullopt},
    };
    for (const TIntCase& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.Text + "'");
        EXPECT_EQ(TryStrToInt(c.Text), c.Value);
        // Every refused text must yield the default, here -1.
        EXPECT_EQ(StrToIntDef(c.Text, -1), c.Value.value_or(-1));
    }
}

// The same rules over 64 bits, as the number edit box reads a text before its own range.
TEST(IntText, SixtyFourBitRange) {
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"2147483648", 2147483648LL},
        {" -$80000001", -2147483649LL},
        {"4294967295", 4294967295LL},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775808", INT64_MIN},
        {"-9223372036854775809", std::nullopt},
        {"0x7FFFFFFFFFFFFFFF", INT64_MAX},
        {"$8000000000000000", std::nullopt},
        {"-$8000000000000000", INT64_MIN},
        {"99999999999999999999", std::nullopt},
        {"0x", std::nullopt},
        {"12 ", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TryStrToInt64(text), value) << text;
}

TEST(IntText, IntegerToTextIsPlainDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(7), "7");
    EXPECT_EQ(IntToStr(-32768), "-32768");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
    // This is 2^32, so a 32-bit parameter would have lost it.
    EXPECT_EQ(IntToStr(4294967296LL), "4294967296");
}

TEST(IntText, TrimRemovesCodesUpToSpaceAtBothEnds) {
    EXPECT_EQ(Trim(" \t\r\n a b \x01\x1f "), "a b");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Trim(""), "");
    // Bytes above 127 (UTF-8 of Japanese names) are not blanks.
    EXPECT_EQ(Trim(" \xE7\x94\xBB "), "\xE7\x94\xBB");
}

TEST(IntText, FormatFollowsPrintf) {
    EXPECT_EQ(Format("%3d %s", 5, "a.bmp"), "  5 a.bmp");
    EXPECT_EQ(Format("%4d", 12345), "12345");
    EXPECT_EQ(Format("%.3d", 7), "007");
    EXPECT_EQ(Format("%.3f", 1.234), "1.234");
    EXPECT_EQ(Format("%s", ""), "");
    // Long enough to show that the result is not cut at a fixed length.
    const std::string longText(5000, 'a');
    EXPECT_EQ(Format("%s!", longText.c_str()), longText + "!");
}

} // namespace
