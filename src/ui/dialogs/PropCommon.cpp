#include "ui/dialogs/PropCommon.h"

#include "platform/Messages.h"
#include "ui/dialogs/ExtVCLs.h"
#include "ui/main/Fonts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

#include <algorithm>

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect place,
                  QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(place);
    label->setBuddy(buddy);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength, QRect place) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    edit->setGeometry(place);
    return edit;
}

void SetHint(QWidget* widget, const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    widget->setToolTip(hint.left(bar));
    widget->setStatusTip(hint.mid(bar + 1));
}

} // namespace

// The first call keeps the edit's maxLength in the property typingLimit, and later calls start
// from that, so one long text does not raise the limit for good. With a limit of 260, a text of
// 300 characters sets maxLength to 300, and a following one of 10 sets it back to 260.
void SetTextBeyondLimit(QLineEdit* edit, const QString& text) {
    const int limit = edit->property("typingLimit").isValid()
                          ? edit->property("typingLimit").toInt()
                          : edit->maxLength();
    edit->setProperty("typingLimit", limit);
    // Must come before setText(), which cuts its text to the limit in force.
    edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    edit->setText(text);
}

std::optional<QString> ChoosePictureFile(QWidget* parent, const QString& initial) {
    QFileDialog dialog(parent, QStringLiteral("画像ファイルの選択"), QFileInfo(initial).path(),
                       QStringLiteral("ビットマップ (*.bmp)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!initial.isEmpty()) dialog.selectFile(initial);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

TfrmPropCommon::TfrmPropCommon(TMessages& messages, int createMode, const TListEntries& rows,
                               QWidget* parent)
    : QDialog(parent), messages_(messages), createMode_(createMode), rows_(rows),
      chooser_(ChoosePictureFile) {
    setObjectName(QStringLiteral("frmPropCommon"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(ProportionalFont(12));
    CreateCommonControls();
}

void TfrmPropCommon::CreateCommonControls() {
    nedtNum = new TNumEdit(this);
    nedtNum->setObjectName(QStringLiteral("nedtNum"));
    nedtNum->SetMin(0);
    // Mode 2 numbers go beyond the 65534 of the other modes.
    nedtNum->SetMax(createMode_ == cmXVexa ? 2147483647 : 65534);
    nedtNum->SetEnableException(false);
    nedtNum->setGeometry(96, 12, 73, 22);
    Label1 = MakeLabel(this, "Label1", QStringLiteral("ナンバー(&N)："), {4, 12, 88, 22}, nedtNum);
    edtFileName = MakeEdit(this, "edtFileName", 260, {96, 76, 284, 22});
    Label2 =
        MakeLabel(this, "Label2", QStringLiteral("画像ﾌｧｲﾙ名(&F)："), {4, 76, 88, 22}, edtFileName);
    btnBrowse = new QPushButton(QStringLiteral("参照(&B)..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setGeometry(386, 75, 75, 25);
    btnBrowse->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    SetHint(nedtNum, QStringLiteral("画像ナンバー|画像ナンバーを指定してください"));
    SetHint(edtFileName, QStringLiteral("画像ﾌｧｲﾙ名|使用する画像ﾌｧｲﾙ名を指定してください"));
    SetHint(btnBrowse, QStringLiteral("画像ﾌｧｲﾙの参照|使用する画像ファイルを選択します"));
    SetHint(Button1, QStringLiteral("ＯＫ|設定内容を適用し、このダイアログを閉じます"));
    SetHint(Button2, QStringLiteral("キャンセル|設定内容を破棄し、このダイアログを閉じます"));
    connect(nedtNum, &QLineEdit::textChanged, this, &TfrmPropCommon::nedtNumChange);
    connect(edtFileName, &QLineEdit::textChanged, this, &TfrmPropCommon::edtFileNameChange);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmPropCommon::btnBrowseClick);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPropCommon::CreateEntryLayout() {
    setFixedSize(468, 169);
    edtOffsetX = MakeEdit(this, "edtOffsetX", 6, {96, 44, 56, 22});
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Ｘオフセット(&X)："), {4, 44, 88, 22},
                       edtOffsetX);
    edtOffsetY = MakeEdit(this, "edtOffsetY", 6, {252, 44, 56, 22});
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Ｙオフセット(&Y)："), {160, 44, 88, 22},
                       edtOffsetY);
    edtAxisY = MakeEdit(this, "edtAxisY", 6, {386, 44, 56, 22});
    Label6 = MakeLabel(this, "Label6", QStringLiteral("Ｙ軸(&V)："), {316, 44, 66, 22}, edtAxisY);
    Button1->setGeometry(148, 128, 80, 27);
    Button2->setGeometry(240, 128, 80, 27);
    Button1->setDefault(true);
    QWidget* order[] = {nedtNum,     edtOffsetX, edtOffsetY, edtAxisY,
                        edtFileName, btnBrowse,  Button1,    Button2};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    nedtNum->setFocus();
}

void TfrmPropCommon::nedtNumChange() {
    UpdateOkEnabled();
}

void TfrmPropCommon::edtFileNameChange() {
    UpdateOkEnabled();
}

// Uses the raw texts and not nedtNum->Value(), which would store a number that is still being
// typed.
void TfrmPropCommon::UpdateOkEnabled() {
    Button1->setEnabled(EntryOkEnabled(nedtNum->text().toStdString(),
                                       edtFileName->text().toStdString(), createMode_));
}

// Cancelling leaves the field and the remembered path alone. A chosen file is also where the next
// browse starts, even if the field is edited by hand in between.
void TfrmPropCommon::btnBrowseClick() {
    if (const std::optional<QString> chosen = chooser_(this, pictureFile_)) {
        pictureFile_ = *chosen;
        SetTextBeyondLimit(edtFileName, *chosen);
    }
}

// The result is null for None, and for the offset and axis fields before CreateEntryLayout(), so
// callers must test it.
QLineEdit* TfrmPropCommon::FieldOf(TEntryField field) const {
    switch (field) {
    case TEntryField::Number:
        return nedtNum;
    case TEntryField::OffsetX:
        return edtOffsetX;
    case TEntryField::OffsetY:
        return edtOffsetY;
    case TEntryField::AxisY:
        return edtAxisY;
    case TEntryField::FileName:
        return edtFileName;
    case TEntryField::None:
        break;
    }
    return nullptr;
}

// The fields go in as typed. A failed check leaves the dialog open, and the next press of OK
// starts again from the first check.
void TfrmPropCommon::RunOkChecks(std::optional<int32_t> formerNumber) {
    const TEntryDialogInput input{nedtNum->text().toStdString(),
                                  edtOffsetX->text().toStdString(),
                                  edtOffsetY->text().toStdString(),
                                  edtFileName->text().toStdString(),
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
