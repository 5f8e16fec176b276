#pragma once

#include <cstdint>
#include <string>

// The byte order of every binary field the system reads and writes: BMP headers and pixels, and
// the pattern files. Pointers are to raw bytes; nothing here checks bounds.
namespace LittleEndian {

inline uint16_t Read16(const void* at) {
    const auto* p = static_cast<const uint8_t*>(at);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t Read32(const void* at) {
    const auto* p = static_cast<const uint8_t*>(at);
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline void Write16(void* at, uint16_t value) {
    auto* p = static_cast<uint8_t*>(at);
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

inline void Write32(void* at, uint32_t value) {
    auto* p = static_cast<uint8_t*>(at);
    Write16(p, static_cast<uint16_t>(value));
    Write16(p + 2, static_cast<uint16_t>(value >> 16));
}

inline void Append16(std::string& out, uint16_t value) {
    char bytes[2];
    Write16(bytes, value);
    out.append(bytes, 2);
}

inline void Append32(std::string& out, uint32_t value) {
    char bytes[4];
    Write32(bytes, value);
    out.append(bytes, 4);
}

} // namespace LittleEndian
