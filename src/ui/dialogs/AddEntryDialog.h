#pragma once

#include "ui/dialogs/EntryDialog.h"

// "データの追加": a new entry; the main window proposes the number.
class TAddEntryDialog : public TEntryDialog {
    Q_OBJECT
  public:
    TAddEntryDialog(TMessages& messages, int createMode, const TListEntries& rows,
                    QWidget* parent = nullptr);

  public slots:
    void OkClicked();
};
