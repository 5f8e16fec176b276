/*
 * Turns the shared entry form into the dialog for one existing entry: the caller sets FormerNumber
 * before showing it, and OK hands that number to RunOkChecks().
 */
#include "ui/dialogs/PropDlg.h"

#include "ui/dialogs/DialogTexts.h"

#include <QPushButton>

TfrmPropData::TfrmPropData(TMessages& messages, int createMode, const TListEntries& rows,
                           QWidget* parent)
    : TfrmPropCommon(messages, createMode, rows, parent) {
    setObjectName(QStringLiteral("frmPropData"));
    setWindowTitle(DialogTexts::PropertiesCaption());
    CreateEntryLayout();
    connect(Button1, &QPushButton::clicked, this, &TfrmPropData::Button1Click);
}

void TfrmPropData::Button1Click() {
    RunOkChecks(FormerNumber);
}
