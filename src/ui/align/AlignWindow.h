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

    QCheckBox* chkConfirm = nullptr;
    QLabel* pnlCell = nullptr;
    QPushButton* btnSave = nullptr;
    QLabel* pnlCost = nullptr; // cells / new cells at the current shift
    QLabel* pnlBest = nullptr; // the same at the cheapest shift, and that shift
    QPushButton* btnBest = nullptr;

    void FilesChangedOnDisk() override;

  public slots:
    void btnSaveClick();
    void btnBestClick();

  protected:
    void FormShow() override;
    bool FormKeyDown(const TAlignKey& key) override;
    void pnlXYDblClick() override;
    void cboTargetChange(int line) override;
    void cboLayerClick() override;
    void cboZoomChange() override;

  private:
    void ShowState();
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
    int savesSeen_ = 0;
    int pricedRow_ = -1; // the entry whose picture priced_ holds
    TDIB priced_;
    std::string pricedError_;
};
