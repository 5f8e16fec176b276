#pragma once

#include "models/AlignKeys.h"
#include "models/AlignPictures.h"
#include "stage/Preview.h"

#include <cstdint>
#include <string>

// What the main window hands to the alignment and offset windows.
struct TAlignToolInputs {
    std::string ListFolder; // the list file's folder with its trailing "\"
    TStageLook Look;        // background colours, checker, centre line
    uint16_t KeyColor = 0;  // the main window's key colour
    TAlignLines Lines;      // the items of both lists (the layer list has a "none" line first)
    int TargetLine = -1;    // the selected entry's line
    int ZoomIndex = 0;
};

struct TAlignKeyResult {
    bool Consumed = false;        // the key goes no further
    bool OpenDirectEntry = false; // O: the window opens the direct entry dialog
    bool Applied = false;         // offset window: Ctrl+W wrote the offsets into the entry
};

constexpr int MaxZoomIndex = 2;

// Which of a tool window's pictures another program changed since they were read.
struct TDiskChanges {
    bool Target = false;
    bool Layer = false;
    bool Any() const { return Target || Layer; }
};

// The state both tool windows share: the two list choices, the pictures, zoom and the stage, and
// the choices the window's controls make, which each tool answers in its own way.
class TAlignTool {
  public:
    explicit TAlignTool(TAlignToolInputs inputs);

    // When the window is shown: loads the target of the chosen line and draws; no layer yet.
    virtual void Open() = 0;
    // The user chose a line or a zoom with the mouse.
    virtual void ChooseTarget(int line) = 0;
    virtual void ChooseLayer(int layerLine) = 0;
    virtual void ChooseZoom(int zoomIndex) = 0;
    // The direct entry dialog's values: what the panels show.
    bool CanEnterDirectly() const { return TargetLoaded(); }
    virtual int DirectX() const = 0;
    virtual int DirectY() const = 0;
    virtual void ApplyDirectEntry(int x, int y) = 0;
    // Reads the changed pictures again.
    virtual void ReloadChanged(const TDiskChanges& changes) = 0;
    // The X and Y panels' texts.
    const std::string& PanelX() const { return panelX_; }
    const std::string& PanelY() const { return panelY_; }

    const TAlignLines& Lines() const { return inputs_.Lines; }
    int TargetLine() const { return targetLine_; }
    // 0 = the "none" line, line i of the target list is layer line i + 1.
    int LayerLine() const { return layerLine_; }
    int ZoomIndex() const { return inputs_.ZoomIndex; }
    const TDIB& Stage() const { return stage_; }
    const TAlignPictures& Pictures() const { return pictures_; }
    bool TargetLoaded() const { return pictures_.TargetLoaded; }
    // The failure texts of the last loads, for the window's status area.
    std::string LoadStatus() const;
    TDiskChanges ChangedOnDisk() const;
    // The files as they are now count as seen, without reading them again.
    void KeepDiskStamps();

  protected:
    virtual ~TAlignTool() = default;
    // The keys both windows handle alike: the direct entry, the next and previous line (Ctrl: the
    // layer) and zoom. Other commands are left to the window's own model (Consumed false).
    TAlignKeyResult SharedKeyDown(const TAlignAction& action);
    // A line step or a zoom step of the window's own model: it reloads or redraws what it shows.
    virtual void StepLine(const TAlignAction& action, int delta) = 0;
    virtual void StepZoomOrRefresh(int delta) = 0;

    std::string TargetPath() const;
    std::string LayerPath() const;
    // Moves to the next (+1) or previous (-1) line when there is one; false otherwise.
    bool StepTargetLine(int delta);
    bool StepLayerLine(int delta);
    void SetTargetLine(int line) { targetLine_ = line; }
    void SetLayerLine(int line) { layerLine_ = line; }
    // Next or previous zoom when there is one; false at x4 or x1.
    bool StepZoom(int delta);
    void SetZoom(int zoomIndex);

    TAlignToolInputs inputs_;
    TAlignPictures pictures_;
    TDIB stage_;
    // The panels keep their design caption until the tool first shows its values.
    std::string panelX_ = "  0";
    std::string panelY_ = "  0";

  private:
    int targetLine_ = -1;
    int layerLine_ = 0;
};
