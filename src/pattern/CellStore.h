#pragma once

#include "platform/Dib.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Cells are 16 rows of 16 pixels, top row first: 768 bytes of blue, green, red (true colour) or
// 256 colour-table indices (palette).
constexpr size_t TrueColorCellBytes = 768;
constexpr size_t PaletteCellBytes = 256;

// Keeps every distinct non-key cell once and numbers cells 0, 1, 2 ... in the order they are
// first met. Cells are found through a hash of their bytes; they live in fixed-size chunks so
// that a million cells never have to be moved.
//
// Finding a cell and numbering it are two steps, so that threads cutting images can do the
// costly one: Intern files a cell's bytes and may run on many threads at once (the store is split
// into parts by hash, each with its own lock); Number gives the filed cell its number on first
// use and belongs to the one thread that takes images in list order. Everything else belongs to
// that thread too, and reads cells only while no Intern runs.
class TCellStore {
  public:
    static constexpr uint32_t EmptyNumber = 0xFFFFFFFF;

    // highest: the highest number the store may hand out; cellsPerSheetRow: 40 or 32.
    TCellStore(size_t cellBytes, int cellsPerSheetRow, uint32_t highest, const uint8_t* keyCell);
    int CellsPerSheetRow() const { return cellsPerSheetRow_; }
    virtual ~TCellStore();
    TCellStore(const TCellStore&) = delete;
    TCellStore& operator=(const TCellStore&) = delete;

    uint32_t Count() const { return count_; }
    size_t CellBytes() const { return cellBytes_; }
    const uint8_t* KeyCell() const { return keyCell_.data(); }
    const uint8_t* Cell(uint32_t number) const;

    // The cell's number; EmptyNumber for the key cell. False (number EmptyNumber, Count
    // unchanged) only when the cell is new and the store already holds highest + 1 cells.
    bool FindOrAdd(const uint8_t* cell, uint32_t& number);
    // The number of a stored cell; EmptyNumber for the key cell and for a cell not held.
    uint32_t Find(const uint8_t* cell) const;
    // Files a cell that is not the key cell, whose HashCell is known, and returns its token
    // (never 0xFFFFFFFF): equal bytes, equal token. Safe on any number of threads at once.
    uint32_t Intern(const uint8_t* cell, uint32_t hash);
    // The number of an interned cell, the next free one on its first call: FindOrAdd in two
    // steps, with the same refusal when the store is full.
    bool Number(uint32_t token, uint32_t& number);
    bool IsKeyCell(const uint8_t* cell) const;
    // Hints of an Intern to come, so that several cells' memory is fetched at once: Prefetch
    // fetches the hash's first slot, PrefetchCell (after it) the cell that slot holds.
    void Prefetch(uint32_t hash) const;
    void PrefetchCell(uint32_t hash) const;

    // The hash a cell is filed under; a pure function of its bytes (a multiple of 32).
    static uint32_t HashCell(const uint8_t* cell, size_t cellBytes);

    // Copies cell n to sheet pixel (16 (n mod W), 16 (n div W)), W cells per sheet row; the
    // sheet is given by its top row and the signed distance from one row to the next.
    void DrawCells(uint8_t* topPBits, ptrdiff_t nextLine) const;

  private:
    struct TPart;
    const uint8_t* TokenCell(uint32_t token) const;

    size_t cellBytes_;
    int cellsPerSheetRow_;
    uint32_t highest_;
    std::vector<uint8_t> keyCell_;
    uint32_t count_ = 0;
    std::unique_ptr<TPart[]> parts_;
    std::vector<uint32_t> tokens_; // per number
};

// Modes 0 and 1: 16-bit numbers, 0xFFFF empty, a highest number given at creation.
template <size_t Bytes> class TCappedCellStoreOf : public TCellStore {
  public:
    static constexpr uint16_t EmptyNumber16 = 0xFFFF;
    TCappedCellStoreOf(uint16_t highest, const uint8_t* keyCell)
        : TCellStore(Bytes, 40, highest, keyCell) {}
    bool FindOrAdd(const uint8_t* cell, uint16_t& number) {
        uint32_t wide = 0;
        const bool accepted = TCellStore::FindOrAdd(cell, wide);
        number = wide == EmptyNumber ? EmptyNumber16 : static_cast<uint16_t>(wide);
        return accepted;
    }
};

// Mode 2: 32-bit numbers, 0xFFFFFFFF empty, never full.
template <size_t Bytes> class TOpenCellStoreOf : public TCellStore {
  public:
    explicit TOpenCellStoreOf(const uint8_t* keyCell)
        : TCellStore(Bytes, 32, 0xFFFFFFFE, keyCell) {}
};

using TCappedTrueColorStore = TCappedCellStoreOf<TrueColorCellBytes>;
using TCappedPaletteStore = TCappedCellStoreOf<PaletteCellBytes>;
using TOpenTrueColorStore = TOpenCellStoreOf<TrueColorCellBytes>;
using TOpenPaletteStore = TOpenCellStoreOf<PaletteCellBytes>;

// The cell sheet made row by row from the store, so that a large sheet is never held whole:
// cell n at sheet pixel (16 (n mod W), 16 (n div W)), W cells per row, the key colour (or key
// index) everywhere else.
class TCellSheet {
  public:
    // cellRows rows of the store's cells per sheet row; key: the key pixel's bytes; table: the
    // colour table of a palette sheet.
    TCellSheet(std::unique_ptr<TCellStore> store, int cellRows, const uint8_t* key,
               const TColorTable& table);

    int Width() const { return cellsPerRow_ * 16; }
    int Height() const { return cellRows_ * 16; }
    int BitCount() const { return store_->CellBytes() == TrueColorCellBytes ? 24 : 8; }
    const TColorTable& ColorTable() const { return table_; }
    const TCellStore& Store() const { return *store_; }
    // One cell's row of key pixels (16 pixels), which every place without a cell shows.
    const uint8_t* KeyRow() const { return keyRow_.data(); }
    // Row y from the top: Width() pixels of BitCount() / 8 bytes. Rows of one cell row are made
    // from one copy of its cells, so calls are fastest by cell row; one thread at a time.
    void FillRow(int y, uint8_t* row) const;
    // Rows firstRow .. firstRow + rows - 1 as FillRow makes them, row firstRow at top and each
    // next row nextLine bytes on; safe on many threads at once, each with a gathered of its own.
    void FillRows(int firstRow, int rows, uint8_t* top, ptrdiff_t nextLine,
                  std::vector<uint8_t>& gathered) const;
    // The whole sheet in one bitmap.
    std::unique_ptr<TDIB> ToDib() const;

  private:
    void Gather(int cellRow, std::vector<uint8_t>& gathered) const;
    void CopyRow(const std::vector<uint8_t>& gathered, int line, uint8_t* row) const;

    std::unique_ptr<TCellStore> store_;
    int cellsPerRow_;
    int cellRows_;
    std::vector<uint8_t> keyRow_; // one cell row of key pixels
    TColorTable table_;
    // The cells of the cell row last used, side by side: the store keeps neighbouring numbers
    // far apart, and reading a row of pixels straight from them costs a page walk per cell.
    mutable std::vector<uint8_t> gathered_;
    mutable int gatheredRow_ = -1;
};
