// The main window follows the disk: pictures changed by another program are shown again, and a
// list file changed by another program is offered for reloading, never reloaded over unsaved work.
#include "ui/main/MainWindow.h"

#include "ui/align/AlignToolWindow.h"
#include "ui/budget/BudgetDock.h"
#include "ui/main/DiskWatch.h"
#include "ui/main/QtText.h"

#include <QApplication>
#include <QTimer>

void TMainWindow::CreateDiskWatch() {
    diskWatch_ = new TDiskWatch(this);
    connect(diskWatch_, &TDiskWatch::Changed, this, &TMainWindow::DiskChanged);
    listRecheck_ = new QTimer(this);
    listRecheck_->setSingleShot(true);
    listRecheck_->setInterval(300);
    connect(listRecheck_, &QTimer::timeout, this, &TMainWindow::CheckListFileOnDisk);
}

void TMainWindow::RunToolWindow(TAlignToolWindow& window) {
    activeTool_ = &window;
    window.exec();
    activeTool_ = nullptr;
}

void TMainWindow::DiskChanged() {
    if (activeTool_) activeTool_->FilesChangedOnDisk();
    if (session_.PicturesChanged()) {
        ShowEntry(SelectedRow());
        budget_->ListChanged(); // its own watch ends at an editor's rename
    }
    CheckListFileOnDisk();
}

void TMainWindow::CheckListFileOnDisk() {
    if (askingAboutList_) return;
    const std::optional<TFileStamp> now = session_.ListFileChanged();
    if (!now) return;
    // A dialog open on the rows, or the build, holds them: the question waits until it closes.
    if (QApplication::activeModalWidget()) {
        listRecheck_->start();
        return;
    }
    askingAboutList_ = true;
    const QString path = Q(NativeOf(doc_.CurrentFile));
    if (session_.AskToReload(*now) && LoadListFile(path)) ApplyOpenedFile(path, true);
    askingAboutList_ = false;
}
