#pragma once

#include "ui/dialogs/EntryDialog.h"

// "データのプロパティ": the selected entry, which may keep its own number.
class TPropertiesDialog : public TEntryDialog {
    Q_OBJECT
  public:
    TPropertiesDialog(TMessages& messages, int createMode, const TListEntries& rows,
                      QWidget* parent = nullptr);

    // The number of the entry being edited.
    int32_t FormerNumber = 0;

  public slots:
    void OkClicked();
};
