#include "pattern/CellStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>

namespace {

using TCell = std::vector<uint8_t>;

// The ordered search the hash store must agree with: entries sorted by their bytes, a binary
// search taking the upper of two middles, new numbers = count so far.
class TOrderedStore {
  public:
    TOrderedStore(TCell key, uint64_t highest) : key_(std::move(key)), highest_(highest) {}

    bool FindOrAdd(const TCell& cell, uint32_t& number) {
        // Stays like this for the key cell, which returns true, and for a new cell in a full
        // store, which returns false.
        number = 0xFFFFFFFF;
        if (cell == key_) return true;
        // Signed indices are needed because hi drops to -1 when the list is empty or the cell
        // sorts before all others. at follows the place where a new cell must go in to keep the
        // order.
        int lo = 0, hi = static_cast<int>(entries_.size()) - 1, at = 0;
        while (hi >= lo) {
            // The + 1 picks the upper middle: lo 0 and hi 3 give 2, not 1.
            const int middle = lo + (hi - lo + 1) / 2;
            const int order = std::memcmp(cell.data(), entries_[middle].first->data(), cell.size());
            if (order == 0) {
                number = entries_[middle].second;
                return true;
            }
            if (order < 0) {
                hi = middle - 1;
                at = middle;
            } else {
                lo = middle + 1;
                at = middle + 1;
            }
        }
        // highest_ is the last number allowed, so 1799 means room for 1800 cells. The test comes
        // after the search, so a full store still finds the cells it has.
        if (highest_ < entries_.size()) return false;
        // The number is the count before the insert and does not depend on where the cell lands in
        // the sorted list.
        number = static_cast<uint32_t>(entries_.size());
        // Just the cell's address is kept, so the caller's vector must neither grow nor go away
        // while this store is in use.
        entries_.insert(entries_.begin() + at, {&cell, number});
        return true;
    }

  private:
    TCell key_;
    uint64_t highest_;
    std::vector<std::pair<const TCell*, uint32_t>> entries_; // cells stay in the caller's pool
};

// Cells that differ from each other in few bytes, often only in the last one.
std::vector<TCell> CellPool(size_t bytes, size_t count, std::mt19937& random) {
    std::vector<TCell> pool;
    TCell base(bytes);
    for (auto& b : base)
        b = static_cast<uint8_t>(random());
    for (size_t i = 0; i < count; ++i) {
        TCell cell = base;
        // Half of the cells are changed in the last byte, the rest anywhere, and one more byte
        // then gets a value from 0 to 3. Two cells may come out equal, which is harmless because
        // both stores see the same bytes.
        cell[random() % 2 ? bytes - 1 : random() % bytes] = static_cast<uint8_t>(random());
        cell[random() % bytes] = static_cast<uint8_t>(random() % 4);
        pool.push_back(cell);
    }
    return pool;
}

// The last four bytes hold n and the rest is 0x11, so each n gives a different cell and none
// equals an all-zero key. bytes must be at least 4.
TCell NumberedCell(size_t bytes, uint32_t n) {
    TCell cell(bytes, 0x11);
    std::memcpy(cell.data() + bytes - 4, &n, 4);
    return cell;
}

template <class TStore, class... TArgs>
void CompareWithOrderedSearch(size_t bytes, size_t poolSize, uint64_t highest, TArgs... args) {
    // The seed comes from the sizes, so a failing draw can be repeated.
    std::mt19937 random(static_cast<uint32_t>(bytes + poolSize));
    std::vector<TCell> pool = CellPool(bytes, poolSize, random);
    // Taken from the pool so that the key cell also turns up among the draws.
    const TCell key = pool[0];
    TStore store(args..., key.data());
    TOrderedStore reference(key, highest);
    for (int draw = 0; draw < 30000; ++draw) {
        const TCell& cell = pool[random() % pool.size()];
        uint32_t expected = 0;
        const bool expectedAccepted = reference.FindOrAdd(cell, expected);
        uint32_t number = 0;
        // The base class is named because the 16-bit stores have their own FindOrAdd with a
        // uint16_t number, which would hide this one.
        const bool accepted = store.TCellStore::FindOrAdd(cell.data(), number);
        ASSERT_EQ(accepted, expectedAccepted) << draw;
        ASSERT_EQ(number, expected) << draw;
        // The key and refused cells have no bytes stored behind their number.
        if (number != 0xFFFFFFFF) {
            ASSERT_EQ(std::memcmp(store.Cell(number), cell.data(), bytes), 0);
        }
    }
}

} // namespace

TEST(CellStore, NumbersEqualTheOrderedSearch) {
    CompareWithOrderedSearch<TCappedTrueColorStore>(768, 2500, 1799, uint16_t{1799});
    CompareWithOrderedSearch<TCappedPaletteStore>(256, 3000, 65534, uint16_t{65534});
    CompareWithOrderedSearch<TOpenTrueColorStore>(768, 9000, 0xFFFFFFFE);
    CompareWithOrderedSearch<TOpenPaletteStore>(256, 200, 0xFFFFFFFE);
}

TEST(CellStore, KeyCellIsEmpty) {
    const TCell key(768, 0x42);
    TCappedTrueColorStore store(1799, key.data());
    uint16_t number = 0;
    EXPECT_TRUE(store.FindOrAdd(key.data(), number));
    EXPECT_EQ(number, 0xFFFF);
    EXPECT_EQ(store.Count(), 0u);

    const TCell paletteKey(256, 3);
    TOpenPaletteStore vexa(paletteKey.data());
    uint32_t wide = 0;
    EXPECT_TRUE(vexa.FindOrAdd(paletteKey.data(), wide));
    EXPECT_EQ(wide, 0xFFFFFFFFu);
    EXPECT_EQ(vexa.Count(), 0u);
}

TEST(CellStore, FirstMetCellsGetTheFirstNumbers) {
    const TCell key(256, 0);
    TCappedPaletteStore store(1799, key.data());
    uint16_t number = 0;
    ASSERT_TRUE(store.FindOrAdd(NumberedCell(256, 9).data(), number));
    EXPECT_EQ(number, 0);
    ASSERT_TRUE(store.FindOrAdd(NumberedCell(256, 1).data(), number));
    EXPECT_EQ(number, 1);
    ASSERT_TRUE(store.FindOrAdd(NumberedCell(256, 9).data(), number));
    EXPECT_EQ(number, 0);
}

TEST(CellStore, FullStoreRefusesOnlyNewCells) {
    for (uint16_t highest : {uint16_t{1799}, uint16_t{65534}}) {
        const TCell key(256, 0);
        TCappedPaletteStore store(highest, key.data());
        uint16_t number = 0;
        for (uint32_t n = 0; n <= highest; ++n)
            ASSERT_TRUE(store.FindOrAdd(NumberedCell(256, n).data(), number));
        EXPECT_EQ(number, highest);
        EXPECT_FALSE(store.FindOrAdd(NumberedCell(256, highest + 1u).data(), number));
        EXPECT_EQ(number, 0xFFFF);
        EXPECT_EQ(store.Count(), highest + 1u);
        EXPECT_TRUE(store.FindOrAdd(NumberedCell(256, 17).data(), number));
        EXPECT_EQ(number, 17);
        EXPECT_TRUE(store.FindOrAdd(key.data(), number));
        EXPECT_EQ(number, 0xFFFF);
    }
}

TEST(CellStore, DrawCellsPlacesCellsRowByRow) {
    struct Case {
        bool vexa;
        bool bottomUp; // negative row step
    };
    for (const Case& test : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        const int perRow = test.vexa ? 32 : 40;
        const ptrdiff_t rowBytes = perRow * 16 * 3;
        const int height = 32;
        std::vector<uint8_t> sheet(static_cast<size_t>(rowBytes) * height, 0xEE);
        const TCell key(768, 0);
        std::unique_ptr<TCellStore> store;
        if (test.vexa)
            store = std::make_unique<TOpenTrueColorStore>(key.data());
        else
            store = std::make_unique<TCappedTrueColorStore>(65534, key.data());
        for (int n = 0; n <= perRow + 1; ++n) {
            TCell cell(768);
            for (size_t i = 0; i < cell.size(); ++i)
                cell[i] = static_cast<uint8_t>(n * 7 + i);
            uint32_t number = 0;
            ASSERT_TRUE(store->FindOrAdd(cell.data(), number));
        }
        uint8_t* top = test.bottomUp ? sheet.data() + rowBytes * (height - 1) : sheet.data();
        const ptrdiff_t step = test.bottomUp ? -rowBytes : rowBytes;
        store->DrawCells(top, step);
        // cell perRow + 1 has its top-left pixel at (16, 16)
        const uint32_t n = perRow + 1;
        for (int y = 0; y < 16; ++y)
            ASSERT_EQ(std::memcmp(top + (16 + y) * step + 16 * 3, store->Cell(n) + y * 48, 48), 0);
        EXPECT_EQ(top[(16 + 0) * step + 32 * 3], 0xEE); // nothing beyond the last cell
        EXPECT_EQ(std::memcmp(top, store->Cell(0), 48), 0);
    }
}

// Threads file the cells of a long sequence in any order; numbering the tokens in sequence order
// must give what one FindOrAdd per cell gives, with the cells' bytes behind each number.
TEST(CellStore, CellsFiledOnManyThreadsAreNumberedAsInOrder) {
    std::mt19937 random(7);
    const std::vector<TCell> pool = CellPool(768, 5000, random);
    const TCell key(768, 0xAB);
    std::vector<uint32_t> sequence(60000);
    for (uint32_t& index : sequence)
        index = static_cast<uint32_t>(random() % pool.size());
    for (uint32_t highest : {uint32_t{1799}, uint32_t{0xFFFFFFFE}}) {
        TCellStore serial(768, 32, highest, key.data()), threaded(768, 32, highest, key.data());
        std::vector<uint32_t> tokens(sequence.size());
        std::vector<std::thread> threads;
        // t is captured by value because the loop changes it while earlier threads run. Each
        // thread writes just its own elements of tokens, so that vector needs no lock.
        for (size_t t = 0; t < 8; ++t)
            threads.emplace_back([&, t] {
                // Interleaved slices, so that threads meet the same cells at the same time.
                for (size_t i = t; i < sequence.size(); i += 8) {
                    const uint8_t* cell = pool[sequence[i]].data();
                    tokens[i] = threaded.Intern(cell, TCellStore::HashCell(cell, 768));
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        // Threads may have filed the cells in any order, so the numbers are given here, after all
        // have been joined, by walking the tokens in sequence.
        for (size_t i = 0; i < sequence.size(); ++i) {
            uint32_t expected = 0, number = 0;
            const bool expectedAccepted = serial.FindOrAdd(pool[sequence[i]].data(), expected);
            ASSERT_EQ(threaded.Number(tokens[i], number), expectedAccepted) << i;
            ASSERT_EQ(number, expected) << i;
        }
        ASSERT_EQ(threaded.Count(), serial.Count());
        for (uint32_t n = 0; n < threaded.Count(); ++n)
            ASSERT_EQ(std::memcmp(threaded.Cell(n), serial.Cell(n), 768), 0) << n;
        EXPECT_EQ(threaded.Find(pool[sequence[0]].data()), 0u);
    }
}
