/*
 * Walks the rows in order, resolves each picture name against the document's folder and keeps a
 * path the first time it turns up.
 */
#include "models/WatchedFiles.h"

#include "platform/FileNames.h"

#include <set>

std::vector<std::string> WatchedFiles(const TListDocument& document) {
    std::vector<std::string> files;
    if (!document.CurrentFile.empty()) files.push_back(ToNativePath(document.CurrentFile));
    const std::string folder = document.Folder();
    TFolderListings listings;
    std::set<std::string> seen;
    for (const TListEntry& row : document.Rows) {
        const std::string name = NormalizeRowFileName(row.FileName);
        if (name.empty()) continue;
        std::string native = listings.NativePath(ResolveFileName(name, folder));
        // The set takes a copy, so native is still whole when it is moved into the result.
        if (seen.insert(native).second) files.push_back(std::move(native));
    }
    return files;
}
