/*
 * Turns a burst of file system events into one Changed() signal and keeps the watches alive when
 * files are replaced. files_ is what the caller wants watched; watcher_ holds what can be watched
 * at the moment, and Rearm() closes the gap.
 */
#include "ui/main/DiskWatch.h"

#include "ui/main/QtText.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>

namespace {

// Long enough to take an editor's write, rename and attribute changes as one.
constexpr int SettleMilliseconds = 250;

} // namespace

TDiskWatch::TDiskWatch(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), settle_(new QTimer(this)) {
    settle_->setSingleShot(true);
    settle_->setInterval(SettleMilliseconds);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &TDiskWatch::Touched);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &TDiskWatch::Touched);
    connect(settle_, &QTimer::timeout, this, [this] {
        // Before the signal, so that changes made while the receiver reacts are already watched.
        Rearm();
        emit Changed();
    });
}

void TDiskWatch::SetFiles(const std::vector<std::string>& nativePaths) {
    QStringList files;
    for (const std::string& path : nativePaths)
        files << Q(path);
    if (files == files_) return;
    files_ = files;
    const QStringList old = watcher_->files() + watcher_->directories();
    if (!old.isEmpty()) watcher_->removePaths(old);
    Rearm();
}

QStringList TDiskWatch::Watched() const {
    return watcher_->files();
}

void TDiskWatch::Touched() {
    // Restarts a running timer: events at 0, 100 and 200 ms give one report at 450 ms.
    settle_->start();
}

// Adds only what is missing. A file that does not exist is passed over, but its folder is watched,
// once for all files in it.
void TDiskWatch::Rearm() {
    const QStringList files = watcher_->files();
    const QStringList directories = watcher_->directories();
    const QSet<QString> watchedFiles(files.begin(), files.end());
    const QSet<QString> watchedFolders(directories.begin(), directories.end());
    QStringList add;
    QSet<QString> folders;
    for (const QString& file : files_) {
        const QFileInfo info(file);
        if (info.isFile() && !watchedFiles.contains(file)) add << file;
        const QString folder = info.absolutePath();
        if (!watchedFolders.contains(folder) && !folders.contains(folder) &&
            QFileInfo(folder).isDir()) {
            folders.insert(folder);
            add << folder;
        }
    }
    if (!add.isEmpty()) watcher_->addPaths(add);
}
