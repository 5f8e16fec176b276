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

// Ctrl(Qt::Key_N) gives Ctrl+N; on macOS Qt maps this modifier to the Command key.
QKeySequence Ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

void TMainWindow::CreateActions() {
    using namespace MainTexts;
    using C = TMainCommand;
    using M = TMainWindow;
    const TActionRow rows[] = {
        {&M::newFileAction, "newFileAction", C::NewFile, NewFileAction(), Ctrl(Qt::Key_N),
         std::nullopt, &M::NewFileTriggered},
        {&M::openFileAction, "openFileAction", C::OpenFile, OpenFileAction(), Ctrl(Qt::Key_O),
         QStyle::SP_DialogOpenButton, &M::OpenFileTriggered},
        {&M::saveFileAction, "saveFileAction", C::SaveFile, SaveFileAction(), Ctrl(Qt::Key_S),
         QStyle::SP_DialogSaveButton, &M::SaveFileTriggered},
        {&M::saveAsAction, "saveAsAction", C::SaveAs, SaveAsAction(), QKeySequence(), std::nullopt,
         &M::SaveAsTriggered},
        {&M::exitAction, "exitAction", C::Exit, ExitAction(), Ctrl(Qt::Key_Q),
         QStyle::SP_DialogCloseButton, &M::ExitTriggered},
        {&M::settingsAction, "settingsAction", C::Settings, SettingsAction(), Ctrl(Qt::Key_E),
         QStyle::SP_FileDialogDetailedView, &M::SettingsTriggered},
        {&M::buildAction, "buildAction", C::Build, BuildAction(), QKeySequence(),
         QStyle::SP_MediaPlay, &M::BuildTriggered},
        {&M::addEntryAction, "addEntryAction", C::AddEntry, AddEntryAction(), Ctrl(Qt::Key_A),
         QStyle::SP_FileDialogNewFolder, &M::AddEntryTriggered},
        {&M::deleteEntryAction, "deleteEntryAction", C::DeleteEntry, DeleteEntryAction(),
         QKeySequence(Qt::Key_Delete), QStyle::SP_TrashIcon, &M::DeleteEntryTriggered},
        {&M::propertiesAction, "propertiesAction", C::Properties, PropertiesAction(),
         Ctrl(Qt::Key_P), QStyle::SP_FileDialogInfoView, &M::PropertiesTriggered},
        {&M::alignAction, "alignAction", C::Align, AlignAction(), Ctrl(Qt::Key_M),
         QStyle::SP_ArrowUp, &M::AlignTriggered},
        {&M::offsetAction, "offsetAction", C::Offset, OffsetAction(), QKeySequence(), std::nullopt,
         &M::OffsetTriggered},
        {&M::fitBitmapsAction, "fitBitmapsAction", C::FitBitmaps, FitBitmapsAction(),
         QKeySequence(), std::nullopt, &M::FitBitmapsTriggered},
        {&M::centerLineAction, "centerLineAction", C::CenterLine, CenterLineAction(),
         Ctrl(Qt::Key_L), std::nullopt, &M::CenterLineTriggered},
        {&M::gridAction, "gridAction", C::Grid, GridAction(), Ctrl(Qt::Key_G), std::nullopt,
         &M::GridTriggered},
        {&M::helpContentsAction, "helpContentsAction", C::HelpContents, HelpContentsAction(),
         QKeySequence(), std::nullopt, &M::HelpContentsTriggered},
        {&M::helpTopicSearchAction, "helpTopicSearchAction", C::HelpTopicSearch,
         HelpTopicSearchAction(), QKeySequence(), std::nullopt, &M::HelpTopicSearchTriggered},
        {&M::aboutAction, "aboutAction", C::About, AboutAction(), QKeySequence(), std::nullopt,
         &M::AboutTriggered},
        {&M::animationAction, "animationAction", C::Animation, AnimationAction(), Ctrl(Qt::Key_I),
         std::nullopt, &M::AnimationTriggered},
        {&M::cellSheetAction, "cellSheetAction", C::CellSheet, CellSheetAction(), Ctrl(Qt::Key_B),
         std::nullopt, &M::CellSheetTriggered},
        {&M::undoAction, "undoAction", C::Undo, UndoAction(), Ctrl(Qt::Key_Z), std::nullopt,
         &M::UndoTriggered},
        {&M::redoAction, "redoAction", C::Redo, RedoAction(), Ctrl(Qt::Key_Y), std::nullopt,
         &M::RedoTriggered},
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
    connect(buildAction, &QAction::hovered, this, &TMainWindow::UpdateBuildHint);
    redoAction->setShortcuts({Ctrl(Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
}

void TMainWindow::UpdateCommands() {
    const TMainCommandState state{session_.ListOpen(),   !doc_.Rows.empty(),
                                  doc_.Modified,         SelectedRow() != nullptr,
                                  undoStack_->canUndo(), undoStack_->canRedo()};
    for (const auto& [command, action] : commands_)
        action->setEnabled(MainCommandEnabled(command, state));
}
