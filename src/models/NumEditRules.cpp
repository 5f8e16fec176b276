/*
 * Keeps a number box's value between two bounds and judges what may be typed, pasted or entered.
 * Entered text is parsed as a signed 64-bit number first and only then narrowed to 32 bits and
 * checked against the bounds. The key and paste tests look at single characters, so Accept remains
 * the test of the whole number. While loading, the bounds may arrive in either order and be
 * inverted for a time, which the clamping has to bear.
 */
#include "models/NumEditRules.h"

#include "models/ModelTexts.h"
#include "platform/Errors.h"
#include "platform/IntText.h"

#include <algorithm>
#include <limits>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accumulates the magnitude; fails past 2^63 (the negative limit's magnitude).
std::optional<uint64_t> Magnitude(const std::string& digits, int base) {
    // This makes a lone sign, "$" or "0x" fail instead of reading as 0.
    if (digits.empty()) return std::nullopt;
    const uint64_t limit = uint64_t(1) << 63;
    uint64_t result = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        // HexDigit knows all sixteen digits; the comparison with the base is what refuses "A" in
        // decimal text.
        if (d < 0 || d >= base) return std::nullopt;
        // Tested before multiplying, so the product cannot pass the limit. In decimal, after
        // 922337203685477580 a final 8 still fits (2^63 exactly), while a 9 fails.
        if (result > (limit - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base))
            return std::nullopt;
        result = result * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    return result;
}

} // namespace

std::optional<int64_t> TryStrToInt64(const std::string& text) {
    size_t i = 0;
    // The unsigned cast keeps bytes above 127 from counting as blanks where char is signed.
    // Trailing blanks are not skipped and make the text fail.
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32)
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    // The sign comes before the prefix: "-$10" gives -16.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    const std::optional<uint64_t> magnitude = Magnitude(text.substr(i), base);
    if (!magnitude) return std::nullopt;
    const uint64_t top = uint64_t(1) << 63;
    // 2^63 has no positive int64_t, so the lowest value is returned directly; negating a cast
    // magnitude would overflow.
    if (negative)
        return *magnitude == top ? std::numeric_limits<int64_t>::min()
                                 : -static_cast<int64_t>(*magnitude);
    if (*magnitude == top) return std::nullopt;
    return static_cast<int64_t>(*magnitude);
}

std::string NumEditRangeMessage(int64_t low, int64_t high) {
    return ModelTexts::NumberNotBetween(low, high);
}

int DecimalDigitCount(uint32_t value) {
    int count = 1;
    while (value >= 10 && count < 10) {
        value /= 10;
        ++count;
    }
    return count;
}

std::string DigitsInRange(uint32_t min, uint32_t max) {
    bool seen[10] = {};
    // The 64-bit counter lets the loop end at a max of 4294967295, where a 32-bit one would wrap
    // to 0. The range 8 to 12 gives "01289".
    for (uint64_t n = min; n <= max; ++n)
        for (uint64_t rest = n;; rest /= 10) {
            seen[rest % 10] = true;
            // Leaving after the digit is marked, not before, makes the number 0 count its own
            // digit.
            if (rest < 10) break;
        }
    std::string digits;
    for (int d = 0; d < 10; ++d)
        if (seen[d]) digits += static_cast<char>('0' + d);
    return digits;
}

bool TNumEditRules::SetValue(uint32_t value) {
    // std::clamp requires ordered bounds; with an inverted range the result is min_.
    const uint32_t clamped = std::clamp(value, min_, std::max(min_, max_));
    if (clamped == value_) return false;
    value_ = clamped;
    return true;
}

bool TNumEditRules::SetMin(uint32_t min, bool loading) {
    if (min == min_) return false;
    if (min > max_ && !loading)
        throw EInvalidOperation(NumEditRangeMessage(0, static_cast<int64_t>(max_) - 1));
    min_ = min;
    return value_ < min_ && SetValue(min_);
}

bool TNumEditRules::SetMax(uint32_t max, bool loading) {
    if (max == max_) return false;
    if (max < min_ && !loading)
        throw EInvalidOperation(NumEditRangeMessage(static_cast<int64_t>(min_) + 1, 2147483647));
    max_ = max;
    const bool moved = value_ > max_ && SetValue(max_);
    maxLength_ = DecimalDigitCount(max_);
    // The first test keeps the unsigned subtraction from wrapping when loading leaves max_ below
    // min_.
    if (max_ >= min_ && max_ - min_ < 10) digits_ = DigitsInRange(min_, max_);
    return moved;
}

std::optional<uint32_t> TNumEditRules::Accept(const std::string& text) {
    const std::optional<int64_t> number = TryStrToInt64(text);
    // Checked before the cast, since 4294967296 would otherwise turn into 0. A refused text leaves
    // the stored value alone.
    if (!number || *number < 0 || *number > 4294967295LL) return std::nullopt;
    const auto value = static_cast<uint32_t>(*number);
    if (value < min_ || value > max_) return std::nullopt;
    value_ = value;
    return value;
}

std::string TNumEditRules::RangeMessage() const {
    return NumEditRangeMessage(min_, max_);
}

bool TNumEditRules::KeyPasses(char32_t ch) const {
    if (ch < 32 && ch != 13 && ch != 10) return true;
    // The range test must precede the narrowing cast: U+0130 cut to eight bits would pass as "0".
    return ch >= U'0' && ch <= U'9' && digits_.find(static_cast<char>(ch)) != std::string::npos;
}

bool TNumEditRules::PastePasses(const std::u32string& text) const {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [this](char32_t ch) {
        return ch >= U'0' && ch <= U'9' && digits_.find(static_cast<char>(ch)) != std::string::npos;
    });
}
