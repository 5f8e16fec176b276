#pragma once

#include "pattern/PatternFile.h"
#include "platform/Dib.h"

#include <optional>
#include <string>

// A file to open, and the name its messages give it: as the user typed it, or as a build
// names it in the list file's folder.
struct TNamedFile {
    std::string NativePath;
    std::string Name;
};

// Opens a pattern file and then its cell sheet (expanded) and checks that the sheet is one the
// pattern's format draws from. The pattern file is read as format, or by its content when none
// is given. Returns the error, empty on success: "cannot read NAME: cause" when a file cannot
// be opened or read as a picture, "NAME: cause" when its content is no pattern file or no
// sheet for it; file and sheet are left as they were then.
std::string OpenPatternWithSheet(const TNamedFile& pattern, const TNamedFile& sheet,
                                 TPatternFile& file, TDIB& picture,
                                 std::optional<TPatternFormat> format = std::nullopt);
