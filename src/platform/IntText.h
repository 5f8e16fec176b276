#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Text to integer: optional leading blanks (code 32 or below), an optional sign, then decimal
// digits, or hexadecimal digits after "$", "x" or "0x" (either case). Anything else, and any
// value outside the signed 64-bit range, fails.
std::optional<int64_t> TryStrToInt64(const std::string& text);
// The same, failing outside the signed 32-bit range.
std::optional<int32_t> TryStrToInt(const std::string& text);
int32_t StrToIntDef(const std::string& text, int32_t defaultValue);

// Plain decimal with a leading "-" for negative values.
std::string IntToStr(int64_t value);

// MinGW builds use its C99 printf (%zu included), whose checks are gnu_printf's, not msvcrt's.
#ifdef __MINGW_PRINTF_FORMAT
#define VZI_PRINTF_FORMAT __MINGW_PRINTF_FORMAT
#else
#define VZI_PRINTF_FORMAT printf
#endif

// printf-style formatting into a std::string (the messages' %d, %s, %.3d, %.3f).
std::string Format(const char* format, ...) __attribute__((format(VZI_PRINTF_FORMAT, 1, 2)));

// Removes every character with a code of 32 or below from both ends.
std::string Trim(const std::string& text);
