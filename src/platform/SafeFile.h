#pragma once

#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Writes a whole file to a temporary in the target's folder and renames it over the target on
// Commit, so a failure never leaves a half-written file where a good one stood.
// Create: an existing read-only or special target, or a temporary that cannot be made ->
// EFCreateError. Write/Finish/Commit failures -> EWriteError. Destroying an uncommitted file
// removes the temporary.
// Temporaries are named "<target>.vzi-tmp.XXXXXX" and locked while their writer lives; creating
// a file removes those of the same target whose writer is gone (killed), and nothing else.
class TSafeFile {
  public:
    explicit TSafeFile(const std::string& nativePath);
    ~TSafeFile();
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    void Write(const void* data, size_t size);
    // Flushes the temporary to the disk and closes it; the target is not touched yet.
    void Finish();
    // Finish (when not done), then the rename over the target.
    void Commit();

  private:
    friend void CommitTogether(TSafeFile& first, TSafeFile& second);

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool finished_ = false;
    bool committed_ = false;
};

// Replaces two targets as one pair (a cell sheet and its pattern file): both temporaries are
// finished first, then first's target is replaced while its old file is kept beside it, then
// second's; when the second replacement fails, the old first file is put back (or the new one
// removed when there was none), so both targets keep their old bytes. Only a kill between the
// two renames can leave a mixed pair. Failures: EPairWriteError, telling which file failed.
class EPairWriteError : public EWriteError {
  public:
    EPairWriteError(const std::string& message, bool secondFailed)
        : EWriteError(message), SecondFailed(secondFailed) {}
    bool SecondFailed;
};
void CommitTogether(TSafeFile& first, TSafeFile& second);

// The whole file in one call.
void WriteFileSafely(const std::string& nativePath, const std::string& bytes);

// Reads a whole file: EFOpenError when it cannot be opened (or is a folder), EReadError on a
// read failure, for anything but a regular file (a device such as /dev/zero never ends) and for
// a file of more than largest bytes.
std::string ReadWholeFile(const std::string& nativePath, uint64_t largest = UINT64_MAX);
