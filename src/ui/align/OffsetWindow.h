#pragma once

#include "models/OffsetModel.h"
#include "ui/align/AlignToolWindow.h"

#include <functional>

// The offset window "オフセット設定": sets an entry's X and Y offsets by eye.
class TOffsetWindow : public TAlignToolWindow {
    Q_OBJECT
  public:
    // rows: the document's entries; applied runs after offsets were written into one of them.
    using TApplied = std::function<void(const TAppliedOffsets&)>;
    TOffsetWindow(TAlignToolInputs inputs, TListEntries& rows, TApplied applied,
                  TMessages& messages, QWidget* parent = nullptr);

    TOffsetModel& Model() { return model_; }

    QPushButton* applyButton = nullptr;

  public slots:
    void ApplyClicked();

  protected:
    TAlignKeyResult KeyPressed(const TAlignKey& key) override;
    void ShowState() override;

  private:
    QPoint BoxCentre() const override;

    TOffsetModel model_;
    TApplied applied_;
};
