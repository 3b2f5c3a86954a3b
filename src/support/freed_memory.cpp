#include "support/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Under the address sanitizer the allocator is the sanitizer's own: the C
// library's arenas are never set up, and trimming them reads a null arena.
#if defined(__SANITIZE_ADDRESS__)
#define WEXA_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEXA_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace wexa {

namespace {
// The interface thread keeps the main arena; every worker shares one more.
constexpr int kArenas = 2;
}  // namespace

void boundAllocatorArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kArenas);
#endif
}

void releaseFreedMemory() {
#if defined(__GLIBC__) && !defined(WEXA_SANITIZER_ALLOCATOR)
    malloc_trim(0);
#endif
}

}  // namespace wexa
