#pragma once

#include "support/errors.h"

#include <atomic>

namespace wexa {

// Stops the reads made with it (see DatabaseHandle::withCancellation). cancel()
// may be called from any thread: a read already running stops within a few
// hundred SQLite steps, and one not yet started does not start.
class ReadCancellation {
public:
    void cancel() { _cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return _cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> _cancelled{false};
};

// A read stopped through its ReadCancellation. A DbError with SQLite's
// SQLITE_INTERRUPT code (9), so a caller that treats every DbError alike still
// sees a failure, never a short result.
class ReadCancelled : public DbError {
public:
    ReadCancelled() : DbError(9, 9, QStringLiteral("The read was cancelled")) {}
};

}  // namespace wexa
