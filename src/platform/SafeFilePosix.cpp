#include "platform/SafeFile.h"

#include "platform/Errors.h"
#include "platform/SafeFileNames.h"
#include "platform/SafeFileSteps.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

using namespace safe_file_names;
constexpr uint64_t WritebackStep = uint64_t{2} << 20;

void StartWriteback(int fd, uint64_t offset, uint64_t bytes) {
#ifdef __linux__
    sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(bytes),
                    SYNC_FILE_RANGE_WRITE);
#else
    (void)fd, (void)offset, (void)bytes;
#endif
}

// A symbolic link keeps naming the author's file: the file it points to is the one replaced.
std::string ReplacedFile(const std::string& path) {
    struct stat st {};
    char resolved[PATH_MAX];
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The names in a folder that may be leftovers, from one listing; every name too, when asked.
std::vector<std::string> ListLeftoverNames(const std::string& folder,
                                           std::unordered_set<std::string>* every = nullptr) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (every) every->insert(entry->d_name);
            if (MayBeLeftover(entry->d_name)) names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    return names;
}

bool SameFile(const std::string& path, int fd) {
    struct stat byName {};
    struct stat byHandle {};
    return lstat(path.c_str(), &byName) == 0 && fstat(fd, &byHandle) == 0 &&
           byName.st_dev == byHandle.st_dev && byName.st_ino == byHandle.st_ino;
}

// Locks a file we made for as long as we live, so a later writer can tell a live writer's file
// from one left by a killed writer. False when the name no longer holds the file: a cleaner
// took it between its creation and the lock.
bool LockOwnFile(const std::string& path, int fd) {
    while (flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return true; // no locks here (some network folders): keep it
    return SameFile(path, fd);
}

// Removes the file at path if no live writer holds its lock.
void RemoveIfAbandoned(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        SameFile(path, fd))
        unlink(path.c_str());
    close(fd);
}

// Temporaries of this target that a killed writer left behind, among a listing of its folder
// (what a pair commit kept is put right by the next pair commit).
void RemoveLeftovers(const std::string& target, const std::vector<std::string>& listed) {
    const std::string folder = FolderOf(target);
    const std::string base = BaseNameOf(target);
    for (const std::string& name : listed)
        if (IsTemporaryOf(name, base)) RemoveIfAbandoned(folder + "/" + name);
}

// What a killed writer left of this target among a listing of its folder: its temporaries and
// what a pair commit kept, which a batch's file replaces.
void RemoveAbandoned(const std::string& target, const std::vector<std::string>& listed) {
    const std::string folder = FolderOf(target);
    const std::string base = BaseNameOf(target);
    for (const std::string& name : listed)
        if (IsLeftoverOf(name, base)) RemoveIfAbandoned(folder + "/" + name);
}

// A locked, unique file named after target; -1 when none can be made.
int CreateOwnFile(const std::string& target, const char* mark, std::string& path) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string pattern = target + mark + std::string(UniqueChars, 'X');
        const int fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        if (LockOwnFile(pattern, fd)) {
            path = pattern;
            return fd;
        }
        close(fd);
    }
    return -1;
}

void SyncFolder(const std::string& folder) {
    // The renames reach the disk with the folder; a failure here loses nothing yet.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Stats an existing target into st; a read-only or special one is refused before anything is
// written, as a plain create would be. The mode bits are tested too: access() grants root
// everything.
bool ExistingTarget(const std::string& target, struct stat& st) {
    if (stat(target.c_str(), &st) != 0) {
        // A link to nothing is refused: written through it would put the file wherever the link
        // points, replaced it would lose the link that a live link keeps.
        if (lstat(target.c_str(), &st) == 0)
            throw EFCreateError("Cannot create file \"" + target + "\"");
        return false;
    }
    const bool readOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (!S_ISREG(st.st_mode) || readOnly || access(target.c_str(), W_OK) != 0)
        throw EFCreateError("Cannot create file \"" + target + "\"");
    return true;
}

// Whether the file holds exactly these bytes (its size is known to match): compared a piece at
// a time, so a changed file is mostly told after its first piece.
bool Holds(const std::string& path, const char* data, size_t size) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<char> buffer(std::min<size_t>(size, 65536));
    bool same = true;
    for (size_t at = 0; same && at < size;) {
        const ssize_t n = ::read(fd, buffer.data(), std::min(buffer.size(), size - at));
        if (n < 0 && errno == EINTR) continue;
        same = n > 0 && std::memcmp(buffer.data(), data + at, static_cast<size_t>(n)) == 0;
        at += n > 0 ? static_cast<size_t>(n) : 0;
    }
    close(fd);
    return same;
}

void WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw EWriteError("Stream write error");
        p += n;
        size -= static_cast<size_t>(n);
    }
}

// Unnamed temporaries a batch holds open at most, well within the usual limit of handles.
constexpr int MaximumUnnamed = 256;

// An unnamed file in folder, given the permissions of a plain create by the mask, and no name
// until it is whole; -1 when there can be none (some file systems) or too many are open.
int OpenUnnamed(const std::string& folder, std::atomic<int>& held) {
    int fd = -1;
    if (held.fetch_add(1) < MaximumUnnamed)
        fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) --held;
    return fd;
}

// Gives the unnamed file open at fd the name target if it is free: false when it is not.
bool LinkUnnamed(int fd, const std::string& target) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, link.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST) throw EWriteError("Stream write error");
    return false;
}

// Gives the unnamed file open at fd the name target; a target that appeared since it was found
// missing is replaced, through a second name beside it, unless a plain create would refuse it.
void NameUnnamed(int fd, const std::string& target) {
    if (LinkUnnamed(fd, target)) return;
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    struct stat st {};
    ExistingTarget(target, st);
    for (int attempt = 0; attempt < 8; ++attempt) {
        // mkstemp only picks a free name; the file takes it.
        std::string name = target + TemporaryMark + std::string(UniqueChars, 'X');
        const int placeholder = mkostemp(name.data(), O_CLOEXEC);
        if (placeholder < 0) break;
        close(placeholder);
        unlink(name.c_str());
        if (linkat(AT_FDCWD, link.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            break;
        }
        if (rename(name.c_str(), target.c_str()) == 0) return;
        unlink(name.c_str());
        break;
    }
    throw EWriteError("Stream write error");
}

} // namespace

namespace safe_file_steps {

TKept KeepAside(const std::string& target) {
    TKept kept;
    kept.Target = target;
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
        const int mark = CreateOwnFile(target, NoOldMark, kept.Path);
        if (mark < 0) throw EWriteError("Cannot keep \"" + target + "\"");
        kept.NoOld = true;
        kept.Lock = mark;
        return kept;
    }
    // Only a file can be replaced; anything else in the target's place fails the commit.
    if (!S_ISREG(st.st_mode)) throw EWriteError("Stream write error");
    const int fd = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Another program may hold a lock of its own on the file: never wait for it.
    if (fd >= 0) flock(fd, LOCK_EX | LOCK_NB);
    kept.Lock = fd;
    for (int attempt = 0; attempt < 8; ++attempt) {
        // mkstemp only picks a free name; the old file takes it.
        std::string name = target + KeptOldMark + std::string(UniqueChars, 'X');
        const int placeholder = mkostemp(name.data(), O_CLOEXEC);
        if (placeholder < 0) break;
        close(placeholder);
        unlink(name.c_str());
        // Without hard links (some file systems) the old file is moved aside instead.
        if (link(target.c_str(), name.c_str()) == 0 ||
            (errno != EEXIST && rename(target.c_str(), name.c_str()) == 0)) {
            kept.Path = name;
            return kept;
        }
        if (errno != EEXIST) break;
    }
    Drop(kept);
    throw EWriteError("Cannot keep \"" + target + "\"");
}

void PutBack(TKept& kept) {
    if (kept.NoOld) {
        unlink(kept.Target.c_str());
    } else if (!kept.Path.empty()) {
        // A rename between two names of one file does nothing: the target holds it already.
        struct stat byName {};
        struct stat byKept {};
        const bool same = stat(kept.Target.c_str(), &byName) == 0 &&
                          stat(kept.Path.c_str(), &byKept) == 0 && byName.st_dev == byKept.st_dev &&
                          byName.st_ino == byKept.st_ino;
        if (!same && rename(kept.Path.c_str(), kept.Target.c_str()) == 0) kept.Path.clear();
    }
    Drop(kept);
}

void Drop(TKept& kept) {
    if (!kept.Path.empty()) unlink(kept.Path.c_str());
    kept.Path.clear();
    if (kept.Lock >= 0) close(static_cast<int>(kept.Lock));
    kept.Lock = -1;
}

std::vector<std::string> LeftoverNames(const std::string& target) {
    return ListLeftoverNames(FolderOf(target));
}

bool InOneFolder(const std::string& first, const std::string& second) {
    return FolderOf(first) == FolderOf(second);
}

std::vector<TKept> Abandoned(const std::string& target, const std::vector<std::string>& listed) {
    const std::string folder = FolderOf(target);
    const std::string base = BaseNameOf(target);
    std::vector<TKept> found;
    for (const std::string& name : listed) {
        if (!IsKeptOf(name, base)) continue;
        const std::string path = folder + "/" + name;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            SameFile(path, fd))
            found.push_back({target, path, IsFileOf(name, base, NoOldMark), fd});
        else
            close(fd);
    }
    return found;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

void SyncFoldersOf(const std::string& first, const std::string& second) {
    SyncFolder(FolderOf(first));
    if (FolderOf(second) != FolderOf(first)) SyncFolder(FolderOf(second));
}

} // namespace safe_file_steps

TFolderLeftovers::TFolderLeftovers(const std::string& nativePath)
    : folder_(FolderOf(nativePath)), names_(ListLeftoverNames(folder_)) {}

TSafeFile::TSafeFile(const std::string& path, const TFolderLeftovers* listed)
    : target_(ReplacedFile(path)) {
    const std::string& nativePath = target_;
    struct stat st {};
    const bool exists = ExistingTarget(nativePath, st);
    // A link may lead the target into another folder than the one listed.
    if (listed && listed->folder_ == FolderOf(nativePath))
        RemoveLeftovers(nativePath, listed->names_);
    else
        RemoveLeftovers(nativePath, ListLeftoverNames(FolderOf(nativePath)));
    fd_ = CreateOwnFile(nativePath, TemporaryMark, temporary_);
    if (fd_ < 0) throw EFCreateError("Cannot create file \"" + nativePath + "\"");
    // Keep the permissions a plain create would give (mkstemp makes the file private).
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, (exists ? st.st_mode : 0666 & ~mask) & 07777);
}

TSafeFile::~TSafeFile() {
    if (!committed_ && !temporary_.empty()) unlink(temporary_.c_str());
    if (fd_ >= 0) close(fd_);
}

void TSafeFile::Write(const void* data, size_t size) {
    if (finished_) throw EInvalidOperation("write after the file was finished");
    written_ += size;
    WriteAll(fd_, data, size);
    // A large file goes to the disk while the rest of it is being made, so that Finish has
    // less to wait for. Only a start: Finish still flushes and reports any failure.
    if (written_ - writeback_ >= WritebackStep) {
        StartWriteback(fd_, writeback_, written_ - writeback_);
        writeback_ = written_;
    }
}

void TSafeFile::WriteAt(uint64_t offset, const void* data, size_t size) {
    if (finished_) throw EInvalidOperation("write after the file was finished");
    const char* p = static_cast<const char*>(data);
    for (size_t left = size; left > 0;) {
        const ssize_t n = ::pwrite(fd_, p, left, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw EWriteError("Stream write error");
        p += n, offset += static_cast<uint64_t>(n), left -= static_cast<size_t>(n);
    }
    StartWriteback(fd_, offset - size, size);
}

void TSafeFile::Finish() {
    if (finished_) return;
    // The handle stays open (and locked) until the rename; only the data must be on the disk.
    if (fsync(fd_) != 0) throw EWriteError("Stream write error");
    finished_ = true;
}

void TSafeFile::Commit() {
    Finish();
    if (rename(temporary_.c_str(), target_.c_str()) != 0) throw EWriteError("Stream write error");
    committed_ = true;
}

void TSafeFileBatch::TPending::Drop() noexcept {
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
    if (fd_ >= 0) {
        close(fd_);
        --*held_;
    }
    fd_ = -1;
}

TSafeFileBatch::TSafeFileBatch() {
    const mode_t mask = umask(0);
    umask(mask);
    newFileMode_ = 0666 & ~mask;
    // An unnamed file is named through its /proc link, which needs no privilege.
    unnamed_ = access("/proc/self/fd", X_OK) == 0;
}

TSafeFileBatch::~TSafeFileBatch() = default;

struct TSafeFileBatch::TListing {
    std::unordered_set<std::string> Names; // all of them
    std::vector<std::string> Leftovers;    // those that may be leftovers
};

const TSafeFileBatch::TListing& TSafeFileBatch::Listing(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<TListing>& listing = listings_[folder];
    if (listing) return *listing;
    listing = std::make_unique<TListing>();
    listing->Leftovers = ListLeftoverNames(folder, &listing->Names);
    return *listing;
}

TSafeFileBatch::TPending TSafeFileBatch::Write(const std::string& nativePath, const void* data,
                                               size_t size) {
    TPending pending;
    // A name that the folder's listing lacks is taken to be free and given to a file without a
    // name: a look-up of each would wait for the folder while the files written are named in it.
    // The naming tells for certain: a file that took the name since is replaced at Keep, unless
    // a plain create would refuse it.
    const TListing& listing = Listing(FolderOf(nativePath));
    if (unnamed_ && listing.Names.count(BaseNameOf(nativePath)) == 0) {
        RemoveAbandoned(nativePath, listing.Leftovers);
        pending.fd_ = OpenUnnamed(FolderOf(nativePath), held_);
        if (pending.fd_ >= 0) {
            pending.target_ = nativePath;
            pending.held_ = &held_;
            WriteAll(pending.fd_, data, size);
            return pending;
        }
    }
    pending.target_ = ReplacedFile(nativePath);
    const std::string& target = pending.target_;
    const std::string folder = FolderOf(target);
    struct stat st {};
    const bool exists = ExistingTarget(target, st);
    RemoveAbandoned(target, Listing(folder).Leftovers);
    if (exists && uint64_t(st.st_size) == size &&
        Holds(target, static_cast<const char*>(data), size))
        return pending;
    if (!exists && unnamed_) {
        pending.fd_ = OpenUnnamed(folder, held_);
        if (pending.fd_ >= 0) {
            pending.held_ = &held_;
            WriteAll(pending.fd_, data, size);
            return pending;
        }
    }
    const int fd = CreateOwnFile(target, TemporaryMark, pending.temporary_);
    if (fd < 0) throw EFCreateError("Cannot create file \"" + target + "\"");
    const mode_t mode = (exists ? st.st_mode : newFileMode_) & 07777;
    fchmod(fd, mode);
    try {
        WriteAll(fd, data, size);
    } catch (const EWriteError&) {
        close(fd);
        throw;
    }
    if (close(fd) != 0) throw EWriteError("Stream write error");
    return pending;
}

bool TSafeFileBatch::KeepNew(TPending& file) {
    if (file.fd_ < 0 || !LinkUnnamed(file.fd_, file.target_)) return false;
    file.Drop();
    std::lock_guard<std::mutex> lock(mutex_);
    renamedInto_.insert(FolderOf(file.target_));
    return true;
}

void TSafeFileBatch::Withdraw(const std::string& nativePath) {
    unlink(nativePath.c_str());
}

void TSafeFileBatch::Keep(TPending& file) {
    if (file.target_.empty()) throw EInvalidOperation("no file to keep");
    if (file.fd_ >= 0) {
        NameUnnamed(file.fd_, file.target_);
        file.Drop();
        renamedInto_.insert(FolderOf(file.target_));
        return;
    }
    if (file.Unchanged()) {
        // Only the time is new; the folder does not change, so it needs no sync.
        if (utimensat(AT_FDCWD, file.target_.c_str(), nullptr, 0) != 0)
            throw EWriteError("Stream write error");
        return;
    }
    if (rename(file.temporary_.c_str(), file.target_.c_str()) != 0)
        throw EWriteError("Stream write error");
    file.temporary_.clear();
    renamedInto_.insert(FolderOf(file.target_));
}

void TSafeFileBatch::Commit() {
    for (const std::string& folder : renamedInto_)
        SyncFolder(folder);
    renamedInto_.clear();
}

void ForgetCachedBytes(const std::string& nativePath) {
    const int fd = open(ReplacedFile(nativePath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

void WriteFileSafely(const std::string& nativePath, const std::string& bytes) {
    TSafeFile file(nativePath);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}

std::string ReadWholeFile(const std::string& nativePath, uint64_t largest) {
    // Without waiting: a FIFO would block the open until some writer came.
    const int fd = open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw EFOpenError("Cannot open file \"" + nativePath + "\"");
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        throw EFOpenError("Cannot open file \"" + nativePath + "\"");
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        throw ENotRegularFile("Not a regular file");
    }
    if (uint64_t(st.st_size) > largest) {
        close(fd);
        throw EFileTooLarge("File too large", uint64_t(st.st_size), largest);
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A file that grows while it is read is held to the same bound.
        if (n < 0) {
            close(fd);
            throw EReadError("Stream read error");
        }
        if (bytes.size() + uint64_t(n) > largest) {
            close(fd);
            throw EFileTooLarge("File too large", bytes.size() + uint64_t(n), largest);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return bytes;
}
