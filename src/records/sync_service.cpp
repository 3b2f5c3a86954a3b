#include "records/sync_service.h"
#include "records/sync_tables.h"

#include "db/app_database.h"
#include "db/table_facts.h"
#include "support/errors.h"
#include "support/identifiers.h"
#include "support/json.h"
#include "support/logging.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDateTime>
#include <QDebug>

namespace wexa {

namespace {

const QString kDelete = QStringLiteral("delete");
const QString kUpsert = QStringLiteral("upsert");
// Rounds of rewrite-or-insert before a row whose open entry keeps being sent
// and reopened by others gives up; the next full transfer queues it again.
constexpr int kOpenEntryRounds = 8;

Json payloadValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return toStd(isoStamp(value.toDateTime().toLocalTime()));
        case QMetaType::QDate:
            return toStd(value.toDate().toString(Qt::ISODate));
        default:
            return toJson(value);
    }
}

}  // namespace

SyncService& SyncService::instance() {
    static SyncService service;
    return service;
}

const QStringList& SyncService::acceptedTables() {
    return queuedTables();
}

QString SyncService::payloadJson(const Row& row) {
    Json payload = Json::object();
    for (const auto& [column, value] : row) {
        payload[toStd(column)] = payloadValue(value);
    }
    return jsonText(payload);
}

std::optional<QString> SyncService::primaryKey(const QString& table) {
    if (!acceptedTables().contains(table)) {
        return std::nullopt;
    }
    try {
        const std::optional<PrimaryKey> key = AppDatabase::instance().db().primaryKeyOf(table);
        if (key && key->integer) {
            return key->column;
        }
    } catch (const AppError& error) {
        qCWarning(lcSync).noquote() << "no primary key for" << table << "-" << error.what();
    }
    return std::nullopt;
}

void SyncService::queueAfterCommit(const QString& table, qint64 recordId, const QString& operation,
                                   const Row* snapshot) noexcept {
    const auto logFailure = [&](const char* why) noexcept {
        try {
            qCWarning(lcSync).noquote() << "not queued after commit:" << operation << "of" << table
                                        << recordId << "-" << why;
        } catch (...) {  // NOLINT(bugprone-empty-catch): a log that cannot be written says nothing
        }
    };
    try {
        if (snapshot) {
            enqueuePayload(operation, *snapshot, recordId, table);
        } else {
            enqueueTableRow(table, recordId, operation);
        }
    } catch (const std::exception& error) {
        logFailure(error.what());
    } catch (...) {
        logFailure("unknown failure");
    }
}

void SyncService::enqueueTableRow(const QString& table, qint64 recordId, const QString& operation) {
    const std::optional<QString> key = primaryKey(table);
    if (!key) {
        return;
    }
    const Rows rows =
        AppDatabase::instance().rawQuery(QStringLiteral("SELECT * FROM %1 WHERE %2=? LIMIT 1")
                                             .arg(quoteIdentifier(table), quoteIdentifier(*key)),
                                         {recordId});
    if (rows.isEmpty()) {
        return;
    }
    enqueuePayload(operation, rows.first(), recordId, table);
}

void SyncService::enqueuePayload(const QString& operation, const Row& row, qint64 recordId,
                                 const QString& table) {
    const bool deletion = operation.trimmed().toLower() == kDelete;
    // A deletion of any transferred table is kept: the row is gone, so a later
    // transfer could never find it again to tell the server.
    if (!acceptedTables().contains(table) && !(deletion && fullSyncTables().contains(table))) {
        return;
    }
    const QString payload = payloadJson(row);
    const auto db = AppDatabase::instance().db();
    if (recordId > 0 && !deletion) {
        // Each statement holds the write lock from its own start, in every
        // process, so the insert only happens while no entry of the row is
        // open; a check and an insert apart would let two writers both find
        // none. Between the two statements a transfer may send the open entry
        // or another writer open one: the next round then sees which.
        for (int round = 0; round < kOpenEntryRounds; ++round) {
            if (db.rawUpdate(
                    QStringLiteral("UPDATE sync_queue SET operation=?1, payload_json=?2, "
                                   "status='pending', attempts=0, error=NULL, synced_at=NULL "
                                   "WHERE id=(SELECT id FROM sync_queue WHERE table_name=?3 AND "
                                   "record_id=?4 AND status IN ('pending','failed') "
                                   "ORDER BY id DESC LIMIT 1)"),
                    {kUpsert, payload, table, recordId}) > 0) {
                return;
            }
            if (db.rawInsert(QStringLiteral(
                                 "INSERT INTO sync_queue (table_name, record_id, operation, "
                                 "payload_json, status, attempts, error, synced_at) "
                                 "SELECT ?1, ?2, ?3, ?4, 'pending', 0, NULL, NULL WHERE NOT EXISTS "
                                 "(SELECT 1 FROM sync_queue WHERE table_name=?1 AND record_id=?2 "
                                 "AND status IN ('pending','failed'))"),
                             {table, recordId, kUpsert, payload}) > 0) {
                return;
            }
        }
        throw StateError(QStringLiteral("The outbox entry of %1 row %2 kept changing hands")
                             .arg(table)
                             .arg(recordId));
    }
    db.rawInsert(QStringLiteral("INSERT INTO sync_queue (table_name, record_id, operation, "
                                "payload_json, status, attempts, error, synced_at) "
                                "VALUES (?, ?, ?, ?, 'pending', 0, NULL, NULL)"),
                 {table, recordId, deletion ? kDelete : kUpsert, payload});
}

}  // namespace wexa
