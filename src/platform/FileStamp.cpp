#include "platform/FileStamp.h"

// The result has one stamp per path in the same order. A missing file keeps its place with an
// empty stamp, so two results for the same list can be compared position by position.
std::vector<TFileStamp> StampsOf(const std::vector<std::string>& nativePaths) {
    std::vector<TFileStamp> stamps;
    stamps.reserve(nativePaths.size());
    for (const std::string& path : nativePaths)
        stamps.push_back(StampOf(path));
    return stamps;
}
