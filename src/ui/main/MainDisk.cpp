// The main window follows the disk: pictures changed by another program are shown again, and a
// list file changed by another program is offered for reloading, never reloaded over unsaved work.
#include "ui/main/MainWindow.h"

#include "models/WatchedFiles.h"
#include "platform/FileNames.h"
#include "platform/PlatformTexts.h"
#include "stage/Stage.h"
#include "ui/align/AlignToolWindow.h"
#include "ui/budget/BudgetDock.h"
#include "ui/main/DiskWatch.h"
#include "ui/main/MainTexts.h"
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

void TMainWindow::UpdateWatch() {
    const std::vector<std::string> files = WatchedFiles(doc_);
    // Pictures seen before keep their stamps, so a change not yet reported is still told.
    std::map<std::string, TFileStamp> stamps;
    for (size_t i = doc_.CurrentFile.empty() ? 0 : 1; i < files.size(); ++i) {
        const auto known = pictureStamps_.find(files[i]);
        stamps[files[i]] = known != pictureStamps_.end() ? known->second : StampOf(files[i]);
    }
    pictureStamps_ = std::move(stamps);
    diskWatch_->SetFiles(files);
}

void TMainWindow::RestampListFile() {
    listStamp_ = doc_.CurrentFile.empty() ? TFileStamp{} : StampOf(ToNativePath(doc_.CurrentFile));
}

void TMainWindow::RunToolWindow(TAlignToolWindow& window) {
    activeTool_ = &window;
    window.exec();
    activeTool_ = nullptr;
}

void TMainWindow::DiskChanged() {
    if (activeTool_) activeTool_->FilesChangedOnDisk();
    bool pictures = false;
    for (auto& [path, stamp] : pictureStamps_) {
        const TFileStamp now = StampOf(path);
        if (now == stamp) continue;
        stamp = now;
        pictures = true;
    }
    if (pictures) {
        // The first picture gives the key colour.
        keyColor_ = UpdateKeyColor(doc_.Rows, doc_.Folder(), settings_.PngKeyColor);
        ShowEntry(SelectedRow());
        budget_->ListChanged(); // its own watch ends at an editor's rename
    }
    CheckListFileOnDisk();
}

void TMainWindow::CheckListFileOnDisk() {
    if (doc_.CurrentFile.empty() || askingAboutList_) return;
    const TFileStamp now = StampOf(ToNativePath(doc_.CurrentFile));
    // Gone is no change to offer: an editor saving by rename brings it back a moment later.
    if (now == listStamp_ || !now.Exists) return;
    // A dialog open on the rows, or the build, holds them: the question waits until it closes.
    if (QApplication::activeModalWidget()) {
        listRecheck_->start();
        return;
    }
    listStamp_ = now;
    askingAboutList_ = true;
    const QString path = Q(ToNativePath(doc_.CurrentFile));
    if (doc_.Modified) {
        services_.Messages->Notice(MainTexts::ListChangedOverUnsaved(S(path)),
                                   PlatformTexts::QuestionCaption());
    } else if (services_.Messages->Question(MainTexts::ListChangedReload(S(path)))) {
        if (LoadListFile(path)) ApplyOpenedFile(path, true);
    }
    askingAboutList_ = false;
}
