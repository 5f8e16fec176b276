#include "platform/FileNames.h"

#include "platform/MessageText.h"
#include "platform/PlatformRules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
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

// The components of a path after its drive, "." dropped and "x\.." taken out, as Windows reads
// a full name. With a drive, ".." above its root goes; without, a leading ".." stays.
std::vector<std::string> FoldedParts(const std::string& path, bool rooted) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!rooted)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

// The folder components of a name, folded as above.
std::vector<std::string> FolderParts(const std::string& name) {
    const std::string drive = ExtractFileDrive(name);
    return FoldedParts(ExtractFilePath(name).substr(drive.size()), !drive.empty());
}

bool SameFolderName(const std::string& a, const std::string& b) {
    return FolderNamesIgnoreCase() ? UpperFileName(a) == UpperFileName(b) : a == b;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& nativePath) {
    struct stat st {};
    return !nativePath.empty() && stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& nativePath) {
    struct stat st {};
    return !nativePath.empty() && stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string JoinNative(const std::string& folder, const std::string& part) {
    if (folder.empty()) return part;
    return folder.back() == '/' ? folder + part : folder + "/" + part;
}

// "/a/b" -> "/a" and "b"; "/a" -> "/" and "a"; "a" -> "" and "a".
std::pair<std::string, std::string> SplitLastPart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {"", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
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
    if (!name.empty() && name[0] == '\\' && RootIsADrive()) return "\\";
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
    while (common < from.size() && common < to.size() && SameFolderName(from[common], to[common]))
        ++common;
    std::string result;
    for (size_t i = common; i < from.size(); ++i)
        result += "..\\";
    for (size_t i = common; i < to.size(); ++i)
        result += to[i] + "\\";
    return result + ExtractFileName(name);
}

std::string LexicalFileName(const std::string& name) {
    const std::string drive = ExtractFileDrive(name);
    std::string rest = name.substr(drive.size());
    std::string result = drive;
    if (!rest.empty() && rest[0] == '\\') result += '\\';
    const bool folderName = !rest.empty() && rest.back() == '\\';
    const std::vector<std::string> parts = FoldedParts(rest, !drive.empty());
    for (size_t i = 0; i < parts.size(); ++i)
        result += (i ? "\\" : "") + parts[i];
    if (folderName && !parts.empty()) result += '\\';
    // A relative name that folds away entirely is the folder it is relative to.
    if (result.empty() && !name.empty()) result = ".";
    return result;
}

bool IsBitmapFileName(const std::string& name) {
    if (name.size() < 4) return false;
    const std::string extension = UpperFileName(name.substr(name.size() - 4));
    return extension == ".BMP" || extension == ".PNG";
}

std::string UpperFileName(const std::string& name) {
    std::string result = name;
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string MessagePath(const std::string& name) {
    return ShortenForMessage(NativeNameForm(name));
}

std::string ToNativePath(const std::string& name) {
    // A drive letter where there are none would otherwise name a folder "C:" of whatever folder
    // the program was started in.
    const bool driveLetter = name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':';
    if (name.empty() || (driveLetter && !DriveLettersExist())) return {};
    return NativeNameForm(LexicalFileName(name));
}

std::string ListedNativePath(const std::string& name) {
    return TFolderListings().NativePath(name);
}

std::string TFolderListings::NativePath(const std::string& name) {
    std::string exact = ToNativePath(name);
    if (exact.empty() || PathExists(exact)) return exact;
    const bool folderName = exact.size() > 1 && exact.back() == '/';
    if (folderName) exact.pop_back();
    const auto [folder, part] = SplitLastPart(exact);
    const TFolder& found = ResolveFolder(folder);
    std::string path = JoinNative(found.Native, part);
    if (found.Complete && !PathExists(path)) {
        const std::string entry = FindEntry(found.Native, part);
        // What could not be found keeps its spelling, so a new file gets the name given.
        if (!entry.empty()) path = JoinNative(found.Native, entry);
    }
    return folderName ? path + "/" : path;
}

bool TFolderListings::FileExists(const std::string& name) {
    return IsRegularFile(NativePath(name));
}

const TFolderListings::TFolder& TFolderListings::ResolveFolder(const std::string& exact) {
    if (const auto known = folders_.find(exact); known != folders_.end()) return known->second;
    TFolder folder{exact, true};
    if (!exact.empty() && exact != "/" && exact != "." && exact != "..") {
        const auto [parentName, part] = SplitLastPart(exact);
        const TFolder parent = ResolveFolder(parentName);
        folder = {JoinNative(parent.Native, part), parent.Complete};
        if (folder.Complete && part != ".." && !PathExists(folder.Native)) {
            const std::string entry = FindEntry(parent.Native, part);
            if (entry.empty())
                folder.Complete = false;
            else
                folder.Native = JoinNative(parent.Native, entry);
        }
    }
    return folders_.emplace(exact, folder).first->second;
}

// The entry of folder whose name equals part without regard to case; empty when none. The
// smallest such name wins, so the choice does not depend on the folder's order.
std::string TFolderListings::FindEntry(const std::string& folder, const std::string& part) {
    auto listing = listings_.find(folder);
    if (listing == listings_.end()) {
        std::unordered_map<std::string, std::string> names;
        if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string entryName = entry->d_name;
                std::string& smallest = names[UpperFileName(entryName)];
                if (smallest.empty() || entryName < smallest) smallest = entryName;
            }
            closedir(dir);
        }
        listing = listings_.emplace(folder, std::move(names)).first;
    }
    const auto found = listing->second.find(UpperFileName(part));
    return found == listing->second.end() ? std::string() : found->second;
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

std::string WithRealFolder(const std::string& name) {
    if (name.empty()) return name;
    const auto [folder, part] = SplitLastPart(ToNativePath(name));
    char* real = realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (!real) return name;
    const std::string resolved = JoinNative(real, part);
    free(real);
    return FromNativePath(resolved);
}

bool FileExists(const std::string& name) {
    return IsRegularFile(ToNativePath(name));
}

bool DirectoryExists(const std::string& name) {
    return IsDirectory(ToNativePath(name));
}

bool DirectoryWritable(const std::string& name) {
    return DirectoryExists(name) && access(ToNativePath(name).c_str(), W_OK | X_OK) == 0;
}

bool ListedFileExists(const std::string& name) {
    return IsRegularFile(ListedNativePath(name));
}
