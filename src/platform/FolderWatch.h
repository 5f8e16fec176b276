#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// The system's notices of changes in the folders that hold some files (inotify on Linux,
// ReadDirectoryChangesW on Windows), so a change is seen as it happens instead of at the next
// look. Folders are watched rather than files, so a file saved by writing a new one and renaming
// it over the old one is seen too.
class TFolderWatch {
  public:
    // Watches the folders of the native paths given.
    explicit TFolderWatch(const std::vector<std::string>& nativeFiles);
    ~TFolderWatch();
    TFolderWatch(const TFolderWatch&) = delete;
    TFolderWatch& operator=(const TFolderWatch&) = delete;

    // False when the system gives no notices for one of the folders (one that is missing, too
    // many watches): the caller then has to look at the files itself.
    bool Active() const;
    // Waits up to timeout for a change in one of the folders; true when one came, and every
    // notice that came is taken. A notice names no file: the caller compares what it watches.
    bool Wait(std::chrono::milliseconds timeout);

  private:
    struct TState;
    std::unique_ptr<TState> state_;
};
