#include "models/History.h"

#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "platform/PlatformRules.h"

#include <algorithm>
#include <utility>

namespace {

bool NeedsQuotes(const std::string& field) {
    for (const char c : field)
        if (static_cast<unsigned char>(c) <= 32 || c == ',' || c == '"') return true;
    return false;
}

std::string Quoted(const std::string& field) {
    std::string result = "\"";
    for (const char c : field) {
        if (c == '"') result += '"';
        result += c;
    }
    return result + '"';
}

// A quoted field starting at text[pos]; pos ends after the closing quote.
std::string ReadQuoted(const std::string& text, size_t& pos) {
    std::string field;
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != '"') {
            field += text[pos];
        } else if (pos + 1 < text.size() && text[pos + 1] == '"') {
            field += '"';
            ++pos;
        } else {
            ++pos;
            break;
        }
    }
    return field;
}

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
    std::string text;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (i > 0) text += ',';
        text += NeedsQuotes(entries_[i]) ? Quoted(entries_[i]) : entries_[i];
    }
    return text;
}

THistory THistory::FromCommaText(const std::string& text) {
    THistory history;
    if (text.empty()) return history;
    size_t pos = 0;
    for (;;) {
        std::string field = pos < text.size() && text[pos] == '"' ? ReadQuoted(text, pos) : "";
        const size_t comma = text.find(',', pos);
        field += text.substr(pos, comma == std::string::npos ? comma : comma - pos);
        history.entries_.push_back(std::move(field));
        if (comma == std::string::npos) return history;
        pos = comma + 1;
    }
}
