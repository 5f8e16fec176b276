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

    QComboBox* sourceChoice = nullptr;
    QLineEdit* rangeEdit = nullptr;
    QSpinBox* rateEdit = nullptr;
    QComboBox* zoomChoice = nullptr;
    QPushButton* playButton = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QLabel* numberLabel = nullptr;
    QLabel* noteLabel = nullptr;
    QScrollArea* stageArea = nullptr;
    TStageImage* stageImage = nullptr;
    QTimer* playTimer = nullptr;

  public slots:
    void PlayClicked();
    void PreviousClicked();
    void NextClicked();
    void SourceChanged();
    void RangeChanged();
    void RateChanged();
    void ZoomChanged();
    void PlayTimerTimedOut();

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
