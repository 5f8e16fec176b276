#pragma once

#include "models/AlignMoveModel.h"
#include "ui/align/AlignWindow.h"

class QCheckBox;

// The alignment window "320x240位置合わせ": shifts one entry's picture inside its own bitmap file.
class TfrmMove : public TAlignToolWindow {
    Q_OBJECT
  public:
    TfrmMove(TAlignToolInputs inputs, TMessages& messages, QWidget* parent = nullptr);

    TMoveModel& Model() { return model_; }

    QCheckBox* chkConfirm = nullptr;
    QLabel* pnlCell = nullptr;
    QPushButton* btnSave = nullptr;

  public slots:
    void btnSaveClick();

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

    TMoveModel model_;
};
