#include "platform/SafeFile.h"

#include "platform/Errors.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A symbolic link keeps naming the author's file: the file it points to is the one replaced.
std::string ReplacedFile(const std::string& path) {
    struct stat st {};
    char resolved[PATH_MAX];
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

} // namespace

TSafeFile::TSafeFile(const std::string& path) : target_(ReplacedFile(path)) {
    const std::string& nativePath = target_;
    struct stat st {};
    if (stat(nativePath.c_str(), &st) == 0) {
        // A read-only or special target is refused before anything is written, as a plain
        // create would be. The mode bits are tested too: access() grants root everything.
        const bool readOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
        if (!S_ISREG(st.st_mode) || readOnly || access(nativePath.c_str(), W_OK) != 0)
            throw EFCreateError("Cannot create file \"" + nativePath + "\"");
    }
    std::string pattern = nativePath + ".XXXXXX";
    fd_ = mkstemp(pattern.data());
    if (fd_ < 0) throw EFCreateError("Cannot create file \"" + nativePath + "\"");
    temporary_ = pattern;
    // Keep the permissions a plain create would give (mkstemp makes the file private).
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, (stat(nativePath.c_str(), &st) == 0 ? st.st_mode : 0666 & ~mask) & 07777);
}

TSafeFile::~TSafeFile() {
    if (fd_ >= 0) close(fd_);
    if (!committed_ && !temporary_.empty()) unlink(temporary_.c_str());
}

void TSafeFile::Write(const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw EWriteError("Stream write error");
        p += n;
        size -= static_cast<size_t>(n);
    }
}

void TSafeFile::Commit() {
    if (fsync(fd_) != 0) throw EWriteError("Stream write error");
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) throw EWriteError("Stream write error");
    if (rename(temporary_.c_str(), target_.c_str()) != 0) throw EWriteError("Stream write error");
    committed_ = true;
}

void WriteFileSafely(const std::string& nativePath, const std::string& bytes) {
    TSafeFile file(nativePath);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}

std::string ReadWholeFile(const std::string& nativePath) {
    const int fd = open(nativePath.c_str(), O_RDONLY);
    if (fd < 0) throw EFOpenError("Cannot open file \"" + nativePath + "\"");
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        throw EFOpenError("Cannot open file \"" + nativePath + "\"");
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            throw EReadError("Stream read error");
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return bytes;
}
