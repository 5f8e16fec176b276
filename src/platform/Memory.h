#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Hands the memory the program has freed but still holds back to the system. For a large build
// that takes a while, and the end of the process would do it while the author waits: the build
// calls this on a thread of its own while its outputs go to the disk.
void ReturnFreedMemory();

// Memory for a buffer that may be many megabytes, such as a sheet's pixels: taken in the system's
// large pages where it offers them, which such a buffer fills with a few hundredth of the page
// faults. The bytes are not cleared. AllocateLarge throws std::bad_alloc.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* memory) noexcept;

template <class T> struct TLargeAllocator {
    using value_type = T;
    TLargeAllocator() = default;
    template <class U> TLargeAllocator(const TLargeAllocator<U>&) noexcept {}
    T* allocate(size_t count) { return static_cast<T*>(AllocateLarge(count * sizeof(T))); }
    void deallocate(T* memory, size_t) noexcept { FreeLarge(memory); }
    template <class U> bool operator==(const TLargeAllocator<U>&) const noexcept { return true; }
};

// A picture's bytes.
using TPixelBytes = std::vector<uint8_t, TLargeAllocator<uint8_t>>;
