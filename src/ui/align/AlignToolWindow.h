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
    virtual void FilesChangedOnDisk() = 0;

    QComboBox* cboTarget = nullptr;
    QComboBox* cboLayer = nullptr;
    QComboBox* cboZoom = nullptr;
    QLabel* pnlX = nullptr;
    QLabel* pnlY = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QFrame* pnlPicOwner = nullptr;
    TStageImage* imgPicture = nullptr;
    QLabel* lblStatus = nullptr; // why the target or the layer could not be loaded
    QPushButton* btnClose = nullptr;
    QTimer* ScrollTimer = nullptr;

  public slots:
    void btnCloseClick();
    void ScrollTimerTimer();
    void reject() override;

  protected:
    TAlignToolWindow(const TAlignTool& tool, TMessages& messages, const QString& caption,
                     const QString& panelCaption, QWidget* parent);

    // Called after the derived window has added its own controls.
    void FinishLayout();
    // FormShow of the derived window, after placement.
    virtual void FormShow() = 0;
    // The key map; true when the key is consumed.
    virtual bool FormKeyDown(const TAlignKey& key) = 0;
    virtual void pnlXYDblClick() = 0;
    virtual void cboTargetChange(int line) = 0;
    virtual void cboLayerClick() = 0;
    virtual void cboZoomChange() = 0;

    // ResizePicture for the tool's zoom index, then the lists, the stage and the status.
    void ShowToolState();
    QPushButton* MakeButton(const char* name, const QString& caption);
    QLabel* MakePanel(const char* name);
    void AddToOptionRow(QWidget* widget);
    void AddToPanelRow(QWidget* widget);
    void AddToButtonRow(QWidget* widget);

    TMessages& messages_;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PlaceWindow();
    void ResizePicture();
    // The guide box the picture is centred on.
    virtual QPoint BoxCentre() const;
    bool PreviewKey(QKeyEvent* event);

    const TAlignTool& tool_;
    TAlignWindowState state_;
    bool shown_ = false;
    bool keyHandled_ = false; // the key press now propagating was already seen
    QHBoxLayout* optionRow_ = nullptr;
    QHBoxLayout* panelRow_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
};

// Translates a key press into the tool windows' terms; letters, keypad keys and Ctrl only.
TAlignKey AlignKeyOf(const QKeyEvent& event);
