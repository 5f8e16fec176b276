// The indexed near-duplicate search against comparing every pair.
#include "analysis/NearCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>

namespace {

// Every pair compared; then, cells with the most neighbours first (the lower number on a tie),
// each cell not yet grouped with its neighbours not yet grouped.
std::vector<std::vector<uint32_t>> AllPairsGroups(const std::vector<uint8_t>& cells,
                                                  size_t pixelBytes, int k) {
    const size_t cellBytes = 256 * pixelBytes;
    const uint32_t count = static_cast<uint32_t>(cells.size() / cellBytes);
    std::vector<std::vector<uint32_t>> near(count);
    for (uint32_t a = 0; a < count; ++a)
        for (uint32_t b = a + 1; b < count; ++b) {
            int differing = 0;
            for (size_t p = 0; p < 256; ++p)
                differing += !std::equal(&cells[a * cellBytes + p * pixelBytes],
                                         &cells[a * cellBytes + (p + 1) * pixelBytes],
                                         &cells[b * cellBytes + p * pixelBytes]);
            if (differing <= k) near[a].push_back(b), near[b].push_back(a);
        }
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return near[a].size() > near[b].size(); });
    std::vector<bool> taken(count, false);
    std::vector<std::vector<uint32_t>> result;
    for (uint32_t centre : order) {
        std::vector<uint32_t> group;
        for (uint32_t n : near[centre])
            if (!taken[centre] && !taken[n]) group.push_back(n);
        if (group.empty()) continue;
        group.push_back(centre);
        for (uint32_t n : group)
            taken[n] = true;
        std::sort(group.begin(), group.end());
        result.push_back(group);
    }
    std::sort(result.begin(), result.end());
    return result;
}

// Families of cells: a few random or sparse bases, each copied with a few pixels changed, so that
// pairs within and just beyond k differing pixels are common; all cells distinct.
std::vector<uint8_t> RandomCells(std::mt19937& random, size_t pixelBytes, int count) {
    const size_t cellBytes = 256 * pixelBytes;
    std::vector<uint8_t> cells;
    std::set<std::vector<uint8_t>> seen;
    std::vector<std::vector<uint8_t>> bases;
    while (static_cast<int>(seen.size()) < count) {
        if (bases.empty() || random() % 8 == 0) {
            std::vector<uint8_t> base(cellBytes);
            if (random() % 2) {
                for (uint8_t& byte : base)
                    byte = static_cast<uint8_t>(random() % 3); // few colours: parts often alike
            } else {
                for (int dot = 0; dot < 6; ++dot) // a few dots on one colour, as sprites' edges
                    base[(random() % 256) * pixelBytes] = uint8_t(1 + random() % 200);
            }
            bases.push_back(base);
        }
        std::vector<uint8_t> cell = bases[random() % bases.size()];
        for (int changes = static_cast<int>(random() % 10); changes > 0; --changes)
            cell[(random() % 256) * pixelBytes + random() % pixelBytes] = uint8_t(random());
        if (seen.insert(cell).second) cells.insert(cells.end(), cell.begin(), cell.end());
    }
    return cells;
}

} // namespace

TEST(NearCells, IndexedSearchFindsTheGroupsOfComparingEveryPair) {
    std::mt19937 random(17);
    size_t grouped = 0, ungrouped = 0;
    for (size_t pixelBytes : {size_t{1}, size_t{3}})
        for (int k : {1, 2, 4, 7})
            for (int round = 0; round < 3; ++round) {
                const std::vector<uint8_t> cells = RandomCells(random, pixelBytes, 150);
                const uint32_t count = static_cast<uint32_t>(cells.size() / (256 * pixelBytes));
                const auto expected = AllPairsGroups(cells, pixelBytes, k);
                EXPECT_EQ(FindNearGroups(cells.data(), count, pixelBytes, k), expected)
                    << "pixel bytes " << pixelBytes << ", k " << k << ", round " << round;
                size_t inGroups = 0;
                for (const auto& group : expected)
                    inGroups += group.size();
                grouped += inGroups;
                ungrouped += count - inGroups;
            }
    // The sets are only a test if both kinds of cell are common.
    EXPECT_GT(grouped, 1000u);
    EXPECT_GT(ungrouped, 1000u);
}

TEST(NearCells, CountsDifferingPixelsNotBytes) {
    uint8_t a[768] = {}, b[768] = {};
    b[0] = b[1] = b[2] = 9; // one pixel, three bytes
    b[767] = 1;             // the last pixel's red
    EXPECT_EQ(CountDifferingPixels(a, b, 3, 10), 2);
    EXPECT_EQ(CountDifferingPixels(a, b, 3, 0), 1);  // stops past the limit
    EXPECT_EQ(CountDifferingPixels(a, b, 1, 10), 3); // the first 256 bytes only
}

// Cells in a chain, each 4 pixels from the next: a group stands for one cell, so none may lie
// further than k from the cell that replaces it, however the chain goes on.
TEST(NearCells, NoMemberLiesFurtherThanKFromTheCellThatReplacesIt) {
    std::vector<uint8_t> cells;
    for (int link = 0; link < 5; ++link) {
        std::vector<uint8_t> cell(256, 0);
        for (int p = 0; p < 4 * link; ++p)
            cell[size_t(p)] = 1;
        cells.insert(cells.end(), cell.begin(), cell.end());
    }
    const auto groups = FindNearGroups(cells.data(), 5, 1, 4);
    // Chained, the five would be one group saving 4 cells although 0 and 4 differ in 16 pixels.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(groups[1], (std::vector<uint32_t>{3, 4}));
}
