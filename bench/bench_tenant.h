#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

struct sqlite3;

namespace wexa::bench {

// Binds this process to a tenant whose folders live in the temporary folder
// and opens its database through the application's own start-up. Returns the
// database file's path.
QString openBenchTenant(const QTemporaryDir& dir, const QString& tenantKey);
// The same in a folder that outlives the process; a database already there is
// opened again.
QString openBenchTenant(const QString& folder, const QString& tenantKey);

// The same, filled with about a year of a busy pharmacy's data: 20k items,
// 50k customers, 100k sales of 5 lines, 250k journal entries of 4 lines.
QString openYearOfDataTenant(const QTemporaryDir& dir, const QString& tenantKey);

// The floor every start is measured against: open the file through the bare
// C API, apply the six connection settings and read user_version, then close.
void bareOpenWithPragmas(const QByteArray& path);

// The application's settings for an anchor's own connection: the writer's
// (WAL, synchronous FULL, foreign keys, the 20 MB cache, busy time-out), or a
// reader's (cache, temp store, busy time-out), so that an anchor is never
// slower merely for running at SQLite's defaults.
void applyWriterSettings(sqlite3* db);
void applyReaderSettings(sqlite3* db);

}  // namespace wexa::bench
