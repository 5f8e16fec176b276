#include "platform/Errors.h"
#include "platform/PooledThread.h"
#include "platform/SafeFile.h"
#include "platform/SafeFileSteps.h"

#include <exception>

using namespace safe_file_steps;

namespace {

TPairStepHook stepHook = nullptr;

void Step(int step) {
    if (stepHook) stepHook(step);
}

// Both flushes at once, so the disk takes them together; the first file's failure is told
// first, as if they had been flushed in turn.
void FinishBoth(TSafeFile& first, TSafeFile& second) {
    std::exception_ptr secondError;
    TPooledThread flush([&second, &secondError] {
        try {
            second.Finish();
        } catch (const EWriteError&) {
            secondError = std::current_exception();
        }
    });
    try {
        first.Finish();
    } catch (const EWriteError& error) {
        flush.join();
        throw EPairWriteError(error.what(), false);
    }
    flush.join();
    try {
        if (secondError) std::rethrow_exception(secondError);
    } catch (const EWriteError& error) {
        throw EPairWriteError(error.what(), true);
    }
}

} // namespace

void SetPairStepHook(TPairStepHook hook) {
    stepHook = hook;
}

void RestoreInterruptedPair(const std::string& firstPath, const std::string& secondPath) {
    const std::vector<std::string> listed = LeftoverNames(firstPath);
    std::vector<TKept> first = Abandoned(firstPath, listed);
    std::vector<TKept> second = Abandoned(
        secondPath, InOneFolder(firstPath, secondPath) ? listed : LeftoverNames(secondPath));
    // Kept files are removed only once both replacements are in place, so both targets still
    // kept means the commit stopped before its end: the old pair goes back. A target kept alone
    // is either not yet replaced or already part of the new pair; only a missing one (moved
    // aside) needs its old file.
    const bool unfinished = !first.empty() && !second.empty();
    for (std::vector<TKept>* kept : {&first, &second})
        for (TKept& file : *kept) {
            if (unfinished || (!file.NoOld && !Exists(file.Target)))
                PutBack(file);
            else
                Drop(file);
        }
    // The usual case, nothing left: no folder to sync.
    if (!first.empty() || !second.empty()) SyncFoldersOf(firstPath, secondPath);
}

void CommitTogether(TSafeFile& first, TSafeFile& second) {
    FinishBoth(first, second);
    Step(0);
    RestoreInterruptedPair(first.target_, second.target_);
    TKept keptFirst, keptSecond;
    bool secondFailed = false;
    try {
        keptFirst = KeepAside(first.target_);
        Step(1);
        secondFailed = true;
        keptSecond = KeepAside(second.target_);
        Step(2);
        secondFailed = false;
        first.Commit();
        Step(3);
        secondFailed = true;
        second.Commit();
        Step(4);
    } catch (const EWriteError& error) {
        // Both targets go back to their old files, so the pair stays the old pair.
        PutBack(keptSecond);
        PutBack(keptFirst);
        SyncFoldersOf(first.target_, second.target_);
        throw EPairWriteError(error.what(), secondFailed);
    }
    Drop(keptSecond);
    Step(5);
    Drop(keptFirst);
    SyncFoldersOf(first.target_, second.target_);
    Step(6);
}
