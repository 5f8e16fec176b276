#pragma once

#include <cstddef>
#include <string>

// The names the safe writers give the files they keep beside a target, the same on every system
// so that a leftover is known wherever it was made: "<target>.vzi-tmp.XXXXXX" for a temporary,
// "<target>.vzi-old.XXXXXX" for an old file kept until its replacement is in place.
namespace safe_file_names {

inline constexpr const char* TemporaryMark = ".vzi-tmp.";
inline constexpr const char* KeptOldMark = ".vzi-old.";
inline constexpr size_t UniqueChars = 6; // the XXXXXX

// Whether a folder entry may be a leftover of some target: worth keeping from one listing.
inline bool MayBeLeftover(const std::string& name) {
    return name.find(TemporaryMark) != std::string::npos ||
           name.find(KeptOldMark) != std::string::npos;
}

// Whether a folder entry is a temporary or kept old file of the target named base.
inline bool IsLeftoverOf(const std::string& name, const std::string& base) {
    for (const std::string mark : {TemporaryMark, KeptOldMark}) {
        const std::string prefix = base + mark;
        if (name.size() == prefix.size() + UniqueChars && name.starts_with(prefix)) return true;
    }
    return false;
}

} // namespace safe_file_names
