#include "platform/Errors.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

// "画像" and "ｷｬﾗ" in Shift-JIS and in UTF-8.
const std::string kSjisGazou = "\x89\xE6\x91\x9C";
const std::string kUtf8Gazou = "\xE7\x94\xBB\xE5\x83\x8F";
const std::string kSjisKyara = "\xB7\xAD\xD7";
const std::string kUtf8Kyara = "\xEF\xBD\xB7\xEF\xBD\xAD\xEF\xBE\x97";

TEST(TextCodec, ShiftJisAndUtf8RoundTrip) {
    const std::string sjis = "chara\\" + kSjisGazou + kSjisKyara + "01.bmp";
    const std::string utf8 = "chara\\" + kUtf8Gazou + kUtf8Kyara + "01.bmp";
    EXPECT_EQ(Cp932ToUtf8(sjis), utf8);
    EXPECT_EQ(Utf8ToCp932(utf8), sjis);
    EXPECT_EQ(Cp932ToUtf8(""), "");
    EXPECT_EQ(Utf8ToCp932(""), "");
}

TEST(TextCodec, AsciiBackslashAndTildeStayAscii) {
    // Code page 932 keeps 0x5C and 0x7E as the ASCII characters, which folder names rely on.
    EXPECT_EQ(Cp932ToUtf8("a\\b~c"), "a\\b~c");
    EXPECT_EQ(Utf8ToCp932("a\\b~c"), "a\\b~c");
    // "ソ" has 0x5C as its second byte; it must not split into a separator.
    EXPECT_EQ(Cp932ToUtf8("\x83\x5C"), "\xE3\x82\xBD");
}

TEST(TextCodec, LongTextConvertsWhole) {
    std::string sjis, utf8;
    for (int i = 0; i < 20000; ++i) {
        sjis += kSjisGazou + "a";
        utf8 += kUtf8Gazou + "a";
    }
    EXPECT_EQ(Cp932ToUtf8(sjis), utf8);
    EXPECT_EQ(Utf8ToCp932(utf8), sjis);
}

TEST(TextCodec, InvalidBytesFail) {
    EXPECT_THROW(Cp932ToUtf8("a\x81"), EConvertError);     // lead byte at the end
    EXPECT_THROW(Cp932ToUtf8("\x81\x20x"), EConvertError); // bad trail byte
    EXPECT_THROW(Cp932ToUtf8("\xA0"), EConvertError);      // unassigned single byte
}

TEST(TextCodec, UnmappableCharactersFailRatherThanBecomeQuestionMarks) {
    EXPECT_THROW(Utf8ToCp932("\xF0\x9F\x98\x80.bmp"), EConvertError); // emoji
    EXPECT_THROW(Utf8ToCp932("\xC3\xA9.bmp"), EConvertError);         // e with acute
    EXPECT_THROW(Utf8ToCp932("\xE4\xB8"), EConvertError);             // truncated UTF-8
    EXPECT_THROW(Utf8ToCp932("\xFF"), EConvertError);                 // no UTF-8 at all
}

} // namespace
