#pragma once

// The key map shared by the alignment and offset windows.
enum class TAlignCommand {
    None,
    Move,         // by (DX, DY) steps; the two 3 x 3 blocks
    Home,         // H, keypad 5
    DirectEntry,  // O
    Save,         // Ctrl+W
    NextLine,     // X, keypad *; with Ctrl the layer list
    PreviousLine, // Z, keypad /; with Ctrl the layer list
    ZoomIn,       // keypad +
    ZoomOut,      // keypad -
    Cheapest,     // A: the alignment window's shift that costs the fewest new cells
};

// A key as the window saw it. Shift and Alt play no part.
struct TAlignKey {
    char Letter = 0; // 'A'..'Z' from the letter keys
    char Keypad = 0; // '0'..'9', '*', '/', '+', '-' from the numeric keypad
    bool Ctrl = false;
};

struct TAlignAction {
    TAlignCommand Command = TAlignCommand::None;
    int DX = 0; // -1, 0, 1; y grows downward
    int DY = 0;
    int Step = 1;       // 16 while Ctrl is held
    bool Layer = false; // NextLine / PreviousLine act on the layer list
};

TAlignAction AlignActionOf(const TAlignKey& key);
