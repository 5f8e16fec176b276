// The main window on the screens it is given: two offscreen screens, 1024 x 768 at the left and
// 1600 x 1000 beside it.
#include "support/QtTestSupport.h"
#include "support/RecordedMessages.h"
#include "ui/main/MainWindow.h"
#include "ui/main/StageImage.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <tuple>

namespace {

// The preview's 320 x 240 guide box on the stage.
const QRect GuideBox(160, 144, 320, 240);

QScreen* ScreenOfWidth(int width) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().width() == width) return screen;
    return nullptr;
}

} // namespace

class TScreenTests : public QObject {
    Q_OBJECT

    TRecorder messages_{TAnswer::No};
    TScriptedDialogs dialogs_;

    std::unique_ptr<TMainWindow> OpenSample(TMemoryStore& store, QScreen* screen) {
        auto w = std::make_unique<TMainWindow>(
            TMainServices{&messages_, &store, &dialogs_, [](auto&, auto&) {}},
            QStringLiteral(VZI_SOURCE_DIR "/examples/sample/BMP1.LST"));
        w->setScreen(screen);
        w->move(screen->geometry().topLeft());
        w->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(w.get())); }();
        QTest::qWait(20);
        return w;
    }

    // The guide box as the view shows it, in the view's own coordinates.
    static QRect BoxInView(const TMainWindow& w) {
        const int zoom = w.PreviewImage()->ZoomRate();
        const QRect box(GuideBox.topLeft() * (1 << zoom), GuideBox.size() * (1 << zoom));
        auto* view = w.findChild<QScrollArea*>(QStringLiteral("pictureArea"))->viewport();
        return QRect(w.PreviewImage()->mapTo(view, box.topLeft()), box.size());
    }
    static QRect ViewRect(const TMainWindow& w) {
        return w.findChild<QScrollArea*>(QStringLiteral("pictureArea"))->viewport()->rect();
    }

  private slots:
    void firstStartUsesMostOfEachScreen() {
        // The large screen shows the box at 200 %, also beside the budget panel.
        for (const auto& [width, budget, zoom] :
             {std::tuple{1024, false, 0}, std::tuple{1600, true, 1}}) {
            QScreen* screen = ScreenOfWidth(width);
            QVERIFY(screen);
            TMemoryStore store;
            store.Write("Options", "ShowCellBudget", budget ? "1" : "0");
            auto w = OpenSample(store, screen);
            QTRY_COMPARE(w->PreviewImage()->ZoomRate(), zoom);
            const QRect area = screen->availableGeometry();
            QVERIFY2(area.contains(w->frameGeometry()), qPrintable(QString::number(width)));
            QVERIFY(w->width() >= area.width() * 3 / 4 && w->width() <= area.width() * 5 / 6);
            QVERIFY(w->height() >= area.height() * 3 / 4 && w->height() <= area.height() * 5 / 6);
            // The whole guide box in view, near the middle; every file name whole in the list.
            const QRect box = BoxInView(*w), view = ViewRect(*w);
            QVERIFY2(view.contains(box), qPrintable(QStringLiteral("%1: box %2,%3 %4x%5 in %6x%7")
                                                        .arg(width)
                                                        .arg(box.x())
                                                        .arg(box.y())
                                                        .arg(box.width())
                                                        .arg(box.height())
                                                        .arg(view.width())
                                                        .arg(view.height())));
            QTRY_VERIFY(qAbs(BoxInView(*w).center().x() - ViewRect(*w).center().x()) <= 2);
            auto* list = w->findChild<QTreeWidget*>(QStringLiteral("entryList"));
            QVERIFY(list->viewport()->width() >= list->header()->length());
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QString name = list->topLevelItem(i)->text(4);
                QVERIFY2(list->columnWidth(4) >= list->fontMetrics().horizontalAdvance(name),
                         qPrintable(name));
            }
        }
    }

    void budgetPanelLeavesTheWholeGuideBoxOnASmallScreen() {
        // Open from the start, and opened later over a list that had the width to itself.
        for (const bool atStart : {true, false}) {
            TMemoryStore store;
            store.Write("Options", "ShowCellBudget", atStart ? "1" : "0");
            auto w = OpenSample(store, ScreenOfWidth(1024));
            auto* dock = w->findChild<QDockWidget*>(QStringLiteral("budgetDock"));
            if (!atStart) dock->setVisible(true);
            auto* cells = w->findChild<QTreeWidget*>(QStringLiteral("entryCostList"));
            QTRY_VERIFY(cells->topLevelItemCount() > 0);
            QTest::qWait(50); // the panel's first count re-shares the width
            QTRY_VERIFY2(ViewRect(*w).contains(BoxInView(*w)), atStart ? "at start" : "later");
            QCOMPARE(w->PreviewImage()->ZoomRate(), 0);
            // Both panes keep their number columns whole; the panel's names elide, in full as
            // tooltips.
            auto* list = w->findChild<QTreeWidget*>(QStringLiteral("entryList"));
            QVERIFY(list->viewport()->width() >= list->header()->sectionPosition(4) + 65);
            QVERIFY(cells->viewport()->width() >= cells->header()->sectionPosition(4));
            QVERIFY(cells->header()->length() <= cells->viewport()->width());
            QTreeWidgetItem* walk = cells->findItems(QStringLiteral("10"), Qt::MatchExactly)[0];
            QCOMPARE(walk->toolTip(4), walk->text(4));
        }
    }

    void placeKeptOnALargerScreenComesWhollyOntoASmallerOne() {
        TMemoryStore store;
        // Left on the 1600 x 1000 screen: here 225 px beyond the right and 40 below the bottom.
        store.Write("Options", "MainWindowRect", "300,208,1249,808");
        auto w = OpenSample(store, ScreenOfWidth(1024));
        QVERIFY(QRect(0, 0, 1024, 768).contains(w->frameGeometry()));
        QCOMPARE(w->size(), QSize(949, 600));
    }

    void stageStaysCentredWhenTheBudgetPanelToggles() {
        TMemoryStore store;
        auto w = OpenSample(store, ScreenOfWidth(1024));
        w->resize(760, 440); // the stage scrolls both ways
        QTRY_COMPARE(w->size(), QSize(760, 440));
        auto* dock = w->findChild<QDockWidget*>(QStringLiteral("budgetDock"));
        const auto centred = [&] {
            const QPoint off = BoxInView(*w).center() - ViewRect(*w).center();
            return qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2;
        };
        for (const bool visible : {true, false, true}) {
            const int width = ViewRect(*w).width();
            dock->setVisible(visible);
            // The layout settles in posted events, slowly on a loaded machine.
            QTRY_VERIFY(ViewRect(*w).width() != width);
            QTRY_VERIFY(centred());
        }
    }
};

int main(int argc, char* argv[]) {
    // Named from the working folder: the platform's options are separated by colons, as a drive
    // letter is from its path.
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("screens-XXXXXX")));
    const QString config =
        QDir::current().relativeFilePath(folder.filePath(QStringLiteral("screens.json")));
    WriteText(config, R"({"screens": [
        {"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96},
        {"name": "large", "x": 1024, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication application(argc, argv);
    TScreenTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "ScreenTests.moc"
