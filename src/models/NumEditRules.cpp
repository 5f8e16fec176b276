#include "models/NumEditRules.h"

#include "models/ModelTexts.h"
#include "platform/Errors.h"
#include "platform/IntText.h"

#include <algorithm>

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
