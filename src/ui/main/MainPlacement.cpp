// Where the main window opens and what it remembers of its own and the tool windows' places.
#include "ui/main/MainWindow.h"

#include "ui/main/StageImage.h"
#include "ui/main/WindowPlace.h"

#include <QFrame>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

void TMainWindow::PlaceOnScreen() {
    // The list as wide as its columns, the view as large as the whole picture.
    auto* splitter = static_cast<QSplitter*>(centralWidget());
    const int listWidth = lvList_->header()->length() + 2 * lvList_->frameWidth() +
                          lvList_->verticalScrollBar()->sizeHint().width();
    const QSize wider(std::max(0, listWidth - lvList_->width()), 0);
    PlaceWindow(*this, windows_.MainBounds, *scrollBox_, pnlPicOwner_->size() + wider,
                minimumSize());
    const int total = splitter->width() - splitter->handleWidth();
    const int list = std::min(listWidth, total / 2);
    splitter->setSizes({list, total - list});
    const auto centre = [this] {
        CentreStageView(scrollBox_, settings_.ZoomRate, PreviewBoxCentre);
    };
    centre();
    // Once more after the window system has settled the size it grants.
    QTimer::singleShot(0, this, centre);
}

void TMainWindow::RememberPlaces() {
    windows_.MainBounds = RectOf(geometry());
    windows_.AlignBounds = alignState_.Bounds;
    windows_.AlignZoomIndex = alignState_.ZoomIndex;
}
