#pragma once

// The few system services tests need beyond the platform layer, one implementation per system
// (TestSystemPosix.cpp, TestSystemWin32.cpp). Where a behaviour exists on one system only, the
// test asks here and says why it is skipped elsewhere.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A file's whole mode (0640) is kept and reported.
bool FileModesKept();
// Symbolic links can be made without special rights.
bool SymbolicLinksAvailable();

// Named pipes (FIFOs) can be made in a folder; MakeFifo makes one at nativePath.
bool FifosAvailable();
void MakeFifo(const std::string& nativePath);

// The file's identity on its volume (its inode or file index): equal while the file is the same
// one, whatever happens to its bytes and times; 0 when it cannot be read.
uint64_t FileIdentity(const std::string& nativePath);

// Whether written files can be limited in size, so a write fails half-way as on a full disk.
bool FileSizeLimitsAvailable();
// Files may grow to at most limit bytes while this lives (nothing where limits are unavailable).
class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(uint64_t limit);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    uint64_t previous_ = 0;
    void (*previousHandler_)(int) = nullptr;
};
// Runs body in a child process under a file size limit and returns its exit code (body's
// result); 99 when body throws.
int RunWithFileSizeLimit(uint64_t limit, const std::function<int()>& body);

// Starts a safe write of the file and ends as a killed writer does, leaving its temporary.
void WriteAndDie(const std::string& nativePath);

// The path of the running test program, to run a part of it in a process of its own.
std::string ThisProgram();

// Runs program with args in folder, stdin empty, stdout and stderr into the files named;
// returns the exit code, -1 when it did not end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& folder, const std::string& outFile, const std::string& errFile);
