#pragma once

#include <string>

// List files hold Shift-JIS (code page 932); text in memory is UTF-8. Both directions go
// through iconv and fail with EConvertError rather than substitute a character.
std::string Cp932ToUtf8(const std::string& bytes);
std::string Utf8ToCp932(const std::string& text);
