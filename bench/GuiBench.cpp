// The build as the window runs it, for bench/whole-process.sh: vzi_gui_bench LIST.lst [MODE]
// opens the list, prepares the build as the build command does and runs the progress window
// without reduction, under any Qt platform (offscreen in the script). vzi_gui_bench
// --window-only shows the same window for a build of no entries, which stops at once and writes
// nothing: what the program's start and end, the window and its 100 ms start delay cost, which a
// build in a running program does not wait for again.
#include "buildrun/BuildCommand.h"
#include "cli/CliConsole.h"
#include "document/ListFile.h"
#include "platform/FileNames.h"
#include "platform/PooledThread.h"
#include "ui/progress/BuildProgressWindow.h"

#include <QApplication>

#include <cstring>

namespace {

// The empty build's refusal is expected, not news.
class TQuietMessages : public TMessages {
  public:
    void Error(const std::string&, const std::string&) override {}
    void Notice(const std::string&, const std::string&) override {}
    bool Question(const std::string&, const std::string&) override { return false; }
};

} // namespace

int main(int argc, char** argv) {
    const TThreadPool threads; // as the program has
    QApplication application(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--window-only") == 0) {
        TQuietMessages quiet;
        TBuildProgressWindow window(TBuildRunSettings{}, quiet);
        window.exec();
        return 0;
    }
    if (argc < 2) return 2;
    TListDocument document;
    const std::string listFile = FromNativePath(argv[1]);
    TConsoleMessages messages;
    if (std::string error = LoadListFile(document, listFile); !error.empty()) {
        messages.Error(error);
        return 1;
    }
    document.CurrentFile = listFile;
    TBuildPreparation preparation =
        PrepareBuild(document, {.Mode = static_cast<TCreateMode>(argc > 2 ? std::atoi(argv[2]) : 2),
                                .Reduce = false});
    if (!preparation.Error.empty()) {
        messages.Error(preparation.Error);
        return 1;
    }
    TBuildProgressWindow window(std::move(preparation.Settings), messages);
    return window.exec() == brOK ? 0 : 1;
}
