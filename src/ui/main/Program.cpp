#include "ui/main/Program.h"

#include "ui/main/Fonts.h"
#include "ui/main/MainTexts.h"
#include "ui/main/MainWindow.h"
#include "ui/main/QtServices.h"

#include "models/MainSettings.h"
#include "platform/Language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

QString InstallQtTranslations(QCoreApplication& application, const QString& folder) {
    const QString dir =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(&application);
    // The program speaks Japanese whatever the system's language.
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), dir)) {
        QCoreApplication::installTranslator(translator);
        return QString();
    }
    delete translator;
    return MainTexts::NoQtTranslation(dir);
}

void InstallLanguage(QCoreApplication& application, TLanguage language) {
    SetTextLanguage(language);
    if (language == TLanguage::English) {
        // Qt's own dialogs speak English without a translation of theirs.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        auto* translator = new QTranslator(&application);
        if (translator->load(QStringLiteral(":/i18n/vzi_en.qm")))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
        return;
    }
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString missing = InstallQtTranslations(application);
    if (!missing.isEmpty()) std::fprintf(stderr, "vexa-zedudad-ivuve: %s\n", qPrintable(missing));
}

void SetUpApplication(QApplication& application) {
    QApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QApplication::setApplicationName(QStringLiteral("VexaZedudadIvuve"));
    // No display name: Qt would append it to every dialog's and message box's caption.
    QApplication::setFont(ProportionalFont(12));
    Q_INIT_RESOURCE(vzi);
    const TQtSettingsStore store;
    InstallLanguage(application,
                    LanguageOfCode(ReadLanguageCode(store)).value_or(TLanguage::Japanese));
}

int RunProgram(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SetUpApplication(application);
    TQtMessages messages;
    TQtSettingsStore store;
    TQtFileDialogs dialogs;
    const QStringList args = QApplication::arguments();
    TMainWindow window({&messages, &store, &dialogs, {}}, args.size() > 1 ? args[1] : QString());
    messages.SetParent(&window);
    window.show();
    return application.exec();
}
