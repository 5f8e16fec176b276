#pragma once

#include <string>
#include <vector>

// `vzi cells LIST.lst [build options] [--all] [--near K] [--json] [--sheet OUT.bmp]`; args are
// those after "cells". Exit status 0 measured, 1 the list cannot be built, 2 usage.
int RunCellsCommand(const std::vector<std::string>& args);
// The same with the standard output and error texts handed back instead of printed and the
// files written listed; with json, out holds the measurement as members of the command's JSON
// object (cli/CliJson.h).
int RunCellsCommand(const std::vector<std::string>& args, std::string& out, std::string& err,
                    bool json, std::vector<std::string>& written);
