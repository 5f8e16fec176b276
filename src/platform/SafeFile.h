#pragma once

#include <cstddef>
#include <string>

// Writes a whole file to a temporary name in the target's folder and renames it over the
// target on Commit, so a failure never leaves a half-written file where a good one stood.
// Create: an existing read-only target, or a temporary that cannot be made -> EFCreateError.
// Write/Commit failures -> EWriteError. Destroying an uncommitted file removes the temporary.
class TSafeFile {
  public:
    explicit TSafeFile(const std::string& nativePath);
    ~TSafeFile();
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    void Write(const void* data, size_t size);
    void Commit();

  private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

// The whole file in one call.
void WriteFileSafely(const std::string& nativePath, const std::string& bytes);

// Reads a whole file: EFOpenError when it cannot be opened (or is a folder), EReadError on a
// read failure.
std::string ReadWholeFile(const std::string& nativePath);
