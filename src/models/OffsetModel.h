#pragma once

#include "document/ListEntry.h"
#include "models/AlignTool.h"

#include <string>

// What one apply changed: the entry and its offset texts before and after.
struct TAppliedOffsets {
    int RowIndex = -1;
    std::string OldX, OldY;
    std::string NewX, NewY;
};

// The offset window's logic: sets the target entry's X and Y offsets by eye and writes them into
// the entry on apply. Y grows downward as the entry's Y offset does.
class TOffsetModel : public TAlignTool {
  public:
    static constexpr int OffsetLow = -32768;
    static constexpr int OffsetHigh = 32767;

    // rows: the document's entries, which apply writes into.
    TOffsetModel(TAlignToolInputs inputs, TListEntries& rows);

    void Open() override;
    // A new target drops unapplied edits and reads that entry's offsets.
    void ChooseTarget(int line) override;
    void ChooseLayer(int layerLine) override;
    void ChooseZoom(int zoomIndex) override;
    TAlignKeyResult KeyDown(const TAlignKey& key);

    int DirectX() const override { return currentX_; }
    int DirectY() const override { return currentY_; }
    void ApplyDirectEntry(int x, int y) override;

    // ApplyClicked: true when the offsets were written into the entry.
    bool Apply();
    const TAppliedOffsets& LastApplied() const { return lastApplied_; }

    // The offsets being edited stay, as they are the entry's, not the picture's.
    void ReloadChanged(const TDiskChanges& changes) override;

    int CurrentX() const { return currentX_; }
    int CurrentY() const { return currentY_; }
    int StoredX() const { return storedX_; }
    int StoredY() const { return storedY_; }
    bool ApplyEnabled() const { return applyEnabled_; }

  private:
    void SelectTargetEntry();
    void SelectLayerEntry();
    void LoadTarget();
    void RedrawStage();
    void RefreshOffsets();
    bool OffsetsEdited() const;
    void MoveBy(const TAlignAction& action);
    void StepLine(const TAlignAction& action, int delta) override;
    void StepZoomOrRefresh(int delta) override;
    void ShowOffsets();

    TListEntries& rows_;
    int currentX_ = 0, currentY_ = 0;
    int storedX_ = 0, storedY_ = 0;
    int layerX_ = 0, layerY_ = 0;
    bool applyEnabled_ = false;
    TAppliedOffsets lastApplied_;
};
