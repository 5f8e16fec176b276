// Where the main window opens, how its list and stage share it, and what it remembers of its own
// and the tool windows' places.
#include "ui/main/MainWindow.h"

#include "ui/budget/BudgetDock.h"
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

// A column's width that shows its heading and its widest text, but at least its designed one.
int WantedColumnWidth(const QTreeWidget& list, int column) {
    const QAbstractItemView& view = list; // where the size hint is public
    return std::max({view.sizeHintForColumn(column), list.header()->sectionSizeHint(column),
                     DesignedColumnWidths[column]});
}

// The list pane's widths: its scroll bar counted in what it wants, for rows to come, but not in its
// narrowest. The file names' column is the last, which the header stretches to fill the list.
TPaneWidth ListPaneWidths(const QTreeWidget& list) {
    const int bar = list.verticalScrollBar()->sizeHint().width();
    const int numbers = list.header()->sectionPosition(4) + 2 * list.frameWidth();
    return {numbers + WantedColumnWidth(list, 4) + bar,
            numbers + DesignedColumnWidths[4] + (list.verticalScrollBar()->isVisible() ? bar : 0)};
}

// The stage view's frame, and its scroll bar when the picture is taller than the view.
int StageChrome(const QScrollArea& box) {
    const QSize view = box.maximumViewportSize();
    const bool tall = box.widget()->height() > view.height();
    return box.width() - view.width() + (tall ? box.verticalScrollBar()->sizeHint().width() : 0);
}

} // namespace

void TMainWindow::PlaceOnScreen() {
    const TAlignRect area = ClientArea(*this);
    if (!area.Empty())
        setGeometry(QRectOf(windows_.MainBounds.Empty()
                                ? MainFirstPlacement(area, minimumWidth(), minimumHeight())
                                : FitToArea(windows_.MainBounds, area)));
    ShareWidth(true, budget_->width());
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
    for (int column = 0; column < entryList_->columnCount(); ++column)
        entryList_->setColumnWidth(column, WantedColumnWidth(*entryList_, column));
}

void TMainWindow::ShareWidth(bool opened, std::optional<int> panelWanted) {
    auto* splitter = static_cast<QSplitter*>(centralWidget());
    const int panes = splitter->width() - splitter->handleWidth();
    const bool docked = budget_->isVisible() && !budget_->isFloating();
    const TMainWidths widths =
        ShareMainWidth(panes + (docked ? budget_->width() : 0), StageChrome(*pictureArea_),
                       ListPaneWidths(*entryList_),
                       !docked       ? TPaneWidth{}
                       : panelWanted ? TPaneWidth{*panelWanted, budget_->NarrowestWidth()}
                                     : TPaneWidth{budget_->width(), budget_->width()});
    // An edit only widens the list; a user's narrower choice stands until a list is opened.
    if (opened || widths.List > entryList_->width())
        splitter->setSizes({widths.List, panes - widths.List});
    // The stage takes what the panel gives or leaves, as it takes any change of the window's.
    if (docked && widths.Panel != budget_->width())
        resizeDocks({budget_}, {widths.Panel}, Qt::Horizontal);
}

void TMainWindow::RememberPlaces() {
    windows_.MainBounds = RectOf(geometry());
    windows_.AlignBounds = alignState_.Bounds;
    windows_.AlignZoomIndex = alignState_.ZoomIndex;
}
