#pragma once

#include "buildrun/BuildChoices.h"
#include "document/ListFile.h"
#include "models/AnimationPlayer.h"
#include "models/AnimationSource.h"
#include "models/ViewSettings.h"
#include "platform/Dib.h"

#include <QDialog>

#include <set>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;
class TStageImage;

// What the animation window is given by the main window.
struct TAnimationInputs {
    TListDocument Document;
    std::set<int32_t> Selected; // numbers of the selected rows
    uint16_t KeyColor = 0;
    TStageLook Look;
    TBuildChoices Choices; // the mode names the built files
};

// animationWindow: plays entries in list order on the stage, from the pictures or the built files.
class TAnimationWindow : public QDialog {
    Q_OBJECT
  public:
    TAnimationWindow(TAnimationInputs inputs, const TViewSettings& settings,
                     QWidget* parent = nullptr);
    // The state to keep, read back after the window closed.
    TViewSettings Settings() const;
    const TAnimationPlayer& Player() const { return player_; }

    QComboBox* cboSource = nullptr;
    QLineEdit* edtRange = nullptr;
    QSpinBox* nedtRate = nullptr;
    QComboBox* cboZoom = nullptr;
    QPushButton* btnPlay = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QLabel* lblNumber = nullptr;
    QLabel* lblNote = nullptr;
    QScrollArea* ScrollBox = nullptr;
    TStageImage* imgStage = nullptr;
    QTimer* PlayTimer = nullptr;

  public slots:
    void btnPlayClick();
    void btnPrevClick();
    void btnNextClick();
    void cboSourceChange();
    void edtRangeChange();
    void nedtRateChange();
    void cboZoomChange();
    void PlayTimerTimer();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void ShowFrame();
    void ShowPlaying();
    // Scrolls the stage point (unzoomed) into the middle of the view.
    void CentreView(double stageX, double stageY);

    TAnimationInputs inputs_;
    TViewSettings settings_;
    TAnimationPlayer player_;
    TAnimationFrameSource source_;
    bool sourceReady_ = true; // false when the built files cannot be shown
    QString sourceNote_;
    QString rangeNote_;
    TDIB stage_;
    bool placed_ = false;
};
