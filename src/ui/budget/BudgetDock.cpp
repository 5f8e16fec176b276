#include "ui/budget/BudgetDock.h"

#include "buildrun/BuildCommand.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "ui/budget/BudgetJob.h"
#include "ui/budget/BudgetTexts.h"
#include "ui/main/MainTexts.h"
#include "ui/main/QtText.h"

#include <QAction>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const StateName = "ShowCellBudget";
constexpr int RemeasureDelay = 300; // ms: a burst of edits is measured once
constexpr int NearDistance = 4;
constexpr int IconCells = 8; // cells drawn per group in its small picture
constexpr int IconZoom = 2;

// The numeric columns have to stay together from colNumber to colShared, because loops over that
// range set their width and alignment. The order must also match the headings from
// BudgetTexts::Columns().
enum TColumn { colNumber, colDrawn, colNew, colShared, colFile };

// The group's first cells side by side, enlarged.
QIcon GroupIcon(const TCellBudget& budget, const TNearGroup& group) {
    const int cells = std::min<int>(static_cast<int>(group.Cells.size()), IconCells);
    const int side = 16 * IconZoom;
    // Each cell takes 32 pixels plus a gap of 2, with no gap after the last: 3 cells give 3 * 34 -
    // 2 = 100 pixels. A group therefore needs at least one cell, or the width would be negative.
    QImage image(cells * (side + 2) - 2, side, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    for (int i = 0; i < cells; ++i) {
        const uint8_t* cell = budget.Cell(group.Cells[static_cast<size_t>(i)]);
        for (int pixel = 0; pixel < 256; ++pixel) {
            const uint8_t* at = cell + pixel * budget.PixelBytes;
            QRgb color;
            // One byte per pixel is an index into the budget's colours; otherwise the bytes lie in
            // the order blue, green, red.
            if (budget.PixelBytes == 1) {
                const TRGBQuad& quad = budget.Colors[*at];
                color = qRgb(quad.Red, quad.Green, quad.Blue);
            } else {
                color = qRgb(at[2], at[1], at[0]);
            }
            // Pixel 37 of the second cell (i = 1) is in column 5 of row 2, so its 2 by 2 block
            // starts at x = 34 + 10 = 44 and y = 4.
            const int x0 = i * (side + 2) + pixel % 16 * IconZoom, y0 = pixel / 16 * IconZoom;
            for (int y = 0; y < IconZoom; ++y)
                for (int x = 0; x < IconZoom; ++x)
                    image.setPixel(x0 + x, y0 + y, color);
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

QTreeWidgetItem* NumberItem(QTreeWidget* tree, const TBudgetEntry& entry, const QString& file) {
    auto* item = new QTreeWidgetItem(tree);
    // Numbers as numbers, so that a click on a heading sorts them as such.
    item->setData(colNumber, Qt::DisplayRole, entry.Number);
    item->setData(colDrawn, Qt::DisplayRole, entry.Drawn);
    item->setData(colNew, Qt::DisplayRole, entry.New);
    item->setData(colShared, Qt::DisplayRole, entry.Shared);
    item->setText(colFile, file);
    item->setToolTip(colFile, file); // whole also where the column elides it
    for (int column = colNumber; column <= colShared; ++column)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TBudgetDock::TBudgetDock(const TListDocument& document, const TMainSettings& settings,
                         QMainWindow* window)
    : QDockWidget(BudgetTexts::Caption(), window), document_(document), settings_(settings) {
    setObjectName(QStringLiteral("budgetDock"));
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(4, 4, 4, 4);
    totalBar = new QProgressBar(body);
    totalBar->setObjectName(QStringLiteral("totalBar"));
    totalBar->setTextVisible(true);
    stateLabel = new QLabel(body);
    stateLabel->setObjectName(QStringLiteral("stateLabel"));
    stateLabel->setWordWrap(true);
    stateLabel->setTextFormat(Qt::PlainText);
    fittedLabel = new QLabel(body);
    fittedLabel->setObjectName(QStringLiteral("fittedLabel"));
    fittedLabel->setToolTip(BudgetTexts::FittedTip());
    fitButton = new QPushButton(BudgetTexts::FitButton(), body);
    fitButton->setObjectName(QStringLiteral("fitButton"));
    fitButton->setEnabled(false);
    auto* fitRow = new QHBoxLayout;
    fitRow->addWidget(fittedLabel, 1);
    fitRow->addWidget(fitButton);
    column->addWidget(totalBar);
    column->addLayout(fitRow);
    column->addWidget(stateLabel);

    auto* split = new QSplitter(Qt::Vertical, body);
    entryCostList = new QTreeWidget(split);
    entryCostList->setObjectName(QStringLiteral("entryCostList"));
    entryCostList->setHeaderLabels(BudgetTexts::Columns());
    entryCostList->setRootIsDecorated(false);
    entryCostList->setUniformRowHeights(true);
    entryCostList->setSortingEnabled(true);
    entryCostList->sortByColumn(colNumber, Qt::AscendingOrder);
    entryCostList->setToolTip(BudgetTexts::ColumnsTip());
    for (int c = colNumber; c <= colShared; ++c)
        entryCostList->setColumnWidth(c, 48);
    // The names fill what the number columns leave, shortened in the middle when narrow.
    entryCostList->header()->setStretchLastSection(false);
    entryCostList->header()->setSectionResizeMode(colFile, QHeaderView::Stretch);
    entryCostList->setTextElideMode(Qt::ElideMiddle);
    nearGroupList = new QListWidget(split);
    nearGroupList->setObjectName(QStringLiteral("nearGroupList"));
    nearGroupList->setIconSize(QSize(IconCells * 34, 32));
    nearGroupList->setToolTip(BudgetTexts::NearTip());
    split->addWidget(entryCostList);
    split->addWidget(nearGroupList);
    column->addWidget(split, 1);
    setWidget(body);

    job_ = new TBudgetJob(this);
    delay_ = new QTimer(this);
    delay_->setSingleShot(true);
    delay_->setInterval(RemeasureDelay);
    watcher_ = new QFileSystemWatcher(this);
    connect(delay_, &QTimer::timeout, this, &TBudgetDock::Measure);
    connect(job_, &TBudgetJob::Finished, this, &TBudgetDock::ShowResult);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &TBudgetDock::ListChanged);
    // A hidden dock measures nothing; shown again, it catches up.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && outOfDate_ && !delay_->isActive() && !job_->Running()) delay_->start();
    });
    connect(entryCostList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        emit EntryChosen(item->data(colNumber, Qt::DisplayRole).toInt());
    });
    connect(fitButton, &QPushButton::clicked, this, [this] {
        emit FitRequested();
        fitButton->setEnabled(false);
    });
    connect(nearGroupList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit EntryChosen(item->data(Qt::UserRole).toInt()); });
    ListChanged();
}

void TBudgetDock::Install(QMainWindow* window) {
    window->addDockWidget(Qt::RightDockWidgetArea, this);
    QAction* toggle = toggleViewAction();
    toggle->setObjectName(QStringLiteral("cellBudgetAction"));
    toggle->setText(BudgetTexts::ToggleCaption());
    toggle->setStatusTip(BudgetTexts::ToggleStatus());
    // Beside the window's other views when it has a view menu, in one of its own otherwise.
    if (auto* view = window->findChild<QMenu*>(QStringLiteral("viewMenu"))) {
        view->addSeparator();
        view->addAction(toggle);
        return;
    }
    auto* menu = new QMenu(MainTexts::ViewMenu(), window);
    menu->setObjectName(QStringLiteral("viewMenu"));
    menu->addAction(toggle);
    const QList<QAction*> menus = window->menuBar()->actions();
    window->menuBar()->insertMenu(menus.isEmpty() ? nullptr : menus.back(), menu);
}

void TBudgetDock::ReadState(const TKeyValueStore& store) {
    setVisible(ReadBool(store, OptionsSection, StateName, false));
}

void TBudgetDock::WriteState(TKeyValueStore& store) const {
    // isHidden() tells whether the dock itself was hidden. isVisible() would also be false while
    // the main window is not shown, and a dock in use would be stored as closed.
    WriteBool(store, OptionsSection, StateName, !isHidden());
}

void TBudgetDock::ListChanged() {
    if (document_.Rows.empty()) {
        ShowNoEntries();
        return;
    }
    outOfDate_ = true;
    stateLabel->setText(BudgetTexts::OutOfDate());
    if (!isHidden()) delay_->start();
}

// Nothing to measure: what the panel is for, instead of a build's error.
void TBudgetDock::ShowNoEntries() {
    delay_->stop();
    outOfDate_ = false;
    stateLabel->setText(BudgetTexts::NoEntries());
    totalBar->setRange(0, 1);
    totalBar->setValue(0);
    totalBar->setFormat(QString());
    totalBar->setStyleSheet(QString());
    entryCostList->clear();
    nearGroupList->clear();
}

void TBudgetDock::Measure() {
    // The list as a build makes it; checks that fail are shown as the build would show them.
    TBuildListResult built = MakeResolvedBuildList(document_, settings_.Choices.Mode);
    if (!built.Error.empty()) {
        watcher_->removePaths(watcher_->files());
        job_->Fail(built.Error);
        return;
    }
    WatchFiles(built.List);
    job_->Start(std::move(built.List), {settings_.Choices, NearDistance}, false);
}

// A bitmap rewritten in place or replaced under its name (as the alignment window saves) is
// seen; the paths are set anew after each measurement, as a replaced file drops out.
void TBudgetDock::WatchFiles(const TBuildList& list) {
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    QStringList paths;
    for (const TBuildRecord& record : list)
        paths << Q(ListedNativePath(record.FileName));
    paths.removeDuplicates();
    if (!paths.isEmpty()) watcher_->addPaths(paths);
}

void TBudgetDock::ShowResult() {
    const auto& result = job_->Result();
    // A newer change is waiting, or the rows are gone meanwhile.
    if (!result || delay_->isActive() || document_.Rows.empty()) return;
    outOfDate_ = false;
    ShowTotal(*result);
    ShowFitted(*result);
    ShowEntries(*result);
    ShowGroups(*result);
}

void TBudgetDock::ShowTotal(const TBudgetResult& result) {
    const TCellBudget& budget = result.Budget;
    if (!budget.Error.empty()) {
        stateLabel->setText(Q(budget.Error).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        totalBar->setRange(0, 1);
        totalBar->setValue(0);
        totalBar->setFormat(QStringLiteral("--"));
        totalBar->setStyleSheet(QString());
        return;
    }
    const uint32_t total = budget.Total();
    const bool limited = budget.Limit > 0;
    const int maximum = static_cast<int>(limited ? budget.Limit : std::max<uint32_t>(total, 1));
    totalBar->setRange(0, maximum);
    totalBar->setValue(static_cast<int>(std::min<uint32_t>(total, static_cast<uint32_t>(maximum))));
    totalBar->setFormat(limited ? Q(BudgetTexts::TotalOfLimit(total, budget.Limit))
                                : BudgetTexts::Total(static_cast<int>(total)));
    const bool over = limited && total * 10 > budget.Limit * 9;
    totalBar->setStyleSheet(over ? QStringLiteral("QProgressBar::chunk { background-color: red; }")
                                 : QString());
    QString state = BudgetTexts::NearSummary(static_cast<int>(budget.Groups.size()),
                                             static_cast<int>(budget.Saved()));
    if (!budget.Overflow.empty())
        state = Q(budget.Overflow).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                QLatin1Char('\n') + state;
    stateLabel->setText(state);
}

// Beside the plain total, what the fitted build needs; the button while the fit is off.
void TBudgetDock::ShowFitted(const TBudgetResult& result) {
    const bool fitted = result.Budget.Error.empty() && result.Fitted > 0;
    fittedLabel->setText(
        fitted ? BudgetTexts::Fitted(static_cast<int>(result.Fitted), settings_.Choices.Fit)
               : QString());
    fitButton->setEnabled(fitted && !settings_.Choices.Fit &&
                          result.Fitted < result.Budget.Total());
}

void TBudgetDock::ShowEntries(const TBudgetResult& result) {
    const std::string folder = document_.Folder();
    entryCostList->setSortingEnabled(false);
    entryCostList->clear();
    for (const TBudgetEntry& entry : result.Budget.Entries)
        NumberItem(entryCostList, entry, Q(MakeRelativeFileName(entry.FileName, folder)));
    entryCostList->setSortingEnabled(true);
    if (!widened_ && !isFloating() && entryCostList->topLevelItemCount() > 0) {
        widened_ = true;
        emit WidthWanted(NamesWidth());
    }
}

int TBudgetDock::NumbersWidth() const {
    return width() - entryCostList->viewport()->width() +
           entryCostList->header()->sectionPosition(colFile);
}

int TBudgetDock::NamesWidth() const {
    const QAbstractItemView* view = entryCostList; // where the size hint is public
    return NumbersWidth() + std::max(view->sizeHintForColumn(colFile),
                                     entryCostList->header()->sectionSizeHint(colFile));
}

int TBudgetDock::NarrowestWidth() const {
    return NumbersWidth() + 4 * entryCostList->fontMetrics().averageCharWidth();
}

void TBudgetDock::ShowGroups(const TBudgetResult& result) {
    const TCellBudget& budget = result.Budget;
    nearGroupList->clear();
    for (const TNearGroup& group : budget.Groups) {
        std::string numbers;
        for (int32_t number : group.Entries)
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
        auto* item = new QListWidgetItem(
            GroupIcon(budget, group),
            Q(BudgetTexts::NearGroup(group.Cells.size(), group.Saved(), numbers)), nearGroupList);
        item->setData(Qt::UserRole, group.Entries.front());
    }
}
