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

// Windows (through its code page 932) and iconv (CP932) agree on every other code, these
// included: the codes where Shift-JIS variants differ, NEC and IBM duplicates, user-defined ones.
TEST(TextCodec, BothSystemsReadTheVariantCodesAlike) {
    const struct {
        const char* Sjis;
        const char* Utf8;
    } codes[] = {
        {"\x81\x5F", "\xEF\xBC\xBC"}, // fullwidth reverse solidus, not U+005C
        {"\x81\x60", "\xEF\xBD\x9E"}, // fullwidth tilde, not the wave dash
        {"\x81\x61", "\xE2\x88\xA5"}, // parallel to
        {"\x81\x7C", "\xEF\xBC\x8D"}, // fullwidth hyphen-minus, not U+2212
        {"\x81\x91", "\xEF\xBF\xA0"}, // fullwidth cent sign
        {"\x87\x90", "\xE2\x89\x92"}, // NEC row 13: approximately equal
        {"\xED\x40", "\xE7\xBA\x8A"}, // NEC-selected IBM extension
        {"\xFA\x5C", "\xE7\xBA\x8A"}, // the same character in the IBM extension
        {"\xF0\x40", "\xEE\x80\x80"}, // user-defined area: private use
    };
    for (const auto& code : codes)
        EXPECT_EQ(Cp932ToUtf8(code.Sjis), code.Utf8) << code.Utf8;
    // A duplicate is written as one code, which reads back as the same character.
    EXPECT_EQ(Utf8ToCp932("\xE2\x89\x92"), "\x81\xE0");
    EXPECT_EQ(Utf8ToCp932("\xE7\xBA\x8A"), "\xFA\x5C");
}

// Windows' table maps 0x80 to U+0080 (and, on Windows itself, 0xA0 and 0xFD..0xFF to private-use
// characters) where iconv's has no character; both systems refuse them, so a list reads alike.
TEST(TextCodec, SingleBytesOnlyWindowsMapsAreRefusedOnBoth) {
    for (const char* bytes : {"\x80", "a\x80", "\xFD", "\xFE", "\xFF"})
        EXPECT_THROW(Cp932ToUtf8(bytes), EConvertError) << bytes;
    EXPECT_EQ(Cp932ToUtf8("\x81\x80"), "\xC3\xB7"); // as a trail byte 0x80 is fine
    EXPECT_THROW(Utf8ToCp932("\xC2\x80"), EConvertError);
}

} // namespace
