#include "platform/FileStamp.h"

#include "platform/WideText.h"

#include <windows.h>

// From the file's attributes, in FILETIME's 100 ns ticks: std::filesystem of MinGW's C++ runtime
// reads whole seconds, so a second write within the same second would look like no change.
TFileStamp StampOf(const std::string& nativePath) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WidePath(nativePath).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    TFileStamp stamp;
    stamp.Exists = true;
    stamp.Size = uintmax_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    stamp.WriteTime = int64_t(uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 |
                              data.ftLastWriteTime.dwLowDateTime);
    return stamp;
}
