#pragma once

#include <QObject>
#include <QStringList>

#include <string>
#include <vector>

class QFileSystemWatcher;
class QTimer;

// Tells when files may have changed on disk, a moment after the last event, so an editor's
// several writes make one report. Editors that save by renaming a new file over the old one end
// a plain file watch: the files' folders are watched too, and a file is watched again once it
// is back. The receiver compares stamps to see what really changed.
class TDiskWatch : public QObject {
    Q_OBJECT
  public:
    explicit TDiskWatch(QObject* parent = nullptr);

    void SetFiles(const std::vector<std::string>& nativePaths);
    const QStringList& Files() const { return files_; }
    // Watched now; a file that is gone is watched again once it is back.
    QStringList Watched() const;

  signals:
    void Changed();

  private:
    void Touched();
    void Rearm();

    QFileSystemWatcher* watcher_;
    QTimer* settle_;
    QStringList files_;
};
