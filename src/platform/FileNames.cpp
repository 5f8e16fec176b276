#include "platform/FileNames.h"

#include "platform/MessageText.h"
#include "platform/PlatformRules.h"
#include "platform/UpperCaseTable.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

// The rules on names in list-file form, the same on every system; the native side is in
// FileNamesPosix.cpp and FileNamesWin32.cpp.

namespace {

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "\\server...": two separators, then a name.
bool IsShareName(const std::string& name) {
    return name.size() >= 3 && name[0] == '\\' && name[1] == '\\' && name[2] != '\\';
}

// "\\server\share": up to, not including, the "\" after the share name.
std::string UncDrive(const std::string& name) {
    size_t end = name.find('\\', 2);
    if (end != std::string::npos) end = name.find('\\', end + 1);
    return name.substr(0, end);
}

// The components of a path after its drive, "." dropped and "x\.." taken out, as Windows reads
// a full name. With a drive, ".." above its root goes; without, a leading ".." stays.
std::vector<std::string> FoldedParts(const std::string& path, bool rooted) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!rooted)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

// The folder components of a name, folded as above.
std::vector<std::string> FolderParts(const std::string& name) {
    const std::string drive = ExtractFileDrive(name);
    return FoldedParts(ExtractFilePath(name).substr(drive.size()), !drive.empty());
}

bool SameFolderName(const std::string& a, const std::string& b) {
    return FolderNamesIgnoreCase() ? UpperFileName(a) == UpperFileName(b) : a == b;
}

// The character of length bytes at name[at], or 0 when they are no well-formed UTF-8.
uint32_t DecodeUtf8(const std::string& name, size_t at, size_t length) {
    if (at + length > name.size()) return 0;
    uint32_t code = static_cast<unsigned char>(name[at]) & (length == 2 ? 0x1F : 0x0F);
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(name[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    const bool overlong = length == 3 && code < 0x800;
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate ? 0 : code;
}

void AppendUtf8(std::string& text, uint32_t code) {
    if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
    } else {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    }
    text += static_cast<char>(0x80 | (code & 0x3F));
}

// The upper case Windows compares a letter by, from the generated table.
uint32_t UpperCaseOf(uint32_t code) {
    using upper_case_table::Pairs;
    const auto* found = std::lower_bound(
        std::begin(Pairs), std::end(Pairs), code,
        [](const upper_case_table::TPair& pair, uint32_t value) { return pair.Lower < value; });
    return found != std::end(Pairs) && found->Lower == code ? found->Upper : code;
}

} // namespace

std::string NormalizeFileName(const std::string& name) {
    std::string result = name;
    std::replace(result.begin(), result.end(), '/', '\\');
    // A share ("\\server\share\a.bmp") or a long-path name ("\\?\C:\a.bmp") keeps its
    // leading "\\": without it the name would be resolved inside the list's folder.
    if (IsShareName(result)) return result;
    if (!result.empty() && result[0] == '\\') result.erase(0, 1);
    return result;
}

std::string NormalizeRowFileName(const std::string& name) {
    std::string result = name;
    std::replace(result.begin(), result.end(), '/', '\\');
    return HasDrive(result) ? result : NormalizeFileName(result);
}

std::string ExtractFileDrive(const std::string& name) {
    if (name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':') return name.substr(0, 2);
    if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\') return UncDrive(name);
    if (!name.empty() && name[0] == '\\' && RootIsADrive()) return "\\";
    return {};
}

bool HasDrive(const std::string& name) {
    return !ExtractFileDrive(name).empty();
}

std::string ExtractFilePath(const std::string& name) {
    const size_t pos = name.find_last_of("\\:");
    return pos == std::string::npos ? std::string() : name.substr(0, pos + 1);
}

std::string ExtractFileName(const std::string& name) {
    const size_t pos = name.find_last_of("\\:");
    return pos == std::string::npos ? name : name.substr(pos + 1);
}

std::string ResolveFileName(const std::string& name, const std::string& folder) {
    return HasDrive(name) ? name : folder + name;
}

std::string MakeRelativeFileName(const std::string& name, const std::string& folder) {
    if (UpperFileName(ExtractFileDrive(name)) != UpperFileName(ExtractFileDrive(folder)))
        return name;
    const std::vector<std::string> from = FolderParts(folder);
    const std::vector<std::string> to = FolderParts(name);
    size_t common = 0;
    while (common < from.size() && common < to.size() && SameFolderName(from[common], to[common]))
        ++common;
    std::string result;
    for (size_t i = common; i < from.size(); ++i)
        result += "..\\";
    for (size_t i = common; i < to.size(); ++i)
        result += to[i] + "\\";
    return result + ExtractFileName(name);
}

std::string LexicalFileName(const std::string& name) {
    const std::string drive = ExtractFileDrive(name);
    std::string rest = name.substr(drive.size());
    std::string result = drive;
    if (!rest.empty() && rest[0] == '\\') result += '\\';
    const bool folderName = !rest.empty() && rest.back() == '\\';
    const std::vector<std::string> parts = FoldedParts(rest, !drive.empty());
    for (size_t i = 0; i < parts.size(); ++i)
        result += (i ? "\\" : "") + parts[i];
    if (folderName && !parts.empty()) result += '\\';
    // A relative name that folds away entirely is the folder it is relative to.
    if (result.empty() && !name.empty()) result = ".";
    return result;
}

bool IsBitmapFileName(const std::string& name) {
    if (name.size() < 4) return false;
    const std::string extension = UpperFileName(name.substr(name.size() - 4));
    return extension == ".BMP" || extension == ".PNG";
}

std::string UpperFileName(const std::string& name) {
    std::string result;
    result.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            result += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : name[i];
            ++i;
            continue;
        }
        // Two- and three-byte characters hold every letter of the table; anything else, and
        // bytes that are no UTF-8 (a POSIX name may hold any), stay as they are.
        const size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : 1;
        const uint32_t code = length > 1 ? DecodeUtf8(name, i, length) : 0;
        if (code == 0) {
            result += name[i++];
            continue;
        }
        AppendUtf8(result, UpperCaseOf(code));
        i += length;
    }
    return result;
}

std::string MessagePath(const std::string& name) {
    return ShortenForMessage(NativeNameForm(name));
}

std::string ToNativePath(const std::string& name) {
    // A drive letter where there are none would otherwise name a folder "C:" of whatever folder
    // the program was started in.
    const bool driveLetter = name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':';
    if (name.empty() || (driveLetter && !DriveLettersExist())) return {};
    return NativeNameForm(LexicalFileName(name));
}
