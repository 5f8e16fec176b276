#pragma once

#include "models/SettingsDialogValues.h"

#include <QWidget>

// The 8 x 2 grid of the 16 standard colours: a left click chooses the foreground colour, a right
// click the background colour. -1 means no cell chosen (a stored colour outside the grid).
class TColorGrid : public QWidget {
    Q_OBJECT
  public:
    explicit TColorGrid(QWidget* parent = nullptr);

    void SetForegroundIndex(int index);
    void SetBackgroundIndex(int index);
    int ForegroundIndex() const { return foreground_; }
    int BackgroundIndex() const { return background_; }
    QSize sizeHint() const override { return QSize(8 * 24, 2 * 24); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QRect CellRect(int index) const;
    int CellAt(const QPoint& point) const;

    int foreground_ = -1;
    int background_ = -1;
};

// A platform colour number (red in the low byte) as a Qt colour and back.
QColor ToQColor(TColorValue color);
TColorValue FromQColor(const QColor& color);
