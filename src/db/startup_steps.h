#pragma once

#include <QString>

namespace wexa {

class DatabaseHandle;
class SqlExecutor;
class Transaction;
struct RuntimeIdentity;

// The start-up steps AppDatabase::init runs on a freshly opened connection,
// in this order. Each can be repeated on every start.
void ensureOnlineOfflineSchema(const DatabaseHandle& db);
void ensurePerformanceIndexes(const DatabaseHandle& db);
// The indexes that number documents, for each table that has their columns;
// run again once the branch step has added the branch columns.
void ensureNumberingIndexes(const SqlExecutor& db);
// The back-fills of ensureOnlineOfflineSchema alone (line units, sales-invoice
// notifications), for a start that skips the probing steps: rows that need
// them arrive between starts.
void runDataBackfills(const DatabaseHandle& db);
// The trigram index of the item search and the triggers that keep it current.
void ensureItemSearchIndex(const DatabaseHandle& db);
// Only while the fresh-copy marker stands beside the database.
void emptyTemplateTables(const DatabaseHandle& db);
// The settings, company, fiscal-year and identity rows of this installation.
void ensureRuntimeRows(const DatabaseHandle& db, const RuntimeIdentity& identity,
                       const QString& apiBaseUrl);
void runLightHousekeeping(const DatabaseHandle& db);
void ensureItemArchiveGuard(const DatabaseHandle& db);

// The probing steps (schema, indexes, item guard) look at every table and
// change nothing once a start has brought the database up to date. The mark
// records what that start brought it to: this version and a digest of the
// declared tables, columns and indexes. Raise the version whenever a step
// changes in a way the declarations do not show (a back-fill, a trigger).
inline constexpr int kSchemaStepsVersion = 3;
// This program's mark.
QString schemaMark();
// Whether the database carries this program's mark; an older, unknown or
// missing mark (or no app_config table) is false.
bool schemaMarkIsCurrent(const DatabaseHandle& db);
// Records this program's mark, after every probing step has run.
void recordSchemaMark(const DatabaseHandle& db);
// Removes the mark in the transaction of a change that the probing steps must
// mend at the next start.
void clearSchemaMarkTx(Transaction& tx);

}  // namespace wexa
