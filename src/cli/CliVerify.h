#pragma once

#include <string>
#include <vector>

// `vzi verify LIST.lst [--mode 0|1|2] [--reduce off|0|1|2|3] [--resolution 1|2|3] [--files]`;
// args are those after "verify". Exit status 0 every entry matches, 1 otherwise, 2 usage.
int RunVerifyCommand(const std::vector<std::string>& args);
// The same with the standard output and error texts handed back instead of printed.
int RunVerifyCommand(const std::vector<std::string>& args, std::string& out, std::string& err);
