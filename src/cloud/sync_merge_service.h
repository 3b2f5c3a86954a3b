#pragma once

#include "support/json.h"
#include "support/row.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace wexa {

class SqlExecutor;

// The counters of one merge.
struct SyncMergeResult {
    int applied = 0;
    int conflicts = 0;
    int mergeErrors = 0;
    int deferred = 0;
    int ignored = 0;
    // Rows that can never merge as sent (not JSON, not an object, a value of
    // the wrong kind): kept as errors with their reason, stopping nothing.
    int malformed = 0;

    // Adds applied, conflicts, merge errors, ignored and malformed; deferred is the
    // right-hand side's alone, since its rows were tried again there.
    SyncMergeResult operator+(const SyncMergeResult& later) const;
};

// Applies the pulled rows waiting in sync_inbox to the local tables: finds the
// local row by identity (or, the first time, by key or unique index), swaps
// the senders' references for local ids, and inserts, updates or deletes,
// unless the local row holds unsent changes that differ (a conflict kept for
// review). Rows whose parents have not arrived are retried in later passes and
// in the next merge.
class SyncMergeService {
public:
    static SyncMergeService& instance();

    // Merges every pending or deferred inbox row in revision order. Rows are
    // committed in steps, each row inside a savepoint of its step together
    // with its inbox status, so a sale waits at most one step.
    SyncMergeResult applyPendingInbox(const QStringList& tables);

    // The payload of an outgoing row with the references of its declared
    // foreign keys under _wexa_refs; a parent without a global identity gets
    // one. Throws StateError when a parent's table facts cannot be read.
    Json decorateOutgoingPayload(const QString& deviceUuid, const Json& payload,
                                 const QStringList& tables, const QString& table);

    struct TableMeta {
        QString primaryKey;
        bool integerKey = false;
        QSet<QString> columns;
    };
    // The table's facts as the connection's schema cache holds them.
    // StateError "Missing sync table: " or "No primary key for " + the table.
    TableMeta meta(const SqlExecutor& db, const QString& table);

    // Rows committed per step of the merge.
    static constexpr int kStepRows = 250;
    // Steps between two of the merge's own WAL checkpoints (about the WAL
    // that SQLite's automatic checkpoint would let grow).
    static constexpr int kStepsPerCheckpoint = 16;

private:
    SyncMergeService() = default;
};

}  // namespace wexa
