#pragma once

#include "platform/Dib.h"

#include <QImage>
#include <QString>
#include <QWidget>

// The image control stageImage: shows the 16-bit stage at 100, 200 or 400 %, and the preview's
// message in the middle of the part in view when there is no image.
class QFrame;
class QScrollArea;

class TStageImage : public QWidget {
    Q_OBJECT
  public:
    explicit TStageImage(QWidget* parent = nullptr);

    void SetZoomRate(int zoomRate);
    int ZoomRate() const { return zoomRate_; }
    // Copies the stage's pixels (640 x 480, 5-6-5).
    void ShowStage(const TDIB& stage, const QString& message);
    const QImage& Picture() const { return picture_; }
    const QString& Message() const { return message_; }
    // Where the message is drawn: the part of the stage in view, less a margin; the message
    // wraps inside it.
    QRect MessageArea() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // A message follows the view as it scrolls or changes size (once, on the first message).
    void FollowView();

    int zoomRate_ = 0;
    bool followsView_ = false;
    QImage picture_;
    QString message_;
};

// A stage picture in its frame inside a scroll box, as the preview and the alignment tools show
// it. Zooming keeps the stage pixel at the view's centre where the view scrolls, and otherwise
// takes the given point (the guide box's centre), so the work stays in sight.
void ZoomStageView(QScrollArea* box, QFrame* owner, TStageImage* image, int zoom, QPoint centre);
// The centres of the guide boxes: the preview's and offset window's, and the alignment window's.
inline const QPoint PreviewBoxCentre{320, 264};
inline const QPoint AlignBoxCentre{320, 248};

// Scrolls so that the stage pixel lies at the view's centre.
void CentreStageView(QScrollArea* box, int zoom, QPoint stagePixel);

// Keeps one stage pixel at the middle of a scroll box's view while the view changes size (the
// window, a splitter, a dock): the guide box's centre until the user scrolls elsewhere.
class TStageCentring : public QObject {
  public:
    TStageCentring(QScrollArea* box, TStageImage* image, QPoint boxCentre);
    // Scrolls the kept pixel to the middle of the view.
    void Recentre();
    // The pixel now at the middle becomes the one kept (after a zoom or the user's scrolling).
    void Remember();
    QPoint Kept() const { return kept_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QScrollArea* box_;
    TStageImage* image_;
    QPoint boxCentre_;
    QPoint kept_;
};
