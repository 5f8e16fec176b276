#include "models/AlignMoveModel.h"

#include "models/AlignMoveInput.h"
#include "models/ModelTexts.h"
#include "pattern/FramePhase.h"
#include "platform/IntText.h"
#include "platform/PlatformTexts.h"

#include <utility>

TMoveModel::TMoveModel(TAlignToolInputs inputs) : TAlignTool(std::move(inputs)) {}

void TMoveModel::Open() {
    SetLayerLine(0);
    LoadTarget();
    RedrawStage();
}

void TMoveModel::ChooseTarget(int line) {
    SetTargetLine(line);
    LoadTarget();
    RedrawStage();
}

void TMoveModel::ChooseLayer(int layerLine) {
    SetLayerLine(layerLine);
    LoadLayer();
    RedrawStage();
}

void TMoveModel::ChooseZoom(int zoomIndex) {
    SetZoom(zoomIndex);
    RedrawStage();
}

void TMoveModel::LoadTarget() {
    pictures_.LoadTarget(TargetPath());
    saveEnabled_ = false;
}

void TMoveModel::LoadLayer() {
    pictures_.LoadLayer(LayerPath());
}

void TMoveModel::RedrawStage() {
    // The result is kept because PanelCell shows its count.
    cells_ = ComposeAlignStage(stage_, inputs_.Look, pictures_, shiftX_, shiftY_, inputs_.KeyColor);
}

// Clamping comes first, so that panel, stage and save state all use the same limited shift.
void TMoveModel::RefreshShift() {
    shiftX_ = ClampInt(shiftX_, -ShiftXLimit, ShiftXLimit);
    shiftY_ = ClampInt(shiftY_, -ShiftYLimit, ShiftYLimit);
    ShowShift();
    RedrawStage();
    saveEnabled_ = (shiftX_ != 0 || shiftY_ != 0) && TargetLoaded();
}

void TMoveModel::MoveBy(const TAlignAction& action) {
    if (!TargetLoaded()) return;
    if (action.Command == TAlignCommand::Home) {
        shiftX_ = shiftY_ = 0;
    } else {
        // Each step is at most 16 and the shift is clamped after every one: no overflow.
        shiftX_ += action.DX * action.Step;
        shiftY_ += action.DY * action.Step;
    }
    RefreshShift();
}

// A shift belongs to the pair of pictures shown, so it returns to zero when either line really
// changes. At the end of a list the step fails, and the shift is kept and merely refreshed.
void TMoveModel::StepLine(const TAlignAction& action, int delta) {
    if (action.Layer ? StepLayerLine(delta) : StepTargetLine(delta)) {
        shiftX_ = shiftY_ = 0;
        if (action.Layer)
            LoadLayer();
        else
            LoadTarget();
    }
    RefreshShift();
}

void TMoveModel::StepZoomOrRefresh(int delta) {
    if (StepZoom(delta))
        RedrawStage();
    else
        RefreshShift();
}

TAlignKeyResult TMoveModel::KeyDown(const TAlignKey& key, bool confirm, TMessages& messages) {
    const TAlignAction action = AlignActionOf(key);
    switch (action.Command) {
    case TAlignCommand::Move:
    case TAlignCommand::Home:
        MoveBy(action);
        return {true, false, false};
    case TAlignCommand::Cheapest:
        MoveToCheapest();
        return {true, false, false};
    case TAlignCommand::Save:
        // With nothing to save, the default result is returned instead of the one for a handled
        // key.
        if (!saveEnabled_) return {};
        Save(confirm, messages);
        return {true, false, false};
    default:
        return SharedKeyDown(action);
    }
}

void TMoveModel::MoveToCheapest() {
    // There may be no cheapest shift, so it is tested before it is read.
    if (!TargetLoaded() || !cheapest_) return;
    shiftX_ = cheapest_->first;
    shiftY_ = cheapest_->second;
    RefreshShift();
}

void TMoveModel::ApplyDirectEntry(int x, int y) {
    if (!TargetLoaded()) return;
    shiftX_ = x;
    // The entry counts y upward and the stage downward: entering 5 stores -5, which ShowShift
    // turns back into 5.
    shiftY_ = -y;
    ShowShift();
    RedrawStage();
    saveEnabled_ = (shiftX_ != 0 || shiftY_ != 0) && TargetLoaded();
}

void TMoveModel::Save(bool confirm, TMessages& messages) {
    if (!TargetLoaded()) return;
    if (confirm &&
        !messages.Question(ModelTexts::SaveConfirmation(), PlatformTexts::QuestionCaption()))
        return;
    // Pixels pushed off the saved picture are gone once it is written: asked whatever confirm.
    const TDIB& target = pictures_.Target;
    if (!SavedPictureKeeps(BoxAgainstCorner(target), target.Width(), target.Height(), shiftX_,
                           shiftY_) &&
        !messages.Question(ModelTexts::SaveCrops(), PlatformTexts::QuestionCaption()))
        return;
    const std::string path = TargetPath();
    const std::string error = SaveShiftedTarget(pictures_.Target, shiftX_, shiftY_, path, writer_);
    if (!error.empty()) {
        messages.Error(error, PlatformTexts::ErrorCaption());
        return;
    }
    ++saves_;
    LoadTarget();
    shiftX_ = shiftY_ = 0;
    ShowShift();
    // The layer may be the same file: it is read again.
    LoadLayer();
    RedrawStage();
    saveEnabled_ = false;
}

// A changed target resets the shift; a changed layer alone keeps it, along with the save state.
void TMoveModel::ReloadChanged(const TDiskChanges& changes) {
    if (changes.Target) {
        LoadTarget();
        shiftX_ = shiftY_ = 0;
        ShowShift();
    }
    if (changes.Layer) LoadLayer();
    RedrawStage();
}

void TMoveModel::ShowShift() {
    panelX_ = Format("%4d", shiftX_);
    panelY_ = Format("%4d", -shiftY_);
}

std::string TMoveModel::PanelCell() const {
    return Format("%3d", cells_.Count);
}
