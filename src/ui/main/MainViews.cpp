// The main window's side of the animation and cell-sheet windows.
#include "ui/main/MainWindow.h"

#include "models/ViewSettings.h"
#include "ui/main/MainTexts.h"
#include "ui/views/AnimationWindow.h"
#include "ui/views/CellSheetWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

void TMainWindow::CreateViewMenu() {
    QMenu* view = menuBar()->addMenu(MainTexts::ViewMenu());
    view->setObjectName(QStringLiteral("mnuView"));
    view->addActions({ActionAnimation, ActionCellSheet});
}

void TMainWindow::ActionAnimationExecute() {
    TAnimationInputs inputs;
    inputs.Document = doc_;
    for (QTreeWidgetItem* item : lvList_->selectedItems())
        if (const int index = lvList_->indexOfTopLevelItem(item);
            index >= 0 && index < static_cast<int>(doc_.Rows.size()))
            inputs.Selected.insert(doc_.Rows[static_cast<size_t>(index)].Number);
    inputs.KeyColor = session_.KeyColor();
    inputs.Look = {settings_.BGColor1, settings_.BGColor2, settings_.Color2Enable,
                   settings_.UseCenterLine};
    inputs.Choices = settings_.Choices;
    // Asked again, the window shows the list as it is now, where the user left it.
    if (animation_) animation_->close();
    animation_ = new TAnimationWindow(std::move(inputs), ReadViewSettings(*services_.Store), this);
    ShowViewWindow(animation_.data(), &WriteAnimationSettings);
}

void TMainWindow::ActionCellSheetExecute() {
    TCellSheetInputs inputs;
    inputs.Document = doc_;
    inputs.Choices = settings_.Choices;
    if (cellSheet_) cellSheet_->close();
    cellSheet_ = new TCellSheetWindow(std::move(inputs), ReadViewSettings(*services_.Store), this);
    ShowViewWindow(cellSheet_.data(), &WriteSheetSettings);
}

template <typename TWindow>
void TMainWindow::ShowViewWindow(TWindow* window,
                                 void (*write)(TKeyValueStore&, const TViewSettings&)) {
    // Of its own beside the main window, which stays usable; freed when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QDialog::finished, this,
            [this, window, write] { write(*services_.Store, window->Settings()); });
    window->show();
}

void TMainWindow::CloseViewWindows() {
    for (QDialog* window : {static_cast<QDialog*>(animation_), static_cast<QDialog*>(cellSheet_)})
        if (window) window->close();
}
