#pragma once

#include <cstddef>
#include <string>

// The names the safe writers give the files they keep beside a target, the same on every system
// so that a leftover is known wherever it was made: "<target>.vzi-tmp.XXXXXX" for a temporary,
// "<target>.vzi-old.XXXXXX" for an old file kept until its replacement is in place, and
// "<target>.vzi-none.XXXXXX" for the mark that a pair's target had no old file (putting the
// pair back removes the new one).
namespace safe_file_names {

inline constexpr const char* TemporaryMark = ".vzi-tmp.";
inline constexpr const char* KeptOldMark = ".vzi-old.";
inline constexpr const char* NoOldMark = ".vzi-none.";
inline constexpr size_t UniqueChars = 6; // the XXXXXX

// Whether a folder entry may be a leftover of some target: worth keeping from one listing.
inline bool MayBeLeftover(const std::string& name) {
    return name.find(TemporaryMark) != std::string::npos ||
           name.find(KeptOldMark) != std::string::npos || name.find(NoOldMark) != std::string::npos;
}

// Whether a folder entry is the target's file of this mark.
inline bool IsFileOf(const std::string& name, const std::string& base, const char* mark) {
    const std::string prefix = base + mark;
    return name.size() == prefix.size() + UniqueChars && name.starts_with(prefix);
}

// A writer's temporary of the target named base.
inline bool IsTemporaryOf(const std::string& name, const std::string& base) {
    return IsFileOf(name, base, TemporaryMark);
}

// What a pair commit keeps of the target named base: its old file or the mark of none.
inline bool IsKeptOf(const std::string& name, const std::string& base) {
    return IsFileOf(name, base, KeptOldMark) || IsFileOf(name, base, NoOldMark);
}

// Whether a folder entry is a temporary or kept old file of the target named base.
inline bool IsLeftoverOf(const std::string& name, const std::string& base) {
    return IsTemporaryOf(name, base) || IsKeptOf(name, base);
}

} // namespace safe_file_names
