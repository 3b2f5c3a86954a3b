// The groundwork of the transfer: synchronisation columns, indexes and change
// triggers of the transferred tables, and the preparation of the outbox.
#include "cloud/full_tenant_sync_service.h"

#include "context/api_config_service.h"
#include "db/app_database.h"
#include "records/sync_service.h"
#include "records/sync_tables.h"
#include "support/errors.h"
#include "support/identifiers.h"
#include "support/logging.h"
#include "support/values.h"

#include <QDebug>

namespace wexa {

namespace {

// One column to add; both fields go into the ALTER TABLE text as they stand.
struct SyncColumn {
    const char* name;
    const char* declaration;
};

// SQLite adds a NOT NULL column only with a non-null default, and 'pending' makes the rows already
// present count as not yet uploaded. It refuses CURRENT_TIMESTAMP as the default of an added
// column, so updated_at starts as NULL.
constexpr SyncColumn kSyncColumns[] = {
    {"local_uuid", "TEXT"},
    {"server_id", "TEXT"},
    {"sync_status", "TEXT NOT NULL DEFAULT 'pending'"},
    {"sync_error", "TEXT"},
    {"updated_at", "TEXT"},
};

// Index and trigger failures leave the table usable; they are logged only.
void tolerate(const SqlExecutor& db, const QString& sql) {
    try {
        db.execute(sql);
    } catch (const DbError& error) {
        // A storage failure is passed on, since the steps after it could not be relied on either.
        if (error.isStorageFailure()) {
            throw;
        }
        qCWarning(lcCloud).noquote() << "Cloud schema step: skipped -" << error.message();
    }
}

// Builds the trigger that marks an edited row for upload again. It fires when an update leaves the
// status as it was on a 'synced' or 'error' row: a changed price on a 'synced' row turns it
// 'pending'. An update that moves the status, such as 'pending' to 'synced', passes untouched, and
// so does the trigger's own update. Writing 'synced' over 'synced' counts as an edit.
QString dirtyTriggerSql(const QString& table, const QString& key) {
    return QStringLiteral(
               "CREATE TRIGGER %1 AFTER UPDATE ON %2 FOR EACH ROW "
               "WHEN COALESCE(NEW.sync_status, 'pending') = COALESCE(OLD.sync_status, 'pending') "
               "AND COALESCE(OLD.sync_status, 'pending') IN ('synced', 'error') "
               "BEGIN UPDATE %2 SET sync_status = 'pending', sync_error = NULL, "
               "updated_at = CURRENT_TIMESTAMP WHERE %3 = NEW.%3; END")
        .arg(quoteIdentifier(QStringLiteral("trg_%1_full_sync_dirty").arg(table)),
             quoteIdentifier(table), quoteIdentifier(key));
}

}  // namespace

// Gives the key column only for a listed, existing table with an integer key. The callers rely on
// that: they page with "key > ?" and derive identities from the number.
std::optional<QString> FullTenantSyncService::_primaryKey(const QString& table) {
    const auto db = AppDatabase::instance().db();
    if (!fullSyncTables().contains(table) || !db.tableExists(table)) {
        return std::nullopt;
    }
    const std::optional<PrimaryKey> key = db.primaryKeyOf(table);
    if (!key || !key->integer) {
        return std::nullopt;
    }
    return key->column;
}

QSet<QString> FullTenantSyncService::_columns(const QString& table) const {
    const QStringList columns = AppDatabase::instance().db().columnsOf(table);
    QSet<QString> names(columns.begin(), columns.end());
    names.remove(QString());
    return names;
}

// Lets _prepareQueue pass over a table that still lacks the columns its queries name, where the
// SELECT would fail.
bool FullTenantSyncService::_isSyncReady(const QString& table) {
    if (!_primaryKey(table)) {
        return false;
    }
    const QSet<QString> columns = _columns(table);
    return columns.contains("local_uuid") && columns.contains("server_id") &&
           columns.contains("sync_status");
}

void FullTenantSyncService::ensureFullSyncSchema() {
    const auto db = AppDatabase::instance().db();
    // One transaction: a status query on a prepared database then costs one
    // commit instead of one per table.
    db.transaction([&](Transaction& tx) {
        // Read once for all tables, so the comparison further down needs no query per table.
        QHash<QString, QString> triggers;
        for (const Row& row : tx.rawQuery(
                 QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='trigger'"))) {
            triggers.insert(toText(row.value("name")), toText(row.value("sql")));
        }
        for (const QString& table : fullSyncTables()) {
            const std::optional<QString> key = _primaryKey(table);
            if (!key) {
                continue;
            }
            const QSet<QString> columns = _columns(table);
            const QString quoted = quoteIdentifier(table);
            for (const SyncColumn& column : kSyncColumns) {
                if (!columns.contains(QLatin1String(column.name))) {
                    // Runs without tolerate(): a column that cannot be added ends the whole
                    // preparation, because the indexes and the trigger below name these columns.
                    // For the same reason the columns come first.
                    tx.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                   .arg(quoted, quoteIdentifier(column.name),
                                        QLatin1String(column.declaration)));
                }
            }
            tolerate(tx, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (sync_status, %3)")
                             .arg(quoteIdentifier(QStringLiteral("idx_%1_full_sync").arg(table)),
                                  quoted, quoteIdentifier(*key)));
            // The merge finds a pulled row's local counterpart by either
            // identity; without these a first full pull is quadratic.
            tolerate(tx, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (server_id)")
                             .arg(quoteIdentifier(QStringLiteral("idx_%1_server_id").arg(table)),
                                  quoted));
            tolerate(tx, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (local_uuid)")
                             .arg(quoteIdentifier(QStringLiteral("idx_%1_local_uuid").arg(table)),
                                  quoted));
            const QString triggerName = QStringLiteral("trg_%1_full_sync_dirty").arg(table);
            const QString triggerSql = dirtyTriggerSql(table, *key);
            // A missing trigger compares as empty text and is created. One whose text differs in
            // more than white space is replaced, so a change to dirtyTriggerSql reaches existing
            // databases at the next call.
            if (triggers.value(triggerName).simplified() != triggerSql.simplified()) {
                // The old trigger has to go first: CREATE TRIGGER fails on a name in use, and
                // tolerate() would only log that and leave the old one in force.
                tolerate(
                    tx,
                    QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteIdentifier(triggerName)));
                tolerate(tx, triggerSql);
            }
        }
        // The upload reads a table's pending entries in order, the merge the
        // waiting inbox rows in revision order.
        tolerate(tx, QStringLiteral("CREATE INDEX IF NOT EXISTS idx_sync_queue_table_status ON "
                                    "sync_queue (table_name, status, id)"));
        tolerate(tx, QStringLiteral("CREATE INDEX IF NOT EXISTS idx_sync_queue_table_record ON "
                                    "sync_queue (table_name, record_id, id)"));
        tolerate(tx, QStringLiteral("CREATE INDEX IF NOT EXISTS idx_sync_inbox_status_revision "
                                    "ON sync_inbox (status, revision, id)"));
    });
}

// Returns the row's stored identity, or derives one from device, table, key and salt and stores
// it. _prepareQueue derives it from the same four inputs, so either path gives a row the same
// identity.
QString FullTenantSyncService::ensureIdentity(const QString& table, const QString& key,
                                              const QVariant& keyValue, const QString& deviceUuid) {
    const auto db = AppDatabase::instance().db();
    const QString quoted = quoteIdentifier(table);
    const QString stored =
        toText(db.scalar(QStringLiteral("SELECT local_uuid FROM %1 WHERE %2=? LIMIT 1")
                             .arg(quoted, quoteIdentifier(key)),
                         {keyValue}))
            .trimmed();
    if (!stored.isEmpty()) {
        return stored;
    }
    // Where the dirty trigger is installed, storing an identity on a 'synced' row also turns that
    // row 'pending', as the update leaves the status alone.
    const QString identity =
        globalIdentity(deviceUuid, table, toInt(keyValue), syncIdentitySalt(db));
    // Only a row that still has none: two pushes naming one parent agree.
    db.rawUpdate(QStringLiteral("UPDATE %1 SET local_uuid=? WHERE %2=? AND "
                                "COALESCE(trim(local_uuid),'')=''")
                     .arg(quoted, quoteIdentifier(key)),
                 {identity, keyValue});
    // Read back instead of returning the derived value: if another writer filled the column in
    // between, the update matched no row and the stored identity is the one that counts.
    return toText(db.scalar(QStringLiteral("SELECT local_uuid FROM %1 WHERE %2=? LIMIT 1")
                                .arg(quoted, quoteIdentifier(key)),
                            {keyValue}))
        .trimmed();
}

// Puts the rows that still need uploading into sync_queue, table by table and page by page in key
// order, and returns how many rows it queued. Running it again refreshes a row's newest entry
// instead of adding another.
int FullTenantSyncService::_prepareQueue(bool fullRepair) {
    const QString deviceUuid = ApiConfigService::instance().deviceUuid();
    const auto db = AppDatabase::instance().db();
    const QString salt = syncIdentitySalt(db);
    // A normal run takes every row not marked 'synced', a NULL status counting as 'pending'. A
    // full repair also takes rows marked 'synced' that have no server_id. A row with status
    // 'error' is taken by both.
    const QString condition = fullRepair
                                  ? QStringLiteral(
                                        "NOT (COALESCE(sync_status,'pending')='synced' AND "
                                        "COALESCE(trim(server_id),'')<>'')")
                                  : QStringLiteral("COALESCE(sync_status,'pending')<>'synced'");
    int count = 0;
    for (const QString& table : fullSyncTables()) {
        if (!_isSyncReady(table)) {
            continue;
        }
        const QString key = *_primaryKey(table);
        // Pages by key, not by offset: if one page ends at key 731, the next asks for keys above
        // 731, however many rows have changed status meanwhile.
        const QString select = QStringLiteral(
                                   "SELECT * FROM %1 WHERE %2 > ? AND (%3) ORDER BY %2 "
                                   "LIMIT %4")
                                   .arg(quoteIdentifier(table), quoteIdentifier(key), condition)
                                   .arg(kPreparePage);
        const QString setIdentity = QStringLiteral("UPDATE %1 SET local_uuid=? WHERE %2=?")
                                        .arg(quoteIdentifier(table), quoteIdentifier(key));
        qint64 cursor = 0;
        while (true) {
            const Rows page = db.rawQuery(select, {cursor});
            // One transaction per page, so a long run commits as it goes and holds no more than
            // one page of rows in memory.
            db.transaction([&](Transaction& tx) {
                // A copy of the row, because the identity set below belongs in the payload while
                // the page stays as read.
                for (Row row : page) {
                    const qint64 id = toInt(row.value(key));
                    // Advanced before the check on the id, so a skipped row cannot bring the same
                    // page back.
                    cursor = std::max(cursor, id);
                    if (id < 1) {
                        continue;
                    }
                    if (toText(row.value("local_uuid")).trimmed().isEmpty()) {
                        const QString identity = globalIdentity(deviceUuid, table, id, salt);
                        tx.rawUpdate(setIdentity, {identity, id});
                        // The copy needs the identity as well: the payload is built from it next,
                        // not from the table.
                        row.set("local_uuid", identity);
                    }
                    const QString payload = SyncService::payloadJson(row);
                    // The highest id is the row's latest entry; older ones are left alone. The
                    // index on table_name, record_id and id serves this lookup, which runs once
                    // per row.
                    const QVariant newest =
                        tx.scalar(QStringLiteral("SELECT id FROM sync_queue WHERE table_name=? AND "
                                                 "record_id=? ORDER BY id DESC LIMIT 1"),
                                  {table, id});
                    if (!newest.isNull()) {
                        // Everything left from an earlier attempt is reset, so an entry already
                        // sent or given up goes out again with the current payload, and one that
                        // held another operation becomes an upsert.
                        tx.rawUpdate(QStringLiteral("UPDATE sync_queue SET operation='upsert', "
                                                    "payload_json=?, status='pending', "
                                                    "attempts=0, error=NULL, synced_at=NULL "
                                                    "WHERE id=?"),
                                     {payload, newest});
                    } else {
                        tx.rawInsert(QStringLiteral("INSERT INTO sync_queue (table_name, "
                                                    "record_id, operation, payload_json, "
                                                    "status, attempts, error, synced_at) VALUES "
                                                    "(?, ?, 'upsert', ?, 'pending', 0, NULL, "
                                                    "NULL)"),
                                     {table, id, payload});
                    }
                    ++count;
                }
            });
            // A short page is the last one. If the rows fill the final page exactly, one more
            // query returns nothing and ends the loop.
            if (page.size() < kPreparePage) {
                break;
            }
        }
    }
    return count;
}

}  // namespace wexa
