#pragma once

#include "models/KeyValueStore.h"

#include <string>

// Section "Check", value "Version": the program version stored at the last exit.
struct TVersionCheck {
    bool Changed = false;
    std::string Previous; // empty on a first start (stored "0.00" or nothing)
};

TVersionCheck CheckVersion(const TKeyValueStore& store, const std::string& running);
void StoreVersion(TKeyValueStore& store, const std::string& running);
