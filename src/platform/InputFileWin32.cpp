/*
 * Opens a file through Windows and reads it at explicit offsets, keeping the handle as an integer
 * from constructor to destructor. ReadAt gathers as many system reads as the request takes and
 * stops early at the end of the file.
 */
#include "platform/InputFile.h"

#include "platform/Errors.h"
#include "platform/WideText.h"

#include <windows.h>

namespace {

HANDLE HandleOf(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

TInputFile::TInputFile(const std::string& nativePath) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    try {
        // A folder does not open without backup semantics, which is the refusal wanted here.
        handle = CreateFileW(WidePath(nativePath).c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    } catch (const EConvertError&) {
    }
    LARGE_INTEGER size{};
    // A name that does not convert leaves the handle invalid and so ends in the same EFOpenError
    // as a missing file. An open handle whose size cannot be read is closed first, as the
    // destructor will not run.
    if (handle == INVALID_HANDLE_VALUE || !GetFileSizeEx(handle, &size)) {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        throw EFOpenError("Cannot open file \"" + nativePath + "\"");
    }
    handle_ = reinterpret_cast<intptr_t>(handle);
    size_ = static_cast<uint64_t>(size.QuadPart);
}

TInputFile::~TInputFile() {
    CloseHandle(HandleOf(handle_));
}

size_t TInputFile::ReadAt(uint64_t offset, void* target, size_t count) const {
    auto* p = static_cast<char*>(target);
    size_t done = 0;
    while (done < count) {
        // On a handle opened without the overlapped flag this structure just supplies the offset,
        // and the read still waits for its data. A position of 0x100000010 splits into Offset 0x10
        // and OffsetHigh 1.
        OVERLAPPED at{};
        const uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const size_t left = count - done;
        // ReadFile counts in 32 bits, so large requests go in pieces of at most 1 GiB: 2.5 GiB
        // takes reads of 1, 1 and 0.5.
        const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD read = 0;
        if (!ReadFile(HandleOf(handle_), p + done, chunk, &read, &at)) {
            // A read with an offset at or past the end may fail with this code instead of
            // returning 0 bytes; both end the loop.
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            throw EReadError("Stream read error");
        }
        if (read == 0) break;
        done += read;
    }
    return done;
}
