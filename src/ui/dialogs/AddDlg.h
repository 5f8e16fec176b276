#pragma once

#include "ui/dialogs/PropCommon.h"

// "データの追加": a new entry; the main window proposes the number.
class TfrmAddData : public TfrmPropCommon {
    Q_OBJECT
  public:
    TfrmAddData(TMessages& messages, int createMode, const TListEntries& rows,
                QWidget* parent = nullptr);

  public slots:
    void Button1Click();
};
