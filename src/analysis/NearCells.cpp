#include "analysis/NearCells.h"

#include "pattern/Screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace {

inline uint32_t PixelValue(const uint8_t* pixel, size_t pixelBytes) {
    if (pixelBytes == 1) return pixel[0];
    return pixel[0] | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16;
}

// Part p holds the pixels p, p + parts, p + 2 parts ...: spread over the whole cell, so that
// a transparent corner does not make one part alike in most cells. The cell store's hash takes
// whole cells only, so a part has a hash of its own.
uint64_t PartHash(const uint8_t* cell, size_t pixelBytes, int part, int parts) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(part);
    for (int i = part; i < CellPixels; i += parts) {
        h ^= PixelValue(cell + static_cast<size_t>(i) * pixelBytes, pixelBytes);
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    return h;
}

// Which pixels of a cell have one colour, most often the key colour of a sprite's cells. Where
// two cells' masks differ their pixels differ, so the bits that differ are a lower bound of the
// differing pixels that costs four words to take.
using TMask = std::array<uint64_t, 4>;

uint32_t CommonColor(const uint8_t* cells, uint32_t count, size_t pixelBytes) {
    std::unordered_map<uint32_t, uint32_t> seen;
    const size_t cellBytes = CellPixels * pixelBytes;
    for (uint32_t n = 0; n < count; ++n)
        for (const int pixel : {0, 15, 240, 255})
            ++seen[PixelValue(cells + n * cellBytes + pixel * pixelBytes, pixelBytes)];
    uint32_t color = 0, most = 0;
    for (const auto& [value, times] : seen)
        if (times > most || (times == most && value < color)) color = value, most = times;
    return color;
}

TMask MaskOf(const uint8_t* cell, size_t pixelBytes, uint32_t color) {
    TMask mask{};
    for (int i = 0; i < CellPixels; ++i)
        if (PixelValue(cell + static_cast<size_t>(i) * pixelBytes, pixelBytes) == color)
            mask[static_cast<size_t>(i / 64)] |= uint64_t{1} << (i % 64);
    return mask;
}

int MaskDistance(const TMask& a, const TMask& b) {
    return std::popcount(a[0] ^ b[0]) + std::popcount(a[1] ^ b[1]) + std::popcount(a[2] ^ b[2]) +
           std::popcount(a[3] ^ b[3]);
}

} // namespace

int CountDifferingPixels(const uint8_t* a, const uint8_t* b, size_t pixelBytes, int limit) {
    int differing = 0;
    if (pixelBytes == 1) {
        for (int i = 0; i < CellPixels; ++i)
            if (a[i] != b[i] && ++differing > limit) break;
        return differing;
    }
    for (int i = 0; i < CellPixels * 3; i += 3)
        if ((a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) && ++differing > limit)
            break;
    return differing;
}

namespace {

// Two cells within k differing pixels have at least one of k + 1 parts alike (pigeonhole), so
// only cells that share a part's hash are compared, and each such pair exactly.
std::vector<std::vector<uint32_t>> NearNeighbours(const uint8_t* cells, uint32_t count,
                                                  size_t pixelBytes, int k) {
    const size_t cellBytes = CellPixels * pixelBytes;
    auto cell = [&](uint32_t n) { return cells + static_cast<size_t>(n) * cellBytes; };
    std::vector<std::vector<uint32_t>> neighbours(count);
    const int parts = std::clamp(k + 1, 1, CellPixels);
    std::vector<TMask> masks(count);
    const uint32_t common = count ? CommonColor(cells, count, pixelBytes) : 0;
    for (uint32_t n = 0; n < count; ++n)
        masks[n] = MaskOf(cell(n), pixelBytes, common);
    std::vector<std::pair<uint64_t, uint32_t>> keys(count);
    for (int part = 0; k > 0 && part < parts; ++part) {
        for (uint32_t n = 0; n < count; ++n)
            keys[n] = {PartHash(cell(n), pixelBytes, part, parts), n};
        std::sort(keys.begin(), keys.end());
        for (size_t first = 0; first < keys.size();) {
            size_t end = first + 1;
            while (end < keys.size() && keys[end].first == keys[first].first)
                ++end;
            for (size_t i = first; i < end; ++i)
                for (size_t j = i + 1; j < end; ++j) {
                    const uint32_t a = keys[i].second, b = keys[j].second;
                    if (MaskDistance(masks[a], masks[b]) <= k &&
                        CountDifferingPixels(cell(a), cell(b), pixelBytes, k) <= k) {
                        neighbours[a].push_back(b);
                        neighbours[b].push_back(a);
                    }
                }
            first = end;
        }
    }
    // A pair alike in several parts is met once per part.
    for (std::vector<uint32_t>& near : neighbours) {
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
    }
    return neighbours;
}

} // namespace

std::vector<std::vector<uint32_t>> FindNearGroups(const uint8_t* cells, uint32_t count,
                                                  size_t pixelBytes, int k) {
    const std::vector<std::vector<uint32_t>> neighbours =
        NearNeighbours(cells, count, pixelBytes, k);
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return neighbours[a].size() > neighbours[b].size();
    });
    std::vector<bool> grouped(count, false);
    std::vector<std::vector<uint32_t>> result;
    for (const uint32_t centre : order) {
        if (grouped[centre]) continue;
        std::vector<uint32_t> group{centre};
        for (const uint32_t near : neighbours[centre])
            if (!grouped[near]) group.push_back(near);
        if (group.size() < 2) continue;
        for (const uint32_t member : group)
            grouped[member] = true;
        std::sort(group.begin(), group.end());
        result.push_back(std::move(group));
    }
    std::sort(result.begin(), result.end());
    return result;
}
