#pragma once

#include <string>
#include <vector>

// `vzi render PATTERNFILE SHEET (--frame N [-o OUT.bmp] | --all DIR) [--key COLOUR]`; args
// are those after "render". Exit status 0 written, 1 failed, 2 usage error.
int RunRenderCommand(const std::vector<std::string>& args);
// The same with the standard output and error texts handed back instead of printed.
int RunRenderCommand(const std::vector<std::string>& args, std::string& out, std::string& err);
