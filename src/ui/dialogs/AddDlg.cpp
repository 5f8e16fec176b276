/*
 * Turns the shared entry dialog into the add form: it sets the name, title and entry layout, and
 * Button1 runs the base class's OK checks with std::nullopt.
 */
#include "ui/dialogs/AddDlg.h"

#include "ui/dialogs/DialogTexts.h"

#include <QPushButton>

TfrmAddData::TfrmAddData(TMessages& messages, int createMode, const TListEntries& rows,
                         QWidget* parent)
    : TfrmPropCommon(messages, createMode, rows, parent) {
    setObjectName(QStringLiteral("frmAddData"));
    setWindowTitle(DialogTexts::AddCaption());
    CreateEntryLayout();
    connect(Button1, &QPushButton::clicked, this, &TfrmAddData::Button1Click);
}

void TfrmAddData::Button1Click() {
    RunOkChecks(std::nullopt);
}
