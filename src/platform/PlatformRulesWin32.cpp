#include "platform/PlatformRules.h"

// "\a" is relative to the current drive there, as Windows has it.
bool RootIsADrive() {
    return false;
}

bool DriveLettersExist() {
    return true;
}

bool FolderNamesIgnoreCase() {
    return true;
}

// List-file form is the system's own form here.
std::string NativeNameForm(const std::string& name) {
    return name;
}

// Authors keep lists at drive roots such as "D:\", so no folder is refused for being a root.
bool IsRefusedRootFolder(const std::string&) {
    return false;
}
