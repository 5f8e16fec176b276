#pragma once

#include "document/BuildList.h"
#include "document/ListFile.h"
#include "models/KeyValueStore.h"
#include "models/MainSettings.h"

#include <QDockWidget>

#include <cstdint>
#include <memory>

class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QListWidget;
class QMainWindow;
class QProgressBar;
class QTimer;
class QTreeWidget;
class TBudgetJob;
struct TBudgetResult;

// The main window's cell budget: per entry the cells its image draws and the new cells it adds,
// the total against the mode's limit, and the near-duplicate cells. Measured on a thread of its
// own whenever the list, the mode or a listed bitmap changes, and marked while out of date.
class TBudgetDock : public QDockWidget {
    Q_OBJECT
  public:
    // Reads the list and the settings of the main window, which outlives the dock.
    TBudgetDock(const TListDocument& document, const TMainSettings& settings, QMainWindow* window);

    // Puts the dock at the window's right and its show/hide command in the window's view menu
    // ("viewMenu"), or in a menu of its own before the window's last menu.
    void Install(QMainWindow* window);
    // Whether the dock is shown, kept in the settings.
    void ReadState(const TKeyValueStore& store);
    void WriteState(TKeyValueStore& store) const;

    // The list, the mode or the reduction changed: measure again soon.
    void ListChanged();
    bool OutOfDate() const { return outOfDate_; }

    // The dock's widths that show every file name whole, and the narrowest that keeps the number
    // columns whole and a few letters of the names (shortened, whole in their tooltips).
    int NamesWidth() const;
    int NarrowestWidth() const;

    QProgressBar* totalBar = nullptr;
    QLabel* stateLabel = nullptr;
    QLabel* fittedLabel = nullptr;    // the fitted build's cells
    QPushButton* fitButton = nullptr; // turns the fit on for the build
    QTreeWidget* entryCostList = nullptr;
    QListWidget* nearGroupList = nullptr;

  signals:
    // A row of the budget was clicked: the main window selects that entry.
    void EntryChosen(int32_t number);
    // Once, on the first count: the width that shows the names; after that the width is the
    // user's.
    void WidthWanted(int width);
    // fitButton: the main window turns the fit on for its builds ("FitSheet").
    void FitRequested();

  private:
    void Measure();
    void ShowNoEntries();
    int NumbersWidth() const;
    void ShowResult();
    void ShowTotal(const TBudgetResult& result);
    void ShowFitted(const TBudgetResult& result);
    void ShowEntries(const TBudgetResult& result);
    void ShowGroups(const TBudgetResult& result);
    void WatchFiles(const TBuildList& list);

    const TListDocument& document_;
    const TMainSettings& settings_;
    TBudgetJob* job_ = nullptr;
    QTimer* delay_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
    bool outOfDate_ = true;
    bool widened_ = false;
};
