#pragma once

#include "document/ListEntry.h"

#include <cstdint>
#include <optional>
#include <vector>

// The next free number for Add and the bulk add: the first gap after the selected row (index,
// or none), then the gaps before it; -1 when there is none. Rows ascend by number.
int32_t FindFreeNumber(const TListEntries& rows, std::optional<size_t> selected, int32_t highest);

// The free numbers the bulk add counts on: the gaps between rows and above the last row, below
// the highest allowed number. Counted in 64 bits: mode 2 holds more than 2^31 of them.
int64_t CountFreeNumbers(const TListEntries& rows, int32_t highest);

// Numbers for count files from start upwards, skipping the numbers of entries (ascending) and
// going on at 0 after highest. Shorter than count when the free numbers run out: the numbering
// stops rather than handing out a number twice.
std::vector<int32_t> AssignFileNumbers(const std::vector<int32_t>& entries, size_t count,
                                       int64_t start, int32_t highest);

std::vector<int32_t> NumbersOf(const TListEntries& rows);
