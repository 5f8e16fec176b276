#include "platform/SafeFile.h"

#include "platform/Errors.h"
#include "platform/SafeFileNames.h"
#include "platform/SafeFileSteps.h"
#include "platform/WideText.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

// The descriptor member holds a C runtime descriptor over the Win32 handle, so the class keeps
// one shape on both systems; every call below goes to the handle itself.
//
// A writer's temporary is open without delete sharing while the writer lives, which is its lock:
// a later writer's DeleteFileW fails on it, and succeeds on one whose writer was killed (the
// system closes a dead process's handles).

namespace {

using namespace safe_file_names;

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

std::wstring Wide(const std::string& path) {
    try {
        return WidePath(path);
    } catch (const EConvertError&) {
        throw EFCreateError("Cannot create file \"" + path + "\"");
    }
}

std::string FolderOf(const std::string& path) {
    const size_t separator = path.find_last_of("\\/:");
    if (separator == std::string::npos) return ".";
    return path.substr(0, separator + 1);
}

std::string BaseNameOf(const std::string& path) {
    const size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// A name beside target that nothing has yet: target + mark + six letters or digits.
std::string UniqueName(const std::string& target, const char* mark, unsigned long long& seed) {
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = target + mark;
    for (size_t i = 0; i < UniqueChars; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        name += Letters[(seed >> 33) % (sizeof Letters - 1)];
    }
    return name;
}

unsigned long long Seed() {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return static_cast<unsigned long long>(counter.QuadPart) ^
           (static_cast<unsigned long long>(GetCurrentProcessId()) << 40);
}

HANDLE CreateTemporary(const std::string& target, std::string& temporary) {
    unsigned long long seed = Seed();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = UniqueName(target, TemporaryMark, seed);
        const HANDLE handle = CreateFileW(Wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            temporary = name;
            return handle;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

// The names in a folder (its path ending in a separator) that may be leftovers, from one
// listing.
std::vector<std::string> ListLeftoverNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(Wide(folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = Utf8FromWide(found.cFileName);
        if (MayBeLeftover(name)) names.push_back(std::move(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Temporaries of this target that a killed writer left behind, among a listing of its folder;
// a live writer's are open without delete sharing, so deleting them fails and they stay. (What
// a pair commit kept is put right by the next pair commit.)
void RemoveLeftovers(const std::string& target, const std::vector<std::string>& listed) {
    const std::string folder = FolderOf(target);
    const std::string base = BaseNameOf(target);
    for (const std::string& name : listed)
        if (IsTemporaryOf(name, base)) DeleteFileW(Wide(folder + name).c_str());
}

// Attributes a replaced file keeps.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The temporary over the target, the old file's attributes first. A plain move: ReplaceFileW
// would keep the old file's security and creation time too, but when its last move fails (a
// scanner holding the temporary open) the old target is already gone.
bool MoveOver(const std::wstring& temporary, const std::wstring& target) {
    const DWORD old = GetFileAttributesW(target.c_str());
    const bool oldFile = old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (oldFile && (old & KeptAttributes) != 0)
        SetFileAttributesW(temporary.c_str(), old & KeptAttributes);
    // A folder in the target's place makes the move fail.
    return MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// A read-only target or a folder is refused before anything is written, as a plain create
// would be. True when the target exists.
bool RefuseTarget(const std::string& target) {
    const DWORD attributes = GetFileAttributesW(Wide(target).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        throw EFCreateError("Cannot create file \"" + target + "\"");
    return true;
}

bool WriteAll(HANDLE handle, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(handle, p, chunk, &written, nullptr) || written == 0) return false;
        p += written;
        size -= written;
    }
    return true;
}

// Whether the file holds exactly these bytes: the size first, then a piece at a time.
bool Holds(const std::string& path, const char* data, size_t size) {
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER length{};
    bool same = GetFileSizeEx(handle, &length) && uint64_t(length.QuadPart) == size;
    std::vector<char> buffer(same ? std::min<size_t>(size, 65536) : 0);
    for (size_t at = 0; same && at < size;) {
        DWORD read = 0;
        const DWORD want = static_cast<DWORD>(std::min(buffer.size(), size - at));
        same = ReadFile(handle, buffer.data(), want, &read, nullptr) && read > 0 &&
               std::memcmp(buffer.data(), data + at, read) == 0;
        at += read;
    }
    CloseHandle(handle);
    return same;
}

} // namespace

namespace safe_file_steps {

TKept KeepAside(const std::string& target) {
    TKept kept;
    kept.Target = target;
    const std::wstring wideTarget = Wide(target);
    const DWORD attributes = GetFileAttributesW(wideTarget.c_str());
    unsigned long long seed = Seed();
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            // The mark is held open without delete sharing while its writer lives.
            const std::string name = UniqueName(target, NoOldMark, seed);
            const HANDLE mark = CreateFileW(Wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                            nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (mark != INVALID_HANDLE_VALUE) {
                kept.Path = name;
                kept.NoOld = true;
                kept.Lock = reinterpret_cast<intptr_t>(mark);
                return kept;
            }
        } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // Only a file can be replaced; anything else in the target's place fails the commit.
            throw EWriteError("Stream write error");
        } else {
            // A link where the volume has them, else a copy: the target itself stays in place.
            const std::string name = UniqueName(target, KeptOldMark, seed);
            if (CreateHardLinkW(Wide(name).c_str(), wideTarget.c_str(), nullptr) ||
                (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS &&
                 CopyFileW(wideTarget.c_str(), Wide(name).c_str(), TRUE))) {
                kept.Path = name;
                return kept;
            }
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    throw EWriteError("Cannot keep \"" + target + "\"");
}

void PutBack(TKept& kept) {
    if (kept.NoOld)
        DeleteFileW(Wide(kept.Target).c_str());
    else if (!kept.Path.empty())
        MoveFileExW(Wide(kept.Path).c_str(), Wide(kept.Target).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    // A move between two links of one file may leave both names: the kept one goes here.
    Drop(kept);
}

void Drop(TKept& kept) {
    if (kept.Lock != -1) CloseHandle(reinterpret_cast<HANDLE>(kept.Lock));
    kept.Lock = -1;
    if (!kept.Path.empty()) DeleteFileW(Wide(kept.Path).c_str());
    kept.Path.clear();
}

std::vector<std::string> LeftoverNames(const std::string& target) {
    return ListLeftoverNames(FolderOf(target));
}

bool InOneFolder(const std::string& first, const std::string& second) {
    return FolderOf(first) == FolderOf(second);
}

// A kept old file is a link to the target or a copy: it holds no handle, so it cannot tell a
// live writer's from a killed one's; a mark of no old file is held open by its writer, and only
// one a killed writer left can be opened without sharing.
std::vector<TKept> Abandoned(const std::string& target, const std::vector<std::string>& listed) {
    const std::string folder = FolderOf(target);
    const std::string base = BaseNameOf(target);
    std::vector<TKept> found;
    for (const std::string& name : listed)
        if (IsKeptOf(name, base))
            found.push_back({target, folder + name, IsFileOf(name, base, NoOldMark), -1});
    std::vector<TKept> abandoned;
    for (TKept& kept : found) {
        if (kept.NoOld) {
            const HANDLE mark = CreateFileW(Wide(kept.Path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (mark == INVALID_HANDLE_VALUE) continue;
            kept.Lock = reinterpret_cast<intptr_t>(mark);
        }
        abandoned.push_back(std::move(kept));
    }
    return abandoned;
}

bool Exists(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// There is no folder to sync here: MOVEFILE_WRITE_THROUGH waits for each move itself.
void SyncFoldersOf(const std::string&, const std::string&) {}

} // namespace safe_file_steps

TFolderLeftovers::TFolderLeftovers(const std::string& nativePath)
    : folder_(FolderOf(nativePath)), names_(ListLeftoverNames(folder_)) {}

TSafeFile::TSafeFile(const std::string& path, const TFolderLeftovers* listed) : target_(path) {
    RefuseTarget(target_);
    if (listed && listed->folder_ == FolderOf(target_))
        RemoveLeftovers(target_, listed->names_);
    else
        RemoveLeftovers(target_, ListLeftoverNames(FolderOf(target_)));
    const HANDLE handle = CreateTemporary(target_, temporary_);
    if (handle == INVALID_HANDLE_VALUE)
        throw EFCreateError("Cannot create file \"" + target_ + "\"");
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (fd_ < 0) {
        CloseHandle(handle);
        DeleteFileW(Wide(temporary_).c_str());
        temporary_.clear();
        throw EFCreateError("Cannot create file \"" + target_ + "\"");
    }
}

TSafeFile::~TSafeFile() {
    if (fd_ >= 0) _close(fd_);
    if (!committed_ && !temporary_.empty()) DeleteFileW(WidePath(temporary_).c_str());
}

void TSafeFile::Write(const void* data, size_t size) {
    if (finished_) throw EInvalidOperation("write after the file was finished");
    if (!WriteAll(HandleOf(fd_), data, size)) throw EWriteError("Stream write error");
}

void TSafeFile::WriteAt(uint64_t offset, const void* data, size_t size) {
    if (finished_) throw EInvalidOperation("write after the file was finished");
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD written = 0;
        if (!WriteFile(HandleOf(fd_), p, chunk, &written, &at) || written == 0)
            throw EWriteError("Stream write error");
        p += written, offset += written, size -= written;
    }
}

void TSafeFile::Finish() {
    if (finished_) return;
    // The handle stays open (and the temporary locked) until the rename.
    if (!FlushFileBuffers(HandleOf(fd_))) throw EWriteError("Stream write error");
    finished_ = true;
}

void TSafeFile::Commit() {
    Finish();
    // A file open without delete sharing cannot be renamed, by its own writer neither.
    const int fd = fd_;
    fd_ = -1;
    if (_close(fd) != 0) throw EWriteError("Stream write error");
    if (!MoveOver(WidePath(temporary_), WidePath(target_))) throw EWriteError("Stream write error");
    committed_ = true;
}

void TSafeFileBatch::TPending::Drop() noexcept {
    if (!temporary_.empty()) DeleteFileW(WidePath(temporary_).c_str());
    temporary_.clear();
}

TSafeFileBatch::TSafeFileBatch() = default;

TSafeFileBatch::~TSafeFileBatch() = default;

struct TSafeFileBatch::TListing {
    std::vector<std::string> Leftovers; // the names that may be leftovers
};

const TSafeFileBatch::TListing& TSafeFileBatch::Listing(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<TListing>& listing = listings_[folder];
    if (!listing) listing = std::make_unique<TListing>(TListing{ListLeftoverNames(folder)});
    return *listing;
}

TSafeFileBatch::TPending TSafeFileBatch::Write(const std::string& nativePath, const void* data,
                                               size_t size) {
    TPending pending;
    pending.target_ = nativePath;
    const std::string& target = pending.target_;
    const bool exists = RefuseTarget(target);
    const std::string folder = FolderOf(target);
    // A live writer's temporaries are open without delete sharing: deleting them fails.
    for (const std::string& name : Listing(folder).Leftovers)
        if (IsLeftoverOf(name, BaseNameOf(target))) DeleteFileW(Wide(folder + name).c_str());
    if (exists && Holds(target, static_cast<const char*>(data), size)) return pending;
    const HANDLE handle = CreateTemporary(target, pending.temporary_);
    if (handle == INVALID_HANDLE_VALUE)
        throw EFCreateError("Cannot create file \"" + target + "\"");
    const bool written = WriteAll(handle, data, size);
    if (!CloseHandle(handle) || !written) throw EWriteError("Stream write error");
    return pending;
}

bool TSafeFileBatch::KeepNew(TPending& file) {
    if (file.temporary_.empty()) return false;
    // Without replacing: a target that is there is left for Keep, which keeps its attributes.
    if (!MoveFileExW(WidePath(file.temporary_).c_str(), WidePath(file.target_).c_str(),
                     MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
        throw EWriteError("Stream write error");
    }
    file.temporary_.clear();
    return true;
}

void TSafeFileBatch::Withdraw(const std::string& nativePath) {
    DeleteFileW(WidePath(nativePath).c_str());
}

void TSafeFileBatch::Keep(TPending& file) {
    if (file.target_.empty()) throw EInvalidOperation("no file to keep");
    if (file.Unchanged()) {
        const HANDLE handle = CreateFileW(WidePath(file.target_).c_str(), FILE_WRITE_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        const bool touched =
            handle != INVALID_HANDLE_VALUE && SetFileTime(handle, nullptr, nullptr, &now);
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        if (!touched) throw EWriteError("Stream write error");
        return;
    }
    // A target that appeared since the Write is refused as it would have been there.
    RefuseTarget(file.target_);
    if (!MoveOver(WidePath(file.temporary_), WidePath(file.target_)))
        throw EWriteError("Stream write error");
    file.temporary_.clear();
}

// There is no folder to sync here: the volume logs each move itself.
void TSafeFileBatch::Commit() {}

// The system keeps no such bytes once the last handle is closed that a writer could give back
// sooner.
void ForgetCachedBytes(const std::string&) {}

void WriteFileSafely(const std::string& nativePath, const std::string& bytes) {
    TSafeFile file(nativePath);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}

std::string ReadWholeFile(const std::string& nativePath, uint64_t largest) {
    std::wstring wide;
    try {
        wide = WidePath(nativePath);
    } catch (const EConvertError&) {
        throw EFOpenError("Cannot open file \"" + nativePath + "\"");
    }
    // A folder does not open without backup semantics, which is the refusal wanted here.
    const HANDLE handle =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw EFOpenError("Cannot open file \"" + nativePath + "\"");
    LARGE_INTEGER size{};
    const bool regular = GetFileType(handle) == FILE_TYPE_DISK;
    if (!regular) {
        CloseHandle(handle);
        throw ENotRegularFile("Not a regular file");
    }
    if (!GetFileSizeEx(handle, &size)) {
        CloseHandle(handle);
        throw EReadError("Stream read error");
    }
    if (uint64_t(size.QuadPart) > largest) {
        CloseHandle(handle);
        throw EFileTooLarge("File too large", uint64_t(size.QuadPart), largest);
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &read, nullptr)) {
            CloseHandle(handle);
            throw EReadError("Stream read error");
        }
        if (read == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() + read > largest) {
            CloseHandle(handle);
            throw EFileTooLarge("File too large", bytes.size() + read, largest);
        }
        bytes.append(buffer, read);
    }
    CloseHandle(handle);
    return bytes;
}
