#include "platform/PlatformRules.h"

#include <algorithm>

bool RootIsADrive() {
    return true;
}

bool DriveLettersExist() {
    return false;
}

bool FolderNamesIgnoreCase() {
    return false;
}

std::string NativeNameForm(const std::string& name) {
    std::string result = name;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

// "/" holds the whole system; drive roots do not exist here.
bool IsRefusedRootFolder(const std::string& folder) {
    return folder == "\\";
}
