/*
 * Compares the stored version with the running one; CheckVersion has to run before StoreVersion
 * overwrites the value, or no change can show.
 */
#include "models/VersionCheck.h"

namespace {
const char* const CheckSection = "Check";
const char* const FirstStart = "0.00";
} // namespace

TVersionCheck CheckVersion(const TKeyValueStore& store, const std::string& running) {
    TVersionCheck check;
    check.Previous = ReadString(store, CheckSection, "Version", FirstStart);
    // A first start differs from the running version too, but does not count as a change.
    check.Changed = check.Previous != running && check.Previous != FirstStart;
    if (check.Previous == FirstStart) check.Previous.clear();
    return check;
}

void StoreVersion(TKeyValueStore& store, const std::string& running) {
    store.Write(CheckSection, "Version", running);
}
