#include "platform/Language.h"
#include "support/QtTestSupport.h"
#include "support/RecordedMessages.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/help/HelpWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Program.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

// The program in English: the windows' texts through the translation, the core's messages from
// the catalogues' English, the English help page.
class TEnglishTests : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { InstallLanguage(*QCoreApplication::instance(), TLanguage::English); }

    void mainWindowSettingsAndHelpInEnglish() {
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("s.lst"));
        WriteText(list, "  2 a.bmp\r\n  7 b.bmp\r\n");
        TMemoryStore store;
        TRecorder messages;
        TScriptedDialogs dialogs;
        TMainWindow w({&messages, &store, &dialogs, [](auto&, auto&) {}}, list);
        w.show();
        QStringList menus;
        for (QAction* menu : w.menuBar()->actions())
            menus << menu->text();
        QCOMPARE(menus.mid(0, 3), QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"),
                                               QStringLiteral("&Data")}));
        QCOMPARE(w.findChild<QAction*>(QStringLiteral("ActionAdd"))->text(),
                 QStringLiteral("&Add..."));

        auto* view = w.findChild<QTreeWidget*>(QStringLiteral("lvList"));
        view->setCurrentItem(view->topLevelItem(1));
        w.ActionDelExecute();
        QCOMPARE(messages.Log.back().Text,
                 std::string("Delete the selected picture No 7\r\n\"b.bmp\"\r\nfrom the list?"));
        QCOMPARE(w.findChild<QAction*>(QStringLiteral("ActionUndo"))->text(),
                 QStringLiteral("Undo: Delete"));
        QVERIFY(w.windowTitle().contains(QStringLiteral("(modified)")));

        TSettingsDialog settings(&w);
        QCOMPARE(settings.windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(settings.cboLanguage->itemText(0), QStringLiteral("日本語"));
        QCOMPARE(settings.cboLanguage->itemText(1), QStringLiteral("English"));
        QCOMPARE(settings.findChild<QLabel*>(QStringLiteral("lblLanguageNote"))->text(),
                 QStringLiteral("Takes effect at the next start"));

        THelpWindow help;
        QCOMPARE(help.windowTitle(), QStringLiteral("Vexa Zedudad Ivuve Help"));
        QCOMPARE(help.findChild<QTextBrowser*>(QStringLiteral("txtHelp"))->source().toString(),
                 QStringLiteral("qrc:/help/help_en.html"));
        messages.Answers = {TAnswer::No};
    }
};

QTEST_MAIN(TEnglishTests)
#include "EnglishTests.moc"
