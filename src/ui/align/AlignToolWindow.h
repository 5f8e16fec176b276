#pragma once

#include "models/AlignTool.h"
#include "models/AlignWindowState.h"
#include "platform/Messages.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class TStageImage;

// The layout and behaviour the alignment and offset windows share: the two lists, zoom, the
// panels, the zoomed stage, placement on the screen, the scroll restore and the key preview.
class TAlignToolWindow : public QDialog {
    Q_OBJECT
  public:
    // The remembered state: given before exec, taken back after it.
    void SetAlignState(const TAlignWindowState& state) { state_ = state; }
    const TAlignWindowState& AlignState() const { return state_; }
    // The entry (index into the document's rows) of the final target line, or -1.
    int TargetRow() const;
    // Another program may have changed the pictures' files: what changed is shown again.
    virtual void FilesChangedOnDisk();

    QComboBox* targetChoice = nullptr;
    QComboBox* layerChoice = nullptr;
    QComboBox* zoomChoice = nullptr;
    QLabel* xPanel = nullptr;
    QLabel* yPanel = nullptr;
    QScrollArea* pictureArea = nullptr;
    QFrame* pictureFrame = nullptr;
    TStageImage* pictureImage = nullptr;
    QLabel* statusLabel = nullptr; // why the target or the layer could not be loaded
    QPushButton* closeButton = nullptr;
    QTimer* scrollTimer = nullptr;

  public slots:
    void CloseClicked();
    void ScrollTimerTimedOut();
    void reject() override;

  protected:
    TAlignToolWindow(TAlignTool& tool, TMessages& messages, const QString& caption,
                     const QString& panelCaption, QWidget* parent);

    // Called after the derived window has added its own controls.
    void FinishLayout();
    // The tool's key map; the window then shows the state and opens the direct entry if asked.
    virtual TAlignKeyResult KeyPressed(const TAlignKey& key) = 0;
    // ResizePicture for the tool's zoom index, then the lists, the stage, the status and the
    // panels; a window adds its own controls.
    virtual void ShowState();
    QPushButton* MakeButton(const char* name, const QString& caption);
    QLabel* MakePanel(const char* name);
    void AddToOptionRow(QWidget* widget);
    void AddToPanelRow(QWidget* widget);
    void AddToButtonRow(QWidget* widget);

    TMessages& messages_;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // After placement: the tool opens at the remembered zoom.
    void OpenAtRememberedZoom();
    // The direct entry dialog on the panels' values.
    void PanelDoubleClicked();
    void TargetChanged(int line);
    void LayerChosen();
    void ZoomChanged();
    void PlaceWindow();
    void ResizePicture();
    // The guide box the picture is centred on.
    virtual QPoint BoxCentre() const;
    bool PreviewKey(QKeyEvent* event);

    TAlignTool& tool_;
    TAlignWindowState state_;
    bool shown_ = false;
    bool keyHandled_ = false; // the key press now propagating was already seen
    QHBoxLayout* optionRow_ = nullptr;
    QHBoxLayout* panelRow_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
};

// Translates a key press into the tool windows' terms; letters, keypad keys and Ctrl only.
TAlignKey AlignKeyOf(const QKeyEvent& event);
