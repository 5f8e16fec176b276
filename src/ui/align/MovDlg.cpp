#include "ui/align/MovDlg.h"

#include "ui/align/MoveInput.h"
#include "ui/main/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <exception>

TfrmMove::TfrmMove(TAlignToolInputs inputs, TMessages& messages, QWidget* parent)
    : TAlignToolWindow(model_, messages, QStringLiteral("320x240位置合わせ"),
                       QStringLiteral("シフト　Ｘ："), parent),
      model_(std::move(inputs)) {
    setObjectName(QStringLiteral("frmMove"));
    chkConfirm = new QCheckBox(QStringLiteral("保存確認"), this);
    chkConfirm->setObjectName(QStringLiteral("chkConfirm"));
    chkConfirm->setChecked(true);
    AddToOptionRow(chkConfirm);
    pnlCell = MakePanel("pnlCell");
    AddToPanelRow(new QLabel(QStringLiteral("使用セル："), this));
    AddToPanelRow(pnlCell);
    btnSave = MakeButton("btnSave", QStringLiteral("上書き保存"));
    btnSave->setEnabled(false);
    AddToButtonRow(btnSave);
    FinishLayout();
    connect(btnSave, &QPushButton::clicked, this, &TfrmMove::btnSaveClick);
}

void TfrmMove::FormShow() {
    model_.ChooseZoom(AlignState().ZoomIndex);
    model_.Open();
    ShowState();
}

void TfrmMove::ShowState() {
    ShowToolState();
    pnlX->setText(Q(model_.PanelX()));
    pnlY->setText(Q(model_.PanelY()));
    btnSave->setEnabled(model_.SaveEnabled());
    ShowUsedCells();
}

void TfrmMove::ShowUsedCells() {
    pnlCell->setText(Q(model_.PanelCell()));
    // The normal colours come from the application's palette and not from the panel's own, which
    // may still hold the red and white of an earlier warning.
    QPalette palette = pnlCell->palette();
    const bool warn = model_.Cells().LeftEdge;
    const QPalette& normal = QApplication::palette();
    palette.setColor(QPalette::Window, warn ? QColor(Qt::red) : normal.color(QPalette::Button));
    palette.setColor(QPalette::WindowText,
                     warn ? QColor(Qt::white) : normal.color(QPalette::WindowText));
    pnlCell->setPalette(palette);
}

bool TfrmMove::FormKeyDown(const TAlignKey& key) {
    TAlignKeyResult result;
    try {
        result = model_.KeyDown(key, chkConfirm->isChecked(), messages_);
    } catch (const std::exception& error) {
        messages_.Error(error.what(), "エラー"); // Ctrl+W saves
        result.Consumed = true;
    }
    ShowState();
    if (result.OpenDirectEntry) pnlXYDblClick();
    return result.Consumed;
}

void TfrmMove::pnlXYDblClick() {
    if (!model_.CanEnterDirectly()) return;
    const auto values = RunMoveInput(this, messages_, model_.DirectX(), model_.DirectY());
    if (!values) return;
    model_.ApplyDirectEntry(values->first, values->second);
    ShowState();
}

void TfrmMove::cboTargetChange(int line) {
    model_.ChooseTarget(line);
    ShowState();
}

void TfrmMove::cboLayerClick() {
    model_.ChooseLayer(cboLayer->currentIndex());
    ShowState();
}

void TfrmMove::cboZoomChange() {
    model_.ChooseZoom(cboZoom->currentIndex());
    ShowState();
}

void TfrmMove::btnSaveClick() {
    try {
        model_.Save(chkConfirm->isChecked(), messages_);
    } catch (const std::exception& error) {
        // What the save's own messages do not cover goes to the general error report.
        messages_.Error(error.what(), "エラー");
    }
    ShowState();
}
