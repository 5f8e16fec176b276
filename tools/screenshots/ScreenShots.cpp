// Drives the desktop program through the windows the README shows and photographs the screen
// after each step with ImageMagick's import. Run by tools/screenshots.sh under Xvfb with a
// window manager; not installed.
//
// Usage: vzi_screenshots LIST.lst OUTPUT-PREFIX
// Environment: VZI_SHOT_SCENES, the scenes to photograph (all when unset); VZI_SHOT_ASK, set by
// tools/screenshots-windows.sh: print "shoot FILE" and wait for the file instead of running import.
// Writes OUTPUT-PREFIX-main.png, -align.png, -offset.png, -settings.png, -bulkadd.png,
// -filedialog.png, -progress.png, -animation.png, -cellsheet.png, -budget.png and -cheapest.png.
#include "ui/align/AlignWindow.h"
#include "ui/align/OffsetWindow.h"
#include "ui/budget/BudgetDock.h"
#include "ui/dialogs/BulkAddDialog.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Program.h"
#include "ui/main/QtServices.h"
#include "ui/progress/BuildProgressWindow.h"
#include "ui/views/AnimationWindow.h"
#include "ui/views/CellSheetWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

QString prefix;
int failures = 0;

// Lets the windows paint and the window manager settle, then photographs the whole screen;
// only the scenes that VZI_SHOT_SCENES lists (comma-separated) when it is set.
void Shoot(const QString& scene) {
    const QString only = qEnvironmentVariable("VZI_SHOT_SCENES");
    if (!only.isEmpty() && !only.split(QLatin1Char(',')).contains(scene)) return;
    QTest::qWait(900);
    const QString file = prefix + QLatin1Char('-') + scene + QStringLiteral(".png");
    if (qEnvironmentVariableIsSet("VZI_SHOT_ASK")) {
        // Under Wine no Linux program can be started: the script photographs and names the file.
        std::printf("shoot %s\n", qPrintable(file));
        std::fflush(stdout);
        for (int i = 0; i < 300 && !QFileInfo::exists(file); ++i)
            QTest::qWait(100);
        return;
    }
    if (QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), file}) != 0) {
        std::fprintf(stderr, "vzi_screenshots: import failed for %s\n", qPrintable(file));
        ++failures;
        return;
    }
    std::printf("%s\n", qPrintable(file));
}

// Runs the step on the next modal window of type T that satisfies ready, once it is shown.
template <typename T>
void WhenModal(std::function<void(T*)> step, std::function<bool(T*)> ready = nullptr) {
    QTimer::singleShot(1, [step, ready] {
        T* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible() || (ready && !ready(window))) {
            WhenModal<T>(step, ready);
            return;
        }
        step(window);
    });
}

QAction* Action(TMainWindow& main, const char* name) {
    return main.findChild<QAction*>(QLatin1String(name));
}

void SelectRow(TMainWindow& main, int row) {
    auto* list = main.findChild<QTreeWidget*>(QStringLiteral("entryList"));
    list->setCurrentItem(list->topLevelItem(row));
}

int RowOfFile(TMainWindow& main, const std::string& name) {
    const TListEntries& rows = main.Document().Rows;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].FileName == name) return static_cast<int>(i);
    return 0;
}

void Run(TMainWindow& main, const QString& listFolder) {
    Shoot(QStringLiteral("main"));

    // The alignment window: a walking frame over the one before it, shifted three pixels.
    SelectRow(main, RowOfFile(main, "walk\\walk03.bmp"));
    WhenModal<TAlignWindow>([&main](TAlignWindow* window) {
        const int layer = RowOfFile(main, "walk\\walk02.bmp") + 1;
        window->layerChoice->setCurrentIndex(layer);
        emit window->layerChoice->activated(layer);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_J);
        Shoot(QStringLiteral("align"));
        window->closeButton->click();
    });
    Action(main, "alignAction")->trigger();

    WhenModal<TOffsetWindow>([](TOffsetWindow* window) {
        QTest::keyClick(window, Qt::Key_G);
        Shoot(QStringLiteral("offset"));
        window->closeButton->click();
    });
    Action(main, "offsetAction")->trigger();

    WhenModal<TSettingsDialog>([](TSettingsDialog* dialog) {
        Shoot(QStringLiteral("settings"));
        dialog->reject();
    });
    Action(main, "settingsAction")->trigger();

    WhenModal<TBulkAddDialog>([](TBulkAddDialog* dialog) {
        Shoot(QStringLiteral("bulkadd"));
        dialog->reject();
    });
    main.AddDroppedFiles({QDir(listFolder).filePath(QStringLiteral("walk"))});

    WhenModal<QFileDialog>([](QFileDialog* dialog) {
        Shoot(QStringLiteral("filedialog"));
        dialog->reject();
    });
    Action(main, "openFileAction")->trigger();

    // The build: yes to the question, a picture half-way (the build waits inside its progress
    // report meanwhile), then OK to the completion notice.
    WhenModal<QMessageBox>([](QMessageBox* box) {
        WhenModal<TBuildProgressWindow>(
            [](TBuildProgressWindow*) {
                Shoot(QStringLiteral("progress"));
                WhenModal<QMessageBox>([](QMessageBox* notice) { notice->accept(); });
            },
            [](TBuildProgressWindow* window) { return window->progressBar->value() >= 6; });
        box->button(QMessageBox::Yes)->click();
    });
    Action(main, "buildAction")->trigger();

    // The views of what was built, windows of their own: the walk cycle playing, then beside it
    // cell 1 with the entries using it.
    SelectRow(main, RowOfFile(main, "walk\\walk00.bmp"));
    Action(main, "animationAction")->trigger();
    Shoot(QStringLiteral("animation"));
    Action(main, "cellSheetAction")->trigger();
    main.findChild<TCellSheetWindow*>()->SheetCellClicked(1);
    Shoot(QStringLiteral("cellsheet"));
    main.findChild<TCellSheetWindow*>()->close();
    main.findChild<TAnimationWindow*>()->close();

    // The cell budget beside the preview, once it has counted; then the alignment window
    // pricing walk02 moved three pixels right and two up against its cheapest place.
    Action(main, "cellBudgetAction")->trigger();
    auto* budget = main.findChild<TBudgetDock*>(QStringLiteral("budgetDock"));
    for (int i = 0; i < 200 && budget->OutOfDate(); ++i)
        QTest::qWait(50);
    Shoot(QStringLiteral("budget"));
    SelectRow(main, RowOfFile(main, "walk\\walk02.bmp"));
    WhenModal<TAlignWindow>([](TAlignWindow* window) {
        for (const Qt::Key key : {Qt::Key_J, Qt::Key_J, Qt::Key_J, Qt::Key_Y, Qt::Key_Y})
            QTest::keyClick(window, key);
        for (int i = 0; i < 200 && !window->bestButton->isEnabled(); ++i)
            QTest::qWait(50);
        Shoot(QStringLiteral("cheapest"));
        window->closeButton->click();
    });
    Action(main, "alignAction")->trigger();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SetUpApplication(application);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vzi_screenshots LIST.lst OUTPUT-PREFIX\n");
        return 2;
    }
    prefix = args[2];
    TQtMessages messages;
    TQtSettingsStore store;
    TQtFileDialogs dialogs;
    TMainWindow window({&messages, &store, &dialogs, {}}, args[1]);
    messages.SetParent(&window);
    window.show();
    QTimer::singleShot(0, [&] {
        Run(window, QFileInfo(args[1]).absolutePath());
        window.close();
    });
    application.exec();
    return failures == 0 ? 0 : 1;
}
