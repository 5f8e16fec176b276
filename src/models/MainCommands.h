#pragma once

// The main window's commands.
enum class TMainCommand {
    NewFile,
    OpenFile,
    SaveFile,
    SaveAs,
    Exit,
    Settings,
    Build,
    AddEntry,
    DeleteEntry,
    Properties,
    Align,
    Offset,
    FitBitmaps,
    CenterLine,
    Grid,
    HelpContents,
    HelpTopicSearch,
    About,
    Animation,
    CellSheet,
    Undo,
    Redo,
};

// What the commands' enabling depends on.
struct TMainCommandState {
    bool ListOpen = false;    // a list file was opened or a new one named since the start
    bool HasRows = false;     // the list has entries
    bool Modified = false;    // unsaved changes
    bool RowSelected = false; // an entry is selected
    bool CanUndo = false;     // the history holds a step to undo
    bool CanRedo = false;     // ... or one undone to redo
};

// Whether the command can be chosen in that state. Add needs a list to add to, which rows
// dropped before any list was opened are not.
bool MainCommandEnabled(TMainCommand command, const TMainCommandState& state);
