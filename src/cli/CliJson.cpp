#include "cli/CliJson.h"

#include "cli/CliBuild.h"
#include "platform/IntText.h"

#include <algorithm>

namespace {

std::string ResultWord(int status) {
    switch (status) {
    case ecBuilt:
        return "ok";
    case ecUsage:
        return "usage";
    case ecCancelled:
        return "cancelled";
    default:
        return "failed";
    }
}

// The lines of a text as shown, without its last line break.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string StringArray(const std::vector<std::string>& items) {
    return JsonArray(items, [](const std::string& item) { return JsonString(item); });
}

} // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (u < 0x20)
            out += Format("\\u%04x", unsigned(u));
        else
            out += c;
    }
    return out + "\"";
}

std::string FormatJsonResult(const TJsonResult& result) {
    std::string out = "{\n";
    out += "  \"command\": " + JsonString(result.Command) + ",\n";
    out += Format("  \"status\": %d,\n", result.Status);
    out += "  \"result\": " + JsonString(ResultWord(result.Status)) + ",\n";
    out += "  \"messages\": " + StringArray(LinesOf(result.Messages)) + ",\n";
    out += "  \"output\": " + StringArray(LinesOf(result.Output)) + ",\n";
    out += "  \"files\": " + StringArray(result.Files);
    if (!result.Members.empty()) {
        std::string members = result.Members;
        while (!members.empty() && members.back() == '\n')
            members.pop_back();
        out += ",\n" + members;
    }
    return out + "\n}\n";
}

bool TakeJsonOption(std::vector<std::string>& args) {
    const auto end = std::find(args.begin(), args.end(), "--");
    const auto found = std::find(args.begin(), end, "--json");
    if (found == end) return false;
    args.erase(std::remove(args.begin(), end, std::string("--json")), end);
    return true;
}
