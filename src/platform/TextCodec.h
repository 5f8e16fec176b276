#pragma once

#include <cstddef>
#include <string>

// List files hold Shift-JIS (code page 932); text in memory is UTF-8. Both directions go
// through iconv (POSIX) or the system's code page 932 (Windows), refuse the same bytes on both,
// and fail with EConvertError rather than substitute a character.
std::string Cp932ToUtf8(const std::string& bytes);
std::string Utf8ToCp932(const std::string& text);

// How many bytes from the start read as Shift-JIS / as UTF-8 before the first that does not
// (the whole size when all of them do).
size_t Cp932ReadableLength(const std::string& bytes);
size_t Utf8ReadableLength(const std::string& bytes);
