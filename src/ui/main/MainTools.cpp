// The main window's side of the alignment and offset windows: what it hands them and what it
// takes back.
#include "ui/main/MainWindow.h"

#include "buildrun/BuildCommand.h"
#include "models/ListEdits.h"

#include "ui/align/AlignWindow.h"
#include "ui/align/OffsetWindow.h"

#include <QCheckBox>
#include <QTreeWidget>

namespace {

// Gathers what the alignment and offset windows both need at their start. The given index counts
// rows of the list, while the target counts alignment lines, so the lines must be made before the
// row can be looked up in them.
TAlignToolInputs ToolInputs(const TListDocument& doc, const TMainSettings& settings,
                            uint16_t keyColor, int rowIndex) {
    TAlignToolInputs inputs;
    inputs.ListFolder = doc.Folder();
    // Filled by position: both colours, then the switch for the second one, then the centre line.
    inputs.Look = {settings.BGColor1, settings.BGColor2, settings.Color2Enable,
                   settings.UseCenterLine};
    inputs.KeyColor = keyColor;
    inputs.Lines = MakeAlignLines(doc.Rows);
    inputs.TargetLine = LineOfRow(inputs.Lines, rowIndex);
    return inputs;
}

} // namespace

void TMainWindow::AlignTriggered() {
    const TListEntry* row = SelectedRow();
    if (!row) return;
    const int rowIndex = static_cast<int>(row - doc_.Rows.data());
    int target = -1;
    {
        TAlignWindow window(ToolInputs(doc_, settings_, session_.KeyColor(), rowIndex),
                            *services_.Messages, this);
        window.SetAlignState(alignState_);
        window.confirmSaveCheck->setChecked(settings_.ConfirmMoveSave);
        TBuildListResult built = MakeResolvedBuildList(doc_, settings_.Choices.Mode);
        window.SetCellSource(std::move(built.List), {settings_.Choices, 0}, built.Error);
        RunToolWindow(window);
        alignState_ = window.AlignState();
        settings_.ConfirmMoveSave = window.confirmSaveCheck->isChecked();
        target = window.TargetRow();
    }
    // The window may have rewritten the image file: show it again.
    SelectToolTarget(target);
}

void TMainWindow::OffsetTriggered() {
    const TListEntry* row = SelectedRow();
    if (!row) return;
    const int rowIndex = static_cast<int>(row - doc_.Rows.data());
    int target = -1;
    {
        const auto applied = [this](const TAppliedOffsets& change) {
            PushEdit(MakeOffsetEdit(doc_.Rows[static_cast<size_t>(change.RowIndex)].Number,
                                    change.OldX, change.OldY, change.NewX, change.NewY),
                     true);
        };
        TOffsetWindow window(ToolInputs(doc_, settings_, session_.KeyColor(), rowIndex), doc_.Rows,
                             applied, *services_.Messages, this);
        window.SetAlignState(alignState_);
        RunToolWindow(window);
        alignState_ = window.AlignState();
        target = window.TargetRow();
    }
    SelectToolTarget(target);
}

void TMainWindow::SelectToolTarget(int rowIndex) {
    if (QTreeWidgetItem* item = rowIndex >= 0 ? entryList_->topLevelItem(rowIndex) : nullptr) {
        entryList_->setCurrentItem(item);
        item->setSelected(true);
        entryList_->scrollToItem(item);
    }
    ShowEntry(SelectedRow());
}
