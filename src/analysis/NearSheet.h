#pragma once

#include "analysis/CellBudget.h"
#include "platform/Dib.h"

#include <cstddef>

// A 24-bit picture of the first groupCount near-duplicate groups, one band each, their cells
// side by side and enlarged, each pixel in which the group's cells differ framed in red (cyan
// on a red or magenta pixel).
TDIB MakeNearSheet(const TCellBudget& budget, size_t groupCount);
