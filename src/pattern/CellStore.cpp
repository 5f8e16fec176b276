#include "pattern/CellStore.h"

#include <cstring>

namespace {

// 2^12 cells per chunk: 3 MiB of true-colour cells, 1 MiB of palette cells.
constexpr uint32_t ChunkShift = 12;
constexpr uint32_t ChunkCells = 1u << ChunkShift;
constexpr uint32_t InitialSlots = 1024;

constexpr uint64_t Prime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t Prime2 = 0xC2B2AE3D27D4EB4Full;

inline uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline uint64_t Rotl(uint64_t v, int bits) {
    return (v << bits) | (v >> (64 - bits));
}

inline uint64_t Round(uint64_t lane, uint64_t input) {
    return Rotl(lane + input * Prime2, 31) * Prime1;
}

} // namespace

TCellStore::TCellStore(size_t cellBytes, int cellsPerSheetRow, uint32_t highest,
                       const uint8_t* keyCell)
    : cellBytes_(cellBytes), cellsPerSheetRow_(cellsPerSheetRow), highest_(highest),
      keyCell_(keyCell, keyCell + cellBytes), slots_(InitialSlots, 0), slotMask_(InitialSlots - 1) {
}

const uint8_t* TCellStore::Cell(uint32_t number) const {
    return chunks_[number >> ChunkShift].get() + (number & (ChunkCells - 1)) * cellBytes_;
}

// Four independent lanes over 32 bytes at a time (cells are multiples of 32 bytes).
uint32_t TCellStore::HashCell(const uint8_t* cell, size_t cellBytes) {
    uint64_t a = Prime1 + Prime2, b = Prime2, c = 0, d = 0 - Prime1;
    for (size_t i = 0; i < cellBytes; i += 32) {
        a = Round(a, Load64(cell + i));
        b = Round(b, Load64(cell + i + 8));
        c = Round(c, Load64(cell + i + 16));
        d = Round(d, Load64(cell + i + 24));
    }
    uint64_t h = Rotl(a, 1) + Rotl(b, 7) + Rotl(c, 12) + Rotl(d, 18);
    h ^= h >> 33;
    h *= Prime2;
    h ^= h >> 29;
    h *= Prime1;
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
}

uint8_t* TCellStore::NewCellPlace() {
    const uint32_t chunk = count_ >> ChunkShift;
    if (chunk == chunks_.size())
        chunks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(ChunkCells * cellBytes_));
    return chunks_[chunk].get() + (count_ & (ChunkCells - 1)) * cellBytes_;
}

// Keeps the table at most half full so probe chains stay short.
void TCellStore::GrowTable() {
    const size_t size = slots_.size() * 2;
    slots_.assign(size, 0);
    slotMask_ = static_cast<uint32_t>(size - 1);
    for (uint32_t n = 0; n < count_; ++n) {
        uint32_t slot = hashes_[n] & slotMask_;
        while (slots_[slot] != 0)
            slot = (slot + 1) & slotMask_;
        slots_[slot] = n + 1;
    }
}

bool TCellStore::IsKeyCell(const uint8_t* cell) const {
    return std::memcmp(cell, keyCell_.data(), cellBytes_) == 0;
}

bool TCellStore::FindOrAdd(const uint8_t* cell, uint32_t& number) {
    number = EmptyNumber;
    if (IsKeyCell(cell)) return true;
    return FindOrAddHashed(cell, HashCell(cell, cellBytes_), number);
}

bool TCellStore::FindOrAddHashed(const uint8_t* cell, uint32_t hash, uint32_t& number) {
    number = EmptyNumber;
    uint32_t slot = hash & slotMask_;
    for (; slots_[slot] != 0; slot = (slot + 1) & slotMask_) {
        const uint32_t found = slots_[slot] - 1;
        if (hashes_[found] == hash && std::memcmp(Cell(found), cell, cellBytes_) == 0) {
            number = found;
            return true;
        }
    }
    if (highest_ < count_) return false;
    std::memcpy(NewCellPlace(), cell, cellBytes_);
    hashes_.push_back(hash);
    slots_[slot] = count_ + 1;
    number = count_++;
    if (static_cast<size_t>(count_) * 2 > slots_.size()) GrowTable();
    return true;
}

uint32_t TCellStore::Find(const uint8_t* cell) const {
    if (std::memcmp(cell, keyCell_.data(), cellBytes_) == 0) return EmptyNumber;
    const uint32_t hash = HashCell(cell, cellBytes_);
    for (uint32_t slot = hash & slotMask_; slots_[slot] != 0; slot = (slot + 1) & slotMask_) {
        const uint32_t found = slots_[slot] - 1;
        if (hashes_[found] == hash && std::memcmp(Cell(found), cell, cellBytes_) == 0) return found;
    }
    return EmptyNumber;
}

void TCellStore::DrawCells(uint8_t* topPBits, ptrdiff_t nextLine) const {
    const size_t rowBytes = cellBytes_ / 16;
    const uint32_t perRow = static_cast<uint32_t>(cellsPerSheetRow_);
    for (uint32_t n = 0; n < count_; ++n) {
        const uint8_t* source = Cell(n);
        uint8_t* target = topPBits + static_cast<ptrdiff_t>(n / perRow) * 16 * nextLine +
                          static_cast<ptrdiff_t>((n % perRow) * rowBytes);
        for (int row = 0; row < 16; ++row, target += nextLine, source += rowBytes)
            std::memcpy(target, source, rowBytes);
    }
}

TCellSheet::TCellSheet(std::unique_ptr<TCellStore> store, int cellRows, const uint8_t* key,
                       const TColorTable& table)
    : store_(std::move(store)), cellsPerRow_(store_->CellsPerSheetRow()), cellRows_(cellRows),
      table_(table) {
    const size_t pixelBytes = store_->CellBytes() / 256;
    keyRow_.resize(16 * pixelBytes);
    for (size_t i = 0; i < keyRow_.size(); i += pixelBytes)
        std::memcpy(&keyRow_[i], key, pixelBytes);
}

void TCellSheet::FillRow(int y, uint8_t* row) const {
    const size_t part = keyRow_.size(); // one cell's row of pixels
    const uint32_t first = static_cast<uint32_t>(y / 16) * static_cast<uint32_t>(cellsPerRow_);
    const size_t line = static_cast<size_t>(y % 16) * part;
    for (int column = 0; column < cellsPerRow_; ++column, row += part) {
        const uint32_t n = first + static_cast<uint32_t>(column);
        std::memcpy(row, n < store_->Count() ? store_->Cell(n) + line : keyRow_.data(), part);
    }
}

std::unique_ptr<TDIB> TCellSheet::ToDib() const {
    auto sheet = std::make_unique<TDIB>();
    sheet->SetSize(Width(), Height(), BitCount());
    if (BitCount() == 8) sheet->ColorTable() = table_;
    for (int y = 0; y < Height(); ++y)
        FillRow(y, sheet->ScanLineWrite(y));
    return sheet;
}
