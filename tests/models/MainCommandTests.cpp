#include "models/MainCommands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using C = TMainCommand;

// The commands whose enabling depends on the state, each with its letter in the expectations.
const std::pair<TMainCommand, char> Dependent[] = {
    {C::SaveFile, 's'}, {C::SaveAs, 'a'},      {C::Build, 'g'},      {C::FitBitmaps, 'f'},
    {C::AddEntry, '+'}, {C::DeleteEntry, 'd'}, {C::Properties, 'p'}, {C::Align, 'm'},
    {C::Offset, 'o'},   {C::Undo, 'u'},        {C::Redo, 'r'},
};

// Letters come out in the table's order, so expectations must be spelled in that order: s a g + d
// p m o u r.
std::string EnabledLetters(const TMainCommandState& state) {
    std::string letters;
    for (const auto& [command, letter] : Dependent)
        if (MainCommandEnabled(command, state)) letters += letter;
    return letters;
}

} // namespace

TEST(MainCommands, EnablingFollowsTheListAndTheSelection) {
    struct Case {
        const char* what;
        TMainCommandState state; // ListOpen, HasRows, Modified, RowSelected, CanUndo, CanRedo
        const char* enabled;
    };
    const Case cases[] = {
        {"at the start", {false, false, false, false}, ""},
        {"a new list", {true, false, false, false}, "+"},
        {"an opened list, first row selected", {true, true, false, true}, "agf+dpmo"},
        {"an opened list, nothing selected", {true, true, false, false}, "agf+"},
        {"changed", {true, true, true, true}, "sagf+dpmo"},
        {"the last row deleted", {true, false, true, false}, "+"},
        {"bitmaps dropped before any list", {false, true, true, true}, "sagfdpmo"},
        {"a step to undo", {true, true, true, true, true, false}, "sagf+dpmou"},
        {"undone to the saved list", {true, true, false, true, false, true}, "agf+dpmor"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(EnabledLetters(test.state), test.enabled) << test.what;
}

TEST(MainCommands, TheOthersAreAlwaysEnabled) {
    for (const TMainCommand command :
         {C::NewFile, C::OpenFile, C::Exit, C::Settings, C::CenterLine, C::Grid, C::HelpContents,
          C::HelpTopicSearch, C::About, C::Animation, C::CellSheet})
        EXPECT_TRUE(MainCommandEnabled(command, {})) << static_cast<int>(command);
}
