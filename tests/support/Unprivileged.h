#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Root writes into any folder, so a test of a refused write proves nothing as root. Called first
// in such a test: as root it runs the same test again in a child process as the user "nobody"
// (temporary folders then come from the system's temporary folder, which nobody may write) and
// makes that run's result this test's; it returns true and the caller returns at once. As anyone
// else it returns false and the test goes on.
inline bool RanAsUnprivilegedUser() {
    if (geteuid() != 0) return false;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    // Through a descriptor opened as root, so folders above the build tree need not be open to
    // nobody; the program file itself must be executable by anyone (as the linker makes it).
    const int self = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (self < 0) {
        ADD_FAILURE() << "cannot open the test program again: " << std::strerror(errno);
        return true;
    }
    enum { kCannotBecomeNobody = 120, kCannotExecute };
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(kCannotBecomeNobody);
        char* const argv[] = {const_cast<char*>("unprivileged"), const_cast<char*>(filter.c_str()),
                              nullptr};
        fexecve(self, argv, environ);
        _exit(kCannotExecute);
    }
    close(self);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotBecomeNobody) {
        // A user namespace that maps root alone: no other user exists to test with.
        [] { GTEST_SKIP() << "running as root and unable to switch to the user nobody"; }();
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotExecute) {
        ADD_FAILURE() << "the user nobody cannot execute the test program (its mode bits?)";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the test failed when run as the user nobody (its output is above)";
    }
    return true;
}
