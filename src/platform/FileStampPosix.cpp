#include "platform/FileStamp.h"

#include "platform/FileSystem.h"

#include <filesystem>
#include <system_error>

TFileStamp StampOf(const std::string& nativePath) {
    std::error_code error;
    const std::filesystem::path path = FileSystemPath(nativePath);
    if (!std::filesystem::is_regular_file(path, error)) return {};
    TFileStamp stamp;
    stamp.Size = std::filesystem::file_size(path, error);
    if (error) return {};
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return {};
    stamp.WriteTime = static_cast<int64_t>(time.time_since_epoch().count());
    stamp.Exists = true;
    return stamp;
}
