// The main window's side of the animation and cell-sheet windows.
#include "ui/main/MainWindow.h"

#include "models/ViewSettings.h"
#include "ui/main/MainTexts.h"
#include "ui/main/WindowPlace.h"
#include "ui/views/AnimationWindow.h"
#include "ui/views/CellSheetWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

void TMainWindow::CreateViewMenu() {
    QMenu* view = menuBar()->addMenu(MainTexts::ViewMenu());
    view->setObjectName(QStringLiteral("viewMenu"));
    view->addActions({animationAction, cellSheetAction});
}

void TMainWindow::AnimationTriggered() {
    TAnimationInputs inputs;
    inputs.Document = doc_;
    for (QTreeWidgetItem* item : entryList_->selectedItems())
        if (const int index = entryList_->indexOfTopLevelItem(item);
            index >= 0 && index < static_cast<int>(doc_.Rows.size()))
            inputs.Selected.insert(doc_.Rows[static_cast<size_t>(index)].Number);
    inputs.KeyColor = session_.KeyColor();
    inputs.Look = {settings_.BGColor1, settings_.BGColor2, settings_.Color2Enable,
                   settings_.UseCenterLine};
    inputs.Choices = settings_.Choices;
    // Asked again, the window shows the list as it is now, where the user left it.
    if (animation_) animation_->close();
    const TViewSettings settings = ReadViewSettings(*services_.Store);
    animation_ = new TAnimationWindow(std::move(inputs), settings, this);
    ShowViewWindow(animation_.data(), settings.AnimationGeometry.empty(), cellSheet_.data(),
                   &WriteAnimationSettings);
}

void TMainWindow::CellSheetTriggered() {
    TCellSheetInputs inputs;
    inputs.Document = doc_;
    inputs.Choices = settings_.Choices;
    if (cellSheet_) cellSheet_->close();
    const TViewSettings settings = ReadViewSettings(*services_.Store);
    cellSheet_ = new TCellSheetWindow(std::move(inputs), settings, this);
    ShowViewWindow(cellSheet_.data(), settings.SheetGeometry.empty(), animation_.data(),
                   &WriteSheetSettings);
}

namespace {

// Set on a view window that opened where the program chose, not where the user left it.
const char* const FirstPlace = "vziFirstPlace";

} // namespace

template <typename TWindow>
void TMainWindow::ShowViewWindow(TWindow* window, bool firstPlace, QWidget* other,
                                 void (*write)(TKeyValueStore&, const TViewSettings&)) {
    // Of its own beside the main window, which stays usable; freed when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setProperty(FirstPlace, firstPlace);
    connect(window, &QDialog::finished, this,
            [this, window, write] { write(*services_.Store, window->Settings()); });
    window->show();
    // Opened for the first time while the other view is open: clear of it where there is room.
    if (firstPlace && other && other->isVisible())
        PlaceBesides(*window, *other, other->property(FirstPlace).toBool());
}

void TMainWindow::CloseViewWindows() {
    for (QDialog* window : {static_cast<QDialog*>(animation_), static_cast<QDialog*>(cellSheet_)})
        if (window) window->close();
}
