// Messages on a Windows console: each one handed over whole as UTF-16, so Japanese shows as
// written (bytes given one at a time reached the console garbled). Built for Windows only.
#include "platform/Console.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

TEST(WindowsConsole, AMessageReachesTheConsoleAsWritten) {
    FreeConsole();
    if (!AllocConsole()) GTEST_SKIP() << "no console can be made here";
    const HANDLE screen =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);
    const HANDLE previous = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, screen);
    CONSOLE_SCREEN_BUFFER_INFO before{};
    GetConsoleScreenBufferInfo(screen, &before);
    // Some consoles (Wine's without a window) keep no screen to read back.
    wchar_t probe[1] = {};
    DWORD probed = 0;
    DWORD written = 0;
    WriteConsoleW(screen, L"x", 1, &written, nullptr);
    ReadConsoleOutputCharacterW(screen, probe, 1, before.dwCursorPosition, &probed);
    if (probed != 1 || probe[0] != L'x') {
        SetStdHandle(STD_ERROR_HANDLE, previous);
        CloseHandle(screen);
        FreeConsole();
        GTEST_SKIP() << "this console keeps no screen to read back";
    }
    GetConsoleScreenBufferInfo(screen, &before);
    SetConsoleOutputCP(CP_UTF8);
    WriteStderr("\"\xE8\xA1\xA8\xE7\xA4\xBA.bmp\" \xE3\x81\xAF\xE5\xAD\x98\xE5\x9C\xA8\n");
    wchar_t shown[64] = {};
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, shown, 64, before.dwCursorPosition, &read);
    SetStdHandle(STD_ERROR_HANDLE, previous);
    CloseHandle(screen);
    FreeConsole();
    // A double-width character may fill two cells; the characters come in their order.
    std::wstring text;
    for (DWORD i = 0; i < read; ++i)
        if (text.empty() || shown[i] != text.back() || shown[i] == L' ') text += shown[i];
    EXPECT_EQ(text.substr(0, 13), L"\"\u8868\u793A.bmp\" \u306F\u5B58\u5728") << read;
}

} // namespace
