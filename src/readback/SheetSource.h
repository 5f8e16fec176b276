#pragma once

#include "pattern/CellStore.h"
#include "platform/Dib.h"

#include <cstdint>

// A cell sheet as the renderer reads it: a bitmap read from a file, or the cells a build keeps
// (so a sheet built in memory is never copied whole). Cell n lies at sheet pixel
// (16 (n mod W), 16 (n div W)), W cells per sheet row. The view holds no pixels of its own;
// what it is made from must outlive it.
class TSheetSource {
  public:
    // A bitmap, implicitly: every function that reads a sheet takes a bitmap as well.
    TSheetSource(const TDIB& sheet);
    // The cells of a build; table: the colour table to show for a palette sheet (default: the
    // build's own).
    explicit TSheetSource(const TCellSheet& cells, const TColorTable* table = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitCount() const { return bitCount_; }
    const TColorTable& ColorTable() const { return *table_; }
    // Row `row` (0..15, from the top) of cell `cell`, which lies inside the sheet: 16 pixels of
    // BitCount() / 8 bytes.
    const uint8_t* CellRow(int64_t cell, int row) const;

  private:
    const TDIB* dib_ = nullptr;
    const TCellSheet* cells_ = nullptr;
    const TColorTable* table_;
    int width_, height_, bitCount_;
    int cellsPerRow_;
};
