// The build as the window runs it, for bench/whole-process.sh: vzi_gui_bench LIST.lst [MODE]
// opens the list, prepares the build as the build command does and runs the progress window
// without reduction, under any Qt platform (offscreen in the script).
#include "buildrun/BuildCommand.h"
#include "cli/CliConsole.h"
#include "document/ListFile.h"
#include "platform/FileNames.h"
#include "ui/progress/FileMake.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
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
        PrepareBuild(document, {.CreateMode = argc > 2 ? std::atoi(argv[2]) : 2});
    if (!preparation.Error.empty()) {
        messages.Error(preparation.Error);
        return 1;
    }
    preparation.Settings.UseDecColorDepth = false;
    TfrmFileMake window(std::move(preparation.Settings), messages);
    return window.exec() == brOK ? 0 : 1;
}
