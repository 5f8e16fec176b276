#pragma once

#include "document/ListEntry.h"

#include <cstdint>
#include <string>
#include <vector>

struct TParseResult {
    TListEntries Entries; // in file order
    std::string Error;    // empty on success
};

// The lines of a list file (UTF-8, without line ends) to entries; stops at the first bad line.
TParseResult ParseListLines(const std::vector<std::string>& lines);

// Bytes of a list file (CP932, or UTF-8 when they are no CP932; CR, LF or CR LF end a line) to
// UTF-8 lines. Throws EConvertError when the bytes are neither.
std::vector<std::string> SplitListFileLines(const std::string& bytes);

// The checks a row passes before it is saved or built. Values: X offset, then Y offset (each
// converted, then range-checked), then the Y axis (converted); each given text becomes its
// integer-to-text form. File name: given, still a name once normalised, a bitmap's. Each returns
// the message naming the row's number, empty when the row passes.
std::string CheckRowValues(TListEntry& row);
std::string CheckRowFileName(std::string& fileName, int32_t number);

struct TSaveCheckResult {
    TListEntries Records; // normalised texts and file names
    int32_t Highest = 0;  // highest number, starting at 0
    std::string Error;    // empty on success
};
TSaveCheckResult CheckEntriesForSave(const TListEntries& rows);

// The lines as written ("%3d..." or "%4d..." when highest >= 1000), names as given.
std::string FormatListLine(const TListEntry& record, int32_t highest);

// The document as the main window holds it beside its view.
struct TListDocument {
    TListEntries Rows;       // ascending by number
    std::string CurrentFile; // list-file form, absolute; empty until New or Open
    bool Modified = false;

    // Folder of the current list file with its trailing "\" (empty when unnamed).
    std::string Folder() const;
};

// A list of entries takes some 30 bytes a line; anything larger than this is no list but a
// mistake (a link to a device, a huge file), refused before it fills the memory.
constexpr uint64_t LargestListFile = uint64_t{256} << 20;

// Reads, parses and on success replaces the rows (sorted by number). Returns the message the
// user must see, empty on success; on failure the document is unchanged. Does not change
// CurrentFile or Modified (the callers do). A file that is no regular file, is larger than
// LargestListFile or does not fit in memory gets the read-failure message.
std::string LoadListFile(TListDocument& document, const std::string& path);

// Checks, writes through TSafeFile (the old file stays intact on failure), then re-expresses
// every row's file name relative to the folder of path. Returns the message, empty on success.
// Does not change CurrentFile or Modified.
std::string SaveListFile(TListDocument& document, const std::string& path);

struct TImageCount {
    int Entries = 0;
    int DistinctFiles = 0;
};
// Distinct files after normalising, resolving against folder and upper-casing.
TImageCount CountImageFiles(const TListEntries& rows, const std::string& folder);

void SortByNumber(TListEntries& rows);
