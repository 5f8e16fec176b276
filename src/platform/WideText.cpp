/*
 * Converts text between UTF-8 and UTF-16 with the Win32 calls and turns a UTF-8 path into a wide
 * one that may exceed the classic length limit. Both conversions measure first, size the string to
 * the result and then convert; empty text returns early and a failed measurement throws
 * EConvertError.
 */
#include "platform/WideText.h"

#include "platform/Errors.h"

#include <windows.h>

namespace {

// Room left for a file name of 8.3 form inside a folder, as the classic folder limit counts.
constexpr size_t ClassicPathLimit = MAX_PATH - 12;

bool HasLongPathPrefix(const std::wstring& path) {
    return path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0;
}

} // namespace

std::wstring WideFromUtf8(const std::string& text) {
    // The Win32 call reports failure for a length of 0, so empty text would otherwise end in the
    // exception below.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) throw EConvertError("The text is no valid UTF-8");
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) throw EConvertError("The text is no valid UTF-16");
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring WidePath(const std::string& nativePath) {
    const std::wstring wide = WideFromUtf8(nativePath);
    if (wide.empty() || HasLongPathPrefix(wide)) return wide;
    // Without a buffer the result counts the terminating null; the second call's result does not,
    // so written >= length means the path outgrew the buffer in between.
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return wide;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return wide;
    full.resize(written);
    if (full.size() < ClassicPathLimit) return wide;
    // "\\server\share" becomes "\\?\UNC\server\share". The prefix turns off path normalisation,
    // which is why the path was made full first.
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}
