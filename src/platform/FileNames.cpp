#include "platform/FileNames.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "\\server\share": up to, not including, the "\" after the share name.
std::string UncDrive(const std::string& name) {
    size_t end = name.find('\\', 2);
    if (end != std::string::npos) end = name.find('\\', end + 1);
    return name.substr(0, end);
}

// The folder components after the drive, empty ones and "." dropped and "x\.." taken out, as
// Windows reads a full name; so names resolved against one folder and made relative to another
// do not pile up "..\" steps.
std::vector<std::string> FolderParts(const std::string& name) {
    const std::string path = ExtractFilePath(name).substr(ExtractFileDrive(name).size());
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == ".." && !parts.empty() && parts.back() != "..")
            parts.pop_back();
        else if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> SplitNative(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals part without regard to case; empty when none. The
// smallest such name wins, so the choice does not depend on the folder's order.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& part) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    const std::string wanted = UpperFileName(part);
    std::string found;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (UpperFileName(name) == wanted && (found.empty() || name < found)) found = name;
    }
    closedir(dir);
    return found;
}

std::string JoinNative(const std::string& folder, const std::string& part) {
    if (folder.empty()) return part;
    return folder.back() == '/' ? folder + part : folder + "/" + part;
}

std::string LookUpIgnoringCase(const std::string& exact) {
    const bool absolute = !exact.empty() && exact[0] == '/';
    const std::vector<std::string> parts = SplitNative(exact);
    std::string path = absolute ? "/" : "";
    size_t i = 0;
    for (; i < parts.size(); ++i) {
        const std::string direct = JoinNative(path, parts[i]);
        if (parts[i] == "." || parts[i] == ".." || PathExists(direct)) {
            path = direct;
            continue;
        }
        const std::string found = FindEntryIgnoringCase(path, parts[i]);
        if (found.empty()) break;
        path = JoinNative(path, found);
    }
    // What could not be found keeps its spelling, so a new file is created under the name given.
    for (; i < parts.size(); ++i)
        path = JoinNative(path, parts[i]);
    if (exact.back() == '/' && (path.empty() || path.back() != '/')) path += '/';
    return path;
}

bool StatName(const std::string& name, struct stat& st) {
    return !name.empty() && stat(ToNativePath(name).c_str(), &st) == 0;
}

} // namespace

std::string NormalizeFileName(const std::string& name) {
    std::string result = name;
    std::replace(result.begin(), result.end(), '/', '\\');
    if (!result.empty() && result[0] == '\\') result.erase(0, 1);
    return result;
}

std::string NormalizeRowFileName(const std::string& name) {
    std::string result = name;
    std::replace(result.begin(), result.end(), '/', '\\');
    return HasDrive(result) ? result : NormalizeFileName(result);
}

std::string ExtractFileDrive(const std::string& name) {
    if (name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':') return name.substr(0, 2);
    if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\') return UncDrive(name);
#ifndef _WIN32
    if (!name.empty() && name[0] == '\\') return "\\";
#endif
    return {};
}

bool HasDrive(const std::string& name) {
    return !ExtractFileDrive(name).empty();
}

std::string ExtractFilePath(const std::string& name) {
    const size_t pos = name.find_last_of("\\:");
    return pos == std::string::npos ? std::string() : name.substr(0, pos + 1);
}

std::string ExtractFileName(const std::string& name) {
    const size_t pos = name.find_last_of("\\:");
    return pos == std::string::npos ? name : name.substr(pos + 1);
}

std::string ResolveFileName(const std::string& name, const std::string& folder) {
    return HasDrive(name) ? name : folder + name;
}

std::string MakeRelativeFileName(const std::string& name, const std::string& folder) {
    if (UpperFileName(ExtractFileDrive(name)) != UpperFileName(ExtractFileDrive(folder)))
        return name;
    const std::vector<std::string> from = FolderParts(folder);
    const std::vector<std::string> to = FolderParts(name);
    size_t common = 0;
    while (common < from.size() && common < to.size() &&
           UpperFileName(from[common]) == UpperFileName(to[common]))
        ++common;
    std::string result;
    for (size_t i = common; i < from.size(); ++i)
        result += "..\\";
    for (size_t i = common; i < to.size(); ++i)
        result += to[i] + "\\";
    return result + ExtractFileName(name);
}

bool IsBitmapFileName(const std::string& name) {
    return name.size() >= 4 && UpperFileName(name.substr(name.size() - 4)) == ".BMP";
}

std::string UpperFileName(const std::string& name) {
    std::string result = name;
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string ToNativePath(const std::string& name) {
    std::string exact = name;
    std::replace(exact.begin(), exact.end(), '\\', '/');
    if (exact.empty() || PathExists(exact)) return exact;
    return LookUpIgnoringCase(exact);
}

std::string FromNativePath(const std::string& nativePath) {
    std::string result = nativePath;
    if (!result.empty()) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(nativePath, error);
        if (!error) result = absolute.lexically_normal().string();
    }
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

bool FileExists(const std::string& name) {
    struct stat st {};
    return StatName(name, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& name) {
    struct stat st {};
    return StatName(name, st) && S_ISDIR(st.st_mode);
}

bool DirectoryWritable(const std::string& name) {
    return DirectoryExists(name) && access(ToNativePath(name).c_str(), W_OK | X_OK) == 0;
}
