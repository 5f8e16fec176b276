#pragma once

#include <QString>

class QApplication;
class QCoreApplication;

// Starts the application with the main window; the first argument names a list file to open.
int RunProgram(int argc, char* argv[]);

// Loads Qt's own Japanese texts (file dialogs, standard questions) from the folder, Qt's
// translations folder when empty. Returns empty text, or the note that they are missing.
QString InstallQtTranslations(QCoreApplication& application, const QString& folder = QString());

// What every start of the program sets: names for the settings, the Japanese font and locale,
// Qt's Japanese texts (a note on standard error when they are missing), the resources.
void SetUpApplication(QApplication& application);
