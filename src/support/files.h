#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace wexa {

// Creates the folder and any missing parents; each folder this call creates is
// readable by its owner only. Throws StateError when a folder cannot be made.
void makePrivateDirs(const QString& path);

// Creates BASE (as makePrivateDirs does) and the folders of RELATIVE below it,
// which belong to the application: each is created owner-only, or brought to
// owner-only when it already stands with wider rights. Returns the full path.
QString makeOwnFolders(const QString& base, const QString& relative);

// Writes the bytes to a new temporary file beside PATH (a unique name, created
// exclusively and owner-only, so no planted link is followed), flushes them to
// disk and renames the file over PATH, so a reader sees either the old file or
// the whole new one. The file ends up readable and writable by its owner only.
// Throws StateError with the file system's reason on failure.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// As writeFileAtomically, but never replaces a file already at PATH: returns
// false (and leaves nothing behind) when one is there.
bool writeNewFileAtomically(const QString& path, const QByteArray& bytes);

// Whether NAME in the folder of PATH is one of writeFileAtomically's
// temporary files for PATH (left behind only by a stop in the middle).
bool isTemporaryFileOf(const QString& path, const QString& name);

// The bytes of the regular file at PATH, or nothing when no file is there.
// A FIFO, a device, a folder or a file over MAXBYTES is never read: that
// throws ArgumentError. A failure to read (permissions, I/O) throws
// StateError with the system's reason.
std::optional<QByteArray> readSmallFile(const QString& path, qint64 maxBytes);

// An advisory lock between processes on a file (created owner-only, never
// through a link), held until the object is destroyed. Waits up to TIMEOUTMS
// for another holder, then throws StateError.
class ExclusiveFileLock {
public:
    ExclusiveFileLock(const QString& path, int timeoutMs);
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

private:
    int _fd = -1;
};

}  // namespace wexa
