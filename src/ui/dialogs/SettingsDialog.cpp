#include "ui/dialogs/SettingsDialog.h"

#include "ui/dialogs/ColorGrid.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/main/Fonts.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

// Radio items in a row or a column of the group, ids from 0.
QButtonGroup* MakeRadios(QGroupBox* group, const char* name, const QStringList& items,
                         Qt::Orientation direction) {
    auto* buttons = new QButtonGroup(group);
    buttons->setObjectName(QLatin1String(name));
    auto* layout = direction == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(group))
                                               : new QVBoxLayout(group);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], group);
        layout->addWidget(radio);
        buttons->addButton(radio, i);
    }
    layout->addStretch(1);
    return buttons;
}

void CheckItem(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) button->setChecked(true);
}

} // namespace

TSettingsDialog::TSettingsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("settingsDialog"));
    setWindowTitle(DialogTexts::SettingsCaption());
    setFont(ProportionalFont(12));
    auto* layout = new QGridLayout(this);
    left_ = new QVBoxLayout;
    right_ = new QVBoxLayout;
    layout->addLayout(left_, 0, 0);
    layout->addLayout(right_, 0, 1);
    CreatePreviewGroup();
    CreateOutputGroups();
    CreateColorGroup();
    CreateReductionGroup();
    CreatePngGroup();
    left_->addStretch(1);
    right_->addStretch(1);
    CreateButtons();
    layout->addLayout(buttons_, 1, 0, 1, 2);
    // Every text whole: as large as the layout needs, at least the designed 512 x 409.
    setFixedSize(layout->sizeHint().expandedTo(QSize(512, 409)));
}

void TSettingsDialog::CreatePreviewGroup() {
    QGroupBox* grpMain = MakeGroup(this, "grpMain", DialogTexts::PreviewGroup());
    auto* column = new QVBoxLayout(grpMain);
    chkUseCenter = new QCheckBox(DialogTexts::CenterLineCheck(), grpMain);
    chkUseCenter->setObjectName(QStringLiteral("chkUseCenter"));
    column->addWidget(chkUseCenter);
    QGroupBox* zoom = MakeGroup(grpMain, "rdgZoomBox", DialogTexts::ZoomGroup());
    rdgZoom = MakeRadios(zoom, "rdgZoom", DialogTexts::ZoomChoices(), Qt::Horizontal);
    column->addWidget(zoom);
    left_->addWidget(grpMain);
}

void TSettingsDialog::CreateOutputGroups() {
    QGroupBox* mode = MakeGroup(this, "rgpCreateMode", DialogTexts::OutputGroup());
    rgpCreateMode =
        MakeRadios(mode, "rgpCreateModeItems", DialogTexts::CreateModeChoices(), Qt::Vertical);
    left_->addWidget(mode);
    QGroupBox* grpMisc = MakeGroup(this, "grpMisc", DialogTexts::OtherGroup());
    auto* row = new QHBoxLayout(grpMisc);
    auto* lblResolution = new QLabel(DialogTexts::ResolutionLabel(), grpMisc);
    lblResolution->setObjectName(QStringLiteral("lblResolution"));
    cboResolution = new QComboBox(grpMisc);
    cboResolution->setObjectName(QStringLiteral("cboResolution"));
    cboResolution->addItems(DialogTexts::ResolutionChoices());
    lblResolution->setBuddy(cboResolution);
    auto* grid = new QGridLayout;
    grid->addWidget(lblResolution, 0, 0);
    grid->addWidget(cboResolution, 0, 1);
    auto* lblLanguage = new QLabel(DialogTexts::LanguageLabel(), grpMisc);
    lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
    cboLanguage = new QComboBox(grpMisc);
    cboLanguage->setObjectName(QStringLiteral("cboLanguage"));
    cboLanguage->addItem(DialogTexts::JapaneseLanguage(), QStringLiteral("ja"));
    cboLanguage->addItem(DialogTexts::EnglishLanguage(), QStringLiteral("en"));
    lblLanguage->setBuddy(cboLanguage);
    grid->addWidget(lblLanguage, 1, 0);
    grid->addWidget(cboLanguage, 1, 1);
    auto* lblLanguageNote = new QLabel(DialogTexts::LanguageNote(), grpMisc);
    lblLanguageNote->setObjectName(QStringLiteral("lblLanguageNote"));
    grid->addWidget(lblLanguageNote, 2, 0, 1, 2);
    chkFitSheet = new QCheckBox(DialogTexts::FitSheetCheck(), grpMisc);
    chkFitSheet->setObjectName(QStringLiteral("chkFitSheet"));
    chkFitSheet->setToolTip(DialogTexts::FitSheetTip());
    grid->addWidget(chkFitSheet, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    row->addLayout(grid, 1);
    left_->addWidget(grpMisc);
}

void TSettingsDialog::CreateColorGroup() {
    QGroupBox* backgroundGroup = MakeGroup(this, "backgroundGroup", DialogTexts::BackgroundGroup());
    auto* column = new QVBoxLayout(backgroundGroup);
    chkColor2Enable = new QCheckBox(DialogTexts::SecondColourCheck(), backgroundGroup);
    chkColor2Enable->setObjectName(QStringLiteral("chkColor2Enable"));
    clgColors = new TColorGrid(backgroundGroup);
    clgColors->setFixedSize(224, 56);
    column->addWidget(chkColor2Enable);
    column->addWidget(clgColors);
    right_->addWidget(backgroundGroup);
}

void TSettingsDialog::CreateReductionGroup() {
    chkUseDecColorDepth = new QCheckBox(DialogTexts::ReduceCheck(), this);
    chkUseDecColorDepth->setObjectName(QStringLiteral("chkUseDecColorDepth"));
    connect(chkUseDecColorDepth, &QCheckBox::toggled, this,
            &TSettingsDialog::chkUseDecColorDepthClick);
    rdgDecColorDepth = MakeGroup(this, "rdgDecColorDepth", QString());
    rdgDecColorDepthItems = MakeRadios(rdgDecColorDepth, "rdgDecColorDepthItems",
                                       DialogTexts::ReductionChoices(), Qt::Vertical);
    rdgDecColorDepth->setEnabled(false);
    right_->addWidget(chkUseDecColorDepth);
    right_->addWidget(rdgDecColorDepth);
    const QStringList notes = DialogTexts::ReductionNotes();
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    for (const QString& note : notes) {
        auto* label = new QLabel(note, this);
        label->setStyleSheet(QStringLiteral("color: red;"));
        lines->addWidget(label);
    }
    right_->addLayout(lines);
}

void TSettingsDialog::CreatePngGroup() {
    QGroupBox* group = MakeGroup(this, "grpPng", DialogTexts::PngKeyGroup());
    group->setToolTip(DialogTexts::PngKeyTip());
    auto* row = new QHBoxLayout(group);
    edtPngKeyColor = new QLineEdit(group);
    edtPngKeyColor->setObjectName(QStringLiteral("edtPngKeyColor"));
    edtPngKeyColor->setMaxLength(7);
    edtPngKeyColor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("#[0-9A-Fa-f]{0,6}")), edtPngKeyColor));
    connect(edtPngKeyColor, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (ParseHexColor(text.toStdString(), pngKeyColor_)) ShowPngKeyColor();
    });
    group->setFocusProxy(edtPngKeyColor);
    btnPngKeyColor = new QPushButton(DialogTexts::ChooseColourButton(), group);
    btnPngKeyColor->setObjectName(QStringLiteral("btnPngKeyColor"));
    connect(btnPngKeyColor, &QPushButton::clicked, this, &TSettingsDialog::btnPngKeyColorClick);
    lblPngKeyColor = new QLabel(group);
    lblPngKeyColor->setObjectName(QStringLiteral("lblPngKeyColor"));
    lblPngKeyColor->setFixedSize(36, 22);
    lblPngKeyColor->setFrameShape(QFrame::Box);
    row->addWidget(edtPngKeyColor, 1);
    row->addWidget(btnPngKeyColor);
    row->addWidget(lblPngKeyColor);
    left_->addWidget(group);
    edtPngKeyColor->setText(QString::fromStdString(HexColorText(pngKeyColor_)));
    ShowPngKeyColor();
}

void TSettingsDialog::ShowPngKeyColor() {
    lblPngKeyColor->setStyleSheet(
        QStringLiteral("background: %1;").arg(QString::fromStdString(HexColorText(pngKeyColor_))));
}

void TSettingsDialog::btnPngKeyColorClick() {
    const QColor chosen =
        QColorDialog::getColor(QColor(int(pngKeyColor_ >> 16 & 0xFF), int(pngKeyColor_ >> 8 & 0xFF),
                                      int(pngKeyColor_ & 0xFF)),
                               this, DialogTexts::PngKeyCaption());
    if (!chosen.isValid()) return;
    pngKeyColor_ =
        uint32_t(chosen.red()) << 16 | uint32_t(chosen.green()) << 8 | uint32_t(chosen.blue());
    edtPngKeyColor->setText(QString::fromStdString(HexColorText(pngKeyColor_)));
    ShowPngKeyColor();
}

void TSettingsDialog::CreateButtons() {
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    cancelButton = new QPushButton(DialogTexts::CancelButton(), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    buttons_->addWidget(okButton);
    buttons_->addWidget(cancelButton);
}

void TSettingsDialog::chkUseDecColorDepthClick() {
    rdgDecColorDepth->setEnabled(chkUseDecColorDepth->isChecked());
}

void TSettingsDialog::SetValues(const TEnvValues& v) {
    chkUseCenter->setChecked(v.UseCenterLine);
    CheckItem(rdgZoom, v.ZoomRate);
    chkUseDecColorDepth->setChecked(v.Choices.Reduce);
    chkUseDecColorDepthClick();
    CheckItem(rdgDecColorDepthItems, v.Choices.Method);
    CheckItem(rgpCreateMode, v.Choices.Mode);
    cboResolution->setCurrentIndex(v.Choices.Resolution - 1);
    chkColor2Enable->setChecked(v.Color2Enable);
    chkFitSheet->setChecked(v.Choices.Fit);
    color1_ = v.BGColor1;
    color2_ = v.BGColor2;
    clgColors->SetForegroundIndex(StandardColorIndex(v.BGColor1));
    clgColors->SetBackgroundIndex(StandardColorIndex(v.BGColor2));
    pngKeyColor_ = v.Choices.PngKeyColor & 0xFFFFFF;
    edtPngKeyColor->setText(QString::fromStdString(HexColorText(pngKeyColor_)));
    ShowPngKeyColor();
    cboLanguage->setCurrentIndex(
        std::max(0, cboLanguage->findData(QString::fromStdString(v.Language))));
}

TEnvValues TSettingsDialog::Values() const {
    TEnvValues v;
    v.UseCenterLine = chkUseCenter->isChecked();
    v.ZoomRate = rdgZoom->checkedId();
    v.Choices.Reduce = chkUseDecColorDepth->isChecked();
    v.Choices.Method = static_cast<TReductionMethod>(rdgDecColorDepthItems->checkedId());
    v.Choices.Mode = static_cast<TCreateMode>(rgpCreateMode->checkedId());
    v.Choices.Resolution = cboResolution->currentIndex() + 1;
    v.Color2Enable = chkColor2Enable->isChecked();
    v.Choices.Fit = chkFitSheet->isChecked();
    const int fg = clgColors->ForegroundIndex(), bg = clgColors->BackgroundIndex();
    v.BGColor1 = fg < 0 ? color1_ : StandardColors[fg];
    v.BGColor2 = bg < 0 ? color2_ : StandardColors[bg];
    // An unfinished text keeps the last whole colour.
    v.Choices.PngKeyColor = pngKeyColor_;
    v.Language = cboLanguage->currentData().toString().toStdString();
    return v;
}
