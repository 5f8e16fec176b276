#include "ui/main/StageImage.h"

#include "stage/Stage.h"

#include <QPainter>

TStageImage::TStageImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgFrame"));
    SetZoomRate(0);
}

void TStageImage::SetZoomRate(int zoomRate) {
    zoomRate_ = zoomRate;
    setFixedSize(StageWidth << zoomRate, StageHeight << zoomRate);
    update();
}

void TStageImage::ShowStage(const TDIB& stage, const QString& message) {
    const QImage view(stage.TopPBits(), stage.Width(), stage.Height(),
                      static_cast<qsizetype>(stage.NextLine()), QImage::Format_RGB16);
    picture_ = view.copy();
    message_ = message;
    update();
}

void TStageImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        // Whole-number factors: every stage pixel becomes a square block.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (zoomRate_ == 0)
            painter.drawImage(QPoint(0, 0), picture_);
        else
            painter.drawImage(rect(), picture_);
    }
    if (!message_.isEmpty()) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, message_);
    }
}
