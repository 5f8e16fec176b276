#include "readback/SheetSource.h"

#include "pattern/Screen.h"

TSheetSource::TSheetSource(const TDIB& sheet)
    : dib_(&sheet), table_(&sheet.ColorTable()), width_(sheet.Width()), height_(sheet.Height()),
      bitCount_(sheet.BitCount()), cellsPerRow_(sheet.Width() / CellSize) {}

TSheetSource::TSheetSource(const TCellSheet& cells, const TColorTable* table)
    : cells_(&cells), table_(table ? table : &cells.ColorTable()), width_(cells.Width()),
      height_(cells.Height()), bitCount_(cells.BitCount()), cellsPerRow_(cells.Width() / CellSize) {
}

const uint8_t* TSheetSource::CellRow(int64_t cell, int row) const {
    const size_t pixelBytes = bitCount_ == 8 ? 1 : 3;
    const int64_t column = cell % cellsPerRow_, cellRow = cell / cellsPerRow_;
    if (dib_)
        return dib_->ScanLine(static_cast<int>(cellRow * CellSize + row)) +
               static_cast<size_t>(column) * CellSize * pixelBytes;
    const TCellStore& store = cells_->Store();
    if (cell < store.Count())
        return store.Cell(static_cast<uint32_t>(cell)) +
               static_cast<size_t>(row) * CellSize * pixelBytes;
    return cells_->KeyRow();
}
