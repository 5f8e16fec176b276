/*
 * Keeps the short list of recent files in order of use and converts it to and from one line of
 * text. Adding compares paths through HistoryKey but stores them as given, so display keeps the
 * original spelling.
 */
#include "models/History.h"

#include "document/BuildList.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "platform/PlatformRules.h"

#include <algorithm>

namespace {

std::string HistoryKey(const std::string& path) {
    return FolderNamesIgnoreCase() ? UpperFileName(path) : path;
}

} // namespace

void THistory::Add(const std::string& path) {
    const std::string key = HistoryKey(path);
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const std::string& e) { return HistoryKey(e) == key; });
    if (found != entries_.end()) {
        // Moves the match to the front and shifts those before it down by one: a, b, c becomes c,
        // a, b. The stored spelling stays, even if the new path differs in case.
        std::rotate(entries_.begin(), found, found + 1);
        return;
    }
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > MaxEntries) entries_.resize(MaxEntries);
}

std::string THistory::Caption(size_t index) const {
    // Numbering starts at 0, and at() throws for an index past the end.
    return Format("&%d %s", static_cast<int>(index), entries_.at(index).c_str());
}

std::string THistory::ToCommaText() const {
    return JoinCommaText(entries_);
}

// The order in the text is taken as the order of recency.
THistory THistory::FromCommaText(const std::string& text) {
    THistory history;
    history.entries_ = SplitCommaText(text);
    return history;
}
