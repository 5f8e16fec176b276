/*
 * Translates a key press into a command for the alignment windows. AlignActionOf looks the key up
 * in two 3 x 3 blocks, whose cell position yields the direction, and leaves other keys to
 * OtherAction. The two block strings must list their cells in the same order.
 */
#include "models/AlignKeys.h"

#include <cstring>

namespace {

// Row by row: up-left, up, up-right / left, home, right / down-left, down, down-right.
constexpr char LetterBlock[] = "TYUGHJBNM";
constexpr char KeypadBlock[] = "789456123";

// 'U' is cell 2 and gives DX 1, DY -1, up-right; 'B' is cell 6 and gives DX -1, DY 1.
TAlignAction BlockAction(int cell) {
    TAlignAction action;
    if (cell == 4) {
        action.Command = TAlignCommand::Home;
        return action;
    }
    action.Command = TAlignCommand::Move;
    action.DX = cell % 3 - 1;
    action.DY = cell / 3 - 1;
    return action;
}

int CellOf(const char* block, char key) {
    // strchr also finds the terminating zero, so an unset key would otherwise return 9, a cell
    // outside the block.
    if (key == 0) return -1;
    const char* found = std::strchr(block, key);
    return found ? static_cast<int>(found - block) : -1;
}

TAlignAction OtherAction(const TAlignKey& key) {
    TAlignAction action;
    const char k = key.Letter ? key.Letter : key.Keypad;
    if (key.Letter == 'O')
        action.Command = TAlignCommand::DirectEntry;
    else if (key.Letter == 'W' && key.Ctrl)
        action.Command = TAlignCommand::Save;
    else if (key.Letter == 'X' || key.Keypad == '*')
        action.Command = TAlignCommand::NextLine;
    else if (key.Letter == 'Z' || key.Keypad == '/')
        action.Command = TAlignCommand::PreviousLine;
    else if (key.Keypad == '+')
        action.Command = TAlignCommand::ZoomIn;
    else if (key.Keypad == '-')
        action.Command = TAlignCommand::ZoomOut;
    else if (key.Letter == 'A' && !key.Ctrl)
        action.Command = TAlignCommand::Cheapest;
    action.Layer = key.Ctrl && (k == 'X' || k == 'Z' || k == '*' || k == '/');
    return action;
}

} // namespace

TAlignAction AlignActionOf(const TAlignKey& key) {
    int cell = CellOf(LetterBlock, key.Letter);
    if (cell < 0) cell = CellOf(KeypadBlock, key.Keypad);
    TAlignAction action = cell >= 0 ? BlockAction(cell) : OtherAction(key);
    // Set for every command, not only for moves.
    action.Step = key.Ctrl ? 16 : 1;
    return action;
}
