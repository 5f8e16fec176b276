#include "ui/align/AlignWindow.h"

#include "analysis/ShiftCost.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "platform/PlatformTexts.h"
#include "ui/align/AlignTexts.h"
#include "ui/budget/BudgetJob.h"
#include "ui/main/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

TAlignWindow::TAlignWindow(TAlignToolInputs inputs, TMessages& messages, QWidget* parent)
    : TAlignToolWindow(model_, messages, AlignTexts::AlignCaption(), AlignTexts::ShiftXLabel(),
                       parent),
      model_(std::move(inputs)) {
    setObjectName(QStringLiteral("alignWindow"));
    confirmSaveCheck = new QCheckBox(AlignTexts::ConfirmSaveCheck(), this);
    confirmSaveCheck->setObjectName(QStringLiteral("confirmSaveCheck"));
    confirmSaveCheck->setChecked(true);
    AddToOptionRow(confirmSaveCheck);
    cellsPanel = MakePanel("cellsPanel");
    AddToPanelRow(new QLabel(AlignTexts::CellsLabel(), this));
    AddToPanelRow(cellsPanel);
    saveButton = MakeButton("saveButton", AlignTexts::SaveButton());
    saveButton->setEnabled(false);
    AddToButtonRow(saveButton);

    // The cost of the shift in a row of its own, above the picture.
    auto* costRow = new QHBoxLayout;
    costPanel = MakePanel("costPanel");
    bestPanel = MakePanel("bestPanel");
    costPanel->setToolTip(AlignTexts::CostTip());
    bestPanel->setToolTip(AlignTexts::BestTip());
    bestButton = MakeButton("bestButton", AlignTexts::BestButton());
    bestButton->setToolTip(AlignTexts::BestButtonTip());
    bestButton->setEnabled(false);
    // Its caption names the key, so the row may not squeeze it.
    const int margin =
        bestButton->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, bestButton);
    bestButton->setMinimumWidth(
        std::max(bestButton->sizeHint().width(),
                 bestButton->fontMetrics().horizontalAdvance(bestButton->text()) + 2 * margin));
    costRow->addWidget(new QLabel(AlignTexts::CostLabel(), this));
    costRow->addWidget(costPanel);
    costRow->addWidget(new QLabel(AlignTexts::BestLabel(), this));
    // The best place's text takes the room there is and never widens the window.
    bestPanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bestPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    costRow->addWidget(bestPanel, 1);
    costRow->addWidget(bestButton);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertLayout(column->indexOf(pictureArea), costRow);
    FinishLayout();

    cellJob_ = new TBudgetJob(this);
    costTimer_ = new QTimer(this);
    costTimer_->setSingleShot(true);
    costTimer_->setInterval(0); // after the pending keys: a held key prices once per burst
    connect(costTimer_, &QTimer::timeout, this, &TAlignWindow::ShowCost);
    connect(cellJob_, &TBudgetJob::Finished, this, &TAlignWindow::ShowCost);
    connect(saveButton, &QPushButton::clicked, this, &TAlignWindow::SaveClicked);
    connect(bestButton, &QPushButton::clicked, this, &TAlignWindow::BestClicked);
}

void TAlignWindow::SetCellSource(TBuildList list, TBudgetOptions options, std::string listError) {
    list_ = std::move(list);
    options_ = options;
    options_.Near = 0; // the window needs no near duplicates
    listError_ = std::move(listError);
}

void TAlignWindow::StartCellJob() {
    pricedRow_ = -1;
    if (listError_.empty())
        cellJob_->Start(list_, options_, true);
    else
        cellJob_->Fail(listError_);
}

void TAlignWindow::ShowNoCost(const QString& text, const QString& why) {
    costPanel->setText(text);
    bestPanel->setText(QString());
    bestPanel->setToolTip(why);
    bestButton->setEnabled(false);
    model_.SetCheapestShift(std::nullopt);
}

void TAlignWindow::ShowCost() {
    costTimer_->stop();
    const auto& result = cellJob_->Result();
    if (!result || cellJob_->Running()) return ShowNoCost(AlignTexts::Computing(), QString());
    if (!result->Cells || !result->Cells->Ready())
        return ShowNoCost(QStringLiteral("--"), Q(result->Budget.Error));
    const int row = TargetRow();
    if (!model_.TargetLoaded() || row < 0 || row >= static_cast<int>(list_.size()))
        return ShowNoCost(QStringLiteral("--"), QString());
    if (row != pricedRow_) {
        pricedRow_ = row;
        TFolderListings listings;
        pricedError_ = LoadEntryImage(list_[static_cast<size_t>(row)].Number,
                                      list_[static_cast<size_t>(row)].FileName,
                                      options_.Choices.IsPaletteBuild(), priced_, listings);
    }
    if (!pricedError_.empty()) return ShowNoCost(QStringLiteral("--"), Q(pricedError_));
    const TShiftSuggestion suggestion =
        SuggestShift(priced_, model_.ShiftX(), model_.ShiftY(), *result->Cells,
                     list_[static_cast<size_t>(row)].Number);
    const TShiftCost& now = suggestion.Current;
    const TShiftCost& best = suggestion.Best;
    costPanel->setText(Q(Format("%3u/%3u", now.Cells, now.NewCells)));
    // The window shows Y positive upward.
    bestPanel->setText(
        Q(Format("%3u/%3u (%d, %d)", best.Cells, best.NewCells, best.ShiftX, -best.ShiftY)));
    bestPanel->setToolTip(AlignTexts::BestTip());
    const bool moves = best.ShiftX != now.ShiftX || best.ShiftY != now.ShiftY;
    model_.SetCheapestShift(moves ? std::optional(std::pair{best.ShiftX, best.ShiftY})
                                  : std::nullopt);
    bestButton->setEnabled(moves);
}

void TAlignWindow::BestClicked() {
    ShowCost();
    model_.MoveToCheapest();
    ShowState();
}

void TAlignWindow::ShowState() {
    TAlignToolWindow::ShowState();
    saveButton->setEnabled(model_.SaveEnabled());
    ShowUsedCells();
    // The list's cells are measured once shown, and again after a save changed a picture.
    if (model_.Saves() != savesMeasured_) {
        savesMeasured_ = model_.Saves();
        StartCellJob();
    }
    costTimer_->start();
}

void TAlignWindow::ShowUsedCells() {
    cellsPanel->setText(Q(model_.PanelCell()));
    QPalette palette = cellsPanel->palette();
    const bool warn = model_.Cells().LeftEdge;
    const QPalette& normal = QApplication::palette();
    palette.setColor(QPalette::Window, warn ? QColor(Qt::red) : normal.color(QPalette::Button));
    palette.setColor(QPalette::WindowText,
                     warn ? QColor(Qt::white) : normal.color(QPalette::WindowText));
    cellsPanel->setPalette(palette);
}

TAlignKeyResult TAlignWindow::KeyPressed(const TAlignKey& key) {
    // The cheapest shift is found for the shift as it is now, not as it was a key ago.
    if (AlignActionOf(key).Command == TAlignCommand::Cheapest) ShowCost();
    TAlignKeyResult result;
    try {
        result = model_.KeyDown(key, confirmSaveCheck->isChecked(), messages_);
    } catch (const std::exception& error) {
        messages_.Error(error.what(), PlatformTexts::ErrorCaption()); // Ctrl+W saves
        result.Consumed = true;
    }
    return result;
}

void TAlignWindow::SaveClicked() {
    try {
        model_.Save(confirmSaveCheck->isChecked(), messages_);
    } catch (const std::exception& error) {
        // What the save's own messages do not cover goes to the general error report.
        messages_.Error(error.what(), PlatformTexts::ErrorCaption());
    }
    ShowState();
}

void TAlignWindow::FilesChangedOnDisk() {
    const TDiskChanges changes = model_.ChangedOnDisk();
    if (!changes.Any()) return;
    // Reading the target again drops the shift not yet saved: only when the user says so.
    if (changes.Target && model_.HoldsUnsavedShift() &&
        !messages_.Question(AlignTexts::PictureChangedDropShift())) {
        model_.KeepDiskStamps();
        if (changes.Layer) model_.ReloadChanged({false, true});
        ShowState();
        return;
    }
    model_.ReloadChanged(changes);
    ShowState();
}
