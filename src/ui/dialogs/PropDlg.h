#pragma once

#include "ui/dialogs/PropCommon.h"

// "データのプロパティ": the selected entry, which may keep its own number.
class TfrmPropData : public TfrmPropCommon {
    Q_OBJECT
  public:
    TfrmPropData(TMessages& messages, int createMode, const TListEntries& rows,
                 QWidget* parent = nullptr);

    // The number of the entry being edited.
    int32_t FormerNumber = 0;

  public slots:
    void Button1Click();
};
