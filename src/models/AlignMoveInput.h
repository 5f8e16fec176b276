#pragma once

#include <cstdint>
#include <string>

// The direct entry dialog's values: X within -319..319, Y within -239..239, the ranges of a
// shift that keeps some of a picture inside the 320 x 240 area.
class TMoveInputModel {
  public:
    static constexpr int32_t XLimit = 319;
    static constexpr int32_t YLimit = 239;

    int32_t XValue() const { return x_; }
    int32_t YValue() const { return y_; }
    // A new value is clamped, while its edit shows it as given until OK reads it back.
    void SetXValue(int32_t value);
    void SetYValue(int32_t value);
    const std::string& XText() const { return xText_; }
    const std::string& YText() const { return yText_; }

    static bool OkEnabled(const std::string& xText, const std::string& yText);

    enum class TField { None, X, Y };
    struct TOkResult {
        bool Accepted = false;
        std::string Error;           // the message when a text is no integer
        TField Focus = TField::None; // the edit to focus then
    };
    // Reads both edits; on success the values take them clamped.
    TOkResult Accept(const std::string& xText, const std::string& yText);

  private:
    int32_t x_ = 0;
    int32_t y_ = 0;
    std::string xText_ = "0";
    std::string yText_ = "0";
};

int32_t ClampInt(int32_t value, int32_t low, int32_t high);
