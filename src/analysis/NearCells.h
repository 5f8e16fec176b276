#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels in which two cells of 256 pixels, pixelBytes each, differ; counting stops at limit + 1.
int CountDifferingPixels(const uint8_t* a, const uint8_t* b, size_t pixelBytes, int limit);

// Groups of cells that one of them could stand for: each member differs in at most k pixels
// from that cell (not merely from another member, which would let a chain drift far from it).
// Cells with the most such neighbours stand for their groups first. Every group has two or more
// cells, ascending, and the groups are ordered by their first cell. cells holds count cells of
// 256 * pixelBytes bytes each, all distinct.
std::vector<std::vector<uint32_t>> FindNearGroups(const uint8_t* cells, uint32_t count,
                                                  size_t pixelBytes, int k);
