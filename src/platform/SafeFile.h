#pragma once

#include "platform/Errors.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The names in one folder that may be the safe writers' leftovers, from one listing: a command
// that writes several files into one folder (a build's pair) lists it once for all of them.
class TFolderLeftovers {
  public:
    // The folder of nativePath.
    explicit TFolderLeftovers(const std::string& nativePath);

  private:
    friend class TSafeFile;
    std::string folder_;
    std::vector<std::string> names_;
};

// Writes a whole file to a temporary in the target's folder and renames it over the target on
// Commit, so a failure never leaves a half-written file where a good one stood.
// Create: an existing read-only or special target, or a temporary that cannot be made ->
// EFCreateError. Write/Finish/Commit failures -> EWriteError. Destroying an uncommitted file
// removes the temporary.
// Temporaries are named "<target>.vzi-tmp.XXXXXX" and locked while their writer lives; creating
// a file removes those of the same target whose writer is gone (killed), and nothing else.
class TSafeFile {
  public:
    // listed: the target's folder listed beforehand, or null to list it here.
    explicit TSafeFile(const std::string& nativePath, const TFolderLeftovers* listed = nullptr);
    ~TSafeFile();
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    void Write(const void* data, size_t size);
    // Writes at a place of the file, which may lie past its end; many threads may write
    // places of their own at once (but not while Write runs).
    void WriteAt(uint64_t offset, const void* data, size_t size);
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
    uint64_t written_ = 0;   // bytes written so far
    uint64_t writeback_ = 0; // bytes handed to the disk ahead of Finish
};

// Replaces two targets as one pair (a cell sheet and its pattern file): both temporaries are
// finished first; then the old file of each target is kept beside it ("<target>.vzi-old.XXXXXX",
// a hard link where the volume has them), or a mark that it had none; then first's target is
// replaced, then second's, and only then are the kept files removed. On any failure both
// targets get their old files back, so they keep their old bytes. A writer killed on the way
// leaves what it kept; the next pair commit of the same targets (RestoreInterruptedPair) puts
// the old pair back when both were still kept, so every outcome is the old pair or the new one.
// Failures: EPairWriteError, telling which file failed.
class EPairWriteError : public EWriteError {
  public:
    EPairWriteError(const std::string& message, bool secondFailed)
        : EWriteError(message), SecondFailed(secondFailed) {}
    bool SecondFailed;
};
void CommitTogether(TSafeFile& first, TSafeFile& second);

// What a pair commit killed on the way left of these two targets is put right: both old files
// back when both were still kept, else the kept file dropped (or put back where its target is
// missing). Files kept by a writer still at work are left alone.
void RestoreInterruptedPair(const std::string& firstPath, const std::string& secondPath);

// Tests stop a pair commit at each of its steps (0: both finished, 1: first kept, 2: second kept,
// 3: first replaced, 4: second replaced, 5: second's kept file removed, 6: done) through this
// hook, to end the process there or to hold a file open; null (the default) calls nothing.
inline constexpr int PairCommitSteps = 7;
using TPairStepHook = void (*)(int step);
void SetPairStepHook(TPairStepHook hook);

// Many files that one command writes again (pictures such as the frames of a render). Write
// puts one whole file's bytes into a temporary beside its target and closes it without a flush
// of its own; many threads may write at once. Keep, called in the order the files should
// appear, renames each temporary over its target (KeepNew names a new file at once, from any
// thread, where the order does not matter), and Commit syncs each folder once: a file is
// never half-written under its name, and a thousand files cost one folder sync, not a thousand
// flushes. A target that already holds exactly the bytes is left as it is (its old blocks are
// not freed nor the new ones written out again); Keep gives it a new modification time, so
// tools that compare times see it as just written. Refusals as for TSafeFile (EFCreateError,
// for an unchanged target too); write and rename failures EWriteError. Leftovers of killed
// writers are looked for with one listing per folder.
class TSafeFileBatch {
  public:
    // A file written by Write, not yet under its name; dropping it removes its temporary. It
    // must not outlive its batch.
    class TPending {
      public:
        TPending() = default;
        TPending(TPending&& other) noexcept { Take(other); }
        TPending& operator=(TPending&& other) noexcept {
            if (this != &other) {
                Drop();
                Take(other);
            }
            return *this;
        }
        ~TPending() { Drop(); }
        // The target held the bytes already: there is no temporary.
        bool Unchanged() const { return temporary_.empty() && fd_ < 0; }

      private:
        friend class TSafeFileBatch;
        void Take(TPending& other) {
            target_ = std::move(other.target_);
            temporary_ = std::exchange(other.temporary_, {});
            fd_ = std::exchange(other.fd_, -1);
            held_ = std::exchange(other.held_, nullptr);
        }
        // Removes the temporary, or closes the unnamed one.
        void Drop() noexcept;

        std::string target_;
        std::string temporary_;            // a named temporary beside the target
        int fd_ = -1;                      // or an unnamed one, given its name at Keep
        std::atomic<int>* held_ = nullptr; // the batch's count of unnamed temporaries open
    };

    TSafeFileBatch();
    ~TSafeFileBatch();
    TSafeFileBatch(const TSafeFileBatch&) = delete;
    TSafeFileBatch& operator=(const TSafeFileBatch&) = delete;

    // Safe to call from many threads at once.
    TPending Write(const std::string& nativePath, const void* data, size_t size);
    // Safe to call from many threads at once. A file written where its target was missing is
    // given its name now, and true is returned; nothing is done, and false returned, for any
    // other, and when a file has taken the name since: that one waits for Keep.
    bool KeepNew(TPending& file);
    // Removes a file that KeepNew named, as if it had never been kept.
    void Withdraw(const std::string& nativePath);
    // Keep and Commit: from one thread.
    void Keep(TPending& file);
    void Commit();

  private:
    struct TListing; // what the batch needs of a folder's names, listed once, at its first Write
    const TListing& Listing(const std::string& folder);

    std::mutex mutex_; // guards listings_ and renamedInto_
    std::map<std::string, std::unique_ptr<TListing>> listings_;
    // Folders a file was renamed into since the last Commit.
    std::set<std::string> renamedInto_;
    // The permissions of a new file, read once: the process-wide mask cannot be read without
    // setting it, which would race between the writing threads.
    unsigned newFileMode_ = 0666;
    // A new target is written to a temporary without a name, which costs the folder one entry
    // instead of three; at most so many are open at once (each holds a handle until Keep).
    bool unnamed_ = false;
    std::atomic<int> held_{0};
};

// A file about to be replaced gives back the bytes the system holds of it in memory (those
// already on the disk), so that freeing them once it is replaced costs little: a writer does
// this while it makes the new file, off the time anyone waits for. Nothing else changes; a file
// that cannot be opened is left alone.
void ForgetCachedBytes(const std::string& nativePath);

// The whole file in one call.
void WriteFileSafely(const std::string& nativePath, const std::string& bytes);

// Reads a whole file: EFOpenError when it cannot be opened (or is a folder), EReadError on a
// read failure, for anything but a regular file (a device such as /dev/zero never ends) and for
// a file of more than largest bytes.
std::string ReadWholeFile(const std::string& nativePath, uint64_t largest = UINT64_MAX);
