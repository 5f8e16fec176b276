#include "ui/dialogs/AddEntryDialog.h"

#include "ui/dialogs/DialogTexts.h"

#include <QPushButton>

TAddEntryDialog::TAddEntryDialog(TMessages& messages, int createMode, const TListEntries& rows,
                                 QWidget* parent)
    : TEntryDialog(messages, createMode, rows, parent) {
    setObjectName(QStringLiteral("addEntryDialog"));
    setWindowTitle(DialogTexts::AddCaption());
    CreateEntryLayout();
    connect(okButton, &QPushButton::clicked, this, &TAddEntryDialog::OkClicked);
}

void TAddEntryDialog::OkClicked() {
    RunOkChecks(std::nullopt);
}
