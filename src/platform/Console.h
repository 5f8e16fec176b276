#pragma once

#include <csignal>

// The terminal services of the command line.
bool StderrIsTerminal();
// Width of the terminal behind stderr in columns; 80 when it cannot be told.
int StderrColumns();

// While an object lives, Ctrl+C sets a flag instead of ending the process, so a running build
// can stop at its next progress report and write nothing.
class TInterruptGuard {
  public:
    TInterruptGuard();
    ~TInterruptGuard();
    TInterruptGuard(const TInterruptGuard&) = delete;
    TInterruptGuard& operator=(const TInterruptGuard&) = delete;

    // Set by the signal handler: the one piece of global state a handler can reach.
    static const volatile std::sig_atomic_t& Flag();

  private:
    using THandler = void (*)(int);
    THandler previous_;
};
