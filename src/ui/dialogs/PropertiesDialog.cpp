#include "ui/dialogs/PropertiesDialog.h"

#include "ui/dialogs/DialogTexts.h"

#include <QPushButton>

TPropertiesDialog::TPropertiesDialog(TMessages& messages, int createMode, const TListEntries& rows,
                                     QWidget* parent)
    : TEntryDialog(messages, createMode, rows, parent) {
    setObjectName(QStringLiteral("propertiesDialog"));
    setWindowTitle(DialogTexts::PropertiesCaption());
    CreateEntryLayout();
    connect(okButton, &QPushButton::clicked, this, &TPropertiesDialog::OkClicked);
}

void TPropertiesDialog::OkClicked() {
    RunOkChecks(FormerNumber);
}
