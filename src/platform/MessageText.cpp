#include "platform/MessageText.h"

#include "platform/PlatformTexts.h"

namespace {

bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Byte offset where character number count (from 0) starts, or npos when text holds fewer.
size_t OffsetOfCharacter(const std::string& text, size_t count) {
    for (size_t i = 0; i < text.size(); ++i)
        if (StartsCharacter(text[i]) && count-- == 0) return i;
    return std::string::npos;
}

// Byte offset where the last count characters start.
size_t OffsetOfLastCharacters(const std::string& text, size_t count) {
    size_t i = text.size();
    while (count > 0 && i > 0)
        if (StartsCharacter(text[--i])) --count;
    return i;
}

} // namespace

std::string ShortenForMessage(const std::string& text) {
    if (text.size() <= LongestNameInMessages ||
        OffsetOfCharacter(text, LongestNameInMessages) == std::string::npos)
        return text;
    // The start shows the drive and folders, the end the file itself; "…" is one character.
    const size_t head = LongestNameInMessages / 2;
    const size_t tail = LongestNameInMessages - head - 1;
    return text.substr(0, OffsetOfCharacter(text, head)) + PlatformTexts::LeftOut() +
           text.substr(OffsetOfLastCharacters(text, tail));
}
