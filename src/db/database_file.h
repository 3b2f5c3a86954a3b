#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace wexa {

class DatabaseHandle;

// The file handling of a tenant database's start-up, before and around
// SQLite: the lock between processes, the first copy of the template and the
// marker that stands until the copy has been emptied.

// Beside the database; held from before the template copy until the start-up
// steps have finished, so that a second copy of the application starting the
// same tenant waits, then finds a started database.
QString startupLockPath(const QString& databasePath);
// How long a start-up waits for another one on the same tenant.
inline constexpr int kStartupLockWaitMs = 120000;

// Makes sure PATH holds a database. When no file is there, or only an empty
// one (there is nothing in it to lose), the files a former database left
// beside it are removed, MARKER is written, and the template's bytes are
// copied in. A database file already there is never replaced. Call it only
// while holding the start-up lock.
void prepareDatabaseFile(const QString& path, const QString& marker,
                         const std::function<QByteArray()>& templateBytes);

// Whether the database records that a fresh copy of the template was
// emptied; a marker beside such a database is stale and nothing is deleted.
bool templateWasEmptied(const DatabaseHandle& db);

}  // namespace wexa
