// The indexed near-duplicate search against comparing every pair.
#include "analysis/NearCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>

namespace {

std::vector<std::vector<uint32_t>> AllPairsGroups(const std::vector<uint8_t>& cells,
                                                  size_t pixelBytes, int k) {
    const size_t cellBytes = 256 * pixelBytes;
    const uint32_t count = static_cast<uint32_t>(cells.size() / cellBytes);
    std::vector<uint32_t> root(count);
    std::iota(root.begin(), root.end(), 0u);
    auto find = [&](uint32_t n) {
        while (root[n] != n)
            n = root[n];
        return n;
    };
    for (uint32_t a = 0; a < count; ++a)
        for (uint32_t b = a + 1; b < count; ++b) {
            int differing = 0;
            for (size_t p = 0; p < 256; ++p)
                differing += !std::equal(&cells[a * cellBytes + p * pixelBytes],
                                         &cells[a * cellBytes + (p + 1) * pixelBytes],
                                         &cells[b * cellBytes + p * pixelBytes]);
            if (differing <= k) root[std::max(find(a), find(b))] = std::min(find(a), find(b));
        }
    std::map<uint32_t, std::vector<uint32_t>> groups;
    for (uint32_t n = 0; n < count; ++n)
        groups[find(n)].push_back(n);
    std::vector<std::vector<uint32_t>> result;
    for (auto& [first, group] : groups)
        if (group.size() > 1) result.push_back(group);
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
