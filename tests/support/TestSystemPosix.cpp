#include "support/TestSystem.h"
#include "support/Unprivileged.h"

#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool FileModesKept() {
    return true;
}

bool FifosAvailable() {
    return true;
}

void MakeFifo(const std::string& nativePath) {
    ASSERT_EQ(mkfifo(nativePath.c_str(), 0644), 0);
}

bool SymbolicLinksAvailable() {
    return true;
}

// stat follows symbolic links, so a link reports the identity of its target.
uint64_t FileIdentity(const std::string& nativePath) {
    struct stat st {};
    return stat(nativePath.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_ino) : 0;
}

bool FileSizeLimitsAvailable() {
    return true;
}

TFileSizeLimit::TFileSizeLimit(uint64_t limit) {
    // A write past the limit then fails with EFBIG instead of ending the process.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited{};
    getrlimit(RLIMIT_FSIZE, &limited);
    previous_ = limited.rlim_cur;
    // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise the
    // soft one again without special rights.
    limited.rlim_cur = static_cast<rlim_t>(limit);
    setrlimit(RLIMIT_FSIZE, &limited);
}

TFileSizeLimit::~TFileSizeLimit() {
    rlimit limited{};
    getrlimit(RLIMIT_FSIZE, &limited);
    limited.rlim_cur = static_cast<rlim_t>(previous_);
    setrlimit(RLIMIT_FSIZE, &limited);
    // Restored after the limit is lifted, so no write meets the low limit with the old signal
    // handling back in place.
    std::signal(SIGXFSZ, previousHandler_);
}

int RunWithFileSizeLimit(uint64_t limit, const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Lives in the child only, so the parent's limit is never changed. Whatever body changes
        // in memory is lost too; only its exit code comes back.
        const TFileSizeLimit limited(limit);
        int code = 99;
        try {
            code = body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child: unexpected exception: %s\n", error.what());
        }
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives 128 plus the signal number, for example 139 for signal 11.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void WriteAndDie(const std::string& nativePath) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        TSafeFile file(nativePath);
        file.Write("half", 4);
        // SIGKILL cannot be caught, so the destructor of file does not run and cannot tidy up.
        kill(getpid(), SIGKILL);
    }
    waitpid(child, nullptr, 0);
}

std::string ThisProgram() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& folder, const std::string& outFile, const std::string& errFile) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        // Opened before chdir, so relative output names refer to the caller's folder. A relative
        // program path is looked up after it, from the new folder.
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. The caller sees 127, as for a failed setup above.
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// False means the caller should run the test body itself; true means the test was already dealt
// with here. The program started below runs the same test, gets false because it is no longer
// root, and so executes the body.
bool RanAsUnprivilegedUser() {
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
    // Distinct exit codes separate a failed switch of user or program start from a failure of the
    // test itself.
    enum { kCannotBecomeNobody = 120, kCannotExecute };
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The user id goes last, because changing the groups needs the root rights that setuid
        // gives up.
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
    // GTEST_SKIP returns without a value, which a function returning bool does not allow, hence
    // the lambda.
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
