#pragma once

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
class TCellStore {
  public:
    static constexpr uint32_t EmptyNumber = 0xFFFFFFFF;

    // highest: the highest number the store may hand out; cellsPerSheetRow: 40 or 32.
    TCellStore(size_t cellBytes, int cellsPerSheetRow, uint32_t highest, const uint8_t* keyCell);
    virtual ~TCellStore() = default;
    TCellStore(const TCellStore&) = delete;
    TCellStore& operator=(const TCellStore&) = delete;

    uint32_t Count() const { return count_; }
    size_t CellBytes() const { return cellBytes_; }
    const uint8_t* KeyCell() const { return keyCell_.data(); }
    const uint8_t* Cell(uint32_t number) const;

    // The cell's number; EmptyNumber for the key cell. False (number EmptyNumber, store
    // unchanged) only when the cell is new and the store already holds highest + 1 cells.
    bool FindOrAdd(const uint8_t* cell, uint32_t& number);
    // The number of a stored cell; EmptyNumber for the key cell and for a cell not held.
    uint32_t Find(const uint8_t* cell) const;

    // Copies cell n to sheet pixel (16 (n mod W), 16 (n div W)), W cells per sheet row; the
    // sheet is given by its top row and the signed distance from one row to the next.
    void DrawCells(uint8_t* topPBits, ptrdiff_t nextLine) const;

  private:
    uint32_t Hash(const uint8_t* cell) const;
    uint8_t* NewCellPlace();
    void GrowTable();

    size_t cellBytes_;
    int cellsPerSheetRow_;
    uint32_t highest_;
    std::vector<uint8_t> keyCell_;
    uint32_t count_ = 0;
    std::vector<std::unique_ptr<uint8_t[]>> chunks_;
    std::vector<uint32_t> hashes_; // per number, so growing the table needs no rehashing
    std::vector<uint32_t> slots_;  // open addressing: 0 free, otherwise number + 1
    uint32_t slotMask_ = 0;
};

// Modes 0 and 1: 16-bit numbers, 0xFFFF empty, a highest number given at creation.
template <size_t Bytes> class TCellMemoryListOf : public TCellStore {
  public:
    static constexpr uint16_t EmptyNumber16 = 0xFFFF;
    TCellMemoryListOf(uint16_t highest, const uint8_t* keyCell)
        : TCellStore(Bytes, 40, highest, keyCell) {}
    bool FindOrAdd(const uint8_t* cell, uint16_t& number) {
        uint32_t wide = 0;
        const bool accepted = TCellStore::FindOrAdd(cell, wide);
        number = wide == EmptyNumber ? EmptyNumber16 : static_cast<uint16_t>(wide);
        return accepted;
    }
};

// Mode 2: 32-bit numbers, 0xFFFFFFFF empty, never full.
template <size_t Bytes> class TCellMemoryVexaListOf : public TCellStore {
  public:
    explicit TCellMemoryVexaListOf(const uint8_t* keyCell)
        : TCellStore(Bytes, 32, 0xFFFFFFFE, keyCell) {}
};

using TCellMemoryList = TCellMemoryListOf<TrueColorCellBytes>;
using TCellMemory256List = TCellMemoryListOf<PaletteCellBytes>;
using TCellMemoryVexaList = TCellMemoryVexaListOf<TrueColorCellBytes>;
using TCellMemory256VexaList = TCellMemoryVexaListOf<PaletteCellBytes>;
