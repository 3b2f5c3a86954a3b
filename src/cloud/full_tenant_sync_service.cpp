/*
 * Runs a full two-way transfer between the local SQLite database and the cloud server, and reports
 * its state. Pulled pages land in sync_inbox, SyncMergeService applies them to the tables, local
 * changes then leave through sync_queue, and a second pull and merge close the run. Conflicts or
 * merge errors in the first merge end the run before anything is uploaded. The pull cursor and the
 * completion markers live in app_config, so a later run resumes or rebuilds from them. A
 * mutex-guarded shared future keeps one transfer going at a time, and callers on other threads
 * wait for its result.
 */
#include "cloud/full_tenant_sync_service.h"

#include "access/auth_service.h"
#include "access/authorization_guard.h"
#include "cloud/cloud_device_session_service.h"
#include "cloud/cloud_texts.h"
#include "cloud/sync_merge_service.h"
#include "context/api_config_service.h"
#include "db/app_database.h"
#include "records/sync_tables.h"
#include "support/errors.h"
#include "support/identifiers.h"
#include "support/logging.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace wexa {

namespace {

// Pull position, saved with each stored page and set back to "0" when a full repair starts.
const QString kCursorKey = QStringLiteral("cloud_sync_cursor");
// Set to the UTC time of each complete transfer. run() only tests whether it is empty, and an
// empty value forces a full repair.
const QString kCompletedKey = QStringLiteral("full_tenant_sync_v2_completed");
// Compared with kBackendIdentity at the start of a run. A different value means the saved cursor
// and inbox cannot be relied on, so the run becomes a full repair.
const QString kBackendKey = QStringLiteral("full_sync_backend_identity");
const QString kLastAtKey = QStringLiteral("last_manual_transfer_at");
const QString kLastResultKey = QStringLiteral("last_manual_transfer_result");
const QString kPaymentNotices = QStringLiteral("customer_payment_confirmations");

// Columns that never leave this device.
const QStringList kNeverSent{"sync_status",      "sync_error", "server_id",
                             "notice_file_path", "password",   "password_hash"};

QString readConfig(const SqlExecutor& db, const QString& key) {
    return toText(
               db.scalar(QStringLiteral("SELECT value FROM app_config WHERE key=? LIMIT 1"), {key}))
        .trimmed();
}

// Takes the executor from the caller so the write can join an open transaction, as the cursor does
// with its page of rows.
void writeConfig(const SqlExecutor& db, const QString& key, const QString& value) {
    db.execute(QStringLiteral("INSERT OR REPLACE INTO app_config (key, value) VALUES (?, ?)"),
               {key, value});
}

// Removes the listed names at the top level only; a nested object that uses one of them is passed
// on unchanged.
Json stripped(const Json& payload) {
    Json copy = payload;
    for (const QString& column : kNeverSent) {
        copy.erase(toStd(column));
    }
    return copy;
}

// A missing member reads as 0. For next_cursor that leaves the pull position where it was, and for
// revision it makes _pullAll skip the row.
qint64 lenientInt(const Json& object, const char* member) {
    if (!object.contains(member)) {
        return 0;
    }
    return toInt(jsonScalarText(object[member]));
}

QString memberText(const Json& object, const char* member) {
    return object.contains(member) ? jsonScalarText(object[member]).trimmed() : QString();
}

// A pulled row's server id: text (trimmed, possibly empty) or a whole
// number; none when it is of another kind (an object, a list, a fraction, a
// truth value), which names no row.
std::optional<QString> pulledServerId(const Json& element) {
    // The two kinds of "no id" differ for _pullAll: an empty text makes it skip the row, while
    // nullopt makes it store the row with an error.
    if (!element.contains("id")) {
        return QString();
    }
    const Json& id = element["id"];
    if (id.is_null()) {
        return QString();
    }
    if (id.is_string() || id.is_number_integer()) {
        return jsonScalarText(id).trimmed();
    }
    if (id.is_number_float()) {
        const double value = id.get<double>();
        // Below 9.0e15, which is under 2^53, a double holds whole numbers exactly, so the cast
        // loses nothing. 42.0 becomes "42", while 42.5 falls through to nullopt.
        if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e15) {
            return QString::number(static_cast<qint64>(value));
        }
    }
    return std::nullopt;
}

// The page's bytes as UTF-8; re-encoded only when the answer names another
// charset, so a page is not held three times over.
QByteArray utf8Body(const HttpResponse& response) {
    const QByteArray type = response.contentType.toLower();
    // A content type without a charset is taken as UTF-8: "application/json" returns the bytes as
    // they are, while "text/plain; charset=iso-8859-1" is decoded and encoded again.
    if (!type.contains("charset") || type.contains("utf-8") || type.contains("utf8")) {
        return response.body;
    }
    return response.text().toUtf8();
}

void report(const FullTenantSyncService::ProgressCallback& progress, const QString& phase,
            const QString& table, int sent, int failed, int total) {
    // An empty callback is allowed. It runs on the thread that does the transfer, a pool thread
    // when start() was used, so a callback that touches widgets must hand over to their thread
    // itself.
    if (progress) {
        progress({phase, table, sent, failed, total});
    }
}

}  // namespace

QString FullTenantSyncProgress::message() const {
    const QString suffix = tableName.isEmpty() ? QString() : QStringLiteral(" — ") + tableName;
    if (phase == QLatin1String("pull")) {
        return cloud_text::kProgressPull;
    }
    if (phase == QLatin1String("prepare")) {
        return total < 1 ? cloud_text::kProgressPrepareNothing
                         : cloud_text::kProgressPreparedPrefix + QString::number(total) +
                               cloud_text::kProgressPreparedSuffix;
    }
    if (phase == QLatin1String("upload")) {
        // Without a total there is no share to show, and this return also keeps the division below
        // away from zero.
        if (total < 1) {
            return cloud_text::kProgressUploadPlain + suffix;
        }
        // Failed entries count as handled: 7 sent and 1 failed of 30 gives 26.67, shown as "8 / 30
        // (27%)". finishSend can add queue entries after the total was fixed, so the sum may pass
        // it; the clamp holds the percentage at 100, but the plain count is shown as it is.
        const double ratio = std::clamp((sent + failed) * 100.0 / total, 0.0, 100.0);
        const qint64 percent = std::llround(ratio);
        return cloud_text::kProgressUploadPrefix + QString::number(sent + failed) +
               QStringLiteral(" / ") + QString::number(total) + QStringLiteral(" (") +
               QString::number(percent) + QStringLiteral("%)") + suffix;
    }
    if (phase == QLatin1String("finalize")) {
        return cloud_text::kProgressFinalize;
    }
    return cloud_text::kProgressOther;
}

// Created on the first call, which the language makes thread-safe. The one-at-a-time rule is kept
// in this object's members, so it holds only for transfers that go through this instance.
FullTenantSyncService& FullTenantSyncService::instance() {
    static FullTenantSyncService service;
    return service;
}

// A snapshot only: the transfer may start or end before the caller acts on the answer. Callers who
// need a result should use synchronize(), which decides under the lock.
bool FullTenantSyncService::isRunning() const {
    QMutexLocker lock(&_mutex);
    return _running.has_value();
}

// The callback is copied into the task, so the caller's own copy may go away, but whatever it
// refers to must outlive the transfer.
QFuture<SyncResult> FullTenantSyncService::start(const ProgressCallback& progress) {
    return QtConcurrent::run([this, progress] { return synchronize(progress); });
}

// The first caller registers a shared future and runs the transfer on its own thread. A caller on
// another thread meanwhile blocks and gets the same result or the same exception; its own progress
// callback is not called.
SyncResult FullTenantSyncService::synchronize(const ProgressCallback& progress) {
    std::promise<SyncResult> promise;
    std::shared_future<SyncResult> mine;
    {
        QMutexLocker lock(&_mutex);
        if (_running) {
            // A progress callback that calls back in here is on the transfer's own thread. It
            // would wait for a result which that thread can only deliver after the callback
            // returns, so it is refused.
            if (_runningThread == QThread::currentThread()) {
                throw StateError(cloud_text::kTransferReentered);
            }
            const std::shared_future<SyncResult> joined = *_running;
            // Released before the wait. Held, it would block isRunning() and further callers for
            // the whole transfer, and a progress callback calling isRunning() would stall the
            // transfer and the waiting caller for good.
            lock.unlock();
            return joined.get();
        }
        mine = promise.get_future().share();
        _running = mine;
        _runningThread = QThread::currentThread();
    }
    const auto finish = [&] {
        QMutexLocker lock(&_mutex);
        _running.reset();
        _runningThread = nullptr;
    };
    try {
        const SyncResult result = run(progress);
        // Published before _running is cleared, so a caller arriving between the two steps
        // receives this finished result instead of a future that is not yet ready.
        promise.set_value(result);
        finish();
        return result;
    } catch (...) {
        // Waiting callers get this exception from joined.get(). Clearing _running afterwards lets
        // the next call start a new transfer after a failure.
        promise.set_exception(std::current_exception());
        finish();
        throw;
    }
}

// Counts what is still open in the tables, the queue and the inbox. The schema call comes first
// because the queries rely on the sync columns and tables. It also serves run(), which reads the
// counts again after the upload and second merge.
SyncQueueStatus FullTenantSyncService::getStatus() {
    ensureFullSyncSchema();
    const auto db = AppDatabase::instance().db();
    SyncQueueStatus status;
    for (const QString& table : fullSyncTables()) {
        // Tables that are not ready are left out of the count, so unsyncedRows covers only the
        // ready ones. In those, a row with no sync_status counts as pending.
        if (_isSyncReady(table)) {
            status.unsyncedRows += toInt(db.scalar(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COALESCE(sync_status,'pending')"
                               "<>'synced'")
                    .arg(quoteIdentifier(table))));
        }
    }
    // A comparison yields 0 or 1 in SQLite, so each SUM counts matching rows. Over no rows SUM
    // gives NULL, which COALESCE turns into 0.
    const Row queue =
        db.rawQuery(QStringLiteral("SELECT COALESCE(SUM(status='pending'),0) AS p, "
                                   "COALESCE(SUM(status='failed'),0) AS f FROM sync_queue "
                                   "WHERE status IN ('pending','failed')"))
            .value(0);
    status.queuePending = toInt(queue.value("p"));
    status.queueFailed = toInt(queue.value("f"));
    // Conflicts are counted apart; the second figure joins pending, deferred and error rows, so
    // inboxPending also includes rows that were stored with a bad server id.
    const Row inbox =
        db.rawQuery(QStringLiteral("SELECT COALESCE(SUM(status='conflict'),0) AS c, "
                                   "COALESCE(SUM(status IN ('pending','deferred','error')),0) AS w "
                                   "FROM sync_inbox WHERE status IN "
                                   "('conflict','pending','deferred','error')"))
            .value(0);
    status.inboxConflicts = toInt(inbox.value("c"));
    status.inboxPending = toInt(inbox.value("w"));
    status.lastManualTransferAt = readConfig(db, kLastAtKey);
    return status;
}

// Folds line breaks and runs of spaces into single spaces and keeps at most 500 UTF-16 units, so a
// long HTML error page becomes one short line in the error columns.
QString FullTenantSyncService::_short(const QString& message) {
    QString text = message.simplified();
    if (text.size() > 500) {
        text.truncate(500);
    }
    return text;
}

// Stores pages from the saved cursor onward and merges nothing itself; applyPendingInbox does that
// afterwards. The result counts newly stored rows, not rows received. Each page commits on its
// own, so when a later page fails the earlier ones stay and the next run goes on after them.
int FullTenantSyncService::_pullAll(CloudHttpClient& client) {
    const QString base = cloudBaseUrl();
    const HttpHeaders headers = CloudDeviceSessionService::instance().authorizationHeaders();
    const auto db = AppDatabase::instance().db();
    qint64 cursor = toInt(readConfig(db, kCursorKey));
    int stored = 0;
    while (true) {
        HttpRequest request;
        request.url = QUrl(
            base + QStringLiteral("/sync/pull?cursor=%1&limit=%2").arg(cursor).arg(kPullLimit));
        request.headers = headers;
        request.timeoutMs = cloudEnvironment().pullTimeoutMs;
        request.maxBodyBytes = kMaxPullPageBytes;
        HttpResponse response = client.send(request);
        // The page is refused before parsing and the cursor has not moved, so the next run asks
        // for the same page again.
        if (response.tooLarge) {
            throw UserError(cloud_text::kInvalidPullResponse);
        }
        if (!response.ok()) {
            throw UserError(cloud_text::kPullFailedPrefix + QString::number(response.status) +
                            QLatin1Char(')'));
        }
        Json body;
        try {
            body = parseJson(utf8Body(response));
        } catch (const AppError&) {
            throw UserError(cloud_text::kInvalidPullResponse);
        }
        // The parsed tree now holds the page, so its raw bytes are dropped before the rows are
        // worked through.
        response.body.clear();
        if (!body.is_object() || !body.contains("rows") || !body["rows"].is_array()) {
            throw UserError(cloud_text::kInvalidPullResponse);
        }
        const Json& rows = body["rows"];
        const qint64 next = lenientInt(body, "next_cursor");
        // Only a JSON true asks for another page; a missing member, the text "true" or the number
        // 1 ends the pull after this one.
        const bool hasMore = body.contains("has_more") && body["has_more"].is_boolean() &&
                             body["has_more"].get<bool>();
        // A page that asks for more without moving the cursor would be asked
        // for again and again.
        if (hasMore && !rows.empty() && next <= cursor) {
            throw UserError(cloud_text::kInvalidPullResponse);
        }
        // The position never goes back: with the cursor at 120 and next_cursor missing, so read as
        // 0, it stays at 120.
        cursor = std::max(cursor, next);
        // The page's rows and the cursor after them commit together.
        stored += db.transaction([&](Transaction& tx) {
            int inserted = 0;
            for (const Json& element : rows) {
                if (!element.is_object()) {
                    continue;
                }
                const QString table = memberText(element, "table_name");
                const std::optional<QString> serverId = pulledServerId(element);
                const QString identity = memberText(element, "local_uuid");
                const qint64 revision = lenientInt(element, "revision");
                // Rows skipped here are still passed by the cursor, so they are not asked for
                // again until a full repair sets it back to 0. A nullopt id is let through on
                // purpose, to be stored as an error below.
                if (!fullSyncTables().contains(table) || identity.isEmpty() || revision <= 0 ||
                    (serverId && serverId->isEmpty())) {
                    continue;
                }
                const QString payload = element.contains("payload") ? jsonText(element["payload"])
                                                                    : QStringLiteral("{}");
                const QString operation =
                    element.contains("operation") && !element["operation"].is_null()
                        ? jsonScalarText(element["operation"])
                        : QStringLiteral("upsert");
                // A row whose id is of another kind is kept for review under
                // its id's text and never merged: that text names no row.
                const QVariant error = serverId ? QVariant() : QVariant(cloud_text::kBadServerId);
                const QString inboxId = serverId ? *serverId : jsonText(element["id"]);
                // OR IGNORE leaves an inbox row that already holds the same unique key as it is,
                // with its status, so a repeated delivery does not undo earlier work. The six
                // plain marks take the first six values and ?7 is used twice: the error value both
                // chooses the status and fills the error column.
                if (tx.rawInsert(QStringLiteral("INSERT OR IGNORE INTO sync_inbox (server_id, "
                                                "table_name, local_uuid, revision, payload_json, "
                                                "operation, status, error) VALUES (?, ?, ?, ?, ?, "
                                                "?, CASE WHEN ?7 IS NULL THEN 'pending' ELSE "
                                                "'error' END, ?7)"),
                                 {inboxId, table, identity, revision, payload, operation, error}) >
                    0) {
                    if (!serverId) {
                        qCWarning(lcCloud).noquote()
                            << "Cloud pull: row kept as an error -" << cloud_text::kBadServerId;
                    }
                    ++inserted;
                }
            }
            writeConfig(tx, kCursorKey, QString::number(cursor));
            return inserted;
        });
        // An empty page ends the pull even when has_more is true, which is why the cursor check
        // above leaves empty pages out.
        if (!hasMore || rows.empty()) {
            break;
        }
    }
    return stored;
}

// The explicit references are added to the merge service's output, so the order of the two steps
// matters. Only upserts come through here; makeSendJob sends a deletion's payload undecorated.
Json FullTenantSyncService::_decorateOutgoing(const QString& table, const Json& payload,
                                              const QString& deviceUuid) {
    const Json declared = SyncMergeService::instance().decorateOutgoingPayload(
        deviceUuid, payload, fullSyncTables(), table);
    return _decorateExplicitReferences(table, declared, deviceUuid);
}

// Carries one queue entry from makeSendJob to finishSend. The payload text must stay exactly as
// read from the queue, not decorated or reformatted, because finishSend compares it with the entry
// to notice an edit made during the request.
struct FullTenantSyncService::SendJob {
    qint64 queueId = 0;
    qint64 recordId = 0;
    QString table;
    QString operation;
    QString sentPayloadText;  // the outbox entry's payload_json as read
    HttpRequest request;
};

// Records a failure on the queue entry and on the source row in one transaction, and counts the
// attempt. An id below 1 skips its part, and a table without a known primary key gets only the
// queue update.
void FullTenantSyncService::markFailed(qint64 queueId, const QString& table, qint64 recordId,
                                       const QString& message) {
    const QString text = _short(message);
    const std::optional<QString> key = recordId > 0 ? _primaryKey(table) : std::nullopt;
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        if (queueId > 0) {
            tx.rawUpdate(QStringLiteral("UPDATE sync_queue SET status='failed', "
                                        "attempts=attempts+1, error=? WHERE id=?"),
                         {text, queueId});
        }
        if (!key) {
            return;
        }
        try {
            // Through a status of its own: an error row updated to error
            // would otherwise be set back to pending with its error cleared.
            tx.rawUpdate(QStringLiteral("UPDATE %1 SET sync_status='remote_apply' WHERE %2=?")
                             .arg(quoteIdentifier(table), quoteIdentifier(*key)),
                         {recordId});
            tx.rawUpdate(QStringLiteral("UPDATE %1 SET sync_status='error', sync_error=? "
                                        "WHERE %2=?")
                             .arg(quoteIdentifier(table), quoteIdentifier(*key)),
                         {text, recordId});
        } catch (const DbError& error) {
            // Caught inside the transaction so that the failure noted on the queue entry still
            // commits when the source row cannot be updated.
            qCWarning(lcCloud).noquote()
                << "Cloud upload: row state not recorded -" << error.message();
        }
    });
}

// Turns a queue row into a ready request. When it cannot, it raises the failed count and returns
// nothing, so one bad entry does not stop the others.
std::optional<FullTenantSyncService::SendJob> FullTenantSyncService::makeSendJob(
    const Row& queueRow, qint64 actorId, const QString& baseUrl, const QString& deviceUuid,
    const HttpHeaders& headers, int& failed) {
    SendJob job;
    job.queueId = toInt(queueRow.value("id"));
    job.recordId = toInt(queueRow.value("record_id"));
    job.table = toText(queueRow.value("table_name")).trimmed();
    const QVariant operation = queueRow.value("operation");
    job.operation =
        operation.isNull() ? QStringLiteral("upsert") : toText(operation).trimmed().toLower();
    job.sentPayloadText = toText(queueRow.value("payload_json"));
    if (!fullSyncTables().contains(job.table)) {
        ++failed;
        return std::nullopt;
    }
    // A null payload, or valid JSON that is not an object, goes on as an empty object. Only text
    // that does not parse fails the entry here.
    Json payload = Json::object();
    if (!queueRow.value("payload_json").isNull()) {
        try {
            const Json decoded = parseJson(job.sentPayloadText.toUtf8());
            if (decoded.is_object()) {
                payload = decoded;
            }
        } catch (const AppError& error) {
            markFailed(job.queueId, job.table, job.recordId,
                       cloud_text::kInvalidPayloadPrefix + error.message());
            ++failed;
            return std::nullopt;
        }
    }
    const bool deletion = job.operation == QLatin1String("delete");
    try {
        if (!deletion) {
            payload = _decorateOutgoing(job.table, payload, deviceUuid);
        }
        // Read before stripped() takes the path out of what is sent; the server gets the file's
        // name and content but not its place on this device.
        const QString noticePath = memberText(payload, "notice_file_path");
        job.request.method = HttpRequest::Method::Post;
        job.request.headers = headers;
        // The picture travels until the server has given it an address,
        // whatever the notice's status: a decision made before the first
        // transfer must not leave it behind on this device.
        if (job.table == kPaymentNotices && !deletion && !noticePath.isEmpty() &&
            memberText(payload, "notice_file_url").isEmpty()) {
            // A missing picture fails the entry instead of sending the notice without it. The
            // exception is caught below, where the reason is stored through markFailed.
            if (!QFileInfo(noticePath).isFile()) {
                throw StateError(cloud_text::kAttachmentMissingPrefix + noticePath);
            }
            QFile file(noticePath);
            if (!file.open(QIODevice::ReadOnly)) {
                throw StateError(cloud_text::kAttachmentMissingPrefix + noticePath);
            }
            job.request.url = QUrl(baseUrl + QStringLiteral("/sync/customer-payment-confirmation"));
            job.request.form = {
                {"device_uuid", deviceUuid.toUtf8(), {}},
                {"actor_user_id", QByteArray::number(actorId), {}},
                {"record_id", QByteArray::number(job.recordId), {}},
                {"payload", jsonText(stripped(payload)).toUtf8(), {}},
                {"notice", file.readAll(), QFileInfo(noticePath).fileName()},
            };
            job.request.timeoutMs = cloudEnvironment().multipartTimeoutMs;
            job.request.timeoutUntilResponse = true;
        } else {
            Json body = Json::object();
            body["device_uuid"] = toStd(deviceUuid);
            body["actor_user_id"] = actorId;
            body["table_name"] = toStd(job.table);
            // An entry without a usable record id sends null, so the server does not receive 0 as
            // if it were an id.
            body["record_id"] = job.recordId < 1 ? Json(nullptr) : Json(job.recordId);
            body["operation"] = deletion ? "delete" : "upsert";
            body["payload"] = stripped(payload);
            job.request.url = QUrl(baseUrl + QStringLiteral("/sync/push"));
            // Added to this job's own copy of the headers; the shared list that the other jobs
            // start from is not changed.
            job.request.headers.prepend({"content-type", "application/json"});
            job.request.body = jsonText(body).toUtf8();
            job.request.timeoutMs = cloudEnvironment().pushTimeoutMs;
        }
    } catch (const AppError& error) {
        markFailed(job.queueId, job.table, job.recordId, error.message());
        ++failed;
        return std::nullopt;
    }
    return job;
}

// Settles one entry after its request. No response or an error status goes to markFailed; on
// success the row and the queue entry are updated in one transaction. If that transaction fails,
// the entry counts as failed although the server has accepted it.
void FullTenantSyncService::finishSend(const SendJob& job, const HttpOutcome& outcome, int& sent,
                                       int& failed) {
    if (!outcome.response) {
        markFailed(job.queueId, job.table, job.recordId, outcome.failure);
        ++failed;
        return;
    }
    const HttpResponse& response = *outcome.response;
    if (!response.ok()) {
        markFailed(job.queueId, job.table, job.recordId,
                   QStringLiteral("HTTP ") + QString::number(response.status) +
                       QStringLiteral(": ") + _short(response.text()));
        ++failed;
        return;
    }
    Json answer;
    try {
        answer = parseJson(response.text().toUtf8());
    } catch (const AppError&) {
        // The HTTP status alone decides success. An answer that is not JSON becomes null, so it
        // yields no server id and no picture address, but the entry still counts as sent.
        answer = nullptr;
    }
    const QString serverId = answer.is_object() ? memberText(answer, "server_id") : QString();
    const bool deletion = job.operation == QLatin1String("delete");
    const std::optional<QString> key = job.recordId > 0 ? _primaryKey(job.table) : std::nullopt;
    try {
        AppDatabase::instance().db().transaction([&](Transaction& tx) {
            // Read again in the same transaction as the updates, so they follow the entry as it
            // stands now and not as it was when the request was built.
            const Row entry = tx.rawQuery(QStringLiteral("SELECT payload_json, status FROM "
                                                         "sync_queue WHERE id=?"),
                                          {job.queueId})
                                  .value(0);
            // An edit saved while the row was on its way rewrote the entry:
            // it stays pending, and so does the row, for the next transfer.
            const bool unchanged =
                !entry.isEmpty() && toText(entry.value("payload_json")) == job.sentPayloadText;
            // Stores the picture's address from the answer, with "payment" preferred over "row".
            // Once a payload carries that address, makeSendJob no longer attaches the picture.
            // This happens even when the entry was edited meanwhile.
            if (!deletion && job.table == kPaymentNotices && job.recordId > 0 &&
                answer.is_object()) {
                const Json* notice = nullptr;
                if (answer.contains("payment") && answer["payment"].is_object()) {
                    notice = &answer["payment"];
                } else if (answer.contains("row") && answer["row"].is_object()) {
                    notice = &answer["row"];
                }
                const QString url = notice ? memberText(*notice, "notice_file_url") : QString();
                if (!url.isEmpty()) {
                    tx.rawUpdate(QStringLiteral("UPDATE customer_payment_confirmations SET "
                                                "notice_file_url=?, updated_at=CURRENT_TIMESTAMP "
                                                "WHERE id=?"),
                                 {url, job.recordId});
                }
            }
            if (!deletion && key) {
                const QString table = quoteIdentifier(job.table);
                const QString where = quoteIdentifier(*key) + QStringLiteral("=?");
                if (unchanged) {
                    // Takes the same detour through remote_apply as markFailed. It comes after the
                    // address update above, so synced is the last state written to the row.
                    tx.rawUpdate(QStringLiteral("UPDATE %1 SET sync_status='remote_apply' WHERE %2")
                                     .arg(table, where),
                                 {job.recordId});
                    // Without an id in the answer the column is left out of the update, so a
                    // server_id known from earlier is not overwritten with an empty text.
                    if (serverId.isEmpty()) {
                        tx.rawUpdate(QStringLiteral("UPDATE %1 SET sync_status='synced', "
                                                    "sync_error=NULL WHERE %2")
                                         .arg(table, where),
                                     {job.recordId});
                    } else {
                        tx.rawUpdate(QStringLiteral("UPDATE %1 SET sync_status='synced', "
                                                    "sync_error=NULL, server_id=? WHERE %2")
                                         .arg(table, where),
                                     {serverId, job.recordId});
                    }
                } else if (!serverId.isEmpty()) {
                    // The row was edited during the request, so only the id is noted and its
                    // status stays pending. A row that has moved to another status is left alone.
                    tx.rawUpdate(QStringLiteral("UPDATE %1 SET server_id=? WHERE %2 AND "
                                                "COALESCE(sync_status,'pending')='pending'")
                                     .arg(table, where),
                                 {serverId, job.recordId});
                }
            }
            if (unchanged) {
                // If the entry is gone by now, neither this branch nor the next one runs and the
                // queue stays as it is.
                tx.rawUpdate(QStringLiteral("UPDATE sync_queue SET status='synced', "
                                            "synced_at=CURRENT_TIMESTAMP, error=NULL WHERE id=?"),
                             {job.queueId});
            } else if (!entry.isEmpty()) {
                // The entry keeps what the server now holds, so the merge
                // knows that version for this device's own; the edit moves to
                // a new entry after it, sent later in this run.
                tx.rawInsert(QStringLiteral("INSERT INTO sync_queue (table_name, record_id, "
                                            "operation, payload_json, status, attempts) SELECT "
                                            "table_name, record_id, operation, payload_json, "
                                            "'pending', 0 FROM sync_queue WHERE id=?"),
                             {job.queueId});
                // Must come after the insert, which copies the edited payload out of this same
                // entry. If entry 41 was sent with A and now holds B, the new entry takes B as
                // pending and 41 becomes synced with A; in the other order B would be lost from
                // the queue.
                tx.rawUpdate(QStringLiteral("UPDATE sync_queue SET status='synced', "
                                            "synced_at=CURRENT_TIMESTAMP, error=NULL, "
                                            "operation=?, payload_json=? WHERE id=?"),
                             {job.operation, job.sentPayloadText, job.queueId});
            }
        });
    } catch (const AppError& error) {
        markFailed(job.queueId, job.table, job.recordId, error.message());
        ++failed;
        return;
    }
    // Counts entries the server accepted and this device recorded, including those edited on the
    // way.
    ++sent;
}

// Empties the pending queue table by table, in the order of fullSyncTables(). It returns the
// number sent and adds failures to the caller's count. Without a signed-in user it throws before
// any request goes out, since each request names the acting user.
int FullTenantSyncService::upload(CloudHttpClient& client, const ProgressCallback& progress,
                                  int prepared, int& failed) {
    const QString baseUrl = cloudBaseUrl();
    const QString deviceUuid = ApiConfigService::instance().deviceUuid();
    const HttpHeaders headers = CloudDeviceSessionService::instance().authorizationHeaders();
    const std::optional<AppUser> user = AuthService::instance().currentUser();
    const qint64 actorId = user ? user->id : 0;
    if (actorId < 1) {
        throw StateError(cloud_text::kSignInBeforeSync);
    }
    report(progress, QStringLiteral("prepare"), {}, 0, 0, prepared);
    const auto db = AppDatabase::instance().db();
    int sent = 0;
    for (const QString& table : fullSyncTables()) {
        // Each group is sent and settled before the next is built: accounts go one by one, other
        // tables in groups of up to five, so 12 rows read at once go as 5, 5 and 2.
        const int chunkSize = table == QLatin1String("accounts") ? 1 : 5;
        // Entries tried in this run are passed over: a failed one waits for
        // the next preparation, an edited one for the next transfer.
        qint64 after = 0;
        while (true) {
            const Rows rows = db.rawQuery(
                QStringLiteral("SELECT id, table_name, record_id, operation, payload_json, status "
                               "FROM sync_queue WHERE table_name=? AND status='pending' AND id>? "
                               "ORDER BY id LIMIT %1")
                    .arg(kUploadPage),
                {table, after});
            if (rows.isEmpty()) {
                break;
            }
            for (qsizetype start = 0; start < rows.size(); start += chunkSize) {
                QList<SendJob> jobs;
                QList<HttpRequest> requests;
                for (qsizetype i = start; i < std::min<qsizetype>(rows.size(), start + chunkSize);
                     ++i) {
                    // Moved on before the job is built. An entry that makeSendJob turns down
                    // without changing its status would otherwise match the query again and the
                    // loop would not end.
                    after = std::max(after, toInt(rows[i].value("id")));
                    if (auto job =
                            makeSendJob(rows[i], actorId, baseUrl, deviceUuid, headers, failed)) {
                        // The request is copied before the job is moved away. Both lists grow
                        // together, and turned-down entries join neither, so the same index means
                        // the same entry.
                        requests.append(job->request);
                        jobs.append(std::move(*job));
                    }
                }
                const QList<HttpOutcome> outcomes = client.sendAll(requests);
                // Relies on sendAll returning one outcome for each request, in the order given.
                for (qsizetype i = 0; i < jobs.size(); ++i) {
                    finishSend(jobs[i], outcomes[i], sent, failed);
                }
                report(progress, QStringLiteral("upload"), table, sent, failed, prepared);
            }
        }
    }
    return sent;
}

// Does the transfer for synchronize(), which does not hold the mutex here. Being offline,
// conflicts and merge errors come back as a result with a message, while a failed pull or a
// missing sign-in throws.
SyncResult FullTenantSyncService::run(const ProgressCallback& progress) {
    AuthorizationGuard::require(QStringLiteral("sync.transfer"));
    // Offline, nothing is pulled or sent; the counts returned are those already in the local
    // database.
    if (!cloudOnline()) {
        const SyncQueueStatus status = getStatus();
        SyncResult result;
        result.failed = static_cast<int>(status.queueFailed);
        result.remaining = static_cast<int>(status.unsyncedRows);
        result.message = cloud_text::kOffline;
        return result;
    }
    ensureFullSyncSchema();
    const auto db = AppDatabase::instance().db();
    // Both markers are written only after a complete transfer, so a repair that stops halfway is
    // started again from the beginning on the next run.
    const bool fullRepair = readConfig(db, kBackendKey) != cloud_text::kBackendIdentity ||
                            readConfig(db, kCompletedKey).isEmpty();
    if (fullRepair) {
        // Both steps belong together: rows left in the inbox could make the insert ignore their
        // fresh copies, and an emptied inbox with the old cursor would not be filled again.
        db.transaction([&](Transaction& tx) {
            tx.execute(QStringLiteral("DELETE FROM sync_inbox"));
            writeConfig(tx, kCursorKey, QStringLiteral("0"));
        });
    }
    report(progress, QStringLiteral("pull"), {}, 0, 0, 0);
    CloudHttpClient client;
    auto& merge = SyncMergeService::instance();
    int pulled = _pullAll(client);
    const SyncMergeResult first = merge.applyPendingInbox(fullSyncTables());
    // Stops before the queue is prepared, so local changes do not go up while pulled rows are
    // unresolved. Deferred rows do not stop the run. This return also leaves the last transfer
    // time and outcome as they were.
    if (first.conflicts > 0 || first.mergeErrors > 0) {
        const SyncQueueStatus status = getStatus();
        SyncResult result;
        result.failed = static_cast<int>(status.queueFailed);
        result.remaining = static_cast<int>(status.unsyncedRows);
        result.pulled = pulled;
        result.applied = first.applied;
        result.conflicts = first.conflicts;
        result.message =
            first.conflicts > 0 ? cloud_text::kStoppedConflicts : cloud_text::kStoppedMergeErrors;
        return result;
    }
    const int prepared = _prepareQueue(fullRepair);
    int failed = 0;
    const int sent = upload(client, progress, prepared, failed);
    report(progress, QStringLiteral("finalize"), {}, sent, failed, prepared);
    // Fetches what the server has taken in since the first pull, which may include the rows just
    // uploaded; finishSend kept their sent payload in the queue so that the merge can recognise
    // them.
    pulled += _pullAll(client);
    const SyncMergeResult totals = first + merge.applyPendingInbox(fullSyncTables());
    const SyncQueueStatus status = getStatus();

    // Read after the second merge, so late changes count too. A row edited after its table was
    // uploaded leaves unsyncedRows at 1, and the run is not complete even with no failures.
    const bool complete = failed == 0 && status.unsyncedRows == 0 && totals.conflicts == 0 &&
                          totals.mergeErrors == 0 && totals.deferred == 0;
    const QDateTime now = cloudNowUtc();
    db.transaction([&](Transaction& tx) {
        // When the run is not complete the markers stay as they were: a repair is repeated next
        // time, while an incremental run is followed by another incremental one.
        if (complete) {
            writeConfig(tx, kCompletedKey, now.toString(Qt::ISODateWithMs));
            writeConfig(tx, kBackendKey, cloud_text::kBackendIdentity);
        }
        // Written for each run that gets this far, complete or not, and in local time, unlike the
        // UTC completion marker.
        writeConfig(tx, kLastAtKey, isoStamp(now.toLocalTime()));
        Json outcome = Json::object();
        outcome["full_repair"] = fullRepair;
        outcome["sent"] = sent;
        outcome["failed"] = failed;
        outcome["prepared"] = prepared;
        outcome["pulled"] = pulled;
        outcome["applied"] = totals.applied;
        outcome["conflicts"] = totals.conflicts;
        outcome["merge_errors"] = totals.mergeErrors;
        outcome["deferred"] = totals.deferred;
        writeConfig(tx, kLastResultKey, jsonText(outcome));
    });

    SyncResult result;
    result.sent = sent;
    result.failed = failed;
    result.remaining = static_cast<int>(status.unsyncedRows);
    // This counts rows newly stored in the inbox by both pulls, while applied counts what the
    // merges made of them, so the two may differ.
    result.pulled = pulled;
    result.applied = totals.applied;
    result.conflicts = totals.conflicts;
    // The first matching case gives the message: with 2 conflicts and 3 deferred rows the user
    // reads about the conflicts. The last case is left for failed uploads or rows still unsynced.
    if (complete) {
        result.message =
            fullRepair ? cloud_text::kCompleteRebuild : cloud_text::kCompleteIncremental;
    } else if (totals.conflicts > 0) {
        result.message = cloud_text::kEndedConflicts;
    } else if (totals.mergeErrors > 0) {
        result.message = cloud_text::kEndedMergeErrors;
    } else if (totals.deferred > 0) {
        result.message = cloud_text::kDeferredPrefix + QString::number(totals.deferred) +
                         cloud_text::kDeferredSuffix;
    } else {
        result.message = cloud_text::kEndedRetry;
    }
    return result;
}

}  // namespace wexa
