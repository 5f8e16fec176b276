#include "platform/FileNames.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// The native side of file names on POSIX: a name that differs in case is another file, so the
// names a list holds are looked up again without regard to case when the exact one is missing.

namespace {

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

std::string TFolderListings::ExistingFile(const std::string& name) {
    // The exact name first, so the usual case takes one stat.
    const std::string exact = ToNativePath(name);
    struct stat st {};
    if (!exact.empty() && stat(exact.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? exact : "";
    std::string native = NativePath(name);
    return IsRegularFile(native) ? native : "";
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

bool ListedPathExists(const std::string& name) {
    struct stat st {};
    const std::string native = ListedNativePath(name);
    return !native.empty() && stat(native.c_str(), &st) == 0;
}
