#include "ui/align/OffsetWindow.h"

#include "ui/align/AlignTexts.h"
#include "ui/align/MoveInputDialog.h"
#include "ui/main/QtText.h"
#include "ui/main/StageImage.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TOffsetWindow::TOffsetWindow(TAlignToolInputs inputs, TListEntries& rows, TApplied applied,
                             TMessages& messages, QWidget* parent)
    : TAlignToolWindow(model_, messages, AlignTexts::OffsetCaption(), AlignTexts::OffsetXLabel(),
                       parent),
      model_(std::move(inputs), rows), applied_(std::move(applied)) {
    setObjectName(QStringLiteral("offsetWindow"));
    btnApply = MakeButton("btnApply", AlignTexts::ApplyButton());
    btnApply->setEnabled(false);
    AddToButtonRow(btnApply);
    FinishLayout();
    connect(btnApply, &QPushButton::clicked, this, &TOffsetWindow::btnApplyClick);
}

void TOffsetWindow::FormShow() {
    model_.ChooseZoom(AlignState().ZoomIndex);
    model_.Open();
    ShowState();
}

void TOffsetWindow::ShowState() {
    ShowToolState();
    pnlX->setText(Q(model_.PanelX()));
    pnlY->setText(Q(model_.PanelY()));
    btnApply->setEnabled(model_.ApplyEnabled());
}

bool TOffsetWindow::FormKeyDown(const TAlignKey& key) {
    const TAlignKeyResult result = model_.KeyDown(key);
    if (result.Applied && applied_) applied_(model_.LastApplied());
    ShowState();
    if (result.OpenDirectEntry) pnlXYDblClick();
    return result.Consumed;
}

void TOffsetWindow::pnlXYDblClick() {
    if (!model_.CanEnterDirectly()) return;
    const auto values = RunMoveInput(this, messages_, model_.DirectX(), model_.DirectY());
    if (!values) return;
    model_.ApplyDirectEntry(values->first, values->second);
    ShowState();
}

void TOffsetWindow::cboTargetChange(int line) {
    model_.ChooseTarget(line);
    ShowState();
}

void TOffsetWindow::cboLayerClick() {
    model_.ChooseLayer(cboLayer->currentIndex());
    ShowState();
}

void TOffsetWindow::cboZoomChange() {
    model_.ChooseZoom(cboZoom->currentIndex());
    ShowState();
}

void TOffsetWindow::btnApplyClick() {
    if (model_.Apply() && applied_) applied_(model_.LastApplied());
    ShowState();
}

// The offset window draws the main preview's guide box.
QPoint TOffsetWindow::BoxCentre() const {
    return PreviewBoxCentre;
}

void TOffsetWindow::FilesChangedOnDisk() {
    const TDiskChanges changes = model_.ChangedOnDisk();
    if (!changes.Any()) return;
    model_.ReloadChanged(changes);
    ShowState();
}
