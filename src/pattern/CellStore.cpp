#include "pattern/CellStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace {

// Parts of the store, chosen by a hash's top bits; a token is a cell's place in its part, then
// the part. Enough parts that threads adding cells seldom wait for one another. The last place
// is never used, so no token is 0xFFFFFFFF, which callers may keep for "no cell".
constexpr uint32_t PartBits = 6;
constexpr uint32_t Parts = 1u << PartBits;
constexpr uint32_t MostPlaces = (1u << (32 - PartBits)) - 1;
// Chunk k holds FirstChunkCells << k cells, so that a part never moves a cell and its few chunk
// pointers never move either: readers need no lock.
constexpr uint32_t FirstChunkShift = 8;
constexpr int ChunkCount = 32 - PartBits - FirstChunkShift + 1;
constexpr uint32_t InitialSlots = 64;
constexpr uint32_t NotFound = 0xFFFFFFFF;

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

// The chunk of a place and the place's index in it.
inline std::pair<int, uint32_t> ChunkOf(uint32_t place) {
    const uint32_t steps = (place >> FirstChunkShift) + 1;
    const int chunk = std::bit_width(steps) - 1;
    return {chunk, place - (((1u << chunk) - 1) << FirstChunkShift)};
}

// Open addressing: 0 is free, otherwise the cell's hash above its place + 1.
struct TSlotTable {
    explicit TSlotTable(size_t size) : Mask(static_cast<uint32_t>(size - 1)), Slots(size) {}
    uint32_t Mask;
    std::vector<std::atomic<uint64_t>> Slots;
};

inline uint64_t SlotValue(uint32_t hash, uint32_t place) {
    return uint64_t{hash} << 32 | (place + 1);
}

} // namespace

// One part: its cells, found through a table of slots. A thread adding a cell takes a place
// and copies the cell into it before it takes the lock, which only publishes the place in a slot
// (its release makes the bytes visible), so a cell that is already held is found without the
// lock and threads wait for one another only as long as the table takes to change. A thread
// that finds under the lock that another published the same bytes first leaves its place unused.
struct alignas(64) TCellStore::TPart {
    // What every reader reads comes first; what each added cell writes lies on lines of its own,
    // so adding a cell does not take the part's chunks and table away from the other threads'
    // caches.
    std::array<std::atomic<uint8_t*>, ChunkCount> Chunks{};
    alignas(64) std::mutex Mutex;                             // for publishing
    std::atomic<uint32_t> Reserved{0};                        // places taken
    uint32_t Published = 0;                                   // under the lock
    std::array<std::unique_ptr<uint8_t[]>, ChunkCount> Owned; // each set once, by its maker
    alignas(64) std::atomic<TSlotTable*> Table{nullptr};
    // Outgrown tables stay until the store goes, as a reader may still be probing one.
    std::vector<std::unique_ptr<TSlotTable>> Tables;
    std::vector<uint32_t> Numbers; // per place, EmptyNumber until numbered: the numbering thread's

    TPart() {
        Tables.push_back(std::make_unique<TSlotTable>(InitialSlots));
        Table.store(Tables.back().get(), std::memory_order_relaxed);
    }

    uint8_t* CellAt(uint32_t place, size_t cellBytes) const {
        const auto [chunk, index] = ChunkOf(place);
        return Chunks[chunk].load(std::memory_order_relaxed) + size_t{index} * cellBytes;
    }

    // The place of a cell of equal bytes, or NotFound.
    uint32_t Find(const uint8_t* cell, uint32_t hash, size_t cellBytes) const {
        const TSlotTable& table = *Table.load(std::memory_order_acquire);
        for (uint32_t slot = hash & table.Mask;; slot = (slot + 1) & table.Mask) {
            const uint64_t value = table.Slots[slot].load(std::memory_order_acquire);
            if (value == 0) return NotFound;
            const uint32_t place = static_cast<uint32_t>(value) - 1;
            if (value >> 32 == hash && std::memcmp(CellAt(place, cellBytes), cell, cellBytes) == 0)
                return place;
        }
    }

    const std::atomic<uint64_t>& FirstSlot(uint32_t hash) const {
        const TSlotTable& table = *Table.load(std::memory_order_acquire);
        return table.Slots[hash & table.Mask];
    }

    // A new place holding the cell's bytes, not yet published. The first thread to reach a
    // chunk makes it; one that loses the race drops its own.
    uint32_t Stage(const uint8_t* cell, size_t cellBytes) {
        const uint32_t place = Reserved.fetch_add(1, std::memory_order_relaxed);
        if (place >= MostPlaces) throw std::bad_alloc();
        const auto [chunk, index] = ChunkOf(place);
        uint8_t* cells = Chunks[chunk].load(std::memory_order_acquire);
        if (!cells) {
            auto made = std::make_unique_for_overwrite<uint8_t[]>(
                (size_t{1} << (FirstChunkShift + chunk)) * cellBytes);
            if (Chunks[chunk].compare_exchange_strong(cells, made.get(),
                                                      std::memory_order_acq_rel)) {
                cells = made.get();
                Owned[chunk] = std::move(made);
            }
        }
        std::memcpy(cells + size_t{index} * cellBytes, cell, cellBytes);
        return place;
    }

    // Under the lock: the place of a cell of equal bytes, or staged (published now).
    uint32_t Publish(const uint8_t* cell, uint32_t hash, uint32_t staged, size_t cellBytes) {
        TSlotTable& table = *Table.load(std::memory_order_relaxed);
        uint32_t slot = hash & table.Mask;
        for (;; slot = (slot + 1) & table.Mask) {
            const uint64_t value = table.Slots[slot].load(std::memory_order_relaxed);
            if (value == 0) break;
            const uint32_t place = static_cast<uint32_t>(value) - 1;
            if (value >> 32 == hash && std::memcmp(CellAt(place, cellBytes), cell, cellBytes) == 0)
                return place;
        }
        table.Slots[slot].store(SlotValue(hash, staged), std::memory_order_release);
        if (size_t{++Published} * 2 > table.Slots.size()) Grow(table);
        return staged;
    }

    // Keeps the table at most half full so probe chains stay short.
    void Grow(const TSlotTable& old) {
        auto grown = std::make_unique<TSlotTable>(old.Slots.size() * 2);
        for (const std::atomic<uint64_t>& entry : old.Slots) {
            const uint64_t value = entry.load(std::memory_order_relaxed);
            if (value == 0) continue;
            uint32_t slot = static_cast<uint32_t>(value >> 32) & grown->Mask;
            while (grown->Slots[slot].load(std::memory_order_relaxed) != 0)
                slot = (slot + 1) & grown->Mask;
            grown->Slots[slot].store(value, std::memory_order_relaxed);
        }
        Table.store(grown.get(), std::memory_order_release);
        Tables.push_back(std::move(grown));
    }
};

TCellStore::TCellStore(size_t cellBytes, int cellsPerSheetRow, uint32_t highest,
                       const uint8_t* keyCell)
    : cellBytes_(cellBytes), cellsPerSheetRow_(cellsPerSheetRow), highest_(highest),
      keyCell_(keyCell, keyCell + cellBytes), parts_(std::make_unique<TPart[]>(Parts)) {}

TCellStore::~TCellStore() = default;

const uint8_t* TCellStore::TokenCell(uint32_t token) const {
    return parts_[token & (Parts - 1)].CellAt(token >> PartBits, cellBytes_);
}

const uint8_t* TCellStore::Cell(uint32_t number) const {
    return TokenCell(tokens_[number]);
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

bool TCellStore::IsKeyCell(const uint8_t* cell) const {
    return std::memcmp(cell, keyCell_.data(), cellBytes_) == 0;
}

uint32_t TCellStore::Intern(const uint8_t* cell, uint32_t hash) {
    const uint32_t partIndex = hash >> (32 - PartBits);
    TPart& part = parts_[partIndex];
    uint32_t place = part.Find(cell, hash, cellBytes_);
    if (place == NotFound) {
        const uint32_t staged = part.Stage(cell, cellBytes_);
        const std::lock_guard<std::mutex> lock(part.Mutex);
        place = part.Publish(cell, hash, staged, cellBytes_);
    }
    return place << PartBits | partIndex;
}

void TCellStore::Prefetch(uint32_t hash) const {
    __builtin_prefetch(&parts_[hash >> (32 - PartBits)].FirstSlot(hash));
}

void TCellStore::PrefetchCell(uint32_t hash) const {
    const TPart& part = parts_[hash >> (32 - PartBits)];
    const uint64_t value = part.FirstSlot(hash).load(std::memory_order_acquire);
    if (value == 0 || value >> 32 != hash) return;
    const uint8_t* cell = part.CellAt(static_cast<uint32_t>(value) - 1, cellBytes_);
    for (size_t line = 0; line < cellBytes_; line += 64)
        __builtin_prefetch(cell + line);
}

bool TCellStore::Number(uint32_t token, uint32_t& number) {
    std::vector<uint32_t>& numbers = parts_[token & (Parts - 1)].Numbers;
    const uint32_t place = token >> PartBits;
    if (place >= numbers.size())
        numbers.resize(std::max<size_t>(size_t{place} + 1, numbers.size() * 2), EmptyNumber);
    uint32_t& known = numbers[place];
    if (known == EmptyNumber) {
        if (highest_ < count_) {
            number = EmptyNumber;
            return false;
        }
        known = count_++;
        tokens_.push_back(token);
    }
    number = known;
    return true;
}

bool TCellStore::FindOrAdd(const uint8_t* cell, uint32_t& number) {
    number = EmptyNumber;
    if (IsKeyCell(cell)) return true;
    return Number(Intern(cell, HashCell(cell, cellBytes_)), number);
}

uint32_t TCellStore::Find(const uint8_t* cell) const {
    if (IsKeyCell(cell)) return EmptyNumber;
    const uint32_t hash = HashCell(cell, cellBytes_);
    const TPart& part = parts_[hash >> (32 - PartBits)];
    const uint32_t place = part.Find(cell, hash, cellBytes_);
    return place < part.Numbers.size() ? part.Numbers[place] : EmptyNumber;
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

void TCellSheet::Gather(int cellRow, std::vector<uint8_t>& gathered) const {
    const size_t cellBytes = store_->CellBytes();
    gathered.resize(cellBytes * static_cast<size_t>(cellsPerRow_));
    const uint32_t first = static_cast<uint32_t>(cellRow) * static_cast<uint32_t>(cellsPerRow_);
    for (int column = 0; column < cellsPerRow_; ++column) {
        const uint32_t n = first + static_cast<uint32_t>(column);
        uint8_t* cell = &gathered[static_cast<size_t>(column) * cellBytes];
        if (n < store_->Count()) {
            std::memcpy(cell, store_->Cell(n), cellBytes);
            continue;
        }
        for (size_t line = 0; line < cellBytes; line += keyRow_.size())
            std::memcpy(cell + line, keyRow_.data(), keyRow_.size());
    }
}

// Line `line` (0..15) of a gathered cell row.
void TCellSheet::CopyRow(const std::vector<uint8_t>& gathered, int line, uint8_t* row) const {
    const size_t cellBytes = store_->CellBytes();
    const size_t part = keyRow_.size(); // one cell's row of pixels
    const uint8_t* source = gathered.data() + static_cast<size_t>(line) * part;
    // Copies of a known size are made inline.
    if (part == 48)
        for (int column = 0; column < cellsPerRow_; ++column, row += 48, source += cellBytes)
            std::memcpy(row, source, 48);
    else
        for (int column = 0; column < cellsPerRow_; ++column, row += part, source += cellBytes)
            std::memcpy(row, source, part);
}

void TCellSheet::FillRow(int y, uint8_t* row) const {
    if (y / 16 != gatheredRow_) {
        gatheredRow_ = y / 16;
        Gather(gatheredRow_, gathered_);
    }
    CopyRow(gathered_, y % 16, row);
}

void TCellSheet::FillRows(int firstRow, int rows, uint8_t* top, ptrdiff_t nextLine,
                          std::vector<uint8_t>& gathered) const {
    int cellRow = -1;
    for (int y = firstRow; y < firstRow + rows; ++y, top += nextLine) {
        if (y / 16 != cellRow) Gather(cellRow = y / 16, gathered);
        CopyRow(gathered, y % 16, top);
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
