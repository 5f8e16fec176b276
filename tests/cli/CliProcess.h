#pragma once

#include "buildrun/BuildFixtures.h"

#include <string>
#include <sys/wait.h>
#include <vector>

struct TCliRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the built vzi in folder with args; stdout and stderr are captured through files.
inline TCliRun RunVziProcess(const std::string& folder, const std::vector<std::string>& args) {
    TTempFolder captures;
    std::string command = "cd " + ShellQuote(folder) + " && " + ShellQuote(VZI_BINARY);
    for (const std::string& arg : args)
        command += " " + ShellQuote(arg);
    command += " >" + ShellQuote(captures.Native("out")) + " 2>" +
               ShellQuote(captures.Native("err")) + " </dev/null";
    const int raw = std::system(command.c_str());
    TCliRun run;
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.Out = ReadBytes(captures.Native("out"));
    run.Err = ReadBytes(captures.Native("err"));
    return run;
}
