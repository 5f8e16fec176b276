#include "platform/Language.h"

#include <atomic>

namespace {

// Set once at start; atomic so that a read from a worker thread is never a race.
std::atomic<TLanguage> ChosenLanguage{TLanguage::Japanese};

} // namespace

void SetTextLanguage(TLanguage language) {
    ChosenLanguage.store(language, std::memory_order_relaxed);
}

TLanguage TextLanguage() {
    return ChosenLanguage.load(std::memory_order_relaxed);
}

std::optional<TLanguage> LanguageOfCode(const std::string& code) {
    if (code == "ja") return TLanguage::Japanese;
    if (code == "en") return TLanguage::English;
    return std::nullopt;
}
