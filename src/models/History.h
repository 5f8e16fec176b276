#pragma once

#include <string>
#include <vector>

// The recent list files (absolute native paths), most recent first; paths compare as the file
// system compares names (FolderNamesIgnoreCase).
class THistory {
  public:
    static constexpr size_t MaxEntries = 5;

    // Moves a known path to the top, or inserts a new one there and drops the oldest beyond 5.
    void Add(const std::string& path);
    const std::vector<std::string>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

    // "&%d %s" for the menu item of entry i.
    std::string Caption(size_t index) const;

    // The stored form: entries joined by ","; one holding a blank or control character, a comma
    // or a double quote is enclosed in double quotes with inner quotes doubled.
    std::string ToCommaText() const;
    static THistory FromCommaText(const std::string& text);

  private:
    std::vector<std::string> entries_;
};
