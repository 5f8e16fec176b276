#pragma once

#include "analysis/FitSearch.h"

#include <string>
#include <vector>

// `vzi fit LIST.lst [build options] [--effort N] [--json] [--apply]`; args are those after
// "fit"; --apply rewrites the bitmaps and the list (models/FitApply.h), files written in written.
// Exit status 0 fitted, 1 the list cannot be built (also fitted, over mode 0's limit), 2 usage.
int RunFitCommand(const std::vector<std::string>& args);
// The same with the standard output and error texts handed back instead of printed; with json,
// out holds the fit as members of the command's JSON object (cli/CliJson.h).
int RunFitCommand(const std::vector<std::string>& args, std::string& out, std::string& err,
                  bool json, std::vector<std::string>& written);

// The line naming the entries the fit keeps at phase 0 because their format can carry no
// other; empty when there are none.
std::string FixedEntriesText(const TFitResult& result);
