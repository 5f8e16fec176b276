#pragma once

#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Writes a whole file to a temporary in the target's folder and renames it over the target on
// Commit, so a failure never leaves a half-written file where a good one stood.
// Create: an existing read-only or special target, or a temporary that cannot be made ->
// EFCreateError. Write/Finish/Commit failures -> EWriteError. Destroying an uncommitted file
// removes the temporary.
// Temporaries are named "<target>.vzi-tmp.XXXXXX" and locked while their writer lives; creating
// a file removes those of the same target whose writer is gone (killed), and nothing else.
class TSafeFile {
  public:
    explicit TSafeFile(const std::string& nativePath) : TSafeFile(nativePath, true) {}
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
    friend class TSafeFileBatch;
    TSafeFile(const std::string& nativePath, bool removeLeftovers);
    // Closes the temporary unflushed, for a batch that flushes all its files at once.
    void Park();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool finished_ = false;
    bool committed_ = false;
    uint64_t written_ = 0;   // bytes written so far
    uint64_t writeback_ = 0; // bytes handed to the disk ahead of Finish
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

// Many files written one after another (pictures that one command makes again, such as the
// frames of a render): each goes to its temporary, which is closed without a flush of its own;
// Commit renames each whole temporary over its target and syncs each folder once. A file is
// never half-written under its name, and a thousand files cost one folder sync, not a thousand
// flushes. Leftovers of killed writers are looked for with one listing per folder. Failures as
// for TSafeFile; files renamed before a failing rename stay. Destroying the batch removes the
// temporaries not yet renamed.
class TSafeFileBatch {
  public:
    TSafeFileBatch() = default;
    ~TSafeFileBatch();
    TSafeFileBatch(const TSafeFileBatch&) = delete;
    TSafeFileBatch& operator=(const TSafeFileBatch&) = delete;

    // The next file to write; the one before it is closed.
    TSafeFile& Add(const std::string& nativePath);
    void Commit();

  private:
    std::vector<std::unique_ptr<TSafeFile>> files_;
    // Per folder listed: the names in it that look like leftovers.
    std::map<std::string, std::vector<std::string>> leftovers_;
};

// The whole file in one call.
void WriteFileSafely(const std::string& nativePath, const std::string& bytes);

// Reads a whole file: EFOpenError when it cannot be opened (or is a folder), EReadError on a
// read failure, for anything but a regular file (a device such as /dev/zero never ends) and for
// a file of more than largest bytes.
std::string ReadWholeFile(const std::string& nativePath, uint64_t largest = UINT64_MAX);
