#include "analysis/NearCells.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

namespace {

constexpr int CellPixels = 256;

class TUnionFind {
  public:
    explicit TUnionFind(uint32_t count) : parent_(count) {
        std::iota(parent_.begin(), parent_.end(), 0u);
    }
    uint32_t Find(uint32_t n) {
        while (parent_[n] != n)
            n = parent_[n] = parent_[parent_[n]];
        return n;
    }
    // The smaller root stays, so a group's root is its first cell.
    void Unite(uint32_t a, uint32_t b) {
        a = Find(a);
        b = Find(b);
        if (a != b) parent_[std::max(a, b)] = std::min(a, b);
    }

  private:
    std::vector<uint32_t> parent_;
};

inline uint32_t PixelValue(const uint8_t* pixel, size_t pixelBytes) {
    if (pixelBytes == 1) return pixel[0];
    return pixel[0] | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16;
}

// Part p holds the pixels p, p + parts, p + 2 parts ...: spread over the whole cell, so that
// a transparent corner does not make one part alike in most cells.
uint64_t PartHash(const uint8_t* cell, size_t pixelBytes, int part, int parts) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(part);
    for (int i = part; i < CellPixels; i += parts) {
        h ^= PixelValue(cell + static_cast<size_t>(i) * pixelBytes, pixelBytes);
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    return h;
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

// Two cells within k differing pixels have at least one of k + 1 parts alike (pigeonhole), so
// only cells that share a part's hash are compared, and each such pair exactly.
std::vector<std::vector<uint32_t>> FindNearGroups(const uint8_t* cells, uint32_t count,
                                                  size_t pixelBytes, int k) {
    const size_t cellBytes = CellPixels * pixelBytes;
    auto cell = [&](uint32_t n) { return cells + static_cast<size_t>(n) * cellBytes; };
    TUnionFind groups(count);
    const int parts = std::clamp(k + 1, 1, CellPixels);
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
                    if (groups.Find(a) != groups.Find(b) &&
                        CountDifferingPixels(cell(a), cell(b), pixelBytes, k) <= k)
                        groups.Unite(a, b);
                }
            first = end;
        }
    }
    std::vector<std::vector<uint32_t>> members(count);
    for (uint32_t n = 0; n < count; ++n)
        members[groups.Find(n)].push_back(n);
    std::vector<std::vector<uint32_t>> result;
    for (auto& group : members)
        if (group.size() > 1) result.push_back(std::move(group));
    return result;
}
