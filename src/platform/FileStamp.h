#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What tells a file changed on disk without reading it: whether it exists, its size and its
// time of last writing. An editor that saves by writing a new file and renaming it over the old
// one gives a new stamp like one that writes in place.
struct TFileStamp {
    bool Exists = false;
    uintmax_t Size = 0;
    int64_t WriteTime = 0; // in the file system clock's own ticks
    bool operator==(const TFileStamp&) const = default;
};

// The stamp of a native path; a missing or unreadable file has the empty stamp.
TFileStamp StampOf(const std::string& nativePath);

// The stamps of several files, compared as a whole.
std::vector<TFileStamp> StampsOf(const std::vector<std::string>& nativePaths);
