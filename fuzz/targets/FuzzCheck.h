#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant must stop the run the way a sanitizer finding does, in the fuzzer and in
// the replay test alike, so it is never compiled out.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
