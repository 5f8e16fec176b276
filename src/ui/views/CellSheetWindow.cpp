#include "ui/views/CellSheetWindow.h"

#include "analysis/FitSearch.h"
#include "models/AnimationSource.h"
#include "models/SheetView.h"
#include "models/WindowPlacement.h"
#include "platform/Errors.h"
#include "readback/MemoryBuild.h"
#include "ui/main/QtText.h"
#include "ui/main/WindowPlace.h"
#include "ui/views/ViewTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QToolTip>
#include <QVBoxLayout>

// The QImage made here first only wraps the bitmap's memory, with NextLine as the distance between
// rows. The copy gives the result its own pixels, so it stays valid after the caller's TDIB is
// gone, as happens when LoadSheet returns.
QImage SheetImage(const TDIB& sheet) {
    if (sheet.BitCount() == 8) {
        QImage image(sheet.TopPBits(), sheet.Width(), sheet.Height(),
                     static_cast<qsizetype>(sheet.NextLine()), QImage::Format_Indexed8);
        QList<QRgb> table;
        for (const TRGBQuad& entry : sheet.ColorTable())
            table.push_back(qRgb(entry.Red, entry.Green, entry.Blue));
        image.setColorTable(table);
        return image.copy();
    }
    // Format_BGR888 reads three bytes per pixel, blue first, so a sheet that is not 8-bit is taken
    // to be 24-bit.
    return QImage(sheet.TopPBits(), sheet.Width(), sheet.Height(),
                  static_cast<qsizetype>(sheet.NextLine()), QImage::Format_BGR888)
        .copy();
}

TSheetView::TSheetView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sheetView"));
    setMouseTracking(true);
}

// Marks, hover and highlights are cell numbers of the previous sheet, so they are dropped here.
// The call to SetZoom with the unchanged factor resizes the widget to the new image and repaints
// it.
void TSheetView::SetSheet(const QImage& sheet, TPatternFormat format, uint32_t cellCount) {
    sheet_ = sheet;
    format_ = format;
    cellCount_ = cellCount;
    marked_ = hovered_ = -1;
    highlighted_.clear();
    SetZoom(zoom_);
}

// The widget is kept exactly zoom times the size of the image. paintEvent stretches the image over
// the whole widget, so the grid and CellRect match the picture only while this holds. An empty
// image gives a widget of size 0 x 0.
void TSheetView::SetZoom(int zoom) {
    zoom_ = zoom;
    setFixedSize(sheet_.width() * zoom_, sheet_.height() * zoom_);
    update();
}

void TSheetView::SetMarked(int64_t cell) {
    marked_ = cell;
    update();
}

void TSheetView::SetHighlighted(std::vector<uint32_t> cells) {
    highlighted_ = std::move(cells);
    update();
}

// SheetPlace gives unzoomed sheet pixels: a cell at (16, 0) with zoom 3 becomes a 48 x 48
// rectangle at (48, 0).
QRect TSheetView::CellRect(uint32_t cell) const {
    const TCellPlace place = SheetPlace(cell, SheetCellsPerRow(format_));
    return QRect(place.X * zoom_, place.Y * zoom_, 16 * zoom_, 16 * zoom_);
}

int64_t TSheetView::CellAt(const QPoint& point) const {
    return CellAtPixel(point.x(), point.y(), zoom_, format_, cellCount_);
}

// Later drawing covers earlier: image, grid, highlighted cells, marked cell, then the hovered
// cell, so a cell in several states still shows the last one.
void TSheetView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Smoothing is off so that each sheet pixel stays a sharp square when enlarged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), sheet_);
    const int side = 16 * zoom_;
    painter.setPen(QColor(128, 128, 128, 110));
    const QRect area = event->rect();
    // Only grid lines in the area to repaint are drawn. The division rounds down to a cell border:
    // with side 32 and left edge 70 the first line is at 64.
    for (int x = area.left() / side * side; x <= area.right(); x += side)
        painter.drawLine(x, area.top(), x, area.bottom());
    for (int y = area.top() / side * side; y <= area.bottom(); y += side)
        painter.drawLine(area.left(), y, area.right(), y);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 160, 0), 2));
    // The rectangle is shrunk by one pixel on each side to keep the thick pen from spilling far
    // into the neighbouring cells.
    for (uint32_t cell : highlighted_)
        painter.drawRect(CellRect(cell).adjusted(1, 1, -1, -1));
    if (marked_ >= 0) {
        painter.setPen(QPen(QColor(220, 0, 0), 3));
        painter.drawRect(CellRect(static_cast<uint32_t>(marked_)).adjusted(1, 1, -1, -1));
    }
    if (hovered_ >= 0) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.drawRect(CellRect(static_cast<uint32_t>(hovered_)));
    }
}

void TSheetView::mouseMoveEvent(QMouseEvent* event) {
    const int64_t cell = CellAt(event->position().toPoint());
    // Moves within one cell end here, so repainting and tooltip changes happen only when the
    // pointer enters another cell or leaves them.
    if (cell == hovered_) return;
    hovered_ = cell;
    update();
    if (cell >= 0)
        QToolTip::showText(event->globalPosition().toPoint(),
                           describe_ ? describe_(cell) : QString::number(cell), this);
    else
        QToolTip::hideText();
}

void TSheetView::mousePressEvent(QMouseEvent* event) {
    // A click beside the cells is signalled too, with a negative number; imgSheetClick uses it to
    // remove the mark.
    if (event->button() == Qt::LeftButton) emit CellClicked(CellAt(event->position().toPoint()));
}

TCellSheetWindow::TCellSheetWindow(TCellSheetInputs inputs, const TViewSettings& settings,
                                   QWidget* parent)
    : QDialog(parent), inputs_(std::move(inputs)), settings_(settings) {
    setObjectName(QStringLiteral("cellSheetWindow"));
    setWindowTitle(ViewTexts::CellSheetCaption());
    sourceChoice = new QComboBox(this);
    sourceChoice->setObjectName(QStringLiteral("sourceChoice"));
    sourceChoice->addItems({ViewTexts::BuiltFilesSource(), ViewTexts::BuildNowSource()});
    zoomChoice = new QComboBox(this);
    zoomChoice->setObjectName(QStringLiteral("zoomChoice"));
    zoomChoice->addItems({QStringLiteral("100%"), QStringLiteral("200%"), QStringLiteral("300%"),
                          QStringLiteral("400%")});
    entryChoice = new QComboBox(this);
    entryChoice->setObjectName(QStringLiteral("entryChoice"));
    totalLabel = new QLabel(this);
    totalLabel->setObjectName(QStringLiteral("totalLabel"));
    cellLabel = new QLabel(ViewTexts::SheetHint(), this);
    cellLabel->setObjectName(QStringLiteral("cellLabel"));
    cellLabel->setWordWrap(true);
    noteLabel = new QLabel(this);
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    noteLabel->setWordWrap(true);
    noteLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    usesList = new QListWidget(this);
    usesList->setObjectName(QStringLiteral("usesList"));
    sheetView = new TSheetView(this);
    sheetArea = new QScrollArea(this);
    sheetArea->setObjectName(QStringLiteral("sheetArea"));
    sheetArea->setWidget(sheetView);

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(ViewTexts::SourceLabel(), this));
    options->addWidget(sourceChoice);
    options->addWidget(new QLabel(ViewTexts::ZoomLabel(), this));
    options->addWidget(zoomChoice);
    options->addWidget(new QLabel(ViewTexts::EntryLabel(), this));
    options->addWidget(entryChoice);
    options->addStretch(1);
    options->addWidget(totalLabel);
    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(cellLabel);
    sideLayout->addWidget(usesList, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(sheetArea);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({680, 220});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(noteLabel);
    layout->addWidget(splitter, 1);

    sourceChoice->setCurrentIndex(settings_.SheetSource);
    zoomChoice->setCurrentIndex(settings_.SheetZoom);
    sheetView->SetZoom(settings_.SheetZoom + 1);
    connect(sourceChoice, &QComboBox::currentIndexChanged, this, &TCellSheetWindow::SourceChanged);
    connect(zoomChoice, &QComboBox::currentIndexChanged, this, &TCellSheetWindow::ZoomChanged);
    connect(entryChoice, &QComboBox::currentIndexChanged, this, &TCellSheetWindow::EntryChanged);
    sheetView->SetDescriber([this](int64_t cell) {
        return ViewTexts::CellUses(
            cell, static_cast<int>(index_->Uses(static_cast<uint32_t>(cell)).size()));
    });
    connect(usesList, &QListWidget::currentItemChanged, this,
            &TCellSheetWindow::UsesSelectionChanged);
    connect(sheetView, &TSheetView::CellClicked, this, &TCellSheetWindow::SheetCellClicked);
    SourceChanged();
}

TCellSheetWindow::~TCellSheetWindow() = default;

TViewSettings TCellSheetWindow::Settings() const {
    TViewSettings settings = settings_;
    settings.SheetSource = sourceChoice->currentIndex();
    settings.SheetZoom = zoomChoice->currentIndex();
    settings.SheetGeometry = RectText(RectOf(geometry()));
    return settings;
}

void TCellSheetWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placed_) return;
    placed_ = true;
    // Where the user left it, fitted to the screen; else large enough for the sheet as far as
    // the screen's available area allows.
    PlaceWindow(*this, RectFromText(settings_.SheetGeometry).value_or(TAlignRect()), *sheetArea,
                sheetView->size(), QSize(640, 420));
}

std::string TCellSheetWindow::LoadSheet(TPatternFile& file, QImage& sheet) const {
    TDIB bitmap;
    try {
        if (sourceChoice->currentIndex() == 0) {
            const TBuiltFiles files = FindBuiltFiles(inputs_.Document, inputs_.Choices.Mode);
            if (!files.Exist) return ViewTexts::NoBuiltFiles(files.PatternPath, files.SheetPath);
            if (std::string error = ReadBuiltFiles(files, file, bitmap); !error.empty())
                return error;
        } else if (std::string error =
                       BuildFilesInMemory(inputs_.Document, inputs_.Choices, file, bitmap,
                                          [this](const TBuildList& list) {
                                              return FitPhases(list, inputs_.Choices).Table();
                                          });
                   !error.empty()) {
            return error;
        }
    } catch (const EPlatformError& error) {
        return error.what();
    } catch (const std::bad_alloc&) {
        return ViewTexts::OutOfMemory();
    }
    sheet = SheetImage(bitmap);
    return "";
}

void TCellSheetWindow::SourceChanged() {
    TPatternFile file;
    QImage sheet;
    const std::string error = LoadSheet(file, sheet);
    noteLabel->setText(DisplayText(error));
    noteLabel->setVisible(!error.empty());
    index_ = std::make_unique<TCellUseIndex>(file);
    sheetView->SetSheet(sheet, file.Format, error.empty() ? index_->CellCount() : 0);
    totalLabel->setText(error.empty() ? Q(CellTotalText(index_->CellCount(), inputs_.Choices.Mode))
                                      : QString());
    const QSignalBlocker blocker(entryChoice);
    entryChoice->clear();
    entryChoice->addItem(ViewTexts::NoEntry(), -1);
    for (const TReadFrame& read : file.Frames)
        entryChoice->addItem(QString::asprintf("No %05d", read.Frame.Number), read.Frame.Number);
    usesList->clear();
}

void TCellSheetWindow::ZoomChanged() {
    sheetView->SetZoom(zoomChoice->currentIndex() + 1);
}

void TCellSheetWindow::EntryChanged() {
    const int number = entryChoice->currentData().toInt();
    std::vector<uint32_t> cells = number < 0 ? std::vector<uint32_t>() : index_->CellsOf(number);
    if (number >= 0) cellLabel->setText(ViewTexts::EntryCells(number, cells.size()));
    sheetView->SetHighlighted(std::move(cells));
}

void TCellSheetWindow::SheetCellClicked(qint64 cell) {
    sheetView->SetMarked(cell);
    usesList->clear();
    if (cell < 0) return;
    const std::vector<TCellPlace>& uses = index_->Uses(static_cast<uint32_t>(cell));
    cellLabel->setText(ViewTexts::CellUsedBy(cell, static_cast<int>(uses.size())));
    for (const TCellPlace& place : uses) {
        auto* item = new QListWidgetItem(Q(CellPlaceText(place)), usesList);
        item->setData(Qt::UserRole, place.Number);
    }
}

void TCellSheetWindow::UsesSelectionChanged() {
    const QListWidgetItem* item = usesList->currentItem();
    if (!item) return;
    const int index = entryChoice->findData(item->data(Qt::UserRole));
    if (index >= 0) entryChoice->setCurrentIndex(index);
}
