#include "ui/dialogs/EnvDlg.h"

#include "ui/dialogs/ColorGrid.h"
#include "ui/main/Fonts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, QRect geometry) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(geometry);
    return group;
}

// Radio items laid out from top to bottom (or left to right), ids from 0.
QButtonGroup* MakeRadios(QGroupBox* group, const char* name, const QStringList& items,
                         QPoint origin, QPoint step) {
    auto* buttons = new QButtonGroup(group);
    buttons->setObjectName(QLatin1String(name));
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], group);
        radio->move(origin + step * i);
        radio->adjustSize();
        buttons->addButton(radio, i);
    }
    return buttons;
}

// An id without a button, such as 5 among three items, changes nothing, so the earlier choice
// stays.
void CheckItem(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) button->setChecked(true);
}

} // namespace

TfrmSetEnv::TfrmSetEnv(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmSetEnv"));
    setWindowTitle(QStringLiteral("環境設定"));
    setFixedSize(512, 409);
    setFont(ProportionalFont(12));
    CreatePreviewGroup();
    CreateOutputGroups();
    CreateColorGroup();
    CreateReductionGroup();
    CreateButtons();
}

void TfrmSetEnv::CreatePreviewGroup() {
    QGroupBox* grpMain =
        MakeGroup(this, "grpMain", QStringLiteral("プレビュー画面(&V)"), QRect(8, 8, 240, 112));
    chkUseCenter = new QCheckBox(QStringLiteral("中央線を表示(&L)"), grpMain);
    chkUseCenter->setObjectName(QStringLiteral("chkUseCenter"));
    chkUseCenter->move(12, 22);
    chkUseCenter->adjustSize();
    QGroupBox* zoom =
        MakeGroup(grpMain, "rdgZoomBox", QStringLiteral("拡大率(&Z)"), QRect(8, 48, 224, 54));
    rdgZoom = MakeRadios(
        zoom, "rdgZoom",
        {QStringLiteral("100%(&1)"), QStringLiteral("200%(&2)"), QStringLiteral("400%(&4)")},
        QPoint(10, 24), QPoint(72, 0));
}

void TfrmSetEnv::CreateOutputGroups() {
    QGroupBox* mode =
        MakeGroup(this, "rgpCreateMode", QStringLiteral("出力(&W)"), QRect(8, 128, 240, 96));
    rgpCreateMode = MakeRadios(mode, "rgpCreateModeItems",
                               {QStringLiteral("Qoroモード(&X)"), QStringLiteral("X拡張モード(&E)"),
                                QStringLiteral("XVexaモード(&P)")},
                               QPoint(12, 22), QPoint(0, 22));
    QGroupBox* grpMisc =
        MakeGroup(this, "grpMisc", QStringLiteral("その他(&E)"), QRect(8, 232, 240, 60));
    auto* lblResolution = new QLabel(QStringLiteral("解像度(&R)"), grpMisc);
    lblResolution->setObjectName(QStringLiteral("lblResolution"));
    lblResolution->setGeometry(12, 26, 70, 20);
    cboResolution = new QComboBox(grpMisc);
    cboResolution->setObjectName(QStringLiteral("cboResolution"));
    cboResolution->addItems(
        {QStringLiteral("ﾉｰﾏﾙ(x1)"), QStringLiteral("ﾊｲﾚｿﾞ(x2)"), QStringLiteral("ﾊｲﾚｿﾞ(x3)")});
    cboResolution->setGeometry(88, 24, 136, 22);
    lblResolution->setBuddy(cboResolution);
}

void TfrmSetEnv::CreateColorGroup() {
    QGroupBox* GroupBox1 =
        MakeGroup(this, "GroupBox1", QStringLiteral("背景色(&B)"), QRect(256, 8, 248, 112));
    chkColor2Enable = new QCheckBox(QStringLiteral("背景色２を有効にする(&E)"), GroupBox1);
    chkColor2Enable->setObjectName(QStringLiteral("chkColor2Enable"));
    chkColor2Enable->move(12, 22);
    chkColor2Enable->adjustSize();
    clgColors = new TColorGrid(GroupBox1);
    clgColors->setGeometry(12, 48, 224, 56);
}

void TfrmSetEnv::CreateReductionGroup() {
    chkUseDecColorDepth = new QCheckBox(QStringLiteral("減色する(&C)"), this);
    chkUseDecColorDepth->setObjectName(QStringLiteral("chkUseDecColorDepth"));
    chkUseDecColorDepth->move(264, 130);
    chkUseDecColorDepth->adjustSize();
    connect(chkUseDecColorDepth, &QCheckBox::toggled, this, &TfrmSetEnv::chkUseDecColorDepthClick);
    rdgDecColorDepth = MakeGroup(this, "rdgDecColorDepth", QString(), QRect(256, 150, 248, 104));
    rdgDecColorDepthItems = MakeRadios(
        rdgDecColorDepth, "rdgDecColorDepthItems",
        {QStringLiteral("汎用ﾊﾟﾚｯﾄ近似色(&H)"), QStringLiteral("256色以下限定(&G)"),
         QStringLiteral("24→16Bit ＆ 256色以下限定(&D)"), QStringLiteral("同一ﾊﾟﾚｯﾄ限定(&P)")},
        QPoint(12, 10), QPoint(0, 22));
    rdgDecColorDepth->setEnabled(false);
    const QStringList notes = {
        QStringLiteral("減色機能は作業効率を高めるためのものです"),
        QStringLiteral("リリース時には他の減色ツールを使用してください"),
        QStringLiteral("一口メモ："),
        QStringLiteral("256色以下限定モードがお勧めです。"),
        QStringLiteral("減色処理に成功した場合、元画像と全く"),
        QStringLiteral("同じ色になるので改めて別ツールで減色"),
        QStringLiteral("する必要がありません。"),
    };
    for (int i = 0; i < notes.size(); ++i) {
        auto* label = new QLabel(notes[i], this);
        label->setStyleSheet(QStringLiteral("color: red;"));
        label->setGeometry(256, 260 + i * 15, 256, 15);
    }
}

void TfrmSetEnv::CreateButtons() {
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(344, 372, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(428, 372, 75, 25);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSetEnv::chkUseDecColorDepthClick() {
    rdgDecColorDepth->setEnabled(chkUseDecColorDepth->isChecked());
}

void TfrmSetEnv::SetValues(const TEnvValues& v) {
    chkUseCenter->setChecked(v.UseCenterLine);
    CheckItem(rdgZoom, v.ZoomRate);
    chkUseDecColorDepth->setChecked(v.UseDecColorDepth);
    chkUseDecColorDepthClick();
    CheckItem(rdgDecColorDepthItems, v.DecColorDepthMethod);
    CheckItem(rgpCreateMode, v.CreateMode);
    cboResolution->setCurrentIndex(v.Resolution - 1);
    chkColor2Enable->setChecked(v.Color2Enable);
    color1_ = v.BGColor1;
    color2_ = v.BGColor2;
    clgColors->SetForegroundIndex(StandardColorIndex(v.BGColor1));
    clgColors->SetBackgroundIndex(StandardColorIndex(v.BGColor2));
}

TEnvValues TfrmSetEnv::Values() const {
    TEnvValues v;
    v.UseCenterLine = chkUseCenter->isChecked();
    v.ZoomRate = rdgZoom->checkedId();
    v.UseDecColorDepth = chkUseDecColorDepth->isChecked();
    v.DecColorDepthMethod = rdgDecColorDepthItems->checkedId();
    v.CreateMode = rgpCreateMode->checkedId();
    v.Resolution = cboResolution->currentIndex() + 1;
    v.Color2Enable = chkColor2Enable->isChecked();
    const int fg = clgColors->ForegroundIndex(), bg = clgColors->BackgroundIndex();
    v.BGColor1 = fg < 0 ? color1_ : StandardColors[fg];
    v.BGColor2 = bg < 0 ? color2_ : StandardColors[bg];
    return v;
}
