#pragma once

#include <QByteArray>
#include <QString>

namespace wexa {

// Creates the folder and any missing parents; each folder this call creates is
// readable by its owner only. Throws StateError when a folder cannot be made.
void makePrivateDirs(const QString& path);

// Writes the bytes to PATH.tmp, flushes them to disk and renames the file over
// PATH, so a reader sees either the old file or the whole new one. Throws
// StateError with the file system's reason on failure.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace wexa
