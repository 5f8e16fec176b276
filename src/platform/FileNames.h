#pragma once

#include <string>

// Names in list-file form: "\" separates folders; a name has a drive when it starts with a
// drive letter and colon or with "\\"; on POSIX a native absolute path "/a/b" is written "\a\b"
// and the root "\" is its drive. Every rule below works on that form; only ToNativePath and
// FromNativePath cross to the file system's own form.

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
// name itself when the two lie on different drives. Folders compare without regard to case.
std::string MakeRelativeFileName(const std::string& name, const std::string& folder);

// True when the name ends in ".BMP", compared without regard to case.
bool IsBitmapFileName(const std::string& name);

// Upper-cased (ASCII letters only) for comparing names as Windows does.
std::string UpperFileName(const std::string& name);

// Native path for a name in list-file form. When the exact path does not exist, each component
// is looked up again without regard to case, so lists written on Windows open here; the exact
// spelling is returned when no match exists (so creating a new file uses the name as given).
std::string ToNativePath(const std::string& name);

// List-file form of a native path; a relative native path is made absolute first.
std::string FromNativePath(const std::string& nativePath);

// Whether a name in list-file form names an existing regular file / folder.
bool FileExists(const std::string& name);
bool DirectoryExists(const std::string& name);
// Whether files can be created in a folder named in list-file form.
bool DirectoryWritable(const std::string& name);
