#include "platform/Console.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

volatile std::sig_atomic_t InterruptRequested = 0;

extern "C" void OnInterrupt(int) {
    InterruptRequested = 1;
}

} // namespace

bool StderrIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

int StderrColumns() {
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info))
        return info.srWindow.Right - info.srWindow.Left + 1;
#else
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
#endif
    return 80;
}

TInterruptGuard::TInterruptGuard() {
    // Cleared before the handler goes in, so an interrupt left from an earlier guard does not stop
    // this build.
    InterruptRequested = 0;
    previous_ = std::signal(SIGINT, OnInterrupt);
}

TInterruptGuard::~TInterruptGuard() {
    // SIG_ERR marks a failed installation and is no handler to put back, so the default action
    // takes its place.
    std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
}

const volatile std::sig_atomic_t& TInterruptGuard::Flag() {
    return InterruptRequested;
}
