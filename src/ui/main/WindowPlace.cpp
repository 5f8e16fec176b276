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
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect QRectOf(const TAlignRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

TAlignRect ClientArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return {};
    const QRect available = screen->availableGeometry();
    const QRect frame = window.frameGeometry(), client = window.geometry();
    int left = client.left() - frame.left(), top = client.top() - frame.top();
    int right = frame.right() - client.right(), bottom = frame.bottom() - client.bottom();
    if (left == 0 && top == 0 && right == 0 && bottom == 0 &&
        QGuiApplication::platformName() != QLatin1String("offscreen")) {
        left = right = bottom = TypicalFrameSide;
        top = TypicalFrameTitle;
    }
    return {available.left() + left, available.top() + top, available.right() + 1 - right,
            available.bottom() + 1 - bottom};
}

void PlaceWindow(QWidget& window, const TAlignRect& remembered, const QAbstractScrollArea& box,
                 QSize picture, QSize minimum) {
    const TAlignRect area = ClientArea(window);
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
