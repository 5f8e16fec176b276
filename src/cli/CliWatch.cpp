#include "cli/CliWatch.h"

#include "cli/CliBuild.h"
#include "cli/CliTexts.h"
#include "document/ListFile.h"
#include "models/WatchedFiles.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/FileStamp.h"
#include "platform/FolderWatch.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

// Without the system's notices: often enough to start within a second of a change, rarely
// enough to cost nothing.
constexpr auto PollInterval = std::chrono::milliseconds(200);
// With them: how long the files must hold still after the last notice (a save is often several
// steps, such as a write and a rename), and how often Ctrl+C is looked for meanwhile.
constexpr auto SettleTime = std::chrono::milliseconds(50);
constexpr auto StopCheck = std::chrono::milliseconds(100);

std::string ClockNow() {
    const std::time_t now = std::time(nullptr);
    char text[16] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&now));
    return text;
}

// Without notices: the files are looked at every poll, and a change counts once they held
// still for one poll.
bool PollForChange(const std::vector<std::string>& files, const std::vector<TFileStamp>& built,
                   const volatile std::sig_atomic_t& stop) {
    std::vector<TFileStamp> seen = built;
    while (!stop) {
        std::this_thread::sleep_for(PollInterval);
        const std::vector<TFileStamp> now = StampsOf(files);
        if (now == seen && now != built) return true;
        seen = now;
    }
    return false;
}

// Waits until the files change and then hold still, or until Ctrl+C; true on a change. An
// editor's write-and-rename makes one rebuild, not two.
bool WaitForChange(const std::vector<std::string>& files, const volatile std::sig_atomic_t& stop) {
    TFolderWatch watch(files); // before the stamps, so that no change falls between
    const std::vector<TFileStamp> built = StampsOf(files);
    if (!watch.Active()) return PollForChange(files, built, stop);
    while (!stop) {
        if (!watch.Wait(StopCheck)) continue;
        while (!stop && watch.Wait(SettleTime)) {
        }
        // Notices of other files in the folders (the build's own outputs) change nothing.
        if (!stop && StampsOf(files) != built) return true;
    }
    return false;
}

} // namespace

std::string WatchLine(const std::string& clock, int exitCode, uint32_t milliSeconds) {
    if (exitCode == ecBuilt) return CliTexts::WatchBuilt(clock, milliSeconds / 1000.0);
    if (exitCode == ecCancelled) return CliTexts::WatchCancelled(clock);
    return CliTexts::WatchFailed(clock);
}

int RunCliWatch(const TCliOptions& options) {
    // Ctrl+C between builds ends the watch with the last build's status; during a build it
    // stops the build, and the watch ends as cancelled.
    const TInterruptGuard interrupt;
    const volatile std::sig_atomic_t& stop = TInterruptGuard::Flag();
    int status = ecFailed;
    do {
        TListDocument document;
        const uint32_t started = MilliSeconds();
        const int code = BuildList(options, document);
        const std::string line = WatchLine(ClockNow(), code, MilliSeconds() - started) + "\n";
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        // A cancelled build ends the watch as a cancelled build ends vzi build, whichever it was.
        if (code == ecCancelled) return ecCancelled;
        status = code;
        // The list is read again at every build, so new entries are watched from then on.
        if (!WaitForChange(WatchedFiles(document), stop)) break;
    } while (!stop);
    return status;
}
