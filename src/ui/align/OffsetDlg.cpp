/*
 * Lets the user set offsets in a model by keys, a typed pair or the lists, and write them into the
 * document's entries. Handlers change model_ and then call ShowState, which copies its state to
 * the panels and the button. After offsets are written, by key or by button, the applied_ callback
 * gets them before the window is refreshed.
 */
#include "ui/align/OffsetDlg.h"

#include "ui/align/AlignTexts.h"
#include "ui/align/MoveInput.h"
#include "ui/main/QtText.h"
#include "ui/main/StageImage.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// As the base is constructed before model_, it may keep the reference it is given but not use the
// model yet.
TfrmOffset::TfrmOffset(TAlignToolInputs inputs, TListEntries& rows, TApplied applied,
                       TMessages& messages, QWidget* parent)
    : TAlignToolWindow(model_, messages, AlignTexts::OffsetCaption(), AlignTexts::OffsetXLabel(),
                       parent),
      model_(std::move(inputs), rows), applied_(std::move(applied)) {
    setObjectName(QStringLiteral("frmOffset"));
    btnApply = MakeButton("btnApply", AlignTexts::ApplyButton());
    btnApply->setEnabled(false);
    AddToButtonRow(btnApply);
    FinishLayout();
    connect(btnApply, &QPushButton::clicked, this, &TfrmOffset::btnApplyClick);
}

void TfrmOffset::FormShow() {
    model_.ChooseZoom(AlignState().ZoomIndex);
    model_.Open();
    ShowState();
}

void TfrmOffset::ShowState() {
    ShowToolState();
    pnlX->setText(Q(model_.PanelX()));
    pnlY->setText(Q(model_.PanelY()));
    btnApply->setEnabled(model_.ApplyEnabled());
}

bool TfrmOffset::FormKeyDown(const TAlignKey& key) {
    const TAlignKeyResult result = model_.KeyDown(key);
    // The callback is optional, and calling an empty std::function would throw, hence the test.
    if (result.Applied && applied_) applied_(model_.LastApplied());
    ShowState();
    if (result.OpenDirectEntry) pnlXYDblClick();
    return result.Consumed;
}

void TfrmOffset::pnlXYDblClick() {
    if (!model_.CanEnterDirectly()) return;
    const auto values = RunMoveInput(this, messages_, model_.DirectX(), model_.DirectY());
    if (!values) return;
    model_.ApplyDirectEntry(values->first, values->second);
    ShowState();
}

void TfrmOffset::cboTargetChange(int line) {
    model_.ChooseTarget(line);
    ShowState();
}

void TfrmOffset::cboLayerClick() {
    model_.ChooseLayer(cboLayer->currentIndex());
    ShowState();
}

void TfrmOffset::cboZoomChange() {
    model_.ChooseZoom(cboZoom->currentIndex());
    ShowState();
}

void TfrmOffset::btnApplyClick() {
    // Apply runs first in the condition, so the offsets are written even without a callback; the
    // owner is told only if it reports success.
    if (model_.Apply() && applied_) applied_(model_.LastApplied());
    ShowState();
}

// The offset window draws the main preview's guide box.
QPoint TfrmOffset::BoxCentre() const {
    return PreviewBoxCentre;
}

void TfrmOffset::FilesChangedOnDisk() {
    const TDiskChanges changes = model_.ChangedOnDisk();
    if (!changes.Any()) return;
    // Only what changed is read again, and unlike in the move window the user is not asked first.
    model_.ReloadChanged(changes);
    ShowState();
}
