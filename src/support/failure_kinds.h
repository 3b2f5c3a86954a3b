#pragma once

#include "support/errors.h"

#include <exception>

namespace wexa {

// A file could not be written; carries the system's error number, so that a
// full disk reads as one (userText gives it the disk's Arabic sentence).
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

// Another program held the database's lock for longer than the connection's
// busy time-out: nothing was written, and the same write may be tried again.
bool isDatabaseBusy(const std::exception& error);

}  // namespace wexa
