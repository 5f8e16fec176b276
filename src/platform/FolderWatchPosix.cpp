#include "platform/FolderWatch.h"

#include <poll.h>
#include <set>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& nativePath) {
    const size_t slash = nativePath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : nativePath.substr(0, slash);
}

constexpr uint32_t Changes = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE |
                             IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

struct TFolderWatch::TState {
    int Fd = -1;
    bool Active = false;
};

TFolderWatch::TFolderWatch(const std::vector<std::string>& nativeFiles)
    : state_(std::make_unique<TState>()) {
    state_->Fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (state_->Fd < 0) return;
    std::set<std::string> folders;
    for (const std::string& file : nativeFiles)
        folders.insert(FolderOf(file));
    for (const std::string& folder : folders)
        if (inotify_add_watch(state_->Fd, folder.c_str(), Changes) < 0) return;
    state_->Active = true;
}

TFolderWatch::~TFolderWatch() {
    if (state_->Fd >= 0) close(state_->Fd);
}

bool TFolderWatch::Active() const {
    return state_->Active;
}

bool TFolderWatch::Wait(std::chrono::milliseconds timeout) {
    if (!state_->Active) return false;
    pollfd ready{state_->Fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) return false;
    alignas(inotify_event) char notices[4096];
    while (read(state_->Fd, notices, sizeof notices) > 0) {
    }
    return true;
}
