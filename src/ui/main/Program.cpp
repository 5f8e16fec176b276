#include "ui/main/Program.h"

#include "ui/main/Fonts.h"
#include "ui/main/MainTexts.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramOptions.h"
#include "ui/main/QtServices.h"

#include "models/MainSettings.h"
#include "platform/Language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {

// Qt 6 asks for its file icon provider's texts ("Folder", "File") under a context of their own,
// which Qt's Japanese translation holds only under the file dialog's: they are taken from there.
class TFileTypeTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return QString();
        return QCoreApplication::translate("QFileDialog", source, disambiguation, n);
    }
    bool isEmpty() const override { return false; }
};

} // namespace

QString InstallQtTranslations(QCoreApplication& application, const QString& folder) {
    const QString dir =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(&application);
    // The program speaks Japanese whatever the system's language.
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), dir)) {
        QCoreApplication::installTranslator(translator);
        QCoreApplication::installTranslator(new TFileTypeTexts(&application));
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
    if (!missing.isEmpty())
        std::fprintf(stderr, "vexa-zedudad-ivuve: %s\n", missing.toUtf8().constData());
}

// Outside any namespace, as the resource's initialiser is a global function.
static void SetUpNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("VexaZedudadIvuve"));
    // No display name: Qt would append it to every dialog's and message box's caption.
    Q_INIT_RESOURCE(vzi);
}

namespace {

TLanguage ChosenLanguage(std::optional<TLanguage> override) {
    if (override) return *override;
    const TQtSettingsStore store;
    return LanguageOfCode(ReadLanguageCode(store)).value_or(TLanguage::Japanese);
}

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Qt writes the file dialogs' dates in the system's locale, which it reads from the environment
// as the application starts: the chosen language's is put there first, whatever the system's.
void DatesInLanguage(TLanguage language) {
    if (const QByteArray all = qgetenv("LC_ALL"); !all.isEmpty()) {
        // LC_ALL would hide LC_TIME: every other category keeps its value instead.
        for (const char* name : {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY",
                                 "LC_MESSAGES", "LC_PAPER", "LC_MEASUREMENT"})
            qputenv(name, all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", language == TLanguage::English ? "en_US.UTF-8" : "ja_JP.UTF-8");
}

// Help, version and usage errors go to the terminal, in UTF-8 as vzi writes (not in Windows'
// ANSI code page, which has no Japanese on most systems): 0 for help and version, 2 for an error.
int AnswerOnTerminal(QCoreApplication& application, const TProgramOptions& options) {
    InstallLanguage(application, ChosenLanguage(options.Language));
    if (options.Help) {
        std::fputs(ProgramUsage().toUtf8().constData(), stdout);
    } else if (options.Version) {
        std::fputs(ProgramVersion().toUtf8().constData(), stdout);
    } else {
        std::fprintf(stderr, "%s: %s\n\n%s", application.arguments().value(0).toUtf8().constData(),
                     options.Error.toUtf8().constData(), ProgramUsage().toUtf8().constData());
        return 2;
    }
    return 0;
}

} // namespace

void SetUpApplication(QApplication& application, std::optional<TLanguage> language) {
    SetUpNames();
    InstallLanguage(application, ChosenLanguage(language));
    QApplication::setFont(ProportionalFont(12)); // in the language's fonts
}

int RunProgram(int argc, char* argv[]) {
    // Help and version need no display; Qt's own options (-platform, -style) are known only
    // once the application has taken them out.
    const TProgramOptions early = ParseProgramOptions(ArgumentsOf(argc, argv));
    if (early.Help || early.Version) {
        QCoreApplication terminal(argc, argv);
        SetUpNames();
        return AnswerOnTerminal(terminal, early);
    }
    SetUpNames();
    DatesInLanguage(ChosenLanguage(early.Language));
    QApplication application(argc, argv);
    const TProgramOptions options = ParseProgramOptions(QApplication::arguments());
    if (!options.Error.isEmpty()) return AnswerOnTerminal(application, options);
    SetUpApplication(application, options.Language);
    TQtMessages messages;
    TQtSettingsStore store;
    TQtFileDialogs dialogs;
    TMainWindow window({&messages, &store, &dialogs, {}}, options.ListFile);
    messages.SetParent(&window);
    window.show();
    return application.exec();
}
