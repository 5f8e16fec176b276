// vzi build --watch, driven as a user would: started in the background, stopped with Ctrl+C
// (SIGINT). POSIX only: the Windows console's Ctrl+C is another event.
#include "CliProcess.h"

#include "support/Sample.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Waits up to about ten seconds for the file to hold at least lines lines.
std::string WaitForLines(const std::string& path, size_t lines) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text = ReadBytes(path);
        if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return text;
}

} // namespace

// --watch builds at once, again after a picture is replaced by rename, and ends at Ctrl+C with
// the status of the last build; one line per build on stdout.
TEST(CliWatch, RebuildsOnChangeUntilCtrlC) {
    TTempFolder folder;
    CopySample(folder.Path());
    TTempFolder captures;
    const std::string out = captures.Native("out");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!freopen(out.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(99);
        if (chdir(folder.Native().c_str()) != 0) _exit(99);
        execl(VZI_BINARY, VZI_BINARY, "build", "--watch", "BMP1.LST", static_cast<char*>(nullptr));
        _exit(99);
    }
    std::string text = WaitForLines(out, 1);
    EXPECT_TRUE(text.find("] built in ") != std::string::npos) << text;
    const std::string sheet = ReadBytes(folder.Native("PCHARA1.BMP"));
    fs::remove(folder.Native("PCHARA1.BMP"));
    // The first picture of the list, written anew and renamed over the old one.
    const std::string listText = ReadBytes(folder.Native("BMP1.LST"));
    const size_t nameStart = listText.find(' ', listText.find_first_not_of(' ')) + 1;
    const std::string picture = listText.substr(nameStart, listText.find('\r') - nameStart);
    const std::string bytes = ReadBytes(folder.Native(picture));
    WriteBytes(folder.Native("new.tmp"), bytes);
    fs::rename(folder.Native("new.tmp"), folder.Native(picture));
    text = WaitForLines(out, 2);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_EQ(ReadBytes(folder.Native("PCHARA1.BMP")), sheet);
    kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Ctrl+C during the very first build: the status of a cancelled build (3), not a failure.
TEST(CliWatch, CtrlCDuringTheFirstBuildIsACancel) {
    TTempFolder folder;
    // Many entries of one picture: the first build takes long enough to be interrupted.
    uint32_t noise = 1;
    const TDIB picture = MakeImage24(320, 240, [&noise](int, int) {
        noise = noise * 1664525u + 1013904223u;
        return TColor{uint8_t(noise >> 24), uint8_t(noise >> 16), uint8_t(noise >> 8)};
    });
    picture.SaveToFile(folder.Native("big.bmp"));
    // Each at other offsets, so no cut is the same as one before.
    std::string list;
    for (int number = 0; number < 100000; ++number)
        list += std::to_string(number) + ":" + std::to_string(number / 97 % 60) + ":" +
                std::to_string(number % 97) + " big.bmp\r\n";
    WriteBytes(folder.Native("BMP1.LST"), list);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(99);
        if (chdir(folder.Native().c_str()) != 0) _exit(99);
        execl(VZI_BINARY, VZI_BINARY, "build", "--watch", "BMP1.LST", static_cast<char*>(nullptr));
        _exit(99);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGINT);
    // A Ctrl+C that is lost leaves the watch waiting for changes: ended here after 30 s.
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 600 && ended == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ended = waitpid(pid, &status, WNOHANG);
    }
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the watch went on after Ctrl+C";
    }
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}
