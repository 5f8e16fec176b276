#pragma once

#include <QString>

class QApplication;
class QCoreApplication;

// Starts the application with the main window; the first argument names a list file to open.
int RunProgram(int argc, char* argv[]);

// Loads Qt's own Japanese texts (file dialogs, standard questions) from the folder, Qt's
// translations folder when empty. Returns empty text, or the note that they are missing.
QString InstallQtTranslations(QCoreApplication& application, const QString& folder = QString());

enum class TLanguage;
// The language of the texts: the core's catalogues, and for English the windows' translation
// with Qt's own English; for Japanese Qt's Japanese texts.
void InstallLanguage(QCoreApplication& application, TLanguage language);

// What every start of the program sets: names for the settings, the Japanese font, the
// resources, and the language of the stored setting "Language" (for Japanese Qt's Japanese
// texts, with a note on standard error when they are missing).
void SetUpApplication(QApplication& application);
