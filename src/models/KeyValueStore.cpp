/*
 * Implements the in-memory store and the typed access on top of any store. The typed functions go
 * through the virtual Read and Write alone, so integers and booleans behave alike whichever store
 * is behind them.
 */
#include "models/KeyValueStore.h"

#include "platform/IntText.h"

std::optional<std::string> TMemoryStore::Read(const std::string& section,
                                              const std::string& name) const {
    // Section and name together form the key, so one name may appear in several sections. A
    // missing value gives nullopt, which differs from a stored empty text.
    const auto found = values_.find({section, name});
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void TMemoryStore::Write(const std::string& section, const std::string& name,
                         const std::string& value) {
    values_[{section, name}] = value;
}

int32_t ReadInteger(const TKeyValueStore& store, const std::string& section,
                    const std::string& name, int32_t defaultValue) {
    const std::optional<std::string> text = store.Read(section, name);
    // A missing value and an unreadable one both end in the default.
    return text ? StrToIntDef(*text, defaultValue) : defaultValue;
}

// The default travels as 1 or 0 through ReadInteger, so a stored "2" reads as true.
bool ReadBool(const TKeyValueStore& store, const std::string& section, const std::string& name,
              bool defaultValue) {
    return ReadInteger(store, section, name, defaultValue ? 1 : 0) != 0;
}

std::string ReadString(const TKeyValueStore& store, const std::string& section,
                       const std::string& name, const std::string& defaultValue) {
    // Only a missing value gives the default; a stored empty text is returned as it is.
    return store.Read(section, name).value_or(defaultValue);
}

void WriteInteger(TKeyValueStore& store, const std::string& section, const std::string& name,
                  int32_t value) {
    store.Write(section, name, IntToStr(value));
}

void WriteBool(TKeyValueStore& store, const std::string& section, const std::string& name,
               bool value) {
    store.Write(section, name, value ? "1" : "0");
}
