#include "platform/Console.h"

#include "platform/Errors.h"
#include "platform/WideText.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

volatile std::sig_atomic_t InterruptRequested = 0;

// Ctrl+C and Ctrl+Break ask the build to stop; closing the window or logging off still ends the
// process as usual.
BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    InterruptRequested = 1;
    return TRUE;
}

HANDLE StderrHandle() {
    return GetStdHandle(STD_ERROR_HANDLE);
}

// The console's own settings while a TConsoleSession lives; a control handler can reach only
// what lies outside any object.
UINT SavedOutputCodePage = 0;
DWORD SavedErrorMode = 0;
bool HasSavedErrorMode = false;

void RestoreConsole() {
    if (HasSavedErrorMode) SetConsoleMode(StderrHandle(), SavedErrorMode);
    if (SavedOutputCodePage != 0) SetConsoleOutputCP(SavedOutputCodePage);
    HasSavedErrorMode = false;
    SavedOutputCodePage = 0;
}

// Ctrl+C outside a build ends the program by the next handler (the system's); the console gets
// its settings back first.
BOOL WINAPI RestoreBeforeEnding(DWORD) {
    RestoreConsole();
    return FALSE;
}

} // namespace

bool StderrIsTerminal() {
    DWORD mode = 0;
    return GetConsoleMode(StderrHandle(), &mode) != 0;
}

void WriteStderr(const std::string& text) {
    std::fflush(stderr);
    DWORD mode = 0;
    if (!text.empty() && GetConsoleMode(StderrHandle(), &mode)) {
        try {
            const std::wstring wide = WideFromUtf8(text);
            DWORD written = 0;
            if (WriteConsoleW(StderrHandle(), wide.data(), static_cast<DWORD>(wide.size()),
                              &written, nullptr))
                return;
        } catch (const EConvertError&) {
            // No UTF-8 (a name's stray bytes): the bytes as they are.
        }
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

int StderrColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(StderrHandle(), &info))
        return info.srWindow.Right - info.srWindow.Left + 1;
    return 80;
}

TInterruptGuard::TInterruptGuard() : previous_(nullptr) {
    InterruptRequested = 0;
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

TInterruptGuard::~TInterruptGuard() {
    SetConsoleCtrlHandler(OnConsoleControl, FALSE);
}

const volatile std::sig_atomic_t& TInterruptGuard::Flag() {
    return InterruptRequested;
}

TConsoleSession::TConsoleSession() {
    // Line ends stay "\n", so output redirected to a file has the same bytes on every system.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SavedOutputCodePage = GetConsoleOutputCP();
    if (SavedOutputCodePage != 0) SetConsoleOutputCP(CP_UTF8);
    // The progress line redraws itself with escape sequences, which a console takes only when
    // asked to.
    DWORD mode = 0;
    if (GetConsoleMode(StderrHandle(), &mode)) {
        SavedErrorMode = mode;
        HasSavedErrorMode = true;
        SetConsoleMode(StderrHandle(), mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
    SetConsoleCtrlHandler(RestoreBeforeEnding, TRUE);
}

TConsoleSession::~TConsoleSession() {
    SetConsoleCtrlHandler(RestoreBeforeEnding, FALSE);
    RestoreConsole();
}

std::vector<std::string> CommandLineArguments(int, char**) {
    // The narrow arguments are in the ANSI code page, which cannot hold every file name; the
    // wide command line can.
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return args;
    for (int i = 1; i < count; ++i)
        args.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return args;
}
