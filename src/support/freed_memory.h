#pragma once

namespace wexa {

// glibc gives every thread that allocates under contention an arena of its
// own and keeps what is freed there for that thread's next allocation, so a
// large report read on a worker leaves hundreds of megabytes resident after
// its rows are gone. Elsewhere both do nothing.

// Caps the number of arenas; called once at start-up, before the workers run.
void boundAllocatorArenas();

// Hands the free pages of every arena back to the system; called after a
// large result has been dropped (it walks the free lists: not on every event).
void releaseFreedMemory();

}  // namespace wexa
