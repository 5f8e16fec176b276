#include "platform/LittleEndian.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Low byte first, also where the top bit is set (a signed field read back through uint32_t).
TEST(LittleEndian, FieldsReadAndWriteLowByteFirst) {
    struct TCase {
        uint32_t Value;
        std::string Bytes;
    } cases[] = {
        {0x00000000, std::string(4, '\0')},
        {0x12345678, "\x78\x56\x34\x12"},
        {0x80000001, std::string("\x01\x00\x00\x80", 4)},
        {0xFFFFFFFE, "\xFE\xFF\xFF\xFF"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(LittleEndian::Read32(c.Bytes.data()), c.Value) << c.Value;
        EXPECT_EQ(LittleEndian::Read16(c.Bytes.data()), c.Value & 0xFFFF) << c.Value;
        std::string written(4, '?');
        LittleEndian::Write32(written.data(), c.Value);
        EXPECT_EQ(written, c.Bytes) << c.Value;
        std::string appended = "x";
        LittleEndian::Append16(appended, static_cast<uint16_t>(c.Value));
        LittleEndian::Append32(appended, c.Value);
        EXPECT_EQ(appended, "x" + c.Bytes.substr(0, 2) + c.Bytes) << c.Value;
    }
}

} // namespace
