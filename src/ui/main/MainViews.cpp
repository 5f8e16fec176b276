// The main window's side of the animation and cell-sheet windows.
#include "ui/main/Main.h"

#include "models/ViewSettings.h"
#include "ui/views/AnimationWindow.h"
#include "ui/views/CellSheetWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

void TfrmRdmMain::CreateViewMenu() {
    const auto make = [this](const char* name, const QString& caption, const QString& hint,
                             const QKeySequence& shortcut, void (TfrmRdmMain::*handler)()) {
        QAction* action = MakeAction(name, caption, hint, shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    ActionAnimation =
        make("ActionAnimation", QStringLiteral("アニメーション確認(&A)..."),
             QStringLiteral("項目を順に再生します"), QKeySequence(Qt::CTRL | Qt::Key_I),
             &TfrmRdmMain::ActionAnimationExecute);
    ActionCellSheet =
        make("ActionCellSheet", QStringLiteral("セルシート(&S)..."),
             QStringLiteral("作成したセルシートと、各セルを使う項目を表示します"),
             QKeySequence(Qt::CTRL | Qt::Key_B), &TfrmRdmMain::ActionCellSheetExecute);
    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    view->setObjectName(QStringLiteral("mnuView"));
    view->addActions({ActionAnimation, ActionCellSheet});
}

void TfrmRdmMain::ActionAnimationExecute() {
    TAnimationInputs inputs;
    inputs.Document = doc_;
    for (QTreeWidgetItem* item : lvList_->selectedItems())
        if (const int index = lvList_->indexOfTopLevelItem(item);
            index >= 0 && index < static_cast<int>(doc_.Rows.size()))
            inputs.Selected.insert(doc_.Rows[static_cast<size_t>(index)].Number);
    inputs.KeyColor = keyColor_;
    inputs.Look = {settings_.BGColor1, settings_.BGColor2, settings_.Color2Enable,
                   settings_.UseCenterLine};
    inputs.CreateMode = settings_.CreateMode;
    TfrmAnimation window(std::move(inputs), ReadViewSettings(*services_.Store), this);
    window.exec();
    WriteViewSettings(*services_.Store, window.Settings());
}

void TfrmRdmMain::ActionCellSheetExecute() {
    TCellSheetInputs inputs;
    inputs.Document = doc_;
    inputs.CreateMode = settings_.CreateMode;
    inputs.UseDecColorDepth = settings_.UseDecColorDepth;
    inputs.DecColorDepthMethod = settings_.DecColorDepthMethod;
    inputs.Resolution = settings_.Resolution;
    inputs.PngKeyColor = settings_.PngKeyColor;
    TfrmCellSheet window(std::move(inputs), ReadViewSettings(*services_.Store), this);
    window.exec();
    WriteViewSettings(*services_.Store, window.Settings());
}
