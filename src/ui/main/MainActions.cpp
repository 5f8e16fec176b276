// The main window's commands: one table of their actions, and the enabling the model decides.
#include "ui/main/MainWindow.h"

#include "ui/main/MainTexts.h"

#include <QAction>
#include <QStyle>
#include <QUndoStack>

#include <optional>

namespace {

// One command: the action's member and object name, its texts, shortcut, icon and handler.
struct TActionRow {
    QAction* TMainWindow::*Field;
    const char* Name;
    TMainCommand Command;
    MainTexts::TActionTexts Texts;
    QKeySequence Shortcut;
    std::optional<QStyle::StandardPixmap> Icon;
    void (TMainWindow::*Handler)();
};

QKeySequence Ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

void TMainWindow::CreateActions() {
    using namespace MainTexts;
    using C = TMainCommand;
    using M = TMainWindow;
    const TActionRow rows[] = {
        {&M::ActionNewFile, "ActionNewFile", C::NewFile, NewFileAction(), Ctrl(Qt::Key_N),
         std::nullopt, &M::ActionNewFileExecute},
        {&M::ActionOpenFile, "ActionOpenFile", C::OpenFile, OpenFileAction(), Ctrl(Qt::Key_O),
         QStyle::SP_DialogOpenButton, &M::ActionOpenFileExecute},
        {&M::ActionSaveFile, "ActionSaveFile", C::SaveFile, SaveFileAction(), Ctrl(Qt::Key_S),
         QStyle::SP_DialogSaveButton, &M::ActionSaveFileExecute},
        {&M::ActionSaveAs, "ActionSaveAs", C::SaveAs, SaveAsAction(), QKeySequence(), std::nullopt,
         &M::ActionSaveAsExecute},
        {&M::ActionExit, "ActionExit", C::Exit, ExitAction(), Ctrl(Qt::Key_Q),
         QStyle::SP_DialogCloseButton, &M::ActionExitExecute},
        {&M::ActionEnv, "ActionEnv", C::Env, EnvAction(), Ctrl(Qt::Key_E),
         QStyle::SP_FileDialogDetailedView, &M::ActionEnvExecute},
        {&M::ActionGo, "ActionGo", C::Go, GoAction(), QKeySequence(), QStyle::SP_MediaPlay,
         &M::ActionGoExecute},
        {&M::ActionAdd, "ActionAdd", C::Add, AddAction(), Ctrl(Qt::Key_A),
         QStyle::SP_FileDialogNewFolder, &M::ActionAddExecute},
        {&M::ActionDel, "ActionDel", C::Del, DelAction(), QKeySequence(Qt::Key_Delete),
         QStyle::SP_TrashIcon, &M::ActionDelExecute},
        {&M::ActionProperty, "ActionProperty", C::Property, PropertyAction(), Ctrl(Qt::Key_P),
         QStyle::SP_FileDialogInfoView, &M::ActionPropertyExecute},
        {&M::ActionMove, "ActionMove", C::Move, MoveAction(), Ctrl(Qt::Key_M), QStyle::SP_ArrowUp,
         &M::ActionMoveExecute},
        {&M::ActionOffset, "ActionOffset", C::Offset, OffsetAction(), QKeySequence(), std::nullopt,
         &M::ActionOffsetExecute},
        {&M::ActionCenterLine, "ActionCenterLine", C::CenterLine, CenterLineAction(),
         Ctrl(Qt::Key_L), std::nullopt, &M::ActionCenterLineExecute},
        {&M::ActionGrid, "ActionGrid", C::Grid, GridAction(), Ctrl(Qt::Key_G), std::nullopt,
         &M::ActionGridExecute},
        {&M::ActionHelpContents, "ActionHelpContents", C::HelpContents, HelpContentsAction(),
         QKeySequence(), std::nullopt, &M::ActionHelpContentsExecute},
        {&M::ActionHelpTopicSearch, "ActionHelpTopicSearch", C::HelpTopicSearch,
         HelpTopicSearchAction(), QKeySequence(), std::nullopt, &M::ActionHelpTopicSearchExecute},
        {&M::ActionAbout, "ActionAbout", C::About, AboutAction(), QKeySequence(), std::nullopt,
         &M::ActionAboutExecute},
        {&M::ActionAnimation, "ActionAnimation", C::Animation, AnimationAction(), Ctrl(Qt::Key_I),
         std::nullopt, &M::ActionAnimationExecute},
        {&M::ActionCellSheet, "ActionCellSheet", C::CellSheet, CellSheetAction(), Ctrl(Qt::Key_B),
         std::nullopt, &M::ActionCellSheetExecute},
        {&M::ActionUndo, "ActionUndo", C::Undo, UndoAction(), Ctrl(Qt::Key_Z), std::nullopt,
         &M::ActionUndoExecute},
        {&M::ActionRedo, "ActionRedo", C::Redo, RedoAction(), Ctrl(Qt::Key_Y), std::nullopt,
         &M::ActionRedoExecute},
    };
    for (const TActionRow& row : rows) {
        auto* action = new QAction(row.Texts.Caption, this);
        action->setObjectName(QLatin1String(row.Name));
        action->setShortcut(row.Shortcut);
        if (!row.Texts.ToolTip.isEmpty()) action->setToolTip(row.Texts.ToolTip);
        if (!row.Texts.StatusTip.isEmpty()) action->setStatusTip(row.Texts.StatusTip);
        if (row.Icon) action->setIcon(style()->standardIcon(*row.Icon));
        action->setEnabled(MainCommandEnabled(row.Command, TMainCommandState())); // at the start
        addAction(action); // shortcuts work also for actions in no menu
        connect(action, &QAction::triggered, this, row.Handler);
        this->*row.Field = action;
        commands_.push_back({row.Command, action});
    }
    connect(ActionGo, &QAction::hovered, this, &TMainWindow::UpdateGoHint);
    ActionRedo->setShortcuts({Ctrl(Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
}

void TMainWindow::UpdateCommands() {
    const TMainCommandState state{session_.ListOpen(),   !doc_.Rows.empty(),
                                  doc_.Modified,         SelectedRow() != nullptr,
                                  undoStack_->canUndo(), undoStack_->canRedo()};
    for (const auto& [command, action] : commands_)
        action->setEnabled(MainCommandEnabled(command, state));
}
