#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file open for reading at any offset. Opening a missing file or a folder is EFOpenError.
class TInputFile {
  public:
    explicit TInputFile(const std::string& nativePath);
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    uint64_t Size() const { return size_; }
    // Up to count bytes from offset; fewer only at the end of the file (0 past it). A failing
    // read is EReadError.
    size_t ReadAt(uint64_t offset, void* target, size_t count) const;

  private:
    intptr_t handle_ = -1;
    uint64_t size_ = 0;
};
