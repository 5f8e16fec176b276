#pragma once

#include <optional>
#include <string>

// The language of the program's texts. Japanese is the program's own; English is a translation
// beside it, chosen once at start (vzi --lang, the desktop program's setting) before any text is
// made.
enum class TLanguage { Japanese, English };

void SetTextLanguage(TLanguage language);
TLanguage TextLanguage();

// "ja" and "en"; anything else is none.
std::optional<TLanguage> LanguageOfCode(const std::string& code);

// A catalogue's text in the chosen language: the Japanese source, or its English beside it.
inline const char* Tr(const char* japanese, const char* english) {
    return TextLanguage() == TLanguage::English ? english : japanese;
}
