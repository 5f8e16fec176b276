#pragma once

#include "buildrun/BuildCommand.h"
#include "document/ListFile.h"
#include "models/ViewSettings.h"
#include "platform/Dib.h"
#include "readback/CellUse.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;

// What the cell-sheet window is given: the list and the build settings of the main window.
struct TCellSheetInputs {
    TListDocument Document;
    TBuildChoices Choices;
};

// The sheet enlarged with its grid; the cell under the pointer, the marked cell and the cells
// of the chosen entry are outlined.
class TSheetView : public QWidget {
    Q_OBJECT
  public:
    explicit TSheetView(QWidget* parent = nullptr);
    void SetSheet(const QImage& sheet, TPatternFormat format, uint32_t cellCount);
    void SetZoom(int zoom);
    void SetMarked(int64_t cell);
    void SetHighlighted(std::vector<uint32_t> cells);
    int Zoom() const { return zoom_; }
    // The tooltip of a cell under the pointer.
    void SetDescriber(std::function<QString(int64_t)> describe) { describe_ = std::move(describe); }

  signals:
    void CellClicked(qint64 cell);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int64_t CellAt(const QPoint& point) const;
    QRect CellRect(uint32_t cell) const;

    QImage sheet_;
    TPatternFormat format_ = TPatternFormat::Ppt;
    uint32_t cellCount_ = 0;
    int zoom_ = 2;
    int64_t marked_ = -1;
    int64_t hovered_ = -1;
    std::vector<uint32_t> highlighted_;
    std::function<QString(int64_t)> describe_;
};

// cellSheetWindow: the built sheet, or one built in memory, with "who uses this cell".
class TCellSheetWindow : public QDialog {
    Q_OBJECT
  public:
    TCellSheetWindow(TCellSheetInputs inputs, const TViewSettings& settings,
                     QWidget* parent = nullptr);
    ~TCellSheetWindow() override;
    TViewSettings Settings() const;

    QComboBox* sourceChoice = nullptr;
    QComboBox* zoomChoice = nullptr;
    QComboBox* entryChoice = nullptr;
    QLabel* totalLabel = nullptr;
    QLabel* cellLabel = nullptr;
    QLabel* noteLabel = nullptr;
    QListWidget* usesList = nullptr;
    QScrollArea* sheetArea = nullptr;
    TSheetView* sheetView = nullptr;

  public slots:
    void SourceChanged();
    void ZoomChanged();
    void EntryChanged();
    void SheetCellClicked(qint64 cell);
    void UsesSelectionChanged();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The built files, or a build in memory; returns the error text.
    std::string LoadSheet(TPatternFile& file, QImage& sheet) const;

    TCellSheetInputs inputs_;
    TViewSettings settings_;
    std::unique_ptr<TCellUseIndex> index_;
    bool placed_ = false;
};

// A sheet bitmap as an image to draw (8-bit with its colour table, or 24-bit).
QImage SheetImage(const TDIB& sheet);
