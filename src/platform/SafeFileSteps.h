#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The small steps of the pair commit (PairCommit.cpp) that differ by system, defined in each
// system's SafeFile file: one algorithm over them, so both systems keep and restore alike.
namespace safe_file_steps {

// A target's old file kept beside it until its replacement is in place, or the mark that it had
// none. Held (locked) while its writer lives, where the system allows, so that a later writer
// tells it from one a killed writer left.
struct TKept {
    std::string Target;
    std::string Path;   // empty: nothing is kept
    bool NoOld = false; // Path is the mark of a target without an old file
    intptr_t Lock = -1; // the system's handle that holds it
};

// Keeps the old target (a link, else a copy or the file moved aside), or marks that there is
// none. EWriteError when neither can be done.
TKept KeepAside(const std::string& target);
// The target gets its kept old file back (a target that had none is removed); nothing kept
// stays.
void PutBack(TKept& kept);
// The kept file is removed; the target stays as it is.
void Drop(TKept& kept);
// The names in target's folder that may be leftovers, from one listing.
std::vector<std::string> LeftoverNames(const std::string& target);
bool InOneFolder(const std::string& first, const std::string& second);
// What killed writers kept of target, found among the names listed in its folder, each now
// held by the caller.
std::vector<TKept> Abandoned(const std::string& target, const std::vector<std::string>& listed);
bool Exists(const std::string& path);
// The renames in the folders of both paths reach the disk (where a folder must be synced for
// that), each folder once.
void SyncFoldersOf(const std::string& first, const std::string& second);

} // namespace safe_file_steps
