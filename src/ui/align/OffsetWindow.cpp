#include "ui/align/OffsetWindow.h"

#include "ui/align/AlignTexts.h"
#include "ui/main/StageImage.h"

#include <QPushButton>

TOffsetWindow::TOffsetWindow(TAlignToolInputs inputs, TListEntries& rows, TApplied applied,
                             TMessages& messages, QWidget* parent)
    : TAlignToolWindow(model_, messages, AlignTexts::OffsetCaption(), AlignTexts::OffsetXLabel(),
                       parent),
      model_(std::move(inputs), rows), applied_(std::move(applied)) {
    setObjectName(QStringLiteral("offsetWindow"));
    applyButton = MakeButton("applyButton", AlignTexts::ApplyButton());
    applyButton->setEnabled(false);
    AddToButtonRow(applyButton);
    FinishLayout();
    connect(applyButton, &QPushButton::clicked, this, &TOffsetWindow::ApplyClicked);
}

void TOffsetWindow::ShowState() {
    TAlignToolWindow::ShowState();
    applyButton->setEnabled(model_.ApplyEnabled());
}

TAlignKeyResult TOffsetWindow::KeyPressed(const TAlignKey& key) {
    const TAlignKeyResult result = model_.KeyDown(key);
    if (result.Applied && applied_) applied_(model_.LastApplied());
    return result;
}

void TOffsetWindow::ApplyClicked() {
    if (model_.Apply() && applied_) applied_(model_.LastApplied());
    ShowState();
}

// The offset window draws the main preview's guide box.
QPoint TOffsetWindow::BoxCentre() const {
    return PreviewBoxCentre;
}
