#include "platform/IntText.h"

#include <cstdarg>
#include <cstdio>

namespace {

int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // The base decides which digits count: "a" is 10, valid in base 16 and refused in base 10. The
    // -1 of an unknown character passes through.
    return v < base ? v : -1;
}

} // namespace

std::optional<int64_t> TryStrToInt64(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32)
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return std::nullopt;
    // The magnitude may reach 2^63 only for the lowest negative value.
    const uint64_t limit = (uint64_t{1} << 63) - (negative ? 0 : 1);
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = DigitValue(text[i], static_cast<int>(base));
        if (d < 0 || magnitude > (limit - static_cast<uint64_t>(d)) / base) return std::nullopt;
        magnitude = magnitude * base + static_cast<uint64_t>(d);
    }
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

std::optional<int32_t> TryStrToInt(const std::string& text) {
    const std::optional<int64_t> value = TryStrToInt64(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*value);
}

int32_t StrToIntDef(const std::string& text, int32_t defaultValue) {
    return TryStrToInt(text).value_or(defaultValue);
}

std::string IntToStr(int64_t value) {
    return std::to_string(value);
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it gets a copy and args is left for the writing.
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string result(size > 0 ? size : 0, '\0');
    // size leaves out the closing null, which goes into the place the string keeps after its last
    // character. A formatting error gives an empty string.
    if (size > 0) std::vsnprintf(result.data(), result.size() + 1, format, args);
    va_end(args);
    return result;
}

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    // Without the cast, bytes of 128 and above could be negative and be cut off as blanks,
    // damaging UTF-8 text.
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    // For text of blanks alone begin has met end, and the result is empty.
    return text.substr(begin, end - begin);
}
