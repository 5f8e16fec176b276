#include "platform/FolderWatch.h"

#include "platform/Errors.h"
#include "platform/WideText.h"

#include <windows.h>

#include <set>

namespace {

std::string FolderOf(const std::string& nativePath) {
    const size_t separator = nativePath.find_last_of("\\/");
    if (separator == std::string::npos) return ".";
    // "C:\name" lies in the drive's root, "C:\".
    if (separator == 2 && nativePath[1] == ':') return nativePath.substr(0, 3);
    return nativePath.substr(0, separator);
}

constexpr DWORD Changes = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                          FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_CREATION;

// One folder's pending read of changes.
struct TFolder {
    HANDLE Handle = INVALID_HANDLE_VALUE;
    HANDLE Event = nullptr;
    OVERLAPPED Overlapped{};
    DWORD Notices[1024]{}; // the changes, which only wake the watch

    bool Start() {
        ResetEvent(Event);
        Overlapped = OVERLAPPED{};
        Overlapped.hEvent = Event;
        return ReadDirectoryChangesW(Handle, Notices, sizeof Notices, FALSE, Changes, nullptr,
                                     &Overlapped, nullptr) != 0;
    }
    ~TFolder() {
        if (Handle != INVALID_HANDLE_VALUE) {
            CancelIoEx(Handle, &Overlapped);
            DWORD ignored = 0;
            GetOverlappedResult(Handle, &Overlapped, &ignored, TRUE);
            CloseHandle(Handle);
        }
        if (Event) CloseHandle(Event);
    }
};

} // namespace

struct TFolderWatch::TState {
    std::vector<std::unique_ptr<TFolder>> Folders;
    std::vector<HANDLE> Events;
    bool Active = false;

    bool Add(const std::string& folder) {
        std::wstring wide;
        try {
            wide = WidePath(folder);
        } catch (const EConvertError&) {
            return false;
        }
        auto watched = std::make_unique<TFolder>();
        watched->Handle =
            CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
        if (watched->Handle == INVALID_HANDLE_VALUE) return false;
        watched->Event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!watched->Event || !watched->Start()) return false;
        Events.push_back(watched->Event);
        Folders.push_back(std::move(watched));
        return true;
    }
};

TFolderWatch::TFolderWatch(const std::vector<std::string>& nativeFiles)
    : state_(std::make_unique<TState>()) {
    std::set<std::string> folders;
    for (const std::string& file : nativeFiles)
        folders.insert(FolderOf(file));
    // One wait takes at most MAXIMUM_WAIT_OBJECTS handles.
    if (folders.empty() || folders.size() > MAXIMUM_WAIT_OBJECTS) return;
    for (const std::string& folder : folders)
        if (!state_->Add(folder)) return;
    state_->Active = true;
}

TFolderWatch::~TFolderWatch() = default;

bool TFolderWatch::Active() const {
    return state_->Active;
}

bool TFolderWatch::Wait(std::chrono::milliseconds timeout) {
    if (!state_->Active) return false;
    const DWORD waited =
        WaitForMultipleObjects(static_cast<DWORD>(state_->Events.size()), state_->Events.data(),
                               FALSE, static_cast<DWORD>(timeout.count()));
    if (waited < WAIT_OBJECT_0 || waited >= WAIT_OBJECT_0 + state_->Events.size()) return false;
    // Every folder with changes is read again from now on.
    for (const std::unique_ptr<TFolder>& folder : state_->Folders) {
        if (WaitForSingleObject(folder->Event, 0) != WAIT_OBJECT_0) continue;
        DWORD ignored = 0;
        GetOverlappedResult(folder->Handle, &folder->Overlapped, &ignored, FALSE);
        if (!folder->Start()) state_->Active = false;
    }
    return true;
}
