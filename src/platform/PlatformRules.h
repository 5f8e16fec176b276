#pragma once

#include <string>

// The few file-name rules that differ between the systems the program runs on. Each system has
// its own implementation file, chosen by the build; nothing above the platform layer asks which
// system it is.

// Whether a name that starts with a single "\" has a drive: the root "\" that every absolute
// native path "/a/b" has when written "\a\b" in list-file form.
bool RootIsADrive();

// Whether names with a drive letter ("C:\x.bmp") can name files here at all.
bool DriveLettersExist();

// Whether two folder or file names that differ only in the case of letters name the same thing
// (when a name is made relative, and for the history of recent files).
bool FolderNamesIgnoreCase();

// A name in list-file form written with the system's own separators, as it is opened and as a
// message shows it.
std::string NativeNameForm(const std::string& name);

// Whether a build must refuse to write its files into this folder (list-file form, with its
// trailing "\"), because it is the root of the whole file system.
bool IsRefusedRootFolder(const std::string& folder);
