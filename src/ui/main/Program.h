#pragma once

#include "platform/Language.h"

#include <QString>

#include <optional>

class QApplication;
class QCoreApplication;

// Starts the application with the main window on the command line's list, or answers --help,
// --version and a usage error on the terminal.
int RunProgram(int argc, char* argv[]);

// Loads Qt's own Japanese texts (file dialogs, standard questions) from the folder, Qt's
// translations folder when empty. Returns empty text, or the note that they are missing.
QString InstallQtTranslations(QCoreApplication& application, const QString& folder = QString());

// The language of the texts: the core's catalogues, and for English the windows' translation
// with Qt's own English; for Japanese Qt's Japanese texts.
void InstallLanguage(QCoreApplication& application, TLanguage language);

// What every start of the program sets: names for the settings, the Japanese font, the
// resources, and the language given (--lang) or else the stored setting "Language" (for Japanese
// Qt's Japanese texts, with a note on standard error when they are missing).
void SetUpApplication(QApplication& application, std::optional<TLanguage> language = std::nullopt);
