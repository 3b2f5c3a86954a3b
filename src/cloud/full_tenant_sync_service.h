#pragma once

#include "cloud/cloud_http.h"
#include "support/json.h"
#include "support/row.h"

#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <future>
#include <optional>

namespace wexa {

// The outcome of one transfer, as handed to the caller.
struct SyncResult {
    int sent = 0;       // outbox rows the server accepted in this run
    int failed = 0;     // outbox rows refused or not delivered in this run
    int remaining = 0;  // rows of the transferred tables still not synced afterwards
    int pulled = 0;     // new inbox rows of both pulls
    int applied = 0;    // inbox rows the merges applied
    int conflicts = 0;  // inbox rows the merges set to conflict
    QString message;
};

// The counters of the status panel.
struct SyncQueueStatus {
    qint64 unsyncedRows = 0;
    qint64 queuePending = 0;
    qint64 queueFailed = 0;
    qint64 inboxConflicts = 0;
    qint64 inboxPending = 0;  // pending, deferred or error
    QString lastManualTransferAt;
};

// One progress report of a running transfer.
struct FullTenantSyncProgress {
    QString phase;  // pull, prepare, upload or finalize
    QString tableName;
    int sent = 0;
    int failed = 0;
    int total = 0;

    // The Arabic line the settings screen shows.
    QString message() const;
};

// The manual transfer of the tenant's data with the business API: pull and
// merge, stop on conflicts or merge errors, prepare the outbox, push it table
// by table, pull and merge again, record the outcome. Runs only when asked;
// there is no timer or automatic retry. Synchronous and long: the screen
// calls start(), which runs it on a worker.
class FullTenantSyncService {
public:
    using ProgressCallback = std::function<void(const FullTenantSyncProgress&)>;

    static FullTenantSyncService& instance();

    // Runs one transfer and returns its result. While one runs, a call from
    // another thread waits for that run and gets its result or failure (its
    // own callback is not called). The callback is called on the running
    // thread, synchronously. Requires sync.transfer of the signed-in user.
    SyncResult synchronize(const ProgressCallback& progress);
    // The same run on a worker thread, for the settings screen: a call while
    // one runs joins it.
    QFuture<SyncResult> start(const ProgressCallback& progress);
    // Whether a transfer is running now (sign-out is refused meanwhile).
    bool isRunning() const;

    // The status panel's counters, after the schema step.
    SyncQueueStatus getStatus();

    // The synchronisation columns, identity indexes and change trigger of
    // every transferred table that exists. Column failures are thrown.
    void ensureFullSyncSchema();
    // The integer primary-key column of a transferred table, or none.
    std::optional<QString> _primaryKey(const QString& table);
    QSet<QString> _columns(const QString& table) const;
    bool _isSyncReady(const QString& table);
    // Queues every row the server does not hold yet, one transaction per page
    // of rows; the number of rows queued.
    int _prepareQueue(bool fullRepair);

    // Pulls every page from the cursor into the inbox; the new inbox rows.
    int _pullAll(CloudHttpClient& client);
    // The references decoration of an outgoing row (both steps).
    Json _decorateOutgoing(const QString& table, const Json& payload, const QString& deviceUuid);
    Json _decorateExplicitReferences(const QString& table, const Json& payload,
                                     const QString& deviceUuid);

    // The rows of one outbox page of a table, as the upload reads them.
    static constexpr int kUploadPage = 75;
    static constexpr int kPreparePage = 300;
    static constexpr int kPullLimit = 400;
    // The longest pull page read; a longer one is refused as invalid.
    static constexpr qint64 kMaxPullPageBytes = 32LL * 1024 * 1024;

    // The longest error text kept with an outbox or business row.
    static QString _short(const QString& message);

private:
    FullTenantSyncService() = default;
    SyncResult run(const ProgressCallback& progress);
    int upload(CloudHttpClient& client, const ProgressCallback& progress, int prepared,
               int& failed);
    struct SendJob;
    void finishSend(const SendJob& job, const HttpOutcome& outcome, int& sent, int& failed);
    std::optional<SendJob> makeSendJob(const Row& queueRow, qint64 actorId, const QString& baseUrl,
                                       const QString& deviceUuid, const HttpHeaders& headers,
                                       int& failed);
    void markFailed(qint64 queueId, const QString& table, qint64 recordId, const QString& message);
    // Gives the row its global identity when it has none; the identity.
    QString ensureIdentity(const QString& table, const QString& key, const QVariant& keyValue,
                           const QString& deviceUuid);

    mutable QMutex _mutex;
    std::optional<std::shared_future<SyncResult>> _running;
    QThread* _runningThread = nullptr;
};

}  // namespace wexa
