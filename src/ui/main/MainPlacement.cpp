// Where the main window opens, how its list and stage share it, and what it remembers of its own
// and the tool windows' places.
#include "ui/main/MainWindow.h"

#include "ui/main/StageImage.h"
#include "ui/main/WindowPlace.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The designed widths of the columns "No", "OffX", "OffY", "Y軸" and the file name: a column
// never gets narrower, and grows to show its widest text whole.
constexpr int DesignedColumnWidths[] = {48, 40, 40, 40, 65};

} // namespace

void TMainWindow::PlaceOnScreen() {
    const TAlignRect area = ClientArea(*this);
    if (!area.Empty())
        setGeometry(QRectOf(windows_.MainBounds.Empty()
                                ? MainFirstPlacement(area, minimumWidth(), minimumHeight())
                                : FitToArea(windows_.MainBounds, area)));
    FitListPane(true);
    centring_->Recentre();
    // Once more after the window system has settled the size it grants.
    QTimer::singleShot(0, this, [this] {
        if (pickZoom_) {
            pickZoom_ = false;
            const QSize view = pictureArea_->viewport()->size();
            settings_.ZoomRate = FirstStartZoom(view.width(), view.height());
            SizePictureForZoom();
        }
        centring_->Recentre();
    });
}

void TMainWindow::FitListColumns() {
    for (int column = 0; column < entryList_->columnCount(); ++column) {
        entryList_->resizeColumnToContents(column);
        entryList_->setColumnWidth(
            column, std::max(entryList_->columnWidth(column), DesignedColumnWidths[column]));
    }
}

void TMainWindow::FitListPane(bool opened) {
    auto* splitter = static_cast<QSplitter*>(centralWidget());
    // The list as wide as its columns, but never more than half of the room: the stage needs it.
    const int wanted = entryList_->header()->length() + 2 * entryList_->frameWidth() +
                       entryList_->verticalScrollBar()->sizeHint().width();
    const int total = splitter->width() - splitter->handleWidth();
    const int list = std::min(wanted, total / 2);
    // An edit only widens the list; a user's narrower choice stands until a list is opened.
    if (!opened && list <= entryList_->width()) return;
    splitter->setSizes({list, total - list});
}

void TMainWindow::RememberPlaces() {
    windows_.MainBounds = RectOf(geometry());
    windows_.AlignBounds = alignState_.Bounds;
    windows_.AlignZoomIndex = alignState_.ZoomIndex;
}
