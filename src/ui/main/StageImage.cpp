#include "ui/main/StageImage.h"

#include "models/WindowPlacement.h"
#include "stage/Stage.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

TStageImage::TStageImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("stageImage"));
    SetZoomRate(0);
}

void TStageImage::SetZoomRate(int zoomRate) {
    zoomRate_ = zoomRate;
    // The zoom rate is a power of two, not a factor: 0, 1 and 2 give 640 x 480, 1280 x 960 and
    // 2560 x 1920.
    setFixedSize(StageWidth << zoomRate, StageHeight << zoomRate);
    update();
}

void TStageImage::ShowStage(const TDIB& stage, const QString& message) {
    const QImage view(stage.TopPBits(), stage.Width(), stage.Height(),
                      static_cast<qsizetype>(stage.NextLine()), QImage::Format_RGB16);
    picture_ = view.copy();
    message_ = message;
    if (!message_.isEmpty()) FollowView();
    update();
}

void TStageImage::FollowView() {
    if (followsView_) return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* box = qobject_cast<QAbstractScrollArea*>(w);
        if (!box) continue;
        followsView_ = true;
        // Scrolling moves the drawn pixels; the message is drawn anew where the view now is.
        const auto redraw = [this] {
            if (!message_.isEmpty()) update();
        };
        connect(box->horizontalScrollBar(), &QScrollBar::valueChanged, this, redraw);
        connect(box->verticalScrollBar(), &QScrollBar::valueChanged, this, redraw);
        connect(box->horizontalScrollBar(), &QScrollBar::rangeChanged, this, redraw);
        connect(box->verticalScrollBar(), &QScrollBar::rangeChanged, this, redraw);
        return;
    }
}

QRect TStageImage::MessageArea() const {
    constexpr int Margin = 8;
    const QRect seen = visibleRegion().boundingRect();
    return (seen.isEmpty() ? rect() : seen).adjusted(Margin, Margin, -Margin, -Margin);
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
        painter.drawText(MessageArea(), Qt::AlignCenter | Qt::TextWordWrap, message_);
    }
}

namespace {

// The stage pixel at the view's centre on one axis; fallback where the whole axis is in view.
int CentreOnAxis(const QScrollBar* bar, int viewport, int zoom, int fallback) {
    return bar->maximum() > 0 ? CentrePixel(bar->value(), viewport, zoom) : fallback;
}

} // namespace

void ZoomStageView(QScrollArea* box, QFrame* owner, TStageImage* image, int zoom, QPoint centre) {
    // The old zoom and centre must be read before the resizing below, which changes the scroll
    // ranges and may move the bars.
    const int old = image->ZoomRate();
    const QSize view = box->viewport()->size();
    const QPoint keep(CentreOnAxis(box->horizontalScrollBar(), view.width(), old, centre.x()),
                      CentreOnAxis(box->verticalScrollBar(), view.height(), old, centre.y()));
    // Two pixels more than the picture on each axis, for example 1282 x 962 at zoom 1.
    owner->setFixedSize((StageWidth << zoom) + 2, (StageHeight << zoom) + 2);
    image->SetZoomRate(zoom);
    CentreStageView(box, zoom, keep);
}

void CentreStageView(QScrollArea* box, int zoom, QPoint stagePixel) {
    const QSize view = box->viewport()->size();
    // The scroll bar limits the value to its range, so a pixel near the stage's edge may end up
    // off the centre.
    box->horizontalScrollBar()->setValue(ScrollCentring(stagePixel.x(), view.width(), zoom));
    box->verticalScrollBar()->setValue(ScrollCentring(stagePixel.y(), view.height(), zoom));
}

TStageCentring::TStageCentring(QScrollArea* box, TStageImage* image, QPoint boxCentre)
    : QObject(box), box_(box), image_(image), boxCentre_(boxCentre), kept_(boxCentre) {
    box->viewport()->installEventFilter(this);
    // Only the user's own scrolling moves the kept pixel; ours and Qt's range changes do not.
    for (QScrollBar* bar : {box->horizontalScrollBar(), box->verticalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this] { QTimer::singleShot(0, this, &TStageCentring::Remember); });
}

void TStageCentring::Recentre() {
    CentreStageView(box_, image_->ZoomRate(), kept_);
}

void TStageCentring::Remember() {
    const QSize view = box_->viewport()->size();
    const int zoom = image_->ZoomRate();
    kept_ = QPoint(CentreOnAxis(box_->horizontalScrollBar(), view.width(), zoom, boxCentre_.x()),
                   CentreOnAxis(box_->verticalScrollBar(), view.height(), zoom, boxCentre_.y()));
}

bool TStageCentring::eventFilter(QObject* watched, QEvent* event) {
    // The scroll ranges follow the new size once the box has handled it.
    if (event->type() == QEvent::Resize) QTimer::singleShot(0, this, &TStageCentring::Recentre);
    return QObject::eventFilter(watched, event);
}
