#include "support/freed_memory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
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
// A small page, and a large one.
constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
}  // namespace

void boundAllocatorArenas() {
#if defined(__GLIBC__)
    // A bound set from outside (the memory benchmark's one-arena walks) stands.
    if (std::getenv("MALLOC_ARENA_MAX") == nullptr)
        mallopt(M_ARENA_MAX, kArenas);
#endif
#if defined(__GLIBC__) && !defined(WEXA_SANITIZER_ALLOCATOR)
    // Fixed thresholds also stop glibc from moving them as blocks come and go.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreedBytes));
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

void prefaultArena(std::size_t bytes) {
#if defined(__GLIBC__) && !defined(WEXA_SANITIZER_ALLOCATOR) && defined(MADV_POPULATE_WRITE)
    // Under the thresholds boundAllocatorArenas sets, the block comes from the
    // arena and stays there once freed. Mapped while it is still ours; an
    // older kernel refuses and the pages come as they are touched.
    void* block = std::malloc(bytes);
    if (block == nullptr)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    // The whole pages of `size` inside the block, and madvise over them.
    const auto advise = [start, bytes](std::uintptr_t size, int advice) {
        const std::uintptr_t first = (start + size - 1) & ~(size - 1);
        const std::uintptr_t end = (start + bytes) & ~(size - 1);
        if (end > first)
            madvise(reinterpret_cast<void*>(first), end - first, advice);
    };
    // Whole 2 MB pages of the block are asked for as such: on a virtual
    // machine a small page costs again at its first touch from the program,
    // even when mapped ahead, and a large one costs that once.
    advise(kLargePage, MADV_HUGEPAGE);
    advise(kPage, MADV_POPULATE_WRITE);
    std::free(block);
#else
    (void)bytes;
#endif
}

void touchPages(void* address, std::size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t end = start + bytes;
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Mapped in one call first: cheaper than a fault a page. The pages the
    // block begins and ends in are whole pages of the same mapping.
    const std::uintptr_t first = start & ~(kPage - 1);
    madvise(reinterpret_cast<void*>(first), ((end + kPage - 1) & ~(kPage - 1)) - first,
            MADV_POPULATE_WRITE);
#endif
    for (std::uintptr_t at = start; at < end; at = (at & ~(kPage - 1)) + kPage) {
        auto* byte = reinterpret_cast<volatile unsigned char*>(at);
        *byte = *byte;
    }
}

void* allocateApart(std::size_t bytes) {
#if defined(__linux__) && !defined(WEXA_SANITIZER_ALLOCATOR)
    if (bytes >= kApartBytes) {
        void* block =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return block;
    }
#endif
    return ::operator new(bytes);
}

void freeApart(void* block, std::size_t bytes) {
#if defined(__linux__) && !defined(WEXA_SANITIZER_ALLOCATOR)
    if (bytes >= kApartBytes) {
        munmap(block, bytes);
        return;
    }
#endif
    ::operator delete(block);
}

void releaseFreedMemory() {
#if defined(__GLIBC__) && !defined(WEXA_SANITIZER_ALLOCATOR)
    if (mallinfo2().fordblks > kKeptFreedBytes)
        malloc_trim(0);
#endif
}

}  // namespace wexa
