#include "ui/dialogs/BulkAddDialog.h"

#include "models/EntryChecks.h"
#include "models/FreeNumbers.h"
#include "platform/IntText.h"
#include "platform/Messages.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/dialogs/FieldLabel.h"
#include "ui/dialogs/NumberEdit.h"
#include "ui/main/Fonts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

const int NumberRole = Qt::UserRole;
const int NameRole = Qt::UserRole + 1;

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(6);
    edit->setFixedWidth(48);
    return edit;
}

} // namespace

std::string AddManyRowText(int32_t number, const std::string& name) {
    return Format("%5d %s", number, name.c_str());
}

TBulkAddDialog::TBulkAddDialog(TMessages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setObjectName(QStringLiteral("bulkAddDialog"));
    setWindowTitle(DialogTexts::AddManyCaption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(ProportionalFont(12));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    CreateFields();
    fileList = new QListWidget(this);
    fileList->setObjectName(QStringLiteral("fileList"));
    fileList->setFrameShape(QFrame::NoFrame);
    fileList->setUniformItemSizes(true);
    layout->addWidget(fileList, 1);
    CreateButtons();
    QWidget* order[] = {okButton,    cancelButton, startNumberEdit, offsetXEdit,
                        offsetYEdit, axisYEdit,    fileList};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    // The designed size, but never so narrow that the fields cover their labels.
    setMinimumSize(layout->minimumSize().expandedTo(QSize(460, 240)));
    resize(std::max(minimumWidth(), 460), 302);
    okButton->setFocus();
}

// Mode 2 numbers go beyond the 65534 of the other modes, so the start box follows them.
void TBulkAddDialog::SetHighest(int32_t highest) {
    highest_ = highest;
    startNumberEdit->SetMax(static_cast<uint32_t>(std::max<int32_t>(65534, highest)));
}

void TBulkAddDialog::CreateFields() {
    auto* strip = new QHBoxLayout;
    startNumberEdit = new TNumberEdit(this);
    startNumberEdit->setObjectName(QStringLiteral("startNumberEdit"));
    startNumberEdit->SetMin(0);
    startNumberEdit->SetMax(65534);
    startNumberEdit->SetEnableException(false);
    startNumberEdit->setFixedWidth(64);
    startNumberEdit->setToolTip(DialogTexts::NumberTip());
    startNumberEdit->setStatusTip(DialogTexts::NumberStatus());
    startNumberLabel =
        MakeFieldLabel(this, "startNumberLabel", DialogTexts::StartNumberLabel(), startNumberEdit);
    offsetXEdit = MakeEdit(this, "offsetXEdit");
    offsetXLabel = MakeFieldLabel(this, "offsetXLabel", DialogTexts::OffsetXLabel(), offsetXEdit);
    offsetYEdit = MakeEdit(this, "offsetYEdit");
    offsetYLabel = MakeFieldLabel(this, "offsetYLabel", DialogTexts::OffsetYLabel(), offsetYEdit);
    axisYEdit = MakeEdit(this, "axisYEdit");
    axisYLabel = MakeFieldLabel(this, "axisYLabel", DialogTexts::AxisYLabel(), axisYEdit);
    for (QWidget* widget : std::initializer_list<QWidget*>{startNumberLabel, startNumberEdit,
                                                           offsetXLabel, offsetXEdit, offsetYLabel,
                                                           offsetYEdit, axisYLabel, axisYEdit})
        strip->addWidget(widget);
    strip->addStretch(1);
    static_cast<QBoxLayout*>(layout())->addLayout(strip);
    connect(startNumberEdit, &QLineEdit::textChanged, this, &TBulkAddDialog::StartNumberChanged);
}

void TBulkAddDialog::CreateButtons() {
    auto* strip = new QHBoxLayout;
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(DialogTexts::CancelButton(), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    strip->addStretch(1);
    strip->addWidget(okButton);
    strip->addWidget(cancelButton);
    strip->addStretch(1);
    static_cast<QBoxLayout*>(layout())->addLayout(strip);
    connect(okButton, &QPushButton::clicked, this, &TBulkAddDialog::OkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TBulkAddDialog::SetFiles(const std::vector<TFile>& files) {
    fileList->clear();
    for (size_t i = 0; i < files.size(); ++i) {
        auto* item = new QListWidgetItem(fileList);
        item->setSizeHint(QSize(0, 16));
        ShowFile(static_cast<int>(i), files[i]);
    }
}

void TBulkAddDialog::ShowFile(int row, const TFile& file) {
    QListWidgetItem* item = fileList->item(row);
    item->setData(NumberRole, file.Number);
    item->setData(NameRole, QString::fromStdString(file.Name));
    item->setText(QString::fromStdString(AddManyRowText(file.Number, file.Name)));
}

std::vector<TBulkAddDialog::TFile> TBulkAddDialog::Files() const {
    std::vector<TFile> files;
    for (int i = 0; i < fileList->count(); ++i) {
        const QListWidgetItem* item = fileList->item(i);
        files.push_back(
            {item->data(NameRole).toString().toStdString(), item->data(NumberRole).toInt()});
    }
    return files;
}

void TBulkAddDialog::StartNumberChanged() {
    const int32_t start = StrToIntDef(startNumberEdit->text().toStdString(), -1);
    okButton->setEnabled(start >= 0);
    if (start < 0) return;
    std::vector<TFile> files = Files();
    const std::vector<int32_t> numbers = AssignFileNumbers(entries_, files.size(), start, highest_);
    // Without enough free numbers the rows keep theirs and OK stays off.
    if (numbers.size() < files.size()) {
        okButton->setEnabled(false);
        return;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        files[i].Number = numbers[i];
        ShowFile(static_cast<int>(i), files[i]);
    }
}

void TBulkAddDialog::OkClicked() {
    const TDialogCheck check =
        CheckAddManyDialog(offsetXEdit->text().toStdString(), offsetYEdit->text().toStdString(),
                           axisYEdit->text().toStdString());
    if (check.Ok()) {
        accept();
        return;
    }
    messages_.Error(check.Error);
    QLineEdit* field = check.Focus == TEntryField::OffsetX   ? offsetXEdit
                       : check.Focus == TEntryField::OffsetY ? offsetYEdit
                                                             : axisYEdit;
    field->setFocus();
}
