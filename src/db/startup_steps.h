#pragma once

class QString;

namespace wexa {

class DatabaseHandle;
struct RuntimeIdentity;

// The start-up steps AppDatabase::init runs on a freshly opened connection,
// in this order. Each can be repeated on every start.
void ensureOnlineOfflineSchema(const DatabaseHandle& db);
void ensurePerformanceIndexes(const DatabaseHandle& db);
// The trigram index of the item search and the triggers that keep it current.
void ensureItemSearchIndex(const DatabaseHandle& db);
// Only while the fresh-copy marker stands beside the database.
void emptyTemplateTables(const DatabaseHandle& db);
// The settings, company, fiscal-year and identity rows of this installation.
void ensureRuntimeRows(const DatabaseHandle& db, const RuntimeIdentity& identity,
                       const QString& apiBaseUrl);
void runLightHousekeeping(const DatabaseHandle& db);
void ensureItemArchiveGuard(const DatabaseHandle& db);

}  // namespace wexa
