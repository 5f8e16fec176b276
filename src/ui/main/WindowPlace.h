#pragma once

#include "models/AlignWindowState.h"

#include <QMargins>
#include <QRect>
#include <QSize>

class QAbstractScrollArea;
class QWidget;

// A top-level window's places in the settings' terms: its client rectangle on the screen.
TAlignRect RectOf(const QRect& rect);
QRect QRectOf(const TAlignRect& rect);

// Where the window's client area may lie: the screen's available area less the window frame
// (the frame's size as the window system tells it once shown, else a typical one).
TAlignRect ClientArea(const QWidget& window);

// The window frame's sides as the window system tells them once shown, else a typical frame's.
QMargins FrameMargins(const QWidget& window);

// Moves a window just opened beside the other, frames and all (PlaceBeside).
void PlaceBesides(QWidget& window, QWidget& other, bool otherMoves);

// Sets the window to the remembered rectangle fitted to the area, or, with none, to a size that
// shows the whole picture in the scroll box (at least minimum, at most the area), centred on the
// area.
void PlaceWindow(QWidget& window, const TAlignRect& remembered, const QAbstractScrollArea& box,
                 QSize picture, QSize minimum);

// How wide a window must be for the window manager to show its whole title: the caption in a
// title bar's bold font, beside the icon and three buttons.
int TitleWidth(const QWidget& window);
// Keeps the window at least that wide; called once its title and layout are set.
void FitTitle(QWidget& window);
