#pragma once

#include <cstddef>
#include <string>

// Longest name a message shows whole, in characters.
constexpr size_t LongestNameInMessages = 300;

// A name as a message shows it: a name longer than LongestNameInMessages characters keeps its
// start and its end with "…" between, so a huge name cannot make a huge message box. Cuts only
// between whole UTF-8 characters.
std::string ShortenForMessage(const std::string& text);
