#include "ui/dialogs/EntryDialog.h"

#include "platform/Messages.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/dialogs/FieldLabel.h"
#include "ui/dialogs/NumberEdit.h"
#include "ui/main/Fonts.h"
#include "ui/main/QtServices.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace {

QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    edit->setMinimumWidth(width);
    return edit;
}

void SetHint(QWidget* widget, const QString& tip, const QString& status) {
    widget->setToolTip(tip);
    widget->setStatusTip(status);
}

} // namespace

void SetTextBeyondLimit(QLineEdit* edit, const QString& text) {
    const int limit = edit->property("typingLimit").isValid()
                          ? edit->property("typingLimit").toInt()
                          : edit->maxLength();
    edit->setProperty("typingLimit", limit);
    edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    edit->setText(text);
}

std::optional<QString> ChoosePictureFile(QWidget* parent, const QString& initial) {
    // A folder (the list's, for a new entry) only says where the dialog starts.
    const bool folder = QFileInfo(initial).isDir();
    QFileDialog dialog(parent, DialogTexts::ChoosePictureCaption(),
                       folder ? initial : QFileInfo(initial).path(), DialogTexts::PictureFilter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    SizeFileDialog(dialog);
    if (!initial.isEmpty() && !folder) dialog.selectFile(initial);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

TEntryDialog::TEntryDialog(TMessages& messages, int createMode, const TListEntries& rows,
                           QWidget* parent)
    : QDialog(parent), messages_(messages), createMode_(createMode), rows_(rows),
      chooser_(ChoosePictureFile) {
    setObjectName(QStringLiteral("entryDialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(ProportionalFont(12));
    CreateCommonControls();
}

void TEntryDialog::CreateCommonControls() {
    numberEdit = new TNumberEdit(this);
    numberEdit->setObjectName(QStringLiteral("numberEdit"));
    numberEdit->SetMin(0);
    // Mode 2 numbers go beyond the 65534 of the other modes.
    numberEdit->SetMax(createMode_ == cmXVexa ? 2147483647 : 65534);
    numberEdit->SetEnableException(false);
    numberEdit->setFixedWidth(73);
    numberLabel = MakeFieldLabel(this, "numberLabel", DialogTexts::NumberLabel(), numberEdit);
    fileNameEdit = MakeEdit(this, "fileNameEdit", 260, 284);
    fileNameLabel =
        MakeFieldLabel(this, "fileNameLabel", DialogTexts::FileNameLabel(), fileNameEdit);
    browseButton = new QPushButton(DialogTexts::BrowseButton(), this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    browseButton->setAutoDefault(false);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setEnabled(false);
    cancelButton = new QPushButton(DialogTexts::CancelButton(), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    using namespace DialogTexts;
    SetHint(numberEdit, NumberTip(), NumberStatus());
    SetHint(fileNameEdit, FileNameTip(), FileNameStatus());
    SetHint(browseButton, BrowseTip(), BrowseStatus());
    SetHint(okButton, OkTip(), OkStatus());
    SetHint(cancelButton, CancelButton(), CancelStatus());
    connect(numberEdit, &QLineEdit::textChanged, this, &TEntryDialog::NumberChanged);
    connect(fileNameEdit, &QLineEdit::textChanged, this, &TEntryDialog::FileNameChanged);
    connect(browseButton, &QPushButton::clicked, this, &TEntryDialog::BrowseClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TEntryDialog::CreateEntryLayout() {
    offsetXEdit = MakeEdit(this, "offsetXEdit", 6, 56);
    offsetXLabel = MakeFieldLabel(this, "offsetXLabel", DialogTexts::OffsetXLabel(), offsetXEdit);
    offsetYEdit = MakeEdit(this, "offsetYEdit", 6, 56);
    offsetYLabel = MakeFieldLabel(this, "offsetYLabel", DialogTexts::OffsetYLabel(), offsetYEdit);
    axisYEdit = MakeEdit(this, "axisYEdit", 6, 56);
    axisYLabel = MakeFieldLabel(this, "axisYLabel", DialogTexts::AxisYLabel(), axisYEdit);
    okButton->setDefault(true);
    // Rows as designed: the number; offsets and Y axis; the file name; OK and Cancel centred.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 12, 8, 12);
    grid->setVerticalSpacing(8);
    grid->addWidget(numberLabel, 0, 0);
    grid->addWidget(numberEdit, 0, 1, Qt::AlignLeft);
    const std::pair<QLabel*, QLineEdit*> fields[] = {
        {offsetXLabel, offsetXEdit}, {offsetYLabel, offsetYEdit}, {axisYLabel, axisYEdit}};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(fields[i].first, 1, 2 * i);
        grid->addWidget(fields[i].second, 1, 2 * i + 1);
    }
    grid->addWidget(fileNameLabel, 2, 0);
    grid->addWidget(fileNameEdit, 2, 1, 1, 5);
    grid->addWidget(browseButton, 2, 6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 0, 1, 7);
    grid->setColumnStretch(5, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    QWidget* order[] = {numberEdit,   offsetXEdit,  offsetYEdit, axisYEdit,
                        fileNameEdit, browseButton, okButton,    cancelButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    numberEdit->setFocus();
}

void TEntryDialog::NumberChanged() {
    UpdateOkEnabled();
}

void TEntryDialog::FileNameChanged() {
    UpdateOkEnabled();
}

void TEntryDialog::UpdateOkEnabled() {
    okButton->setEnabled(EntryOkEnabled(numberEdit->text().toStdString(),
                                        fileNameEdit->text().toStdString(), createMode_));
}

void TEntryDialog::BrowseClicked() {
    if (const std::optional<QString> chosen = chooser_(this, pictureFile_)) {
        pictureFile_ = *chosen;
        SetTextBeyondLimit(fileNameEdit, *chosen);
    }
}

QLineEdit* TEntryDialog::FieldOf(TEntryField field) const {
    switch (field) {
    case TEntryField::Number:
        return numberEdit;
    case TEntryField::OffsetX:
        return offsetXEdit;
    case TEntryField::OffsetY:
        return offsetYEdit;
    case TEntryField::AxisY:
        return axisYEdit;
    case TEntryField::FileName:
        return fileNameEdit;
    case TEntryField::None:
        break;
    }
    return nullptr;
}

void TEntryDialog::RunOkChecks(std::optional<int32_t> formerNumber) {
    const TEntryDialogInput input{numberEdit->text().toStdString(),
                                  offsetXEdit->text().toStdString(),
                                  offsetYEdit->text().toStdString(),
                                  fileNameEdit->text().toStdString(),
                                  createMode_,
                                  formerNumber};
    const TDialogCheck check = CheckEntryDialog(input, rows_);
    if (check.Ok()) {
        accept();
        return;
    }
    messages_.Error(check.Error);
    if (QLineEdit* field = FieldOf(check.Focus)) field->setFocus();
}
