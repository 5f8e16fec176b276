#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Native paths (UTF-8) as the file system sees them, for walking folders and making them.

struct TNativeEntry {
    bool Exists = false;
    bool Folder = false; // after following a link
    bool Link = false;   // the name itself is a symbolic link (or a junction)
    // The same pair for every name of one folder, so a folder reached twice can be told.
    uint64_t Volume = 0;
    uint64_t Index = 0;
};
TNativeEntry ExamineNativePath(const std::string& nativePath);

// Native paths of the entries of a folder ("." and ".." left out); empty when it cannot be read.
std::vector<std::string> NativeFolderEntries(const std::string& nativeFolder);

// Makes the folder and its missing parents; false when that fails.
bool CreateNativeFolders(const std::string& nativeFolder);

// folder and name joined with the system's separator; name alone when folder is empty.
std::string JoinNativePath(const std::string& folder, const std::string& name);

// The path std::filesystem takes for a native path in UTF-8 (on Windows a narrow path would be
// read in the ANSI code page).
inline std::filesystem::path FileSystemPath(const std::string& nativePath) {
    return std::filesystem::path(std::u8string(nativePath.begin(), nativePath.end()));
}
