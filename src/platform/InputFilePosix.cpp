#include "platform/InputFile.h"

#include "platform/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TInputFile::TInputFile(const std::string& nativePath) {
    const int fd = open(nativePath.c_str(), O_RDONLY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (fd >= 0) close(fd);
        throw EFOpenError("Cannot open file \"" + nativePath + "\"");
    }
    handle_ = fd;
    size_ = static_cast<uint64_t>(st.st_size);
}

TInputFile::~TInputFile() {
    close(static_cast<int>(handle_));
}

size_t TInputFile::ReadAt(uint64_t offset, void* target, size_t count) const {
    auto* p = static_cast<char*>(target);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = pread(static_cast<int>(handle_), p + done, count - done,
                                static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw EReadError("Stream read error");
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}
