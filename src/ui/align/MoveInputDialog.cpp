#include "ui/align/MoveInputDialog.h"

#include "platform/PlatformTexts.h"
#include "ui/align/AlignTexts.h"
#include "ui/main/Fonts.h"
#include "ui/main/QtText.h"
#include "ui/main/WindowPlace.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

TMoveInputDialog::TMoveInputDialog(TMessages& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      messages_(messages) {
    setObjectName(QStringLiteral("moveInputDialog"));
    setWindowTitle(AlignTexts::DirectEntryCaption());
    setFont(ProportionalFont(12));
    auto* grid = new QGridLayout(this);
    xEdit = MakeEdit("xEdit");
    yEdit = MakeEdit("yEdit");
    grid->addWidget(new QLabel(AlignTexts::XLabel(), this), 0, 0);
    grid->addWidget(xEdit, 0, 1);
    grid->addWidget(new QLabel(AlignTexts::YLabel(), this), 1, 0);
    grid->addWidget(yEdit, 1, 1);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(AlignTexts::DirectEntryCancel(), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 2, 0, 1, 2);
    FitTitle(*this);
    setFixedSize(sizeHint());
    connect(okButton, &QPushButton::clicked, this, &TMoveInputDialog::OkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* TMoveInputDialog::MakeEdit(const char* name) {
    auto* edit = new QLineEdit(QStringLiteral("0"), this);
    edit->setObjectName(QLatin1String(name));
    // At most 4 characters typed, while a value set from the window shows whole: a validator
    // limits typing only, where the edit's own maximum length would also cut what is set.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{0,4}$")), edit));
    edit->setFixedWidth(48);
    connect(edit, &QLineEdit::textChanged, this, &TMoveInputDialog::XYChanged);
    return edit;
}

void TMoveInputDialog::SetXValue(int32_t value) {
    model_.SetXValue(value);
    xEdit->setText(Q(model_.XText()));
}

void TMoveInputDialog::SetYValue(int32_t value) {
    model_.SetYValue(value);
    yEdit->setText(Q(model_.YText()));
}

void TMoveInputDialog::XYChanged() {
    okButton->setEnabled(TMoveInputModel::OkEnabled(S(xEdit->text()), S(yEdit->text())));
}

void TMoveInputDialog::OkClicked() {
    const TMoveInputModel::TOkResult result = model_.Accept(S(xEdit->text()), S(yEdit->text()));
    if (result.Accepted) {
        accept();
        return;
    }
    messages_.Error(result.Error, PlatformTexts::ErrorCaption());
    (result.Focus == TMoveInputModel::TField::X ? xEdit : yEdit)->setFocus();
    okButton->setEnabled(false);
}

std::optional<std::pair<int, int>> RunMoveInput(QWidget* owner, TMessages& messages, int x, int y) {
    TMoveInputDialog dialog(messages, owner);
    dialog.SetXValue(x);
    dialog.SetYValue(y);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return std::make_pair(static_cast<int>(dialog.XValue()), static_cast<int>(dialog.YValue()));
}
