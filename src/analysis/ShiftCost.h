#pragma once

#include "analysis/CellBudget.h"
#include "pattern/CellStore.h"
#include "platform/Dib.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Every distinct cell of a list's build and who draws it, made once per list, so that one
// entry's picture can be priced at many places against the cells of all the others.
class TListCells {
  public:
    explicit TListCells(const TCellBudget& budget);
    bool Ready() const { return store_ != nullptr; } // false when the list could not be built
    bool Numbered() const { return numbered_; }
    size_t PixelBytes() const { return pixelBytes_; }
    const uint8_t* KeyCell() const { return store_->KeyCell(); }
    // Whether an entry other than except draws the cell.
    bool UsedByOthers(const uint8_t* cell, int32_t except) const;

  private:
    std::unique_ptr<TCellStore> store_;
    std::vector<uint32_t> users_;
    std::vector<int32_t> firstUser_;
    bool numbered_ = false;
    size_t pixelBytes_ = 3;
};

// The cells a picture costs when the alignment window saves it at a shift: distinct non-empty
// cells of the saved 320 x 240 picture as the list's mode cuts it, and of them the cells no
// other entry draws.
struct TShiftCost {
    int ShiftX = 0, ShiftY = 0;
    uint32_t Cells = 0;
    uint32_t NewCells = 0;
};

struct TShiftSuggestion {
    TShiftCost Current;
    TShiftCost Best; // equal to Current when no other place is cheaper
};

// picture: the entry's image as the builders load it (8 bits in a palette build, else 24);
// the saved picture's background is its top-left pixel.
TShiftCost PriceShift(const TDIB& picture, int shiftX, int shiftY, const TListCells& cells,
                      int32_t entry);
// Prices the 256 phases of 0..15 pixels in x and y, each by the smallest move from the current
// shift (-8..7 pixels), and picks the fewest new cells, then the fewest cells, then the
// shortest move; never a place at which the saved picture loses a drawn pixel.
TShiftSuggestion SuggestShift(const TDIB& picture, int shiftX, int shiftY, const TListCells& cells,
                              int32_t entry);
