/*
 * Validates the texts of the entry dialogs and brings accepted ones into the form the rows hold.
 * EntryOkEnabled is the coarse test for the OK button, while CheckEntryDialog and
 * CheckAddManyDialog run the full checks and return the first failure with the field to focus. The
 * Normalize functions report no errors: they turn unreadable numbers into empty text, so the
 * checks belong before them.
 */
#include "models/EntryChecks.h"

#include "models/ModelTexts.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"

#include <algorithm>

namespace {

// Stands for "no axis" while converting. Zero cannot serve, since 0 is a valid axis position.
const int32_t AxisMissing = 2147483647;

// An empty offset counts as 0; a text that is no number fails with its message.
TDialogCheck CheckOffset(const std::string& text, TEntryField field,
                         const std::string& convertError, const std::string& rangeError) {
    if (text.empty()) return {};
    const std::optional<int32_t> value = TryStrToInt(text);
    if (!value) return {convertError, field};
    // Both ends are allowed: 32767 passes and 32768 gives the range error.
    if (*value < -32768 || *value > 32767) return {rangeError, field};
    return {};
}

TDialogCheck CheckOffsets(const std::string& x, const std::string& y) {
    using namespace ModelTexts;
    // X is reported before Y, so with both wrong the focus goes to X first.
    TDialogCheck check =
        CheckOffset(x, TEntryField::OffsetX, OffsetXNotNumber(), OffsetXOutOfRange());
    if (!check.Ok()) return check;
    return CheckOffset(y, TEntryField::OffsetY, OffsetYNotNumber(), OffsetYOutOfRange());
}

// Strips one backslash at most, so a lone "\" becomes empty and is caught by the callers' empty
// test.
std::string WithoutLeadingBackslash(const std::string& name) {
    return !name.empty() && name[0] == '\\' ? name.substr(1) : name;
}

bool NumberTaken(int32_t number, const TListEntries& rows, std::optional<int32_t> former) {
    // An entry keeping its own number would otherwise collide with its own row.
    if (former && *former == number) return false;
    return std::any_of(rows.begin(), rows.end(),
                       [number](const TListEntry& row) { return row.Number == number; });
}

} // namespace

bool EntryOkEnabled(const std::string& numberText, const std::string& fileName, int createMode) {
    // Unreadable text becomes -1 and so fails the same test as a negative number.
    const int32_t number = StrToIntDef(numberText, -1);
    // The bound may lie above the mode's own limit. Such a number leaves OK enabled, and
    // CheckEntryDialog then explains the limit in a message.
    if (number < 0 || number > std::max<int32_t>(1023, HighestImageNumber(createMode)))
        return false;
    const std::string rest = WithoutLeadingBackslash(fileName);
    return !rest.empty() && IsBitmapFileName(rest);
}

// The order of the checks decides which message appears when several fields are wrong: number
// range, offsets, number in use, then file name.
TDialogCheck CheckEntryDialog(const TEntryDialogInput& input, const TListEntries& rows) {
    const int32_t limit = HighestImageNumber(input.CreateMode);
    const int32_t number = StrToIntDef(input.Number, -1);
    if (number < 0 || number > limit)
        return {ModelTexts::NumberOutOfRange(limit), TEntryField::Number};
    if (TDialogCheck check = CheckOffsets(input.OffsetX, input.OffsetY); !check.Ok()) return check;
    if (NumberTaken(number, rows, input.FormerNumber))
        return {ModelTexts::NumberInUse(number), TEntryField::Number};
    // Empty text gets its own message; a lone "\" falls through to the invalid-name message below.
    if (input.FileName.empty()) return {ModelTexts::FileNameMissing(), TEntryField::FileName};
    const std::string rest = WithoutLeadingBackslash(input.FileName);
    if (rest.empty() || !IsBitmapFileName(rest))
        return {ModelTexts::FileNameInvalid(), TEntryField::FileName};
    return {};
}

TDialogCheck CheckAddManyDialog(const std::string& offsetX, const std::string& offsetY,
                                const std::string& axisY) {
    if (TDialogCheck check = CheckOffsets(offsetX, offsetY); !check.Ok()) return check;
    // The axis only has to be a number; unlike the offsets it has no range check here.
    if (!axisY.empty() && !TryStrToInt(axisY))
        return {ModelTexts::AxisYNotNumber(), TEntryField::AxisY};
    return {};
}

// "0" becomes empty and "-12" stays "-12", so a zero offset has a single form in the rows.
std::string NormalizeOffsetText(const std::string& text) {
    if (text.empty()) return {};
    const int32_t value = StrToIntDef(text, 0);
    return value == 0 ? std::string() : IntToStr(value);
}

// Unlike an offset, a typed "0" is kept as "0".
std::string NormalizeAxisText(const std::string& text) {
    if (text.empty()) return {};
    const int32_t value = StrToIntDef(text, AxisMissing);
    return value == AxisMissing ? std::string() : IntToStr(value);
}

std::string NormalizeEntryFileName(const std::string& typed, const std::string& folder) {
    std::string name = typed;
    // Separators are unified first, so the path functions below get "pics\a.bmp" for a typed
    // "pics/a.bmp".
    std::replace(name.begin(), name.end(), '/', '\\');
    return MakeRelativeFileName(ResolveFileName(name, folder), folder);
}
