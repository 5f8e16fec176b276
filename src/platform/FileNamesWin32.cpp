#include "platform/FileNames.h"

#include "platform/Errors.h"
#include "platform/WideText.h"

#include <windows.h>

#include <algorithm>

// The native side of file names on Windows: names in list-file form are Windows names already,
// and Windows finds them in any case itself, so the names a list holds need no look-up here.

namespace {

// An empty name or one that WidePath refuses gives the same value as a missing file, so callers
// have a single failure to test for and see no EConvertError.
DWORD AttributesOf(const std::string& nativePath) {
    if (nativePath.empty()) return INVALID_FILE_ATTRIBUTES;
    try {
        return GetFileAttributesW(WidePath(nativePath).c_str());
    } catch (const EConvertError&) {
        return INVALID_FILE_ATTRIBUTES;
    }
}

bool IsRegularFile(const std::string& nativePath) {
    const DWORD attributes = AttributesOf(nativePath);
    // The failure value has all its bits set, directory bit included, so it must be ruled out
    // before the bit means anything.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsDirectory(const std::string& nativePath) {
    const DWORD attributes = AttributesOf(nativePath);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// "\\?\C:\a" is "C:\a" and "\\?\UNC\server\share" is "\\server\share" in list-file form.
std::string WithoutLongPathPrefix(const std::string& path) {
    // The UNC form is tested first because the shorter prefix matches it too and would leave
    // "UNC\server\share". Its prefix is 8 characters long, and the two backslashes of a share are
    // put back.
    if (path.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + path.substr(8);
    if (path.rfind("\\\\?\\", 0) == 0) return path.substr(4);
    return path;
}

std::string FullPath(const std::wstring& path) {
    // With no buffer the call returns the size needed including the closing null, while the second
    // call returns the length without it. For "C:\a" that is 5, then 4.
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return {};
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    // A result that no longer fits, as when the current folder changed between the calls, counts
    // as a failure.
    if (written == 0 || written >= length) return {};
    full.resize(written);
    return Utf8FromWide(full);
}

// The folder as the file system names it once links and junctions are followed; empty when it
// cannot be opened.
std::string FinalFolderPath(const std::string& folder) {
    // Asking for no access rights is enough to query the name, and backup semantics are what let a
    // folder be opened at all. An empty folder stands for the current one. EConvertError from
    // WidePath passes to the caller.
    const HANDLE handle = CreateFileW(WidePath(folder.empty() ? "." : folder).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    std::wstring path(32768, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), 32768, VOLUME_NAME_DOS);
    CloseHandle(handle);
    // A value of the buffer's size or more is the size needed, not a length written, so the buffer
    // holds no usable path then.
    if (length == 0 || length >= 32768) return {};
    path.resize(length);
    return WithoutLongPathPrefix(Utf8FromWide(path));
}

} // namespace

std::string ListedNativePath(const std::string& name) {
    return ToNativePath(name);
}

std::string TFolderListings::NativePath(const std::string& name) {
    return ToNativePath(name);
}

// A folder under this name gives the empty string, just as a missing file does.
std::string TFolderListings::ExistingFile(const std::string& name) {
    std::string native = NativePath(name);
    return IsRegularFile(native) ? native : "";
}

std::string FromNativePath(const std::string& nativePath) {
    std::string result = nativePath;
    // Done before the full path is asked for, so the result has backslashes even when that step
    // fails and the name stays relative.
    std::replace(result.begin(), result.end(), '/', '\\');
    if (result.empty()) return result;
    try {
        const std::string full = FullPath(WideFromUtf8(result));
        if (!full.empty()) result = full;
    } catch (const EConvertError&) {
    }
    return WithoutLongPathPrefix(result);
}

std::string WithRealFolder(const std::string& name) {
    if (name.empty()) return name;
    const std::string native = ToNativePath(name);
    // A colon ends the folder part too: "C:a.txt" gives the folder "C:", the current one on that
    // drive. With no separator the folder is empty and separator + 1 wraps to 0, so the whole name
    // is kept as the file part.
    const size_t separator = native.find_last_of("\\:");
    const std::string folder =
        separator == std::string::npos ? std::string() : native.substr(0, separator + 1);
    try {
        const std::string real = FinalFolderPath(folder);
        if (real.empty()) return name;
        // Only the folder is resolved; a link in the last part keeps its own name. If "C:\link"
        // leads to "D:\real", then "C:\link\a.txt" becomes "D:\real\a.txt". A drive root already
        // ends in a backslash and gets no second one.
        return FromNativePath((real.back() == '\\' ? real : real + "\\") +
                              native.substr(separator + 1));
    } catch (const EConvertError&) {
        return name;
    }
}

bool FileExists(const std::string& name) {
    return IsRegularFile(ToNativePath(name));
}

bool DirectoryExists(const std::string& name) {
    return IsDirectory(ToNativePath(name));
}

bool DirectoryWritable(const std::string& name) {
    if (!DirectoryExists(name)) return false;
    // A folder's read-only attribute does not stop writing on Windows; only trying tells.
    std::string probe = ToNativePath(name);
    if (probe.back() != '\\' && probe.back() != ':') probe += '\\';
    // The process id keeps two running programs from probing with the same name.
    probe += ".vzi-write-test-" + std::to_string(GetCurrentProcessId());
    // CREATE_NEW refuses to touch a file already there, and delete-on-close removes the probe as
    // soon as its handle is closed.
    const HANDLE handle = CreateFileW(
        WidePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // A probe name already taken counts as writable; other errors mean the folder refused the new
    // file.
    if (handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
    CloseHandle(handle);
    return true;
}

bool ListedFileExists(const std::string& name) {
    return FileExists(name);
}

bool ListedPathExists(const std::string& name) {
    return AttributesOf(ToNativePath(name)) != INVALID_FILE_ATTRIBUTES;
}
