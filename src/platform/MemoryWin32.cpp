#include "platform/Memory.h"

#include <cstdlib>
#include <new>

// The system heap gives freed pages back as it goes.
void ReturnFreedMemory() {}

// Large pages need a privilege that a user seldom holds: the heap's pages.
void* AllocateLarge(size_t bytes) {
    if (void* memory = std::malloc(bytes > 0 ? bytes : 1)) return memory;
    throw std::bad_alloc();
}

void FreeLarge(void* memory) noexcept {
    std::free(memory);
}
