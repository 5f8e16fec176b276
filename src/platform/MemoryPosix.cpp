#include "platform/Memory.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr size_t LargePage = size_t{2} << 20;

} // namespace

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void* AllocateLarge(size_t bytes) {
    void* memory = nullptr;
    if (bytes < LargePage) {
        memory = std::malloc(bytes > 0 ? bytes : 1);
    } else if (posix_memalign(&memory, LargePage, bytes) != 0) {
        memory = nullptr;
    }
    if (!memory) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    // Only the large pages that lie wholly inside: the end is not rounded up, so no memory is
    // held beyond the bytes asked for. Advice only: where there are none, small pages.
    if (bytes >= LargePage) madvise(memory, bytes & ~(LargePage - 1), MADV_HUGEPAGE);
#endif
    return memory;
}

void FreeLarge(void* memory) noexcept {
    std::free(memory);
}
