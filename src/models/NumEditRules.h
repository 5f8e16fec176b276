#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The rules of the number edit box, apart from its widget: the range, the stored value, the
// digits that may be typed and the text length that the range allows.
class TNumEditRules {
  public:
    uint32_t Min() const { return min_; }
    uint32_t Max() const { return max_; }
    uint32_t Value() const { return value_; }
    int MaxLength() const { return maxLength_; }
    const std::string& AcceptedDigits() const { return digits_; }

    // The clamped value; true when it differs from the stored one (the text must then change).
    bool SetValue(uint32_t value);
    // Throw EInvalidOperation for a bound on the wrong side of the other one, except while
    // loading. Return true when the stored value moved into the new range.
    bool SetMin(uint32_t min, bool loading = false);
    bool SetMax(uint32_t max, bool loading = false);

    // The text as the stored value would take it: a 64-bit number in 0..4294967295 and in
    // Min..Max. A valid text becomes the stored value.
    std::optional<uint32_t> Accept(const std::string& text);
    // ModelTexts::NumberNotBetween with Min and Max.
    std::string RangeMessage() const;

    // A typed character: control characters other than CR and LF pass, digits only when accepted.
    bool KeyPasses(char32_t ch) const;
    // A pasted text: not empty and made only of accepted digits.
    bool PastePasses(const std::u32string& text) const;

  private:
    uint32_t min_ = 0;
    uint32_t max_ = 100;
    uint32_t value_ = 0;
    int maxLength_ = 3;
    std::string digits_ = "0123456789";
};

std::string NumEditRangeMessage(int64_t low, int64_t high);
// Decimal digits of a number: 1 for 0..9, 2 for 10..99 and so on, 10 above 999999999.
int DecimalDigitCount(uint32_t value);
// The digits that occur at any position of any number from min to max, in ascending order.
std::string DigitsInRange(uint32_t min, uint32_t max);
