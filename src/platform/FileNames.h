#pragma once

#include <string>
#include <unordered_map>

// Names in list-file form: "\" separates folders; a name has a drive when it starts with a
// drive letter and colon or with "\\"; on POSIX a native absolute path "/a/b" is written "\a\b"
// and the root "\" is its drive. Every rule below works on that form; only the native-path
// functions at the end cross to the file system's own form.

// "/" becomes "\", then one leading "\" is removed. Empty afterwards means invalid.
std::string NormalizeFileName(const std::string& name);

// The same for a name held in a row, except that a name with a drive is kept whole: on POSIX an
// absolute name's leading "\" is its drive, and removing it would make a wrong relative name.
std::string NormalizeRowFileName(const std::string& name);

// "C:", "\\server\share", "\" (POSIX root) or "" for a relative name.
std::string ExtractFileDrive(const std::string& name);
bool HasDrive(const std::string& name);

// The folder part with its trailing "\" (empty when there is none), and the bare name.
std::string ExtractFilePath(const std::string& name);
std::string ExtractFileName(const std::string& name);

// A name without a drive is prefixed with folder (which ends with "\" or is empty);
// a name with a drive is returned unchanged.
std::string ResolveFileName(const std::string& name, const std::string& folder);

// The shortest path from folder (ending with "\") to name, with ".." steps where needed;
// name itself when the two lie on different drives. Drives compare without regard to case,
// folders as the file system compares names (FolderNamesIgnoreCase).
std::string MakeRelativeFileName(const std::string& name, const std::string& folder);

// The one resolving rule for "." and "..": both are taken on paper ("a\x\..\b" is "a\b"),
// for opening a name as for making it relative, so the two always agree. ".." above a drive's
// root is dropped; at the start of a relative name it stays.
std::string LexicalFileName(const std::string& name);

// True when the name ends in ".BMP" or ".PNG", compared without regard to case. Only the name
// is looked at; which codec reads the file is decided by its first bytes.
bool IsBitmapFileName(const std::string& name);

// Upper-cased for comparing names as Windows does, the same on every system: ASCII letters, and
// the Latin, Greek, Cyrillic and full-width Latin letters of the generated table
// (platform/UpperCaseTable.h); bytes that are no UTF-8 stay as they are.
std::string UpperFileName(const std::string& name);

// The text a message shows for a name in list-file form: the system's own form of the name,
// shortened to its start and end when it is very long (ShortenForMessage). Every message that
// names a file or folder goes through here.
std::string MessagePath(const std::string& name);

// Native path of exactly this name (after LexicalFileName). Every write, and the list file
// itself, uses this: a name that differs only in case is another file. Where there are no drive
// letters (DriveLettersExist) a name such as "C:\x.bmp" has no native path: the result is
// empty, so opening, testing and creating it fail as for a missing file, in any working folder.
std::string ToNativePath(const std::string& name);

// Native path of an image that a list names. When the exact path does not exist, each component
// is looked up again without regard to case, so lists written on Windows open here; the exact
// spelling is kept from the first component that has no match.
std::string ListedNativePath(const std::string& name);

// ListedNativePath for many names: each folder is listed at most once in the object's life, so
// one operation (a build, a check of every entry) reads each folder once, however many names
// differ in case. Make one per operation; files that appear later are not seen.
class TFolderListings {
  public:
    std::string NativePath(const std::string& name);
    // The native path of the existing regular file that the name, looked up so, finds; empty
    // when there is none.
    std::string ExistingFile(const std::string& name);

  private:
    struct TFolder {
        std::string Native;    // as found on disk
        bool Complete = false; // every component was found
    };
    const TFolder& ResolveFolder(const std::string& exact);
    std::string FindEntry(const std::string& folder, const std::string& part);

    std::unordered_map<std::string, TFolder> folders_;
    // Listing per native folder: upper-cased name -> the smallest name with that upper case.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> listings_;
};

// List-file form of a native path; a relative native path is made absolute first.
std::string FromNativePath(const std::string& nativePath);

// The name with the symbolic links of its folder resolved (the file's own name is kept), so
// that ".." steps in the names a list holds mean on paper what they mean to the file system.
// Unchanged when the folder does not exist.
std::string WithRealFolder(const std::string& name);

// Whether a name in list-file form names exactly an existing regular file / folder.
bool FileExists(const std::string& name);
bool DirectoryExists(const std::string& name);
// Whether files can be created in a folder named in list-file form.
bool DirectoryWritable(const std::string& name);
// Whether an image that a list names exists, looked up as ListedNativePath does.
bool ListedFileExists(const std::string& name);
// Whether the name, looked up so, finds anything at all: a regular file, a folder, a device or a
// FIFO (a link counts as what it points to).
bool ListedPathExists(const std::string& name);
