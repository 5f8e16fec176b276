#pragma once

#include "document/ListFile.h"
#include "models/AlignWindowState.h"
#include "models/ListSession.h"
#include "models/MainCommands.h"
#include "models/MainSettings.h"
#include "models/WindowPlacement.h"
#include "platform/Dib.h"
#include "ui/main/Services.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QFrame;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QUndoStack;
class TListEdit;
class TAbout;
class TBudgetDock;
class TAlignToolWindow;
class TDiskWatch;
class QTimer;
class TStageImage;
class TAnimationWindow;
class TCellSheetWindow;
struct TViewSettings;
class TKeyValueStore;
class TStageCentring;
class THelpWindow;

// The main window mainWindow: shows the list session (the open list file) for the whole run and
// creates every other window on demand.
class TMainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // startFile: the first command-line argument (native path), opened when the window is shown.
    TMainWindow(const TMainServices& services, const QString& startFile = QString(),
                QWidget* parent = nullptr);
    ~TMainWindow() override;

    const TListDocument& Document() const { return doc_; }
    const TMainSettings& Settings() const { return settings_; }
    uint16_t KeyColor() const { return session_.KeyColor(); }
    const TDIB& Stage() const { return stage_; }
    TStageImage* PreviewImage() const { return previewImage_; }
    TAbout& About() const { return *about_; }
    const TAlignWindowState& AlignState() const { return alignState_; }
    const TDiskWatch& DiskWatch() const { return *diskWatch_; }

    // File commands as their actions run them; names are native paths.
    bool LoadListFile(const QString& path);
    bool SaveListFile(const QString& path);
    bool QuerySaveChanges();
    void SetModified(bool modified);
    void SetCurrentFile(const std::string& listPath);
    void ApplyOpenedFile(const QString& path, bool makeVisible);
    // Files dropped from the file manager.
    void DropFiles(const QStringList& paths);
    // The next free number for Add and the bulk add, -1 when there is none.
    int32_t FindFreeNumber() const;
    // Bulk add of the bitmaps among dropped files and folders (native paths).
    void AddDroppedFiles(const QStringList& paths);
    // Loads and paints the row, or the empty preview for null.
    void ShowEntry(const TListEntry* row);
    // A change of the rows as one undoable step; alreadyApplied: the rows hold it already (the
    // offset window writes into them itself).
    void PushEdit(std::unique_ptr<TListEdit> edit, bool alreadyApplied = false);
    // After an edit was applied or reverted: the rows, the key colour and the selection.
    void ShowEditedRows(const TListEdit& edit, bool applied);
    // An edit the rows already hold: their texts and what counts them.
    void ShowRowsInPlace();
    // A step of the history that could not write its files says so.
    void ShowStepError(const std::string& error);
    // Another program may have changed the list file or a listed picture.
    void DiskChanged();

  public slots:
    void NewFileTriggered();
    void OpenFileTriggered();
    void SaveFileTriggered();
    void SaveAsTriggered();
    void ExitTriggered();
    void SettingsTriggered();
    void BuildTriggered();
    void AddEntryTriggered();
    void DeleteEntryTriggered();
    void PropertiesTriggered();
    void CenterLineTriggered();
    void GridTriggered();
    void AlignTriggered();
    void OffsetTriggered();
    void FitBitmapsTriggered();
    void AboutTriggered();
    void HelpContentsTriggered();
    void HelpTopicSearchTriggered();
    void HistoryItemTriggered(int index);
    void AnimationTriggered();
    void CellSheetTriggered();
    void UndoTriggered();
    void RedoTriggered();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void CreateActions();
    // Enables each command as MainCommandEnabled says for the list and the selection.
    void UpdateCommands();
    void CreateMenus();
    void CreateViewMenu();
    // firstPlace: the window has no place of the user's; other: the other view, if any.
    template <typename TWindow>
    void ShowViewWindow(TWindow* window, bool firstPlace, QWidget* other,
                        void (*write)(TKeyValueStore&, const TViewSettings&));
    // Each writes its settings as it closes.
    void CloseViewWindows();
    void CreateUndoStack();
    void CreateEditMenu();
    void CreateDiskWatch();
    void UpdateUndoCaptions();
    // New and Open start a new history; the list is then as saved.
    void ClearHistory();
    // The list file changed by another program: asks to reload it, or warns over unsaved work.
    void CheckListFileOnDisk();
    // A tool window open on the rows while its exec runs.
    void RunToolWindow(TAlignToolWindow& window);
    // A save into another folder re-expressed the rows' names: the held steps follow.
    void RebaseHistory(const std::string& oldFolder, const std::string& newFolder);
    void CreateToolBars();
    void CreateCentralArea();
    void CreateStatusBar();
    void ReadSettings();
    void WriteSettings();
    void SizePictureForZoom();
    // Opens where the user last left the window, pulled wholly onto the screen, or on a first
    // start over most of the screen.
    void PlaceOnScreen();
    // The list's columns as wide as their texts.
    void FitListColumns();
    // The window's width shared by the list, the stage and a docked budget panel (ShareMainWidth):
    // the list as wide as its columns, always when a list was opened, after an edit only wider;
    // the panel as wide as it wants, or kept as it is.
    void ShareWidth(bool opened, std::optional<int> panelWanted = std::nullopt);
    void RememberPlaces();
    void FillListView();
    void RefreshRowTexts();
    // The pictures and the entries in the status bar.
    void ShowCounts(const TImageCount& count);
    // The status bar's long hint; with none, why Add is disabled while no list is open.
    void ShowStatusHint(const QString& hint);
    void UpdateCaption();
    void UpdateBuildHint();
    void RebuildHistoryMenu();
    void EntrySelectionChanged();
    void PaintStage(const TDIB* image, int x, int y, const QString& message);
    const TListEntry* SelectedRow() const;
    void SelectToolTarget(int rowIndex);
    std::optional<size_t> SelectedIndex() const;
    bool SaveAsNamed();
    QString OpenDialogStart() const;

    TMainServices services_;
    QString startFile_;
    bool shown_ = false;
    bool pickZoom_ = false; // a first start: the zoom follows the view's size once placed
    TMainSettings settings_;
    TListSession session_;
    TListDocument& doc_ = session_.Document();
    // Shared by the alignment and offset windows, kept only while the program runs.
    TAlignWindowState alignState_;
    TWindowSettings windows_;
    TDIB stage_;
    TDIB work_;
    std::unique_ptr<TAbout> about_;
    THelpWindow* help_ = nullptr;
    QPointer<TAnimationWindow> animation_;
    QPointer<TCellSheetWindow> cellSheet_;
    TBudgetDock* budget_ = nullptr;
    QUndoStack* undoStack_ = nullptr;
    TDiskWatch* diskWatch_ = nullptr;
    QTimer* listRecheck_ = nullptr; // the list file's change waits for modal windows to close
    QPointer<TAlignToolWindow> activeTool_;
    bool askingAboutList_ = false;

    QAction* newFileAction = nullptr;
    QAction* openFileAction = nullptr;
    QAction* saveFileAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* settingsAction = nullptr;
    QAction* buildAction = nullptr;
    QAction* addEntryAction = nullptr;
    QAction* deleteEntryAction = nullptr;
    QAction* propertiesAction = nullptr;
    QAction* alignAction = nullptr;
    QAction* offsetAction = nullptr;
    QAction* fitBitmapsAction = nullptr;
    QAction* centerLineAction = nullptr;
    QAction* gridAction = nullptr;
    QAction* helpContentsAction = nullptr;
    QAction* helpTopicSearchAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* animationAction = nullptr;
    QAction* cellSheetAction = nullptr;
    std::vector<std::pair<TMainCommand, QAction*>> commands_;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;

    QMenu* fileMenu_ = nullptr;
    QAction* historySeparator_ = nullptr;
    std::vector<QAction*> historyItems_;
    QTreeWidget* entryList_ = nullptr;
    QScrollArea* pictureArea_ = nullptr;
    QFrame* pictureFrame_ = nullptr;
    TStageImage* previewImage_ = nullptr;
    TStageCentring* centring_ = nullptr;
    QLabel* countsLabel_ = nullptr;
    QLabel* hintLabel_ = nullptr;
};
