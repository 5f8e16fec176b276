#pragma once

#include "document/ListFile.h"

#include <string>
#include <vector>

// The native paths a list depends on: the list file first (when it has a name), then each
// distinct picture the rows name, found as loading finds it.
std::vector<std::string> WatchedFiles(const TListDocument& document);
