/*
 * Holds the X and Y of the direct entry dialog as clamped numbers beside the texts its edits show.
 * The setters fill both from a number, and Accept fills both from the edits.
 */
#include "models/AlignMoveInput.h"

#include "models/ModelTexts.h"
#include "platform/IntText.h"

#include <optional>

int32_t ClampInt(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}

// A value of 400 is stored as 319 while the text reads "400".
void TMoveInputModel::SetXValue(int32_t value) {
    if (value == x_) return;
    x_ = ClampInt(value, -XLimit, XLimit);
    xText_ = IntToStr(value);
}

void TMoveInputModel::SetYValue(int32_t value) {
    if (value == y_) return;
    y_ = ClampInt(value, -YLimit, YLimit);
    yText_ = IntToStr(value);
}

bool TMoveInputModel::OkEnabled(const std::string& xText, const std::string& yText) {
    return !xText.empty() && !yText.empty();
}

// X is read first and gets the focus if both are wrong. Nothing is stored until both convert, so a
// refused entry leaves the old values.
TMoveInputModel::TOkResult TMoveInputModel::Accept(const std::string& xText,
                                                   const std::string& yText) {
    const std::optional<int32_t> x = TryStrToInt(xText);
    if (!x) return {false, ModelTexts::XNotNumber(), TField::X};
    const std::optional<int32_t> y = TryStrToInt(yText);
    if (!y) return {false, ModelTexts::YNotNumber(), TField::Y};
    x_ = ClampInt(*x, -XLimit, XLimit);
    y_ = ClampInt(*y, -YLimit, YLimit);
    xText_ = xText;
    yText_ = yText;
    return {true, "", TField::None};
}
