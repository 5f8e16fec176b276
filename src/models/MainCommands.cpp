/*
 * Answers from the passed state alone and stores nothing, so the caller must ask again with fresh
 * flags after every change of the list, selection or history.
 */
#include "models/MainCommands.h"

bool MainCommandEnabled(TMainCommand command, const TMainCommandState& state) {
    switch (command) {
    case TMainCommand::SaveFile:
        return state.Modified && state.HasRows;
    case TMainCommand::SaveAs:
    case TMainCommand::Go:
        return state.HasRows;
    case TMainCommand::Add:
        return state.ListOpen;
    case TMainCommand::Del:
    case TMainCommand::Property:
    case TMainCommand::Move:
    case TMainCommand::Offset:
        return state.RowSelected;
    case TMainCommand::Undo:
        return state.CanUndo;
    case TMainCommand::Redo:
        return state.CanRedo;
    // Commands without a case, such as NewFile or Exit, stay enabled; a newly added one does too
    // until it gets a case.
    default:
        return true;
    }
}
