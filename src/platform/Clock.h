#pragma once

#include <cstdint>

// A steady millisecond counter; it wraps like the system timer, so differences are taken
// as unsigned 32-bit values.
uint32_t MilliSeconds();
