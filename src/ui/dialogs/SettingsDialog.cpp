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
    QGroupBox* previewGroup = MakeGroup(this, "previewGroup", DialogTexts::PreviewGroup());
    auto* column = new QVBoxLayout(previewGroup);
    centerLineCheck = new QCheckBox(DialogTexts::CenterLineCheck(), previewGroup);
    centerLineCheck->setObjectName(QStringLiteral("centerLineCheck"));
    column->addWidget(centerLineCheck);
    QGroupBox* zoom = MakeGroup(previewGroup, "zoomGroup", DialogTexts::ZoomGroup());
    zoomChoice = MakeRadios(zoom, "zoomChoice", DialogTexts::ZoomChoices(), Qt::Horizontal);
    column->addWidget(zoom);
    left_->addWidget(previewGroup);
}

void TSettingsDialog::CreateOutputGroups() {
    QGroupBox* mode = MakeGroup(this, "createModeGroup", DialogTexts::OutputGroup());
    createModeChoice =
        MakeRadios(mode, "createModeChoice", DialogTexts::CreateModeChoices(), Qt::Vertical);
    left_->addWidget(mode);
    QGroupBox* otherGroup = MakeGroup(this, "otherGroup", DialogTexts::OtherGroup());
    auto* row = new QHBoxLayout(otherGroup);
    auto* resolutionLabel = new QLabel(DialogTexts::ResolutionLabel(), otherGroup);
    resolutionLabel->setObjectName(QStringLiteral("resolutionLabel"));
    resolutionChoice = new QComboBox(otherGroup);
    resolutionChoice->setObjectName(QStringLiteral("resolutionChoice"));
    resolutionChoice->addItems(DialogTexts::ResolutionChoices());
    resolutionLabel->setBuddy(resolutionChoice);
    auto* grid = new QGridLayout;
    grid->addWidget(resolutionLabel, 0, 0);
    grid->addWidget(resolutionChoice, 0, 1);
    auto* languageLabel = new QLabel(DialogTexts::LanguageLabel(), otherGroup);
    languageLabel->setObjectName(QStringLiteral("languageLabel"));
    languageChoice = new QComboBox(otherGroup);
    languageChoice->setObjectName(QStringLiteral("languageChoice"));
    languageChoice->addItem(DialogTexts::JapaneseLanguage(), QStringLiteral("ja"));
    languageChoice->addItem(DialogTexts::EnglishLanguage(), QStringLiteral("en"));
    languageLabel->setBuddy(languageChoice);
    grid->addWidget(languageLabel, 1, 0);
    grid->addWidget(languageChoice, 1, 1);
    auto* languageNoteLabel = new QLabel(DialogTexts::LanguageNote(), otherGroup);
    languageNoteLabel->setObjectName(QStringLiteral("languageNoteLabel"));
    grid->addWidget(languageNoteLabel, 2, 0, 1, 2);
    fitSheetCheck = new QCheckBox(DialogTexts::FitSheetCheck(), otherGroup);
    fitSheetCheck->setObjectName(QStringLiteral("fitSheetCheck"));
    fitSheetCheck->setToolTip(DialogTexts::FitSheetTip());
    grid->addWidget(fitSheetCheck, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    row->addLayout(grid, 1);
    left_->addWidget(otherGroup);
}

void TSettingsDialog::CreateColorGroup() {
    QGroupBox* backgroundGroup = MakeGroup(this, "backgroundGroup", DialogTexts::BackgroundGroup());
    auto* column = new QVBoxLayout(backgroundGroup);
    secondColorCheck = new QCheckBox(DialogTexts::SecondColourCheck(), backgroundGroup);
    secondColorCheck->setObjectName(QStringLiteral("secondColorCheck"));
    colorGrid = new TColorGrid(backgroundGroup);
    colorGrid->setFixedSize(224, 56);
    column->addWidget(secondColorCheck);
    column->addWidget(colorGrid);
    right_->addWidget(backgroundGroup);
}

void TSettingsDialog::CreateReductionGroup() {
    reduceCheck = new QCheckBox(DialogTexts::ReduceCheck(), this);
    reduceCheck->setObjectName(QStringLiteral("reduceCheck"));
    connect(reduceCheck, &QCheckBox::toggled, this, &TSettingsDialog::ReduceCheckToggled);
    reductionGroup = MakeGroup(this, "reductionGroup", QString());
    reductionChoice = MakeRadios(reductionGroup, "reductionChoice", DialogTexts::ReductionChoices(),
                                 Qt::Vertical);
    reductionGroup->setEnabled(false);
    right_->addWidget(reduceCheck);
    right_->addWidget(reductionGroup);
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
    QGroupBox* group = MakeGroup(this, "pngKeyGroup", DialogTexts::PngKeyGroup());
    group->setToolTip(DialogTexts::PngKeyTip());
    auto* row = new QHBoxLayout(group);
    pngKeyColorEdit = new QLineEdit(group);
    pngKeyColorEdit->setObjectName(QStringLiteral("pngKeyColorEdit"));
    pngKeyColorEdit->setMaxLength(7);
    pngKeyColorEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("#[0-9A-Fa-f]{0,6}")), pngKeyColorEdit));
    connect(pngKeyColorEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (ParseHexColor(text.toStdString(), pngKeyColor_)) ShowPngKeyColor();
    });
    group->setFocusProxy(pngKeyColorEdit);
    pngKeyColorButton = new QPushButton(DialogTexts::ChooseColourButton(), group);
    pngKeyColorButton->setObjectName(QStringLiteral("pngKeyColorButton"));
    connect(pngKeyColorButton, &QPushButton::clicked, this, &TSettingsDialog::PngKeyColorClicked);
    pngKeyColorLabel = new QLabel(group);
    pngKeyColorLabel->setObjectName(QStringLiteral("pngKeyColorLabel"));
    pngKeyColorLabel->setFixedSize(36, 22);
    pngKeyColorLabel->setFrameShape(QFrame::Box);
    row->addWidget(pngKeyColorEdit, 1);
    row->addWidget(pngKeyColorButton);
    row->addWidget(pngKeyColorLabel);
    left_->addWidget(group);
    pngKeyColorEdit->setText(QString::fromStdString(HexColorText(pngKeyColor_)));
    ShowPngKeyColor();
}

void TSettingsDialog::ShowPngKeyColor() {
    pngKeyColorLabel->setStyleSheet(
        QStringLiteral("background: %1;").arg(QString::fromStdString(HexColorText(pngKeyColor_))));
}

void TSettingsDialog::PngKeyColorClicked() {
    const QColor chosen =
        QColorDialog::getColor(QColor(int(pngKeyColor_ >> 16 & 0xFF), int(pngKeyColor_ >> 8 & 0xFF),
                                      int(pngKeyColor_ & 0xFF)),
                               this, DialogTexts::PngKeyCaption());
    if (!chosen.isValid()) return;
    pngKeyColor_ =
        uint32_t(chosen.red()) << 16 | uint32_t(chosen.green()) << 8 | uint32_t(chosen.blue());
    pngKeyColorEdit->setText(QString::fromStdString(HexColorText(pngKeyColor_)));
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

void TSettingsDialog::ReduceCheckToggled() {
    reductionGroup->setEnabled(reduceCheck->isChecked());
}

void TSettingsDialog::SetValues(const TSettingsDialogValues& v) {
    centerLineCheck->setChecked(v.UseCenterLine);
    CheckItem(zoomChoice, v.ZoomRate);
    reduceCheck->setChecked(v.Choices.Reduce);
    ReduceCheckToggled();
    CheckItem(reductionChoice, v.Choices.Method);
    CheckItem(createModeChoice, v.Choices.Mode);
    resolutionChoice->setCurrentIndex(v.Choices.Resolution - 1);
    secondColorCheck->setChecked(v.Color2Enable);
    fitSheetCheck->setChecked(v.Choices.Fit);
    color1_ = v.BGColor1;
    color2_ = v.BGColor2;
    colorGrid->SetForegroundIndex(StandardColorIndex(v.BGColor1));
    colorGrid->SetBackgroundIndex(StandardColorIndex(v.BGColor2));
    pngKeyColor_ = v.Choices.PngKeyColor & 0xFFFFFF;
    pngKeyColorEdit->setText(QString::fromStdString(HexColorText(pngKeyColor_)));
    ShowPngKeyColor();
    languageChoice->setCurrentIndex(
        std::max(0, languageChoice->findData(QString::fromStdString(v.Language))));
}

TSettingsDialogValues TSettingsDialog::Values() const {
    TSettingsDialogValues v;
    v.UseCenterLine = centerLineCheck->isChecked();
    v.ZoomRate = zoomChoice->checkedId();
    v.Choices.Reduce = reduceCheck->isChecked();
    v.Choices.Method = static_cast<TReductionMethod>(reductionChoice->checkedId());
    v.Choices.Mode = static_cast<TCreateMode>(createModeChoice->checkedId());
    v.Choices.Resolution = resolutionChoice->currentIndex() + 1;
    v.Color2Enable = secondColorCheck->isChecked();
    v.Choices.Fit = fitSheetCheck->isChecked();
    const int fg = colorGrid->ForegroundIndex(), bg = colorGrid->BackgroundIndex();
    v.BGColor1 = fg < 0 ? color1_ : StandardColors[fg];
    v.BGColor2 = bg < 0 ? color2_ : StandardColors[bg];
    // An unfinished text keeps the last whole colour.
    v.Choices.PngKeyColor = pngKeyColor_;
    v.Language = languageChoice->currentData().toString().toStdString();
    return v;
}
