#pragma once

#include "platform/Dib.h"

#include <cstdint>
#include <functional>
#include <memory>

// Percentage 0..100 of the rows done; setting stop abandons the reduction.
using TReductionReport = std::function<void(int percent, bool& stop)>;

// Turns a 24-bit sheet into an 8-bit one with a 256-entry colour table. The top-left pixel's
// colour (the kept colour) stays exact: entry 255 in method 0, entry 0 in methods 1 and 2.
// 0: nearest colour of the general palette; 1: exact, at most 256 colours; 2: quantised to
// 5-6-5 first, then as 1. Any other method counts as 0.
// Returns false, leaving the sheet unchanged, when stopped or (methods 1, 2) when more than
// 256 colours are needed.
bool ReduceColorDepth(TDIB& sheet, int method, const TReductionReport& report);

// The same reduction for a sheet given by its rows (24 bits, row 0 at the top), which need never
// be held whole: Run walks the rows once and makes the colour table; IndexRow then gives any
// row's indexes, exactly as the reduced sheet holds them.
class TSheetReduction {
  public:
    TSheetReduction();
    ~TSheetReduction();
    // False as for ReduceColorDepth: stopped, or (methods 1, 2) more than 256 colours.
    bool Run(int width, int height, const TBmpRowSource& rows, int method,
             const TReductionReport& report);
    const TColorTable& Table() const;
    void IndexRow(const uint8_t* bgr, int width, uint8_t* indexes) const;

  private:
    struct TState;
    std::unique_ptr<TState> state_;
};

// The general palette of method 0 with the kept colour in entry 255.
TColorTable GeneralPalette(const TRGBQuad& keptColor);

// A colour passed through the five-bit (blue, red) and six-bit (green) tables.
TRGBQuad QuantizeColor(const TRGBQuad& color);
