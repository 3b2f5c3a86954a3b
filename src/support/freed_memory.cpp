#include "support/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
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
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace wexa
