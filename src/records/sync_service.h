#pragma once

#include "support/row.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace wexa {

// The outbox: records in sync_queue that a row of a synchronised table was
// inserted, changed or deleted, with its content at that moment, for the cloud
// transfer to send. Writers call it after their own transaction committed. At
// most one unsent entry per row is kept for changes: a later change rewrites it.
class SyncService {
public:
    static SyncService& instance();

    // The tables whose changes are queued; any other table is ignored.
    static const QStringList& acceptedTables();

    // Reads the row back by its integer primary key and queues its content.
    // Nothing for another table, a table without such a key, or a vanished row.
    void enqueueTableRow(const QString& table, qint64 recordId, const QString& operation);
    // Queues the given content; used for deletions, whose row is gone.
    // Deletions are accepted for every table the cloud transfer moves.
    // An operation of "delete" (any case, blanks around) queues a deletion,
    // anything else an upsert.
    void enqueuePayload(const QString& operation, const Row& row, qint64 recordId,
                        const QString& table);

    // For a writer whose transaction has committed: queues the row (read back,
    // or the snapshot of a deleted one) and never fails the committed save. A
    // failure is logged in one line; the row stays unsynchronised and the
    // next full transfer queues it again.
    void queueAfterCommit(const QString& table, qint64 recordId, const QString& operation,
                          const Row* snapshot = nullptr) noexcept;

    // The row as the payload's JSON text: one member per column in column
    // order, whole reals keeping their ".0", bytes in standard Base64,
    // date-times in ISO-8601, non-ASCII letters as they are.
    static QString payloadJson(const Row& row);

    // The name of the table's integer primary-key column; none for a table
    // that is not synchronised or whose key is not a row number.
    std::optional<QString> primaryKey(const QString& table);

private:
    SyncService() = default;
};

}  // namespace wexa
