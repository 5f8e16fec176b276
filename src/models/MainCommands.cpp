#include "models/MainCommands.h"

bool MainCommandEnabled(TMainCommand command, const TMainCommandState& state) {
    switch (command) {
    case TMainCommand::SaveFile:
        return state.Modified && state.HasRows;
    case TMainCommand::SaveAs:
    case TMainCommand::Build:
    case TMainCommand::FitBitmaps:
        return state.HasRows;
    case TMainCommand::AddEntry:
        return state.ListOpen;
    case TMainCommand::DeleteEntry:
    case TMainCommand::Properties:
    case TMainCommand::Align:
    case TMainCommand::Offset:
        return state.RowSelected;
    case TMainCommand::Undo:
        return state.CanUndo;
    case TMainCommand::Redo:
        return state.CanRedo;
    default:
        return true;
    }
}
