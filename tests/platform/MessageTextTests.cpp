/*
 * Checks that long names are shortened for messages by characters, not bytes, keeping both ends
 * around an ellipsis. The table straddles the limit: 300 characters pass unchanged, 301 do not.
 */
#include "platform/MessageText.h"

#include <gtest/gtest.h>

namespace {

// Counts the bytes that do not continue a UTF-8 character (10xxxxxx). The three bytes E3 81 82
// count once, for E3.
size_t Characters(const std::string& text) {
    size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

TEST(MessageText, LongNamesKeepTheirStartAndEnd) {
    const std::string kana = "\xE3\x81\x82"; // あ, three bytes
    std::string japanese;
    for (int i = 0; i < 400; ++i)
        japanese += kana;
    const struct {
        std::string Name;
        bool Shortened;
    } cases[] = {
        {"C:\\a\\walk.bmp", false},
        {std::string(300, 'a'), false},
        {std::string(301, 'a'), true},
        {std::string(100, 'b') + japanese, true}, // only whole characters are kept
        {japanese.substr(0, 300 * 3), false},     // 900 bytes, but 300 characters
        {"/x/" + std::string(50'000'000, 'n') + "/end.bmp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.substr(0, 40));
        const std::string shown = ShortenForMessage(c.Name);
        if (!c.Shortened) {
            EXPECT_EQ(shown, c.Name);
            continue;
        }
        // The ellipsis is part of the count, so a shortened name fills the limit exactly.
        EXPECT_EQ(Characters(shown), LongestNameInMessages);
        EXPECT_EQ(shown.substr(0, 20), c.Name.substr(0, 20));
        // Thirty bytes are ten whole kana here, so the comparison does not split a character.
        EXPECT_EQ(shown.substr(shown.size() - 30), c.Name.substr(c.Name.size() - 30));
        EXPECT_NE(shown.find("…"), std::string::npos);
    }
}

} // namespace
