/*
 * Lets the user try out an entry's offsets on a composed stage and write them into the list's row
 * on request. Selecting an entry turns its offset texts into numbers, held as a stored and a
 * current pair. Moves and direct entry change only the current pair, and Apply copies it back to
 * the row. The stage is composed from the offsets and the loaded pictures, so redrawing comes
 * after both are up to date. Rows are reached through the indexes in Lines(), which must therefore
 * fit the rows.
 */
#include "models/OffsetModel.h"

#include "models/AlignMoveInput.h"
#include "platform/IntText.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

int OffsetOf(const std::string& text) {
    return StrToIntDef(Trim(text), 0);
}

// An entry's offset may lie anywhere in 32 bits until the first refresh: add without overflow.
int AddClamped(int value, int delta) {
    const int64_t sum = int64_t{value} + delta;
    return static_cast<int>(
        std::clamp<int64_t>(sum, TOffsetModel::OffsetLow, TOffsetModel::OffsetHigh));
}

// Zero becomes empty text, which OffsetOf reads back as 0.
std::string OffsetText(int value) {
    return value == 0 ? std::string() : IntToStr(value);
}

} // namespace

TOffsetModel::TOffsetModel(TAlignToolInputs inputs, TListEntries& rows)
    : TAlignTool(std::move(inputs)), rows_(rows) {}

void TOffsetModel::Open() {
    SetLayerLine(0);
    SelectTargetEntry();
    LoadTarget();
    RedrawStage();
}

void TOffsetModel::ChooseTarget(int line) {
    SetTargetLine(line);
    SelectTargetEntry();
    LoadTarget();
    RedrawStage();
}

void TOffsetModel::ChooseLayer(int layerLine) {
    SetLayerLine(layerLine);
    SelectLayerEntry();
    pictures_.LoadLayer(LayerPath());
    RedrawStage();
}

void TOffsetModel::ChooseZoom(int zoomIndex) {
    SetZoom(zoomIndex);
    RedrawStage();
}

void TOffsetModel::SelectTargetEntry() {
    const int line = TargetLine();
    // Without a valid line the previous offsets stay, which is why StepLine zeroes them
    // beforehand.
    if (line < 0 || line >= static_cast<int>(Lines().size())) return;
    const TListEntry& entry = rows_[Lines()[line].RowIndex];
    // Both pairs start equal, so nothing counts as edited yet. The values are not clamped here;
    // RefreshOffsets does that.
    currentX_ = storedX_ = OffsetOf(entry.OffsetX);
    currentY_ = storedY_ = OffsetOf(entry.OffsetY);
    ShowOffsets();
}

void TOffsetModel::SelectLayerEntry() {
    const int line = LayerLine() - 1;
    if (line < 0 || line >= static_cast<int>(Lines().size())) return;
    const TListEntry& entry = rows_[Lines()[line].RowIndex];
    layerX_ = OffsetOf(entry.OffsetX);
    layerY_ = OffsetOf(entry.OffsetY);
}

void TOffsetModel::LoadTarget() {
    pictures_.LoadTarget(TargetPath());
    applyEnabled_ = false;
}

void TOffsetModel::RedrawStage() {
    ComposeOffsetStage(stage_, inputs_.Look, pictures_, {layerX_, layerY_, currentX_, currentY_},
                       inputs_.KeyColor);
}

// Compares values rather than noting that a move happened, so moving away and back again disables
// applying.
bool TOffsetModel::OffsetsEdited() const {
    return (currentX_ != storedX_ || currentY_ != storedY_) && TargetLoaded();
}

void TOffsetModel::RefreshOffsets() {
    currentX_ = ClampInt(currentX_, OffsetLow, OffsetHigh);
    currentY_ = ClampInt(currentY_, OffsetLow, OffsetHigh);
    ShowOffsets();
    RedrawStage();
    // Follows the clamping on purpose: with a loaded target, an entry whose stored offset lies
    // outside the limits now differs from it and can be applied.
    applyEnabled_ = OffsetsEdited();
}

void TOffsetModel::MoveBy(const TAlignAction& action) {
    if (!TargetLoaded()) return;
    // Home goes back to the stored offsets, which are the last applied ones after an Apply, not to
    // zero.
    if (action.Command == TAlignCommand::Home) {
        currentX_ = storedX_;
        currentY_ = storedY_;
    } else {
        currentX_ = AddClamped(currentX_, action.DX * action.Step);
        currentY_ = AddClamped(currentY_, action.DY * action.Step);
    }
    RefreshOffsets();
}

void TOffsetModel::StepLine(const TAlignAction& action, int delta) {
    if (action.Layer) {
        if (StepLayerLine(delta)) {
            currentX_ = currentY_ = 0;
            SelectLayerEntry();
            pictures_.LoadLayer(LayerPath());
        }
    } else if (StepTargetLine(delta)) {
        currentX_ = currentY_ = 0;
        SelectTargetEntry();
        LoadTarget();
    }
    RefreshOffsets();
}

void TOffsetModel::StepZoomOrRefresh(int delta) {
    // When the zoom does not change, the offsets are refreshed instead, which clamps them and
    // recomputes applyEnabled_.
    if (StepZoom(delta))
        RedrawStage();
    else
        RefreshOffsets();
}

TAlignKeyResult TOffsetModel::KeyDown(const TAlignKey& key) {
    const TAlignAction action = AlignActionOf(key);
    switch (action.Command) {
    case TAlignCommand::Move:
    case TAlignCommand::Home:
        MoveBy(action);
        return {true, false, false};
    case TAlignCommand::Save:
        // With nothing to apply, the key yields a default result and the row is not touched.
        if (!applyEnabled_) return {};
        return {true, false, Apply()};
    default:
        return SharedKeyDown(action);
    }
}

void TOffsetModel::ApplyDirectEntry(int x, int y) {
    if (!TargetLoaded()) return;
    // The numbers are taken as given, without the clamping that moves go through.
    currentX_ = x;
    currentY_ = y;
    ShowOffsets();
    RedrawStage();
    applyEnabled_ = OffsetsEdited();
}

bool TOffsetModel::Apply() {
    const int line = TargetLine();
    if (line < 0 || line >= static_cast<int>(Lines().size())) return false;
    const int rowIndex = Lines()[line].RowIndex;
    TListEntry& entry = rows_[rowIndex];
    // Recorded before the row is overwritten. The old offsets are kept as the original texts, not
    // as parsed numbers, so they can be restored exactly.
    lastApplied_ = {rowIndex, entry.OffsetX, entry.OffsetY, OffsetText(currentX_),
                    OffsetText(currentY_)};
    entry.OffsetX = lastApplied_.NewX;
    entry.OffsetY = lastApplied_.NewY;
    // The applied pair becomes the new baseline, so OffsetsEdited is false until the next change.
    storedX_ = currentX_;
    storedY_ = currentY_;
    applyEnabled_ = false;
    return true;
}

void TOffsetModel::ReloadChanged(const TDiskChanges& changes) {
    if (changes.Target) {
        pictures_.LoadTarget(TargetPath());
        // Unlike LoadTarget, this keeps an edit in progress: the current offsets stay, and
        // applying remains possible if the picture could be loaded again.
        applyEnabled_ = OffsetsEdited();
    }
    if (changes.Layer) pictures_.LoadLayer(LayerPath());
    RedrawStage();
}

void TOffsetModel::ShowOffsets() {
    // Six columns hold the longest 16-bit offset, "-32768", so shorter values line up on the
    // right.
    panelX_ = Format("%6d", currentX_);
    panelY_ = Format("%6d", currentY_);
}
