#pragma once

#include "platform/Language.h"

#include <QString>
#include <QStringList>

#include <optional>

// The desktop program's command line: [--lang ja|en] [LIST]; --help, --version.
struct TProgramOptions {
    std::optional<TLanguage> Language; // --lang: overrides the stored setting for this run
    QString ListFile;                  // the list to open at start, empty for none
    bool Help = false;                 // --help, -h: print the usage and stop
    bool Version = false;              // --version, -v: print the version and stop
    QString Error;                     // a usage error; then nothing else counts
};

// arguments[0] is the program.
TProgramOptions ParseProgramOptions(const QStringList& arguments);

// What --help and --version print, in the language of the texts.
QString ProgramUsage();
QString ProgramVersion();
