#include "platform/TextCodec.h"

#include "platform/Errors.h"
#include "platform/WideText.h"

#include <windows.h>

namespace {

constexpr UINT ShiftJis = 932;

bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Windows' table gives single bytes that Shift-JIS leaves unassigned a character of their own
// (0x80 becomes U+0080, on Windows itself 0xA0 and 0xFD..0xFF private-use ones); iconv refuses
// them. Refused here too, so a list file reads alike on every system.
bool HasUnassignedSingleByte(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (IsLeadByte(c))
            ++i;
        else if (c == 0x80 || c == 0xA0 || c >= 0xFD)
            return true;
    }
    return false;
}

} // namespace

std::string Cp932ToUtf8(const std::string& bytes) {
    if (bytes.empty()) return {};
    const char* const what = "The text is no valid Shift-JIS";
    if (HasUnassignedSingleByte(bytes)) throw EConvertError(what);
    const int size = static_cast<int>(bytes.size());
    // Without MB_ERR_INVALID_CHARS an undefined code would silently become "・".
    const int length =
        MultiByteToWideChar(ShiftJis, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) throw EConvertError(what);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(ShiftJis, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return Utf8FromWide(wide);
}

std::string Utf8ToCp932(const std::string& text) {
    if (text.empty()) return {};
    const char* const what = "The text holds a character Shift-JIS cannot hold";
    std::wstring wide;
    try {
        wide = WideFromUtf8(text);
    } catch (const EConvertError&) {
        throw EConvertError(what);
    }
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    // No best fit: "é" must be refused, not written as "e".
    const int length = WideCharToMultiByte(ShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                           nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) throw EConvertError(what);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(ShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), length,
                        nullptr, &usedDefault);
    // A character taken one way only would read back as another file's name.
    try {
        if (usedDefault || Cp932ToUtf8(bytes) != text) throw EConvertError(what);
    } catch (const EConvertError&) {
        throw EConvertError(what);
    }
    return bytes;
}

size_t Cp932ReadableLength(const std::string& bytes) {
    try {
        Cp932ToUtf8(bytes);
        return bytes.size();
    } catch (const EConvertError&) {
    }
    // Character by character to the first that does not read; only for text that has one.
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t length = IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + length > bytes.size()) return i;
        try {
            Cp932ToUtf8(bytes.substr(i, length));
        } catch (const EConvertError&) {
            return i;
        }
        i += length;
    }
    return i;
}
