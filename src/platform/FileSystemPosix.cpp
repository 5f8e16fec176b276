#include "platform/FileSystem.h"

#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>

TNativeEntry ExamineNativePath(const std::string& nativePath) {
    TNativeEntry entry;
    struct stat target {};
    if (stat(nativePath.c_str(), &target) != 0) return entry;
    struct stat self {};
    entry.Exists = true;
    entry.Folder = S_ISDIR(target.st_mode);
    entry.Link = lstat(nativePath.c_str(), &self) != 0 || S_ISLNK(self.st_mode);
    entry.Volume = static_cast<uint64_t>(target.st_dev);
    entry.Index = static_cast<uint64_t>(target.st_ino);
    return entry;
}

std::vector<std::string> NativeFolderEntries(const std::string& nativeFolder) {
    std::vector<std::string> entries;
    DIR* dir = opendir(nativeFolder.c_str());
    if (!dir) return entries;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") entries.push_back(JoinNativePath(nativeFolder, name));
    }
    closedir(dir);
    return entries;
}

bool CreateNativeFolders(const std::string& nativeFolder) {
    std::error_code error;
    std::filesystem::create_directories(nativeFolder, error);
    return !error;
}

std::string JoinNativePath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}
