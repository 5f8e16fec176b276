// The desktop program's command line: what it opens, and what it says on the terminal.
#include "ui/main/ProgramOptions.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TProgramTests : public QObject {
    Q_OBJECT

    // The program run with a fresh configuration (a first start, in Japanese).
    static QProcess* Run(QObject* owner, const QStringList& arguments, const QString& config) {
        auto* process = new QProcess(owner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(VZI_GUI_PROGRAM), arguments);
        process->waitForFinished(20000);
        return process;
    }

  private slots:
    void optionsAreReadAndNeverTakenForAList() {
        const struct {
            QStringList Arguments;
            std::optional<TLanguage> Language;
            QString List;
            bool Help, Version, Error;
        } table[] = {
            {{}, std::nullopt, {}, false, false, false},
            {{"--lang", "en", "a.lst"}, TLanguage::English, "a.lst", false, false, false},
            {{"a.lst", "--lang=ja"}, TLanguage::Japanese, "a.lst", false, false, false},
            {{"--", "--lang"}, std::nullopt, "--lang", false, false, false}, // a list so named
            {{"--help", "a.lst"}, std::nullopt, {}, true, false, false},
            {{"-v"}, std::nullopt, {}, false, true, false},
            {{"--lang", "fr", "a.lst"}, std::nullopt, {}, false, false, true},
            {{"--lang"}, std::nullopt, {}, false, false, true},
            {{"--bogus", "--lang", "en"}, TLanguage::English, {}, false, false, true},
            {{"a.lst", "b.lst"}, std::nullopt, {}, false, false, true},
        };
        for (const auto& row : table) {
            const TProgramOptions options = ParseProgramOptions(
                QStringList{QStringLiteral("vexa-zedudad-ivuve")} + row.Arguments);
            const QByteArray where = row.Arguments.join(' ').toUtf8();
            QVERIFY2(options.Language == row.Language, where);
            QVERIFY2(options.ListFile == row.List, where);
            QVERIFY2(options.Help == row.Help && options.Version == row.Version, where);
            QVERIFY2(options.Error.isEmpty() != row.Error, where + ": " + options.Error.toUtf8());
        }
    }

    void helpVersionAndErrorsGoToTheTerminal() {
        QTemporaryDir config;
        QProcess* help = Run(this, {QStringLiteral("--help")}, config.path());
        QCOMPARE(help->exitCode(), 0);
        const QString usage = QString::fromUtf8(help->readAllStandardOutput());
        QVERIFY2(usage.contains(QStringLiteral("--lang <ja|en>")), qPrintable(usage));
        QVERIFY(usage.contains(QStringLiteral("起動時に開くリストファイル")));

        QProcess* english =
            Run(this, {QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("-h")},
                config.path());
        QVERIFY(QString::fromUtf8(english->readAllStandardOutput())
                    .contains(QStringLiteral("The list file to open at start")));

        QProcess* version = Run(this, {QStringLiteral("--version")}, config.path());
        QCOMPARE(version->exitCode(), 0);
        QVERIFY(version->readAllStandardOutput().startsWith("vexa-zedudad-ivuve (Vexa Zedudad "
                                                            "Ivuve) "));

        // An unknown option is said with the usage, and no window opens on it.
        QProcess* unknown =
            Run(this, {QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--bogus")},
                config.path());
        QCOMPARE(unknown->exitStatus(), QProcess::NormalExit);
        QCOMPARE(unknown->exitCode(), 2);
        QCOMPARE(unknown->readAllStandardOutput(), QByteArray());
        const QString error = QString::fromUtf8(unknown->readAllStandardError());
        QVERIFY2(error.contains(QStringLiteral("bogus")) &&
                     error.contains(QStringLiteral("The list file to open at start")),
                 qPrintable(error));
    }
};

QTEST_MAIN(TProgramTests)
#include "ProgramTests.moc"
