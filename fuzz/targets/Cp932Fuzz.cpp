// Any bytes through the Shift-JIS decoder: valid text must come out as valid UTF-8 that encodes
// back to Shift-JIS which decodes to the same text.
#include "FuzzCheck.h"
#include "platform/Errors.h"
#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<uint8_t>(text[i]);
        int extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, code = c & 0x07;
        } else {
            return false;
        }
        if (text.size() - i <= static_cast<size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            code = code << 6 | (d & 0x3F);
        }
        const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string text;
    try {
        text = Cp932ToUtf8(bytes);
    } catch (const EConvertError&) {
        return 0;
    }
    FUZZ_CHECK(IsUtf8(text));
    // Some characters have two codes in CP932 (NEC and IBM extensions); the text is what counts.
    const std::string encoded = Utf8ToCp932(text);
    FUZZ_CHECK(Cp932ToUtf8(encoded) == text);
    // The UTF-8 side may be fuzzed too: either it encodes and decodes back, or it is refused.
    try {
        const std::string asText = Cp932ToUtf8(Utf8ToCp932(bytes));
        FUZZ_CHECK(asText == bytes);
    } catch (const EConvertError&) {
    }
    return 0;
}
