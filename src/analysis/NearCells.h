#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels in which two cells of 256 pixels, pixelBytes each, differ; counting stops at limit + 1.
int CountDifferingPixels(const uint8_t* a, const uint8_t* b, size_t pixelBytes, int limit);

// The groups of cells joined by chains of pairs that differ in at most k pixels: every group
// has two or more cells, ascending, and the groups are ordered by their first cell. cells holds
// count cells of 256 * pixelBytes bytes each, all distinct.
std::vector<std::vector<uint32_t>> FindNearGroups(const uint8_t* cells, uint32_t count,
                                                  size_t pixelBytes, int k);
