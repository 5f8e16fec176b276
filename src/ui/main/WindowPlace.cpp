#include "ui/main/WindowPlace.h"

#include "models/WindowPlacement.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// Title bar and borders of a usual window manager, before the real ones are known.
constexpr int TypicalFrameSide = 4;
constexpr int TypicalFrameTitle = 28;

} // namespace

int TitleWidth(const QWidget& window) {
    // The icon, the minimise, maximise and close buttons and the margins of a usual title bar.
    constexpr int TitleBarExtras = 4 * 28 + 24;
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + TitleBarExtras;
}

void FitTitle(QWidget& window) {
    QLayout* layout = window.layout();
    if (!layout) {
        window.setMinimumWidth(std::max(window.minimumWidth(), TitleWidth(window)));
        return;
    }
    // A strut in the layout, as a layout of fixed size would undo a minimum width.
    const QMargins margins = layout->contentsMargins();
    auto* strut = new QSpacerItem(TitleWidth(window) - margins.left() - margins.right(), 0,
                                  QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->addItem(strut, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout->addItem(strut);
}

TAlignRect RectOf(const QRect& rect) {
    // Right and bottom lie one past the last pixel, unlike QRect::right(): a left of 10 and a
    // width of 300 give 310, not 309.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect QRectOf(const TAlignRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry(), client = window.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    if (margins.isNull() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        return QMargins(TypicalFrameSide, TypicalFrameTitle, TypicalFrameSide, TypicalFrameSide);
    return margins;
}

TAlignRect ClientArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return {};
    return RectOf(screen->availableGeometry() - FrameMargins(window));
}

void PlaceBesides(QWidget& window, QWidget& other, bool otherMoves) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QMargins frame = FrameMargins(window), otherFrame = FrameMargins(other);
    const TPlacedPair placed =
        PlaceBeside(RectOf(window.geometry() + frame), RectOf(other.geometry() + otherFrame),
                    otherMoves, RectOf(screen->availableGeometry()));
    other.setGeometry(QRectOf(placed.Other) - otherFrame);
    window.setGeometry(QRectOf(placed.Window) - frame);
}

void PlaceWindow(QWidget& window, const TAlignRect& remembered, const QAbstractScrollArea& box,
                 QSize picture, QSize minimum) {
    const TAlignRect area = ClientArea(window);
    // Without a screen the area is empty and the window stays as it is.
    if (area.Empty()) return;
    TAlignRect rect;
    if (remembered.Empty()) {
        // Everything but the view keeps its size; a view cut on one axis gets a scroll bar
        // across the other.
        QSize wanted = window.size() - box.maximumViewportSize() + picture;
        const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box);
        const bool narrow = wanted.width() > area.Width(), low = wanted.height() > area.Height();
        wanted += QSize(low ? bar : 0, narrow ? bar : 0);
        rect = FirstPlacement(wanted.width(), wanted.height(), minimum.width(), minimum.height(),
                              area);
    } else {
        rect = FitToArea(remembered, area);
    }
    window.setGeometry(QRectOf(rect));
}
