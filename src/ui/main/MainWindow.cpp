#include "ui/main/MainWindow.h"

#include "analysis/FitSearch.h"
#include "buildrun/BuildCommand.h"
#include "buildrun/BuildTexts.h"
#include "models/SettingsDialogValues.h"
#include "platform/Clock.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "stage/Preview.h"
#include "stage/Stage.h"
#include "ui/about/About.h"
#include "ui/budget/BudgetDock.h"
#include "ui/dialogs/ColorGrid.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/help/HelpWindow.h"
#include "ui/main/DiskWatch.h"
#include "ui/main/Fonts.h"
#include "ui/main/MainTexts.h"
#include "ui/main/QtText.h"
#include "ui/main/StageImage.h"
#include "ui/progress/BuildProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>

#include <algorithm>

namespace {

const char* const ProgramTitle = "Vexa Zedudad Ivuve";

std::string ListFormOf(const QString& native) {
    return ::ListFormOf(S(native));
}

QString ListFilePath(const QString& path) {
    return Q(::ListFilePath(S(path)));
}

// The save dialog appends ".lst" to a name without extension.
QString WithListExtension(const QString& name) {
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".lst") : name;
}

bool IsListFileName(const QString& name) {
    return name.endsWith(QStringLiteral(".lst"), Qt::CaseInsensitive);
}

TColorValue ButtonFace() {
    return FromQColor(QApplication::palette().color(QPalette::Button));
}

} // namespace

TMainWindow::TMainWindow(const TMainServices& services, const QString& startFile, QWidget* parent)
    : QMainWindow(parent), services_(services), startFile_(ListFilePath(startFile)),
      session_(*services.Messages, settings_), stage_(MakeStage()) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(Q(ProgramTitle));
    setFont(ProportionalFont(12));
    about_ = std::make_unique<TAbout>(*services_.Store, services_.ShowVersionNotice);
    CreateDiskWatch();
    CreateUndoStack();
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateCentralArea();
    CreateStatusBar();
    budget_ = new TBudgetDock(doc_, settings_, this);
    budget_->Install(this);
    connect(budget_, &TBudgetDock::FitRequested, this, [this] {
        settings_.Choices.Fit = true;
        budget_->ListChanged();
    });
    connect(budget_, &TBudgetDock::EntryChosen, this, [this](int32_t number) {
        for (size_t i = 0; i < doc_.Rows.size(); ++i)
            if (doc_.Rows[i].Number == number) SelectToolTarget(static_cast<int>(i));
    });
    connect(budget_, &TBudgetDock::WidthWanted, this,
            [this](int width) { ShareWidth(true, width); });
    // Each time it is shown the width is shared anew: at its old width it would take all it needs
    // from the stage.
    connect(budget_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && shown_)
            QTimer::singleShot(0, this, [this] { ShareWidth(true, budget_->NamesWidth()); });
    });
    about_->CheckVersion(true);
    ReadSettings();
    SizePictureForZoom();
    alignState_.Bounds = windows_.AlignBounds;
    alignState_.ZoomIndex = windows_.AlignZoomIndex;
    setMinimumSize(392, 295); // 400 x 322 with the frame and title bar of a sizeable window
    resize(532, 299);
    setAcceptDrops(true);
    SetModified(false);
    setWindowTitle(Q(ProgramTitle));
    UpdateBuildHint();
    ShowStatusHint(QString());
}

TMainWindow::~TMainWindow() {
    // The stack clears itself as it goes, after this window's members are gone.
    undoStack_->disconnect(this);
}

void TMainWindow::CreateMenus() {
    fileMenu_ = menuBar()->addMenu(MainTexts::FileMenu());
    fileMenu_->setObjectName(QStringLiteral("fileMenu"));
    fileMenu_->addActions({newFileAction, openFileAction});
    fileMenu_->addSeparator();
    fileMenu_->addActions({saveFileAction, saveAsAction});
    fileMenu_->addSeparator();
    fileMenu_->addAction(buildAction);
    fileMenu_->addSeparator();
    fileMenu_->addAction(settingsAction);
    fileMenu_->addSeparator();
    fileMenu_->addAction(exitAction);
    historySeparator_ = fileMenu_->addSeparator();
    historySeparator_->setObjectName(QStringLiteral("historySeparator"));
    historySeparator_->setVisible(false);

    CreateEditMenu();

    QMenu* data = menuBar()->addMenu(MainTexts::DataMenu());
    data->setObjectName(QStringLiteral("dataMenu"));
    data->addActions({addEntryAction, deleteEntryAction});
    data->addSeparator();
    data->addActions({propertiesAction, alignAction, offsetAction});
    data->addSeparator();
    data->addAction(fitBitmapsAction);

    CreateViewMenu();

    QMenu* help = menuBar()->addMenu(MainTexts::HelpMenu());
    help->setObjectName(QStringLiteral("helpMenu"));
    help->addActions({helpContentsAction, helpTopicSearchAction});
    help->addSeparator();
    help->addAction(aboutAction);
}

void TMainWindow::CreateToolBars() {
    QToolBar* file = addToolBar(MainTexts::FileToolBar());
    file->setObjectName(QStringLiteral("fileToolBar"));
    file->addActions({exitAction, openFileAction, saveFileAction, buildAction, settingsAction});
    QToolBar* data = addToolBar(MainTexts::DataToolBar());
    data->setObjectName(QStringLiteral("dataToolBar"));
    data->addActions({addEntryAction, deleteEntryAction, propertiesAction, alignAction});
    for (QToolBar* bar : {file, data}) {
        bar->setMovable(false);
        bar->setIconSize(QSize(16, 16));
    }
}

void TMainWindow::CreateCentralArea() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("mainSplitter"));
    entryList_ = new QTreeWidget(splitter);
    entryList_->setObjectName(QStringLiteral("entryList"));
    entryList_->setColumnCount(5);
    entryList_->setHeaderLabels(MainTexts::ListColumns());
    entryList_->setRootIsDecorated(false);
    entryList_->setUniformRowHeights(true);
    entryList_->setSortingEnabled(false);
    entryList_->setSelectionMode(QAbstractItemView::SingleSelection);
    entryList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    entryList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    entryList_->setFont(FixedPitchFont(12));
    entryList_->header()->setSectionsClickable(false);
    entryList_->setColumnWidth(0, 48);
    for (int column = 1; column <= 3; ++column) {
        entryList_->setColumnWidth(column, 40);
        entryList_->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    entryList_->setColumnWidth(4, 65);
    entryList_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* listMenu = new QMenu(this);
    listMenu->setObjectName(QStringLiteral("listMenu"));
    listMenu->addActions({addEntryAction, deleteEntryAction});
    listMenu->addSeparator();
    listMenu->addActions({propertiesAction, alignAction, offsetAction});
    connect(entryList_, &QWidget::customContextMenuRequested, this,
            [this, listMenu](const QPoint& at) {
                listMenu->popup(entryList_->viewport()->mapToGlobal(at));
            });
    connect(entryList_, &QTreeWidget::itemSelectionChanged, this,
            &TMainWindow::EntrySelectionChanged);
    connect(entryList_, &QTreeWidget::itemDoubleClicked, this, &TMainWindow::PropertiesTriggered);

    pictureArea_ = new QScrollArea(splitter);
    pictureArea_->setObjectName(QStringLiteral("pictureArea"));
    pictureArea_->setWidgetResizable(false);
    pictureArea_->setAlignment(Qt::AlignCenter); // a stage smaller than the view sits in its middle
    pictureFrame_ = new QFrame;
    pictureFrame_->setObjectName(QStringLiteral("pictureFrame"));
    pictureFrame_->setFrameShape(QFrame::Box);
    pictureFrame_->setLineWidth(1);
    previewImage_ = new TStageImage(pictureFrame_);
    previewImage_->move(1, 1);
    pictureArea_->setWidget(pictureFrame_);
    centring_ = new TStageCentring(pictureArea_, previewImage_, PreviewBoxCentre);
    splitter->addWidget(entryList_);
    splitter->addWidget(pictureArea_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 332});
    setCentralWidget(splitter);
}

void TMainWindow::CreateStatusBar() {
    countsLabel_ = new QLabel(this);
    countsLabel_->setObjectName(QStringLiteral("countsLabel"));
    countsLabel_->setMinimumWidth(70); // grows with large counts
    countsLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hintLabel_ = new QLabel(this);
    hintLabel_->setObjectName(QStringLiteral("hintLabel"));
    statusBar()->addWidget(countsLabel_);
    statusBar()->addWidget(hintLabel_, 1);
    // A menu's hint goes when the menu closes.
    for (QMenu* menu : findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToHide, this, [this] { ShowStatusHint(QString()); });
}

void TMainWindow::ShowStatusHint(const QString& hint) {
    hintLabel_->setText(hint.isEmpty() && !addEntryAction->isEnabled() ? MainTexts::NoListHint()
                                                                       : hint);
}

void TMainWindow::ReadSettings() {
    settings_ = ReadMainSettings(*services_.Store);
    windows_ = ReadWindowSettings(*services_.Store);
    // Nothing of the window kept yet: its first start picks the zoom for the room it gets.
    pickZoom_ = windows_.MainBounds.Empty() && !services_.Store->Read(OptionsSection, "ZoomRate");
    session_.SetOpenFileName(settings_.LastFile);
    RebuildHistoryMenu();
    budget_->ReadState(*services_.Store);
}

void TMainWindow::WriteSettings() {
    settings_.LastFile = session_.OpenFileName();
    WriteMainSettings(*services_.Store, settings_);
    RememberPlaces();
    WriteWindowSettings(*services_.Store, windows_);
    budget_->WriteState(*services_.Store);
}

void TMainWindow::SizePictureForZoom() {
    ZoomStageView(pictureArea_, pictureFrame_, previewImage_, settings_.ZoomRate, PreviewBoxCentre);
    if (shown_) centring_->Remember();
}

// ---- document and view ----

void TMainWindow::FillListView() {
    entryList_->blockSignals(true);
    entryList_->clear();
    for (const TListEntry& row : doc_.Rows) {
        auto* item = new QTreeWidgetItem(entryList_);
        item->setData(0, Qt::UserRole, row.Number);
        for (int column = 1; column <= 3; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    entryList_->blockSignals(false);
    RefreshRowTexts();
    diskWatch_->SetFiles(session_.WatchedFiles());
}

void TMainWindow::RefreshRowTexts() {
    for (int i = 0; i < entryList_->topLevelItemCount() && i < static_cast<int>(doc_.Rows.size());
         ++i) {
        const TListEntry& row = doc_.Rows[i];
        QTreeWidgetItem* item = entryList_->topLevelItem(i);
        item->setText(0, Q(Format("%5d", row.Number)));
        item->setText(1, Q(row.OffsetX));
        item->setText(2, Q(row.OffsetY));
        item->setText(3, Q(row.AxisY));
        item->setText(4, Q(row.FileName));
    }
    FitListColumns();
}

void TMainWindow::ShowCounts(const TImageCount& count) {
    countsLabel_->setText(Q(MainTexts::ImageCounts(count.DistinctFiles, count.Entries)));
}

const TListEntry* TMainWindow::SelectedRow() const {
    const std::optional<size_t> index = SelectedIndex();
    return index ? &doc_.Rows[*index] : nullptr;
}

void TMainWindow::EntrySelectionChanged() {
    ShowEntry(SelectedRow());
    UpdateCommands();
}

// ---- caption and state ----

void TMainWindow::SetModified(bool modified) {
    // The list as saved is the undo history's clean state.
    if (!modified && !undoStack_->isClean()) undoStack_->setClean();
    budget_->ListChanged(); // every change of the rows passes here
    if (modified != doc_.Modified) {
        doc_.Modified = modified;
        UpdateCaption();
    }
    UpdateCommands();
}

void TMainWindow::SetCurrentFile(const std::string& listPath) {
    if (session_.SetCurrentFile(listPath)) {
        UpdateCaption();
        diskWatch_->SetFiles(session_.WatchedFiles());
    }
    UpdateBuildHint();
}

void TMainWindow::UpdateCaption() {
    setWindowTitle(Q(Format("%s%s - %s", NativeOf(doc_.CurrentFile).c_str(),
                            doc_.Modified ? MainTexts::ModifiedMark().c_str() : "", ProgramTitle)));
}

void TMainWindow::UpdateBuildHint() {
    buildAction->setToolTip(Q(BuildHint(settings_.Choices.Mode, OutputSuffix(doc_.CurrentFile))));
}

// ---- history ----

void TMainWindow::RebuildHistoryMenu() {
    historySeparator_->setVisible(!settings_.History.Empty());
    // The clicked item may still be running its handler: it goes once that has finished.
    for (QAction* item : historyItems_) {
        fileMenu_->removeAction(item);
        item->deleteLater();
    }
    historyItems_.clear();
    const std::vector<std::string>& entries = settings_.History.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* item = new QAction(Q(settings_.History.Caption(i)), fileMenu_);
        item->setObjectName(QStringLiteral("History%1").arg(i));
        item->setData(static_cast<int>(i));
        connect(item, &QAction::triggered, this,
                [this, i] { HistoryItemTriggered(static_cast<int>(i)); });
        fileMenu_->addAction(item);
        historyItems_.push_back(item);
    }
}

void TMainWindow::HistoryItemTriggered(int index) {
    if (index < 0 || index >= static_cast<int>(settings_.History.Entries().size())) return;
    // Taken before the question: saving puts the saved file at the top and shifts the others.
    const QString path = Q(settings_.History.Entries()[index]);
    if (!QuerySaveChanges()) return;
    if (LoadListFile(path)) ApplyOpenedFile(path, true);
}

// ---- list files ----

bool TMainWindow::LoadListFile(const QString& path) {
    const std::optional<TImageCount> count = session_.Load(S(path));
    if (!count) return false;
    ClearHistory();
    FillListView();
    RebuildHistoryMenu();
    ShowCounts(*count);
    return true;
}

bool TMainWindow::SaveListFile(const QString& path) {
    const std::string oldFolder = doc_.Folder();
    if (!session_.Save(S(path))) return false;
    RebaseHistory(oldFolder, ExtractFilePath(ListFormOf(path)));
    RefreshRowTexts();
    RebuildHistoryMenu();
    return true;
}

bool TMainWindow::QuerySaveChanges() {
    switch (session_.AskToSave()) {
    case TSaveChoice::Continue:
        return true;
    case TSaveChoice::Save:
        return SaveListFile(Q(NativeOf(doc_.CurrentFile)));
    case TSaveChoice::SaveAs:
        return SaveAsNamed();
    case TSaveChoice::Cancel:
        break;
    }
    return false;
}

void TMainWindow::ApplyOpenedFile(const QString& path, bool makeVisible) {
    session_.Opened(S(path));
    SetModified(false);
    SetCurrentFile(ListFormOf(path));
    ShowStatusHint(QString());
    if (shown_) ShareWidth(true); // at the start, placing the window does it
    QTreeWidgetItem* first = entryList_->topLevelItem(0);
    if (!first) return;
    if (makeVisible) entryList_->scrollToItem(first);
    entryList_->setCurrentItem(first);
    first->setSelected(true);
    entryList_->setFocus();
}

void TMainWindow::NewFileTriggered() {
    if (!QuerySaveChanges()) return;
    const std::optional<QString> name =
        services_.Dialogs->SaveFileName(this, MainTexts::NewFileDialog(), QString());
    if (!name) return;
    session_.StartNew();
    ClearHistory();
    FillListView();
    SetModified(false);
    SetCurrentFile(ListFormOf(WithListExtension(*name)));
    ShowCounts({});
    ShowStatusHint(QString());
    ShowEntry(nullptr);
}

void TMainWindow::OpenFileTriggered() {
    if (!QuerySaveChanges()) return;
    const std::optional<QString> name =
        services_.Dialogs->OpenFileName(this, MainTexts::OpenFileDialog(), OpenDialogStart());
    if (!name) return;
    const QString path = ListFilePath(*name);
    session_.SetOpenFileName(S(path)); // the dialog keeps the chosen name, also when loading fails
    if (LoadListFile(path)) ApplyOpenedFile(path, true);
}

QString TMainWindow::OpenDialogStart() const {
    // The dialog opens in the current list's folder; the preset name stays when it lies there.
    const std::string folder = session_.FolderOnDisk();
    const QString preset = Q(session_.OpenFileName());
    if (folder.empty()) return preset;
    const QString native = QDir::cleanPath(Q(folder));
    if (!preset.isEmpty() && QFileInfo(preset).absolutePath() == native) return preset;
    return native;
}

void TMainWindow::SaveFileTriggered() {
    if (doc_.CurrentFile.empty()) {
        SaveAsNamed();
        return;
    }
    if (SaveListFile(Q(NativeOf(doc_.CurrentFile)))) SetModified(false);
}

void TMainWindow::SaveAsTriggered() {
    SaveAsNamed();
}

bool TMainWindow::SaveAsNamed() {
    const std::optional<QString> name = services_.Dialogs->SaveFileName(
        this, MainTexts::SaveFileDialog(), Q(session_.FolderOnDisk()));
    if (!name) return false;
    const QString path = ListFilePath(WithListExtension(*name));
    if (!SaveListFile(path)) return false;
    SetModified(false);
    SetCurrentFile(ListFormOf(path));
    return true;
}

void TMainWindow::ExitTriggered() {
    close();
}

void TMainWindow::DropFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    if (paths.size() == 1 && IsListFileName(paths.front())) {
        const QString path = ListFilePath(paths.front());
        if (LoadListFile(path)) ApplyOpenedFile(path, false);
        return;
    }
    AddDroppedFiles(paths);
}

// ---- preview ----

void TMainWindow::ShowEntry(const TListEntry* row) {
    if (!row) {
        PaintStage(nullptr, 0, 0, QString());
        return;
    }
    const TPreviewSource source = LoadPreviewImage(*row, doc_.Folder());
    if (!source.Image) {
        PaintStage(nullptr, 0, 0, Q(source.Message));
        return;
    }
    PaintStage(&*source.Image, source.X, source.Y, QString());
}

void TMainWindow::PaintStage(const TDIB* image, int x, int y, const QString& message) {
    if (image) {
        const TStageLook look{settings_.BGColor1, settings_.BGColor2, settings_.Color2Enable,
                              settings_.UseCenterLine};
        ComposeStage(stage_, work_, *image, x, y, session_.KeyColor(), look);
    } else {
        ComposeEmptyStage(stage_, ButtonFace());
    }
    previewImage_->ShowStage(stage_, message);
}

void TMainWindow::CenterLineTriggered() {
    settings_.UseCenterLine = !settings_.UseCenterLine;
    ShowEntry(SelectedRow());
}

void TMainWindow::GridTriggered() {
    settings_.Color2Enable = !settings_.Color2Enable;
    ShowEntry(SelectedRow());
}

// ---- settings, build, help, about ----

void TMainWindow::SettingsTriggered() {
    const TSettingsDialogValues before = SettingsDialogValuesOf(settings_);
    TSettingsDialog dialog(this);
    dialog.SetValues(before);
    if (dialog.exec() != QDialog::Accepted) return;
    const TSettingsDialogValues after = dialog.Values();
    ApplySettingsDialogValues(settings_, after);
    budget_->ListChanged(); // the mode or the reduction may have changed
    if (after.ZoomRate != before.ZoomRate) SizePictureForZoom();
    // A new PNG key colour matters to the preview only when the first picture uses it.
    const bool keyChanged = after.Choices.PngKeyColor != before.Choices.PngKeyColor;
    if (keyChanged) session_.UpdateKeyColor();
    if (keyChanged || PreviewNeedsRedraw(before, after)) ShowEntry(SelectedRow());
    UpdateBuildHint();
}

void TMainWindow::BuildTriggered() {
    const std::string suffix = OutputSuffix(doc_.CurrentFile);
    if (!services_.Messages->Question(BuildConfirmation(settings_.Choices.Mode, suffix))) return;
    TBuildPreparation preparation = PrepareBuild(doc_, settings_.Choices);
    if (preparation.Error.empty() && settings_.Choices.Fit) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const TFitResult fit = FitPhases(preparation.Settings.List, settings_.Choices);
        QApplication::restoreOverrideCursor();
        preparation.Error = fit.Error;
        preparation.Settings.Phases = fit.Table();
    }
    if (!preparation.Error.empty()) {
        services_.Messages->Error(preparation.Error);
        return;
    }
    const uint32_t before = MilliSeconds();
    int result = 0;
    {
        TBuildProgressWindow window(std::move(preparation.Settings), *services_.Messages, this);
        result = window.exec();
    }
    if (result == brOK) {
        const uint32_t elapsed = MilliSeconds() - before;
        services_.Messages->Notice(BuildCompletion(settings_.Choices.Mode, suffix, elapsed),
                                   BuildTexts::CommandCaption());
    } else if (result == brCancel) {
        services_.Messages->Notice(BuildTexts::CommandCancelled(), BuildTexts::CommandCaption());
    }
}

void TMainWindow::AboutTriggered() {
    about_->ShowAboutBox(this);
}

void TMainWindow::HelpContentsTriggered() {
    if (!help_) help_ = new THelpWindow(this);
    help_->ShowContents();
}

void TMainWindow::HelpTopicSearchTriggered() {
    if (!help_) help_ = new THelpWindow(this);
    help_->ShowTopicSearch();
}

// ---- window events ----

void TMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    if (!startFile_.isEmpty() && LoadListFile(startFile_))
        ApplyOpenedFile(startFile_, false);
    else
        ShowEntry(nullptr);
    // Only now: the list's pane and the view are placed with the window.
    shown_ = true;
    PlaceOnScreen();
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    if (!QuerySaveChanges()) {
        event->ignore();
        return;
    }
    WriteSettings();
    about_->StoreVersion();
    if (help_) help_->close();
    CloseViewWindows();
    event->accept();
}

bool TMainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        ShowStatusHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    event->acceptProposedAction();
    DropFiles(paths);
}
