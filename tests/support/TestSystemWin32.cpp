#include "support/TestSystem.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include "platform/WideText.h"

#include <windows.h>

// Windows has no file-size limits, no permission bits beyond read-only and keeps symbolic links
// for privileged users; those tests run on the POSIX side only.

bool RanAsUnprivilegedUser() {
    [] { GTEST_SKIP() << "folders here have no permission bits that refuse a write"; }();
    return true;
}

bool FileModesKept() {
    return false;
}

// A Windows pipe lives in its own namespace, never in a folder.
bool FifosAvailable() {
    return false;
}

void MakeFifo(const std::string&) {}

bool SymbolicLinksAvailable() {
    return false;
}

uint64_t FileIdentity(const std::string& nativePath) {
    const HANDLE handle = CreateFileW(WidePath(nativePath).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    return known ? (uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow) : 0;
}

bool FileSizeLimitsAvailable() {
    return false;
}

TFileSizeLimit::TFileSizeLimit(uint64_t) {}
TFileSizeLimit::~TFileSizeLimit() = default;

int RunWithFileSizeLimit(uint64_t, const std::function<int()>&) {
    return -1;
}

// A killed process's handles are closed by the system, so what it leaves is the temporary alone,
// under the name the safe writer gives it.
void WriteAndDie(const std::string& nativePath) {
    const HANDLE file = CreateFileW(WidePath(nativePath + ".vzi-tmp.k1lled").c_str(), GENERIC_WRITE,
                                    0, nullptr, CREATE_NEW, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "half", 4, &written, nullptr);
    CloseHandle(file);
}

std::string ThisProgram() {
    wchar_t path[32768];
    const DWORD n = GetModuleFileNameW(nullptr, path, 32768);
    return n > 0 && n < 32768 ? Utf8FromWide(path) : std::string();
}

namespace {

// One argument as the C runtime splits a command line: quoted, backslashes before a quote
// doubled, quotes escaped.
std::wstring Quoted(const std::wstring& arg) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') backslashes = backslashes * 2 + 1;
        quoted.append(backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[32768];
    const DWORD length = GetFullPathNameW(path.c_str(), 32768, full, nullptr);
    return length > 0 && length < 32768 ? std::wstring(full, length) : path;
}

HANDLE OpenForChild(const std::wstring& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& folder, const std::string& outFile, const std::string& errFile) {
    // The program is named from this process's folder, whatever folder the child starts in.
    const std::wstring path = FullPath(WideFromUtf8(program));
    std::wstring commandLine = Quoted(path);
    for (const std::string& arg : args)
        commandLine += L" " + Quoted(WideFromUtf8(arg));
    const HANDLE in = OpenForChild(L"NUL", false);
    const HANDLE out = OpenForChild(WideFromUtf8(outFile), true);
    const HANDLE err = OpenForChild(WideFromUtf8(errFile), true);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const std::wstring workFolder = WideFromUtf8(folder);
    const bool started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, workFolder.c_str(), &startup, &process);
    for (const HANDLE handle : {in, out, err})
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!started) return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended ? static_cast<int>(code) : -1;
}
