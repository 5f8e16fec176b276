#pragma once

#include <string>

// The Win32 side of the platform layer: text in memory is UTF-8, the wide API takes UTF-16.

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

// Wide path for the file API: made full, and given the "\\?\" prefix when it is longer than the
// classic limit, so folders nested deeper than 260 characters still open.
std::wstring WidePath(const std::string& nativePath);
