#pragma once

namespace wexa {

class DatabaseHandle;

// The start-up steps AppDatabase::init runs on a freshly opened connection,
// in this order. Each can be repeated on every start.
void ensureOnlineOfflineSchema(const DatabaseHandle& db);
void ensurePerformanceIndexes(const DatabaseHandle& db);
// Only while the fresh-copy marker stands beside the database.
void emptyTemplateTables(const DatabaseHandle& db);
void ensureRuntimeRows(const DatabaseHandle& db);
void runLightHousekeeping(const DatabaseHandle& db);
void ensureItemArchiveGuard(const DatabaseHandle& db);

}  // namespace wexa
