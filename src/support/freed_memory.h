#pragma once

#include <cstddef>
#include <vector>

namespace wexa {

// glibc gives every thread that allocates under contention an arena of its
// own and keeps what is freed there for that thread's next allocation, so a
// large report read on a worker leaves hundreds of megabytes resident after
// its rows are gone. Handing everything back costs the next read as much
// again: each page comes back through a fault. So the application keeps up
// to one read's worth of freed memory and gives back only what exceeds it.
// Elsewhere, and under the sanitizers, both do nothing.

// Freed memory kept for the next read, so that a year's reads of the reports
// and the ledger (tens of MB) find their pages resident.
inline constexpr std::size_t kKeptFreedBytes = std::size_t{64} << 20;

// Caps the number of arenas (unless MALLOC_ARENA_MAX sets it) and lets freed
// memory up to the bound stay in them; called once at start-up, before the
// workers run.
void boundAllocatorArenas();

// Makes the next `bytes` of the calling thread's arena resident in one call,
// so the allocations that follow find their pages mapped. A page first
// touched costs a fault of its own, about 12 us on a virtual machine, ten
// times what mapping it among many costs; a start-up allocates several MB on
// the interface's thread and on its worker before the first screen is painted.
// The whole 2 MB pages inside the block are asked for as large pages, whose
// first touch costs once for the 512 small pages each holds.
void prefaultArena(std::size_t bytes);

// Writes every page of a block once, leaving its contents as they were, so
// that the thread which uses it next finds its pages mapped. On a virtual
// machine a page's first write from the program costs a trap even when the
// kernel has mapped it ahead; done on a worker, that cost leaves the
// interface's thread. Nothing else may use the block until it returns.
void touchPages(void* address, std::size_t bytes);

// Hands the free pages of every arena back to the system when the arenas
// hold more free memory than the bound; called after a large result has been
// dropped (it walks the free lists: not on every event).
void releaseFreedMemory();

// A large block that a read builds, keeps a while and frees whole (the rows
// of a report and the tallies behind them) is mapped apart from the arenas:
// freed, it goes back to the system at once. Kept in an arena, the hole it
// leaves is carved up by the next read's small allocations, so the next
// block of its size takes new memory, and the resident set grows at each of
// the first refreshes. A block smaller than this comes from the arenas.
inline constexpr std::size_t kApartBytes = std::size_t{128} << 10;
void* allocateApart(std::size_t bytes);
void freeApart(void* block, std::size_t bytes);

// The allocator of containers holding such blocks.
template <class T>
class ApartAllocator {
    // A small block comes from operator new, aligned for these alone.
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

public:
    using value_type = T;
    ApartAllocator() = default;
    template <class U>
    ApartAllocator(const ApartAllocator<U>& /*other*/) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(allocateApart(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { freeApart(block, count * sizeof(T)); }
    friend bool operator==(const ApartAllocator& /*a*/, const ApartAllocator& /*b*/) {
        return true;
    }
};

template <class T>
using ApartVector = std::vector<T, ApartAllocator<T>>;

}  // namespace wexa
