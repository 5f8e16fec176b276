/*
 * Keeps the line choices, zoom and loaded pictures that the tool windows share, and dispatches
 * their common keys. The step helpers only change an index and report whether it moved; reloading
 * and redrawing belong to the derived model's StepLine and StepZoomOrRefresh. Paths are worked out
 * from the current lines on each request, so changes on disk are judged against the present
 * choice.
 */
#include "models/AlignTool.h"

#include "models/AlignMoveInput.h"

#include <utility>

// The members initialised later read inputs_, not the moved-from parameter; this relies on inputs_
// being declared before them.
TAlignTool::TAlignTool(TAlignToolInputs inputs)
    : inputs_(std::move(inputs)), stage_(MakeStage()), targetLine_(inputs_.TargetLine) {
    inputs_.ZoomIndex = ClampInt(inputs_.ZoomIndex, 0, MaxZoomIndex);
}

TAlignKeyResult TAlignTool::SharedKeyDown(const TAlignAction& action) {
    switch (action.Command) {
    case TAlignCommand::DirectEntry:
        return {true, TargetLoaded(), false};
    case TAlignCommand::NextLine:
        StepLine(action, 1);
        return {true, false, false};
    case TAlignCommand::PreviousLine:
        StepLine(action, -1);
        return {true, false, false};
    // Zoom keys act here but are reported as not consumed, unlike the line keys.
    case TAlignCommand::ZoomIn:
        StepZoomOrRefresh(1);
        return {};
    case TAlignCommand::ZoomOut:
        StepZoomOrRefresh(-1);
        return {};
    default:
        return {};
    }
}

std::string TAlignTool::LoadStatus() const {
    const std::string& target = pictures_.TargetError;
    const std::string& layer = pictures_.LayerError;
    // At most one text is present here, so joining them needs no separator.
    if (target.empty() || layer.empty()) return target + layer;
    return target + "  " + layer;
}

TDiskChanges TAlignTool::ChangedOnDisk() const {
    return {PictureStamp(TargetPath()) != pictures_.TargetStamp,
            PictureStamp(LayerPath()) != pictures_.LayerStamp};
}

void TAlignTool::KeepDiskStamps() {
    pictures_.TargetStamp = PictureStamp(TargetPath());
    pictures_.LayerStamp = PictureStamp(LayerPath());
}

std::string TAlignTool::TargetPath() const {
    return ResolveLinePath(inputs_.Lines, targetLine_, inputs_.ListFolder);
}

std::string TAlignTool::LayerPath() const {
    return ResolveLinePath(inputs_.Lines, layerLine_ - 1, inputs_.ListFolder);
}

bool TAlignTool::StepTargetLine(int delta) {
    const int line = targetLine_ + delta;
    if (line < 0 || line >= static_cast<int>(inputs_.Lines.size())) return false;
    targetLine_ = line;
    return true;
}

bool TAlignTool::StepLayerLine(int delta) {
    const int line = layerLine_ + delta;
    // The upper bound is included because of the extra "none" line: with three entries the layer
    // runs from 0 to 3, the target from 0 to 2.
    if (line < 0 || line > static_cast<int>(inputs_.Lines.size())) return false;
    layerLine_ = line;
    return true;
}

bool TAlignTool::StepZoom(int delta) {
    const int zoom = inputs_.ZoomIndex + delta;
    if (zoom < 0 || zoom > MaxZoomIndex) return false;
    inputs_.ZoomIndex = zoom;
    return true;
}

void TAlignTool::SetZoom(int zoomIndex) {
    inputs_.ZoomIndex = ClampInt(zoomIndex, 0, MaxZoomIndex);
}
