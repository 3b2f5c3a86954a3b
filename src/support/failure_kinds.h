#pragma once

#include "support/errors.h"

#include <exception>

namespace wexa {

// A file or folder could not be read, written, created or replaced; carries
// the system's error number, so that a full disk reads as one (userText gives
// it the disk's Arabic sentence, and every other such failure the file's).
class FileError : public StateError {
public:
    FileError(const QString& message, int systemError)
        : StateError(message), _systemError(systemError) {}
    int systemError() const noexcept { return _systemError; }
    // The disk, or the user's share of it, is full.
    bool isDiskFull() const noexcept;

private:
    int _systemError;
};

// Another process held a lock longer than a step may wait for it.
class LockTimeoutError : public StateError {
public:
    using StateError::StateError;
};

// A file's or a reply's content that cannot be read as what it should be
// (malformed JSON, not a regular file, larger than it may be).
class UnreadableError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

// Another program held the database's lock for longer than the connection's
// busy time-out: nothing was written, and the same write may be tried again.
bool isDatabaseBusy(const std::exception& error);

// How many times a write is tried in all while another program holds the
// database's write lock; each try waits the connection's busy time-out, so a
// writer waits through a second counter's long write, never forever.
constexpr int kBusyWriteAttempts = 4;

// Runs `write`, one whole transaction, and runs it again while the database
// stays busy, up to kBusyWriteAttempts times in all. A busy failure committed
// nothing (its transaction rolled back), so a new try cannot write twice.
template <class Write>
decltype(auto) retriedWhileBusy(Write&& write) {
    for (int attempt = 1;; ++attempt) {
        try {
            return write();
        } catch (const std::exception& error) {
            if (attempt >= kBusyWriteAttempts || !isDatabaseBusy(error)) {
                throw;
            }
        }
    }
}

}  // namespace wexa
