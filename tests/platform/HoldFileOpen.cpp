// Holds a file open without delete sharing, as a virus scanner or a sync client may, until told
// to let go: hold_file_open FILE READY RELEASE. Makes READY once the file is held, lets go when
// RELEASE appears (or after 30 seconds).
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const HANDLE held = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    for (int i = 0; i < 3000 && GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(10);
    CloseHandle(held);
    return 0;
}
