#include "platform/FileSystem.h"

#include "platform/Errors.h"
#include "platform/WideText.h"

#include <windows.h>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::wstring WideOrEmpty(const std::string& path) {
    try {
        return WidePath(path);
    } catch (const EConvertError&) {
        return {};
    }
}

} // namespace

TNativeEntry ExamineNativePath(const std::string& nativePath) {
    TNativeEntry entry;
    const std::wstring wide = WideOrEmpty(nativePath);
    if (wide.empty()) return entry;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return entry;
    entry.Exists = true;
    entry.Folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Attributes describe the name itself, and a reparse point of any kind, junctions included,
    // counts as a link.
    entry.Link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // Backup semantics open folders too; the file index names the folder, not the path.
    const HANDLE handle =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // This handle follows a link, so volume and index are those of its target and match the
    // target's own path. If the folder cannot be opened, both stay 0 while the other fields hold.
    if (handle != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileInformationByHandle(handle, &info)) {
            entry.Volume = info.dwVolumeSerialNumber;
            // The 64-bit index comes in two halves: high 1 and low 5 give 0x100000005.
            entry.Index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        }
        CloseHandle(handle);
    }
    return entry;
}

std::vector<std::string> NativeFolderEntries(const std::string& nativeFolder) {
    std::vector<std::string> entries;
    // The search takes a pattern, not a folder, and "*" matches all names in it. An empty folder
    // name searches the current folder and gives bare names.
    const std::wstring wide = WideOrEmpty(JoinNativePath(nativeFolder, "*"));
    if (wide.empty()) return entries;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(wide.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return entries;
    // The first search call has already filled found, so the entry is used before the next one is
    // asked for.
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back(JoinNativePath(nativeFolder, Utf8FromWide(name)));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

bool CreateNativeFolders(const std::string& nativeFolder) {
    if (nativeFolder.empty()) return false;
    const DWORD attributes = GetFileAttributesW(WideOrEmpty(nativeFolder).c_str());
    // Something that exists settles the answer: a folder is success, a file in the way is failure.
    // This also ends the recursion at the first parent that exists.
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    size_t end = nativeFolder.size();
    // Trailing separators are skipped first, or the parent of "C:\a\b\" would be that same folder
    // and the recursion would not end. Here end stops after "b", and parentEnd after "C:\a\".
    while (end > 0 && IsSeparator(nativeFolder[end - 1]))
        --end;
    size_t parentEnd = end;
    while (parentEnd > 0 && !IsSeparator(nativeFolder[parentEnd - 1]))
        --parentEnd;
    // A drive ("C:") or a share is not made here; it exists or the folder cannot be.
    const std::string parent = nativeFolder.substr(0, parentEnd);
    // Each call gets a shorter path, and the recursion stops at an empty parent, a bare drive or
    // the two leading backslashes of a share.
    if (!parent.empty() && parent.back() != ':' && parent != "\\\\" && !CreateNativeFolders(parent))
        return false;
    const std::wstring wide = WideOrEmpty(nativeFolder);
    // Another process may make the folder between the look-up above and this call, and that counts
    // as success.
    return !wide.empty() &&
           (CreateDirectoryW(wide.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
}

std::string JoinNativePath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    // Nothing goes after a colon: "C:" and "a" give "C:a", in the drive's current folder, whereas
    // "C:\a" would be in its root.
    return IsSeparator(folder.back()) || folder.back() == ':' ? folder + name
                                                              : folder + "\\" + name;
}
