#pragma once

#include "document/ListEntry.h"

#include <optional>
#include <string>

// The field an entry dialog puts the focus on when a check fails.
enum class TEntryField { None, Number, OffsetX, OffsetY, AxisY, FileName };

struct TDialogCheck {
    std::string Error; // empty when every check passed
    TEntryField Focus = TEntryField::None;
    bool Ok() const { return Error.empty(); }
};

// OK of the add and properties dialogs is enabled only for a number text of 0..1023 (or up to
// the mode's highest number where that is larger, so modes 1 and 2 can reach all of theirs) and
// a name that is not empty, not a lone "\" and ends in ".BMP".
bool EntryOkEnabled(const std::string& numberText, const std::string& fileName, int createMode);

// The texts of the add and properties dialogs, as typed (checks do not trim).
struct TEntryDialogInput {
    std::string Number;
    std::string OffsetX;
    std::string OffsetY;
    std::string FileName;
    int CreateMode = cmXVexa;
    // Properties allows the entry to keep its own number; Add has none.
    std::optional<int32_t> FormerNumber;
};
TDialogCheck CheckEntryDialog(const TEntryDialogInput& input, const TListEntries& rows);

// The common offsets and Y axis of the bulk add dialog.
TDialogCheck CheckAddManyDialog(const std::string& offsetX, const std::string& offsetY,
                                const std::string& axisY);

// Texts coming back from a dialog, as the rows hold them: a zero or unreadable offset is empty,
// an unreadable or 2147483647 Y axis is empty. The caller trims first.
std::string NormalizeOffsetText(const std::string& text);
std::string NormalizeAxisText(const std::string& text);
// A typed or browsed name ("/" or "\" separators) resolved against folder (ending with "\",
// empty while the list has no name), then made relative to it.
std::string NormalizeEntryFileName(const std::string& typed, const std::string& folder);
