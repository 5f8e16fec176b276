#include "ui/dialogs/ColorGrid.h"

#include <QMouseEvent>
#include <QPainter>

QColor ToQColor(TColorValue color) {
    // 0xFF8000 gives red 0, green 128 and blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColorValue FromQColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("colorGrid"));
}

void TColorGrid::SetForegroundIndex(int index) {
    foreground_ = index;
    update();
}

void TColorGrid::SetBackgroundIndex(int index) {
    background_ = index;
    update();
}

QRect TColorGrid::CellRect(int index) const {
    // Whole division: at 224 x 56 a cell is 28 x 28 and index 10 starts at (56, 28). Pixels left
    // over at the right or bottom belong to no cell.
    const int w = width() / 8, h = height() / 2;
    return QRect((index % 8) * w, (index / 8) * h, w, h);
}

int TColorGrid::CellAt(const QPoint& point) const {
    for (int i = 0; i < 16; ++i)
        if (CellRect(i).contains(point)) return i;
    return -1;
}

void TColorGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < 16; ++i) {
        const QRect cell = CellRect(i).adjusted(1, 1, -1, -1);
        const QColor colour = ToQColor(StandardColors[i]);
        painter.fillRect(cell, colour);
        painter.setPen(Qt::black);
        // drawRect's outline reaches one pixel beyond the rectangle's size, so it is shrunk to
        // stay on the fill.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        // The marks of the VCL grid: FG for the left choice, BG for the right one.
        const QColor mark = qGray(colour.rgb()) < 128 ? Qt::white : Qt::black;
        painter.setPen(mark);
        QFont small = font();
        small.setPixelSize(9);
        painter.setFont(small);
        if (i == foreground_)
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("FG"));
        if (i == background_)
            painter.drawText(cell, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("BG"));
    }
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
    const int index = CellAt(event->position().toPoint());
    if (index < 0) return;
    if (event->button() == Qt::LeftButton) SetForegroundIndex(index);
    if (event->button() == Qt::RightButton) SetBackgroundIndex(index);
}
