#include "platform/Language.h"
#include "support/QtTestSupport.h"
#include "support/RecordedMessages.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/help/HelpWindow.h"
#include "ui/main/Fonts.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Program.h"

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

// The program in English: the windows' texts through the translation, the core's messages from
// the catalogues' English, the English help page.
class TEnglishTests : public QObject {
    Q_OBJECT

    // The ids of a help page's sections and the targets of its contents, in their order.
    static std::pair<QStringList, QStringList> Sections(const QString& page) {
        const QString html = QString::fromUtf8(
            ReadBytes(QStringLiteral(VZI_SOURCE_DIR "/src/ui/resources/") + page));
        std::pair<QStringList, QStringList> found;
        for (const auto& [pattern, into] :
             {std::pair{QStringLiteral("<h2 id=\"([a-z]+)\""), &found.first},
              std::pair{QStringLiteral("<a href=\"#([a-z]+)\""), &found.second}}) {
            QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(html);
            while (it.hasNext())
                *into << it.next().captured(1);
        }
        return found;
    }

  private slots:
    // Qt Test runs this slot once before the test functions, so the language is in place before
    // any window is built; QTEST_MAIN has already made the application that instance() returns.
    void initTestCase() { InstallLanguage(*QCoreApplication::instance(), TLanguage::English); }

    void folderSeparatorIsDrawnAsABackslash() {
        // The Japanese fonts draw 0x5C as a yen sign, which is its own mirror image; a backslash
        // is far from its mirror (a slash).
        const auto asymmetry = [](const QFont& font) {
            QImage image(64, 64, QImage::Format_Grayscale8);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("\\"));
            painter.end();
            QRect ink;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
            const QImage glyph = image.copy(ink);
            const QImage mirror = glyph.mirrored(true, false);
            int inked = 0, differ = 0;
            for (int y = 0; y < glyph.height(); ++y)
                for (int x = 0; x < glyph.width(); ++x) {
                    const bool a = qGray(glyph.pixel(x, y)) < 128;
                    inked += a;
                    differ += a != (qGray(mirror.pixel(x, y)) < 128);
                }
            return double(differ) / std::max(inked, 1);
        };
        for (const QFont& font : {FixedPitchFont(32), ProportionalFont(32)})
            QVERIFY2(asymmetry(font) > 0.5, qPrintable(QFontInfo(font).family()));
    }

    void helpPagesHaveTheSameSections() {
        const auto japanese = Sections(QStringLiteral("help.html"));
        const auto english = Sections(QStringLiteral("help_en.html"));
        QVERIFY(japanese.first.contains(QStringLiteral("align")));
        QCOMPARE(english.first, japanese.first);
        QCOMPARE(japanese.second, japanese.first); // the contents list every section
        QCOMPARE(english.second, english.first);
        for (const char* page : {"help.html", "help_en.html"})
            QVERIFY2(ReadBytes(QStringLiteral(VZI_SOURCE_DIR "/src/ui/resources/") + page)
                         .contains("PNG"),
                     page);
    }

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
        QCOMPARE(w.findChild<QAction*>(QStringLiteral("addEntryAction"))->text(),
                 QStringLiteral("&Add..."));

        auto* view = w.findChild<QTreeWidget*>(QStringLiteral("entryList"));
        view->setCurrentItem(view->topLevelItem(1));
        w.DeleteEntryTriggered();
        QCOMPARE(messages.Log.back().Text,
                 std::string("Delete the selected picture No 7\r\n\"b.bmp\"\r\nfrom the list?"));
        QCOMPARE(w.findChild<QAction*>(QStringLiteral("undoAction"))->text(),
                 QStringLiteral("Undo: Delete"));
        QVERIFY(w.windowTitle().contains(QStringLiteral("(modified)")));

        TSettingsDialog settings(&w);
        QCOMPARE(settings.windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(settings.languageChoice->itemText(0), QStringLiteral("日本語"));
        QCOMPARE(settings.languageChoice->itemText(1), QStringLiteral("English"));
        QCOMPARE(settings.findChild<QLabel*>(QStringLiteral("languageNoteLabel"))->text(),
                 QStringLiteral("Takes effect at the next start"));

        THelpWindow help;
        QCOMPARE(help.windowTitle(), QStringLiteral("Vexa Zedudad Ivuve Help"));
        QCOMPARE(help.findChild<QTextBrowser*>(QStringLiteral("helpBrowser"))->source().toString(),
                 QStringLiteral("qrc:/help/help_en.html"));
        messages.Answers = {TAnswer::No};
    }
};

QTEST_MAIN(TEnglishTests)
#include "EnglishTests.moc"
