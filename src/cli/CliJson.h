#pragma once

#include <string>
#include <vector>

// `--json` on build, verify and cells: one JSON object on standard output instead of the text,
// the same shape for every command, so a pipeline can act on a result without reading its
// language:
//   {"command": "build", "status": 0, "result": "ok", "messages": [...], "output": [...],
//    "files": [...], ...the command's own members}
struct TJsonResult {
    std::string Command;            // "build", "verify", "cells"
    int Status = 0;                 // the exit status
    std::string Messages;           // what the command showed on standard error, as shown
    std::string Output;             // what it printed on standard output, as shown
    std::vector<std::string> Files; // the files it wrote, native paths
    std::string Members;            // further members, `"name": value` joined by ",\n", or empty
};

std::string FormatJsonResult(const TJsonResult& result);

// Takes `--json` out of args (anywhere before "--"); whether it was there.
bool TakeJsonOption(std::vector<std::string>& args);

std::string JsonString(const std::string& text);

template <typename T, typename Write>
std::string JsonArray(const std::vector<T>& items, Write write) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + write(items[i]);
    return out + "]";
}
