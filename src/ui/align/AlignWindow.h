#pragma once

#include "analysis/CellBudget.h"
#include "models/AlignMoveModel.h"
#include "platform/Dib.h"
#include "ui/align/AlignToolWindow.h"

class QCheckBox;
class TBudgetJob;

// The alignment window "320x240位置合わせ": shifts one entry's picture inside its own bitmap file.
class TAlignWindow : public TAlignToolWindow {
    Q_OBJECT
  public:
    TAlignWindow(TAlignToolInputs inputs, TMessages& messages, QWidget* parent = nullptr);

    TMoveModel& Model() { return model_; }
    // The list as a build makes it (row i is entry i) and how it builds, or why it cannot be
    // made: the window prices the target's shifts against the other entries' cells.
    void SetCellSource(TBuildList list, TBudgetOptions options, std::string listError);

    QCheckBox* confirmSaveCheck = nullptr;
    QLabel* cellsPanel = nullptr;
    QPushButton* saveButton = nullptr;
    QLabel* costPanel = nullptr; // cells / new cells at the current shift
    QLabel* bestPanel = nullptr; // the same at the cheapest shift, and that shift
    QPushButton* bestButton = nullptr;

    void FilesChangedOnDisk() override;

  public slots:
    void SaveClicked();
    void BestClicked();

  protected:
    TAlignKeyResult KeyPressed(const TAlignKey& key) override;
    void ShowState() override;

  private:
    void ShowUsedCells();
    void StartCellJob();
    void ShowCost();
    void ShowNoCost(const QString& text, const QString& why);

    TMoveModel model_;
    TBudgetJob* cellJob_ = nullptr;
    QTimer* costTimer_ = nullptr;
    TBuildList list_;
    TBudgetOptions options_;
    std::string listError_;
    int savesMeasured_ = -1; // the saves the list's cells were measured after; none before shown
    int pricedRow_ = -1;     // the entry whose picture priced_ holds
    TDIB priced_;
    std::string pricedError_;
};
