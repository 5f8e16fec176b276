#pragma once

#include "platform/Dib.h"

#include <QImage>
#include <QString>
#include <QWidget>

// The image control imgFrame: shows the 16-bit stage at 100, 200 or 400 %, and the preview's
// message centred over it when there is no image.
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

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int zoomRate_ = 0;
    QImage picture_;
    QString message_;
};
