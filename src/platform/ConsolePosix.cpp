#include "platform/Console.h"

#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t InterruptRequested = 0;

extern "C" void OnInterrupt(int) {
    InterruptRequested = 1;
}

} // namespace

bool StderrIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

void WriteStderr(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

int StderrColumns() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

TInterruptGuard::TInterruptGuard() {
    InterruptRequested = 0;
    previous_ = std::signal(SIGINT, OnInterrupt);
}

TInterruptGuard::~TInterruptGuard() {
    std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
}

const volatile std::sig_atomic_t& TInterruptGuard::Flag() {
    return InterruptRequested;
}

TConsoleSession::TConsoleSession() = default;
TConsoleSession::~TConsoleSession() = default;

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}
