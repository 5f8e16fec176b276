// Every window and dialog, opened offscreen with the package's Japanese font: no label, button,
// check box or group title may be narrower than its text needs.
#include "support/QtTestSupport.h"
#include "support/RecordedMessages.h"
#include "ui/about/About.h"
#include "ui/about/VersionNoticeDialog.h"
#include "ui/align/AlignWindow.h"
#include "ui/align/MoveInputDialog.h"
#include "ui/align/OffsetWindow.h"
#include "ui/dialogs/AddEntryDialog.h"
#include "ui/dialogs/BulkAddDialog.h"
#include "ui/dialogs/PropertiesDialog.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/help/HelpWindow.h"
#include "ui/main/Fonts.h"
#include "ui/main/MainWindow.h"
#include "ui/main/WindowPlace.h"
#include "ui/progress/BuildProgressWindow.h"
#include "ui/views/AnimationWindow.h"
#include "ui/views/CellSheetWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>

namespace {

// The text as drawn: "&&" stays one "&", a single "&" marks the mnemonic and is not drawn.
QString Drawn(QString text) {
    // Pairs are parked as a control character first, since removing single marks would otherwise
    // take them as well. "A&&B(&C)" becomes "A\x01B(&C)", then "A\x01B(C)" and finally "A&B(C)".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Where a widget is narrower than its text needs: "window/object: shown < needed".
QStringList Clipped(QWidget* window) {
    QStringList found;
    const auto report = [&](QWidget* w, const QString& text, int shown, int needed) {
        if (shown < needed)
            found << QStringLiteral("%1/%2 \"%3\": %4 < %5")
                         .arg(window->objectName(), w->objectName(), text)
                         .arg(shown)
                         .arg(needed);
    };
    // The title bar's caption, beside the icon and the buttons a window manager puts there.
    if (window->width() < TitleWidth(*window))
        found << QStringLiteral("%1 \"%2\": %3 < %4")
                     .arg(window->objectName(), window->windowTitle())
                     .arg(window->width())
                     .arg(TitleWidth(*window));
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window) continue;
        // Cut off by the window's own edge.
        const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) &&
            !window->rect().contains(place))
            found << QStringLiteral("%1/%2 lies beyond the window's edge")
                         .arg(window->objectName(), w->objectName());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap()) continue;
            // The label's own measure of its text, frame and margins, without word wrap.
            report(w, label->text(), label->width(), label->sizeHint().width());
        } else if (qobject_cast<QToolButton*>(w)) {
            continue; // icons only
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            if (button->text().isEmpty()) continue;
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
            const int needed =
                button->fontMetrics().horizontalAdvance(Drawn(button->text())) + 2 * margin;
            report(w, button->text(), button->width(), needed);
        } else if (auto* box = qobject_cast<QAbstractButton*>(w)) {
            if (box->text().isEmpty()) continue;
            // Check boxes and radio buttons: the indicator, the gap and the text.
            report(w, box->text(), box->width(), box->sizeHint().width());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (group->title().isEmpty()) continue;
            const int needed = group->fontMetrics().horizontalAdvance(Drawn(group->title())) + 16;
            report(w, group->title(), group->width(), needed);
        }
    }
    return found;
}

void ExpectNoClipping(QWidget* window) {
    // Pending layout and resize events must be handled first, or the widths measured would be
    // those from before the layout.
    QApplication::processEvents();
    const QStringList clipped = Clipped(window);
    // A failure is recorded for the running test but returns only from this helper, so the caller
    // goes on. All clipped widgets are listed at once, one per line.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

} // namespace

class TLabelFitTests : public QObject {
    Q_OBJECT

    TMemoryStore store_;
    TRecorder messages_{TAnswer::No};
    TScriptedDialogs dialogs_;

    std::unique_ptr<TMainWindow> OpenSample() {
        auto w = std::make_unique<TMainWindow>(
            TMainServices{&messages_, &store_, &dialogs_, [](auto&, auto&) {}},
            QStringLiteral(VZI_SOURCE_DIR "/examples/sample/BMP1.LST"));
        w->show();
        QApplication::processEvents();
        return w;
    }

  private slots:
    void initTestCase() {
        // Set before any window exists, so that all of them are laid out with the font they are
        // measured in.
        QApplication::setFont(ProportionalFont(12));
        // The Debian package's font; other metrics would prove nothing about what users see.
        QVERIFY2(QFontInfo(ProportionalFont(12)).family().startsWith(QLatin1String("IPA")),
                 qPrintable(QFontInfo(ProportionalFont(12)).family()));
        QVERIFY(QFontInfo(FixedPitchFont(12)).family().startsWith(QLatin1String("IPA")));
    }

    void mainWindowAndHelp() {
        auto w = OpenSample();
        ExpectNoClipping(w.get());
        w->findChild<QAction*>(QStringLiteral("helpTopicSearchAction"))->trigger();
        auto* help = w->findChild<THelpWindow*>();
        help->SearchField()->setText(QStringLiteral("ありえない語"));
        QVERIFY(!help->FindNext());
        QCOMPARE(help->SearchResult()->text(), QStringLiteral("見つかりません"));
        ExpectNoClipping(help);
        help->close();
    }

    void toolWindowsAndDirectEntry() {
        auto w = OpenSample();
        bool ran = false;
        OnModal<TAlignWindow>([&](TAlignWindow* d) {
            ExpectNoClipping(d);
            OnModal<TMoveInputDialog>([&](TMoveInputDialog* input) {
                ran = true;
                ExpectNoClipping(input);
            });
            QTest::keyClick(d, Qt::Key_O); // the direct entry
        });
        w->findChild<QAction*>(QStringLiteral("alignAction"))->trigger();
        QVERIFY(ran);
        ran = false;
        OnModal<TOffsetWindow>([&](TOffsetWindow* d) {
            ran = true;
            ExpectNoClipping(d);
        });
        w->findChild<QAction*>(QStringLiteral("offsetAction"))->trigger();
        QVERIFY(ran);
    }

    void viewWindows() {
        auto w = OpenSample();
        w->findChild<QAction*>(QStringLiteral("animationAction"))->trigger();
        ExpectNoClipping(w->findChild<TAnimationWindow*>());
        w->findChild<QAction*>(QStringLiteral("cellSheetAction"))->trigger();
        auto* sheet = w->findChild<TCellSheetWindow*>();
        sheet->SheetCellClicked(1);
        ExpectNoClipping(sheet);
    }

    void entryDialogs() {
        auto w = OpenSample();
        TAddEntryDialog add(messages_, 2, w->Document().Rows, w.get());
        add.show();
        ExpectNoClipping(&add);
        TPropertiesDialog properties(messages_, 2, w->Document().Rows, w.get());
        properties.show();
        ExpectNoClipping(&properties);
        bool ran = false;
        OnModal<TBulkAddDialog>([&](TBulkAddDialog* d) {
            ran = true;
            ExpectNoClipping(d);
        });
        w->AddDroppedFiles({QStringLiteral(VZI_SOURCE_DIR "/examples/sample/walk")});
        QVERIFY(ran);
    }

    void settingsProgressAndAbout() {
        TSettingsDialog settings;
        settings.show();
        ExpectNoClipping(&settings);

        TBuildProgressWindow progress(TBuildRunSettings{}, messages_);
        progress.show();
        // The widest number (mode 2) beside a path.
        progress.EntryStarted(15, "No 2147483647", "walk\\n016.bmp");
        ExpectNoClipping(&progress);

        TAbout about(store_, [](auto&, auto&) {});
        TAboutDialog box(about);
        box.show();
        ExpectNoClipping(&box);
        TVersionNoticeDialog notice("Vexa Zedudad Ivuve", "1.0.0", "1.1.0");
        notice.show();
        ExpectNoClipping(&notice);

        // A short message under a longer caption, as the build's notices are.
        bool ran = false;
        OnModal<QMessageBox>([&](QMessageBox* box) {
            ran = true;
            ExpectNoClipping(box);
        });
        TQtMessages boxes;
        boxes.Notice("OK", "Vexa Zedudad Ivuve ファイル作成");
        QVERIFY(ran);
    }
};

QTEST_MAIN(TLabelFitTests)
#include "LabelFitTests.moc"
