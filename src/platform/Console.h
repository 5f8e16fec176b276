#pragma once

#include <csignal>
#include <string>
#include <vector>

// The terminal services of the command line.
bool StderrIsTerminal();
// Width of the terminal behind stderr in columns; 80 when it cannot be told.
int StderrColumns();
// Writes UTF-8 text to standard error at once and flushes it: on a Windows console with one
// WriteConsoleW (bytes handed over one at a time reach it garbled), elsewhere as the bytes.
void WriteStderr(const std::string& text);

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

// While an object lives, the console takes UTF-8 output, as every text here is; the console's
// own setting is restored when it ends, also when Ctrl+C ends the program outside a build.
// Nothing to do where terminals speak UTF-8 already. One per process.
class TConsoleSession {
  public:
    TConsoleSession();
    ~TConsoleSession();
    TConsoleSession(const TConsoleSession&) = delete;
    TConsoleSession& operator=(const TConsoleSession&) = delete;
};

// The program's arguments after its name, in UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);
