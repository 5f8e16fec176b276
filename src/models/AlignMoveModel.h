#pragma once

#include "models/AlignTool.h"
#include "platform/Messages.h"

#include <optional>
#include <string>
#include <utility>

// The alignment window's logic: shifts the target inside its own bitmap against the 320 x 240
// alignment area and rewrites the file. The widgets forward their events here and show the state.
class TMoveModel : public TAlignTool {
  public:
    static constexpr int ShiftXLimit = 319;
    static constexpr int ShiftYLimit = 239;

    explicit TMoveModel(TAlignToolInputs inputs);

    void Open() override;
    // The shift stays.
    void ChooseTarget(int line) override;
    void ChooseLayer(int layerLine) override;
    void ChooseZoom(int zoomIndex) override;
    // The key map; confirm is the state of confirmSaveCheck for Ctrl+W.
    TAlignKeyResult KeyDown(const TAlignKey& key, bool confirm, TMessages& messages);

    // The direct entry dialog shows the shift with Y positive upward.
    int DirectX() const override { return shiftX_; }
    int DirectY() const override { return -shiftY_; }
    void ApplyDirectEntry(int x, int y) override;

    // The shift (x, y downward) the window found cheapest for the target, if any; A and the
    // window's button move there as the movement keys would.
    void SetCheapestShift(std::optional<std::pair<int, int>> shift) { cheapest_ = shift; }
    const std::optional<std::pair<int, int>>& CheapestShift() const { return cheapest_; }
    void MoveToCheapest();

    // SaveClicked: asks when confirm is set, writes, and reloads on success.
    void Save(bool confirm, TMessages& messages);
    void SetPictureWriter(TPictureWriter writer) { writer_ = std::move(writer); }
    // How many saves succeeded: the target's file changed each time.
    int Saves() const { return saves_; }

    // A shift that Save would write: reading the target again drops it, so the window asks.
    bool HoldsUnsavedShift() const { return saveEnabled_; }
    // A new target starts with no shift.
    void ReloadChanged(const TDiskChanges& changes) override;

    int ShiftX() const { return shiftX_; }
    int ShiftY() const { return shiftY_; }
    bool SaveEnabled() const { return saveEnabled_; }
    const TCellUse& Cells() const { return cells_; }
    // The panels: "%4d" of the shift, Y negated (positive upward); the cells "%3d".
    std::string PanelCell() const;

  private:
    void LoadTarget();
    void LoadLayer();
    void RedrawStage();
    void RefreshShift();
    void MoveBy(const TAlignAction& action);
    void StepLine(const TAlignAction& action, int delta) override;
    void StepZoomOrRefresh(int delta) override;
    void ShowShift();

    int shiftX_ = 0;
    int shiftY_ = 0;
    bool saveEnabled_ = false;
    TCellUse cells_;
    std::optional<std::pair<int, int>> cheapest_;
    int saves_ = 0;
    TPictureWriter writer_ = WritePictureFile;
};
