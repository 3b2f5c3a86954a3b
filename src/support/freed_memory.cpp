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
// Threads started after the call share two arenas (the main one and one
// more), each thread bound to one of them; threads of the host started before
// it may have made others.
constexpr int kArenas = 2;
// glibc's largest threshold for serving a block by a mapping of its own: a
// read's large buffers come from the arenas and are kept with the rest.
constexpr int kOwnMappingBytes = 32 << 20;
}  // namespace

void boundAllocatorArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kArenas);
#endif
#if defined(__GLIBC__) && !defined(WEXA_SANITIZER_ALLOCATOR)
    // Fixed thresholds also stop glibc from moving them as blocks come and go.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreedBytes));
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

void releaseFreedMemory() {
#if defined(__GLIBC__) && !defined(WEXA_SANITIZER_ALLOCATOR)
    if (mallinfo2().fordblks > kKeptFreedBytes)
        malloc_trim(0);
#endif
}

}  // namespace wexa
