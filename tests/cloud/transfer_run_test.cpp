// The transfer run: single flight, offline, stops and outcomes, messages and
// progress lines.
#include "cloud_fixture.h"

#include "cloud/cloud_texts.h"
#include "cloud/full_tenant_sync_service.h"
#include "db/app_database.h"
#include "records/sync_service.h"
#include "screens/frame/app_root_logic.h"
#include "support/values.h"

#include <QElapsedTimer>
#include <QThread>

namespace wexa {
namespace {

using Faults = test::DoubleFaults;

// Runs whole transfers against the cloud double and checks the message, the counts, the requests
// made and what is written to the configuration. A run pulls and merges, prepares the outbox,
// uploads it, then pulls and merges once more at the finalize step. The tests steer a run from
// outside: faults set on the double delay or refuse requests, and the progress callback lets a
// test act at a chosen phase. The transfer service is a single shared instance, so a test that
// starts a run in the background waits for its result before it ends.
class TransferRunTest : public test::CloudFixture {
protected:
    FullTenantSyncService& service() { return FullTenantSyncService::instance(); }
    // An absent callback is replaced by one that does nothing, so tests that do not care about
    // progress can call transfer() plainly. It blocks until the run ends, and a failed run throws.
    SyncResult transfer(const FullTenantSyncService::ProgressCallback& progress = {}) {
        return service().synchronize(progress ? progress : [](const FullTenantSyncProgress&) {});
    }
    // Cuts off the query string before comparing the end of the path. It counts all the requests
    // recorded so far, so later expectations in a test are running totals.
    int requestsTo(const QByteArray& path) {
        int count = 0;
        for (const test::RecordedRequest& request : cloud->requests()) {
            count += request.target.split('?').value(0).endsWith(path) ? 1 : 0;
        }
        return count;
    }
    Json customer(const QString& name) {
        Json payload = Json::object();
        payload["name"] = toStd(name);
        payload["company_id"] = 1;
        return payload;
    }
};

TEST_F(TransferRunTest, ASecondCallJoinsTheRunningTransferAndSignOutWaits) {
    // Each pull is held for 150 ms, which leaves time for the second call and the sign-out attempt
    // while the first run is still going.
    Faults slow;
    slow.delayed.insert("pull");
    slow.delayMs = 150;
    cloud->setFaults(slow);
    QFuture<SyncResult> running = service().start([](const FullTenantSyncProgress&) {});
    QElapsedTimer waited;
    waited.start();
    // The run starts on another thread, so the test polls until it shows as running. The 2000 ms
    // limit makes a run that never starts fail the assertion below instead of hanging the test.
    while (!service().isRunning() && waited.elapsed() < 2000) {
        QThread::msleep(5);
    }
    ASSERT_TRUE(service().isRunning());
    AppRootLogic app;
    EXPECT_FALSE(app.onLogout());

    bool secondCalled = false;
    // This call joins the run in progress and returns its result. Its own callback is never
    // called, as the progress goes to the one given at the start.
    const SyncResult joined = transfer([&](const FullTenantSyncProgress&) { secondCalled = true; });
    const SyncResult first = running.result();
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(joined.message, first.message);
    EXPECT_EQ(joined.sent, first.sent);
    // One run makes two pulls, one before the upload and one after it. Had the second call started
    // its own run, there would be four.
    EXPECT_EQ(requestsTo("/sync/pull"), 2);
    EXPECT_FALSE(service().isRunning());

    // A failed run is forgotten: the next call starts a new one.
    Faults refused;
    refused.status.insert("pull", 503);
    cloud->setFaults(refused);
    // The 503 answers the first pull, so this run ends after a single pull request and reports the
    // failure as a UserError.
    EXPECT_THROW(transfer(), UserError);
    cloud->setFaults({});
    EXPECT_NO_THROW(transfer());
    // The total is 2 pulls from the joined run, 1 from the refused run and 2 from the new one.
    EXPECT_EQ(requestsTo("/sync/pull"), 5);
}

TEST_F(TransferRunTest, OfflineReturnsTheCountsAndTouchesNothing) {
    // One unsent row, so that the count of remaining rows has something to report while offline.
    insertRow("customers", Row{{"name", "waiting"}, {"company_id", 1}});
    CloudEnvironment environment = cloudEnvironment();
    // Only the online check is replaced in the copy; the rest of the environment stays as the
    // fixture set it.
    environment.online = [] { return false; };
    setCloudEnvironment(environment);
    const SyncResult result = transfer();
    EXPECT_EQ(result.message, cloud_text::kOffline);
    EXPECT_GE(result.remaining, 1);
    // The three counts are added so that one check covers them all: none can be above zero unless
    // another were negative.
    EXPECT_EQ(result.sent + result.pulled + result.applied, 0);
    EXPECT_TRUE(cloud->requests().isEmpty());
    EXPECT_TRUE(config("last_manual_transfer_at").isEmpty());
}

TEST_F(TransferRunTest, AConflictInTheFirstMergeStopsBeforeAnythingIsQueuedOrRecorded) {
    // The local customer and the server's row share the uuid shared:1 but differ in name, so the
    // first merge of the run finds a conflict.
    const qint64 mine = insertRow(
        "customers", Row{{"name", "mine"}, {"company_id", 1}, {"local_uuid", "shared:1"}});
    // This supplier has no queue entry yet. It still has none at the end, which shows that the run
    // stopped before the prepare step.
    insertRow("suppliers", Row{{"name", "not yet queued"}, {"company_id", 1}});
    cloud->putRow("customers", "shared:1", customer("theirs"));
    const SyncResult result = transfer();
    EXPECT_EQ(result.message, cloud_text::kStoppedConflicts);
    EXPECT_EQ(result.conflicts, 1);
    // No push, no time or result of a last transfer and no completion key: a run stopped this
    // early leaves no sign of having taken place.
    EXPECT_EQ(requestsTo("/sync/push"), 0);
    EXPECT_TRUE(config("last_manual_transfer_at").isEmpty());
    EXPECT_TRUE(config("last_manual_transfer_result").isEmpty());
    EXPECT_TRUE(config("full_tenant_sync_v2_completed").isEmpty());
    EXPECT_TRUE(scalar("SELECT 1 FROM sync_queue WHERE table_name='suppliers'").isNull());
    EXPECT_EQ(toText(scalar("SELECT name FROM customers WHERE id=?", {mine})), "mine");
}

TEST_F(TransferRunTest, EachOutcomeHasItsMessageAndOnlyACompleteRunWritesTheCompletionKeys) {
    // The first run of an installation is a rebuild with a message of its own. Getting it done
    // here makes the runs in the loop incremental ones.
    transfer();  // the rebuild, complete
    const QString completed = config("full_tenant_sync_v2_completed");
    ASSERT_FALSE(completed.isEmpty());
    EXPECT_TRUE(completed.endsWith('Z'));
    EXPECT_EQ(config("full_sync_backend_identity"), cloud_text::kBackendIdentity);

    // What the server brings in the run's second pull, put there while the
    // upload finishes.
    struct Case {
        // atFinalize is run from the progress callback, and message is the one the run must then
        // end with. The message also tells whether the run counts as complete.
        const char* name;
        std::function<void()> atFinalize;
        QString message;
    };
    // Taken by reference in the cases, so each one that needs a uuid gets a new one, although all
    // share the same database and server.
    int n = 0;
    const Case cases[] = {
        {"nothing new", [] {}, cloud_text::kCompleteIncremental},
        {"a conflict",
         [&] {
             // The local row is added after the upload, so it is still unsent when the second pull
             // brings a different row with the same uuid. That is a conflict at the end of the
             // run, not at its start.
             const QString identity = QString("edited:%1").arg(++n);
             insertRow("customers",
                       Row{{"name", "local edit"}, {"company_id", 1}, {"local_uuid", identity}});
             cloud->putRow("customers", identity, customer("remote edit"));
         },
         cloud_text::kEndedConflicts},
        {"a merge error",
         [&] {
             // A change this database refuses: the item it names is not here.
             const QString identity = QString("line:%1").arg(++n);
             const qint64 item =
                 insertRow("items", Row{{"name", "صنف"}, {"sync_status", "synced"}});
             insertRow("sales_invoice_items", Row{{"item_id", item},
                                                  {"quantity", 1},
                                                  {"branch_id", config("current_branch_id")},
                                                  {"local_uuid", identity},
                                                  {"sync_status", "synced"}});
             Json line = Json::object();
             // The local line is synced, so the pulled change would normally overwrite it. No
             // local item has the id 999999, so the database refuses the update and the run ends
             // with a merge error.
             line["item_id"] = 999999;
             line["quantity"] = 2;
             cloud->putRow("sales_invoice_items", identity, line);
         },
         cloud_text::kEndedMergeErrors},
        {"a row whose parent never comes",
         [&] {
             Json child = Json::object();
             child["invoice_number"] = 99;
             child["customer_id"] = 5;
             // The reference names a customer uuid that is never put on the server, so the invoice
             // is deferred and the message carries the count 1.
             child["_wexa_refs"]["customer_id"] = {{"table", "customers"},
                                                   {"to_column", "id"},
                                                   {"local_uuid", "nobody:1"},
                                                   {"server_id", ""}};
             cloud->putRow("sales_invoices", QString("orphan:%1").arg(++n), child);
         },
         cloud_text::kDeferredPrefix + "1" + cloud_text::kDeferredSuffix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = config("full_tenant_sync_v2_completed");
        QThread::msleep(2);  // a new completion stamp differs from the old one
        // The finalize report comes before the second pull, so what the case puts on the server
        // here is found by that pull and not by the first one.
        const SyncResult result = transfer([&](const FullTenantSyncProgress& progress) {
            if (progress.phase == QLatin1String("finalize")) {
                c.atFinalize();
            }
        });
        EXPECT_EQ(result.message, c.message);
        const bool complete = c.message == cloud_text::kCompleteIncremental;
        // The completion key must change when the run is complete and must stay as it was
        // otherwise, so a run with leftovers cannot pass for a finished one.
        EXPECT_EQ(config("full_tenant_sync_v2_completed") != before, complete);
        EXPECT_FALSE(config("last_manual_transfer_at").isEmpty());
    }
    const Json last = parseJson(config("last_manual_transfer_result").toUtf8());
    QStringList keys;
    for (auto it = last.begin(); it != last.end(); ++it) {
        keys.append(fromStd(it.key()));
    }
    // The keys are compared as a list, so their order counts as well as their names. The order is
    // not alphabetical, so the stored JSON has to keep the order of insertion.
    EXPECT_EQ(keys, QStringList({"full_repair", "sent", "failed", "prepared", "pulled", "applied",
                                 "conflicts", "merge_errors", "deferred"}));
}

TEST_F(TransferRunTest, RowsGoInChunksTableByTableWithProgressLines) {
    // Items and accounts are saved in turn, yet the reports below must come out table by table.
    // Twelve rows do not divide evenly by five, which makes the last chunk of items a short one.
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        for (int i = 0; i < 12; ++i) {
            tx.insert("items", Row{{"name", QString("item %1").arg(i)}, {"company_id", 1}});
            tx.insert("accounts", Row{{"name", QString("account %1").arg(i)}, {"company_id", 1}});
        }
    });
    QList<FullTenantSyncProgress> reports;
    const SyncResult result =
        transfer([&](const FullTenantSyncProgress& progress) { reports.append(progress); });
    EXPECT_EQ(result.failed, 0);
    QList<int> itemSteps;
    int accountReports = 0;
    QStringList phases;
    for (const FullTenantSyncProgress& report : reports) {
        // Reports of the same phase in a row are folded into one, so the list shows the order of
        // the phases however many reports each sends.
        if (phases.isEmpty() || phases.last() != report.phase) {
            phases.append(report.phase);
        }
        if (report.tableName == QLatin1String("items")) {
            itemSteps.append(report.sent);
        }
        accountReports += report.tableName == QLatin1String("accounts") ? 1 : 0;
    }
    EXPECT_EQ(phases, QStringList({"pull", "prepare", "upload", "finalize"}));
    // Twelve items go in chunks of 5, 5 and 2 with a report after each. Counted from the first
    // item, sent reads 5, 10 and 12, which gives the differences 5 and 2.
    ASSERT_EQ(itemSteps.size(), 3);
    EXPECT_EQ(itemSteps[1] - itemSteps[0], 5);
    EXPECT_EQ(itemSteps[2] - itemSteps[1], 2);
    // Accounts are reported twelve times for twelve rows, so they go one by one and not in chunks.
    EXPECT_EQ(accountReports, 12);
    // The total is known before the upload begins: the second report already holds the number
    // finally sent.
    EXPECT_EQ(reports[1].total, result.sent);
}

TEST_F(TransferRunTest, AnEditSavedWhileItsRowIsOnTheWayIsNotLost) {
    const qint64 id = insertRow("customers", Row{{"name", "before"}, {"company_id", 1}});
    // Each push is answered 200 ms late, which opens the gap between the row leaving and its
    // answer arriving. The edit has to fall into that gap.
    Faults slow;
    slow.delayed.insert("push");
    slow.delayMs = 200;
    cloud->setFaults(slow);
    QFuture<SyncResult> running = service().start([](const FullTenantSyncProgress&) {});
    QElapsedTimer waited;
    waited.start();
    // Looks for a recorded request whose body names the customers table. From that moment the name
    // "before" is on its way, and an edit can no longer change what was sent.
    const auto customerPushed = [&] {
        for (const test::RecordedRequest& request : cloud->requests()) {
            if (request.body.contains(R"("table_name":"customers")")) {
                return true;
            }
        }
        return false;
    };
    while (!customerPushed() && waited.elapsed() < 5000) {
        QThread::msleep(2);
    }
    // The edit is saved first and queued after, while the earlier version is still being sent.
    // When the answer arrives, the run must not mark the newer edit as sent along with it.
    AppDatabase::instance().rawUpdate("UPDATE customers SET name = 'after' WHERE id = ?", {id});
    SyncService::instance().enqueueTableRow("customers", id, "update");
    running.result();

    // The version sent is kept as this device's own, and the edit goes after
    // it in the same run.
    const auto serverName = [&] {
        // Reads the first customer row the server holds, or an empty text if there is none. The
        // test makes a single customer, so the first is the right one.
        for (const test::DoubleRow& row : cloud->rows()) {
            if (row.table == "customers") {
                return fromStd(row.payload["name"].get<std::string>());
            }
        }
        return QString();
    };
    EXPECT_EQ(toText(scalar("SELECT name FROM customers WHERE id = ?", {id})), "after");
    EXPECT_EQ(serverName(), "after");
    // Two synced entries for the same record: one for the version "before" and one for the edit,
    // both sent in this run.
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM sync_queue WHERE table_name='customers' AND "
                           "record_id=? AND status='synced'",
                           {id})),
              2);
    // A full repair pulls the first version back: it is this device's own,
    // not a conflict, and the edit stays.
    cloud->setFaults({});
    // This edit is not queued by hand. The repair has to find it and send it, which the server
    // name "again" confirms at the end.
    AppDatabase::instance().rawUpdate("UPDATE customers SET name = 'again' WHERE id = ?", {id});
    AppDatabase::instance().rawDelete(
        "DELETE FROM app_config WHERE key = 'full_tenant_sync_v2_completed'");
    const SyncResult next = transfer();
    EXPECT_EQ(next.conflicts, 0);
    EXPECT_EQ(toText(scalar("SELECT sync_status FROM customers WHERE id = ?", {id})), "synced");
    EXPECT_EQ(serverName(), "again");
}

// Rows that can never merge used to stop the first merge of every transfer,
// and each transfer of an installation that never completed pulls them again.
TEST_F(TransferRunTest, RowsThatCannotMergeAreKeptAsErrorsAndTheTransferGoesOn) {
    const qint64 local = insertRow("customers", Row{{"name", "local"}, {"company_id", 1}});
    cloud->putRow("customers", "far:customers:good", customer("good"));
    // The payload is a list instead of an object, so it has no name to search for. It is checked
    // further down by its uuid.
    cloud->putRow("customers", "far:customers:list", Json::array({"x"}));
    Json wrongKind = customer("odd");
    wrongKind["phone"] = Json::object({{"home", "1"}});
    cloud->putRow("customers", "far:customers:odd", wrongKind);
    // Ids that name no row: their text must never become a server id.
    Faults odd;
    // A server id that is an object, a list, a fraction or a truth value cannot name a row, so
    // each of these must end as an error even though its payload is well formed.
    const std::pair<const char*, Json> ids[] = {{"object", Json::object({{"id", 7}})},
                                                {"list", Json::array({7})},
                                                {"fraction", 7.5},
                                                {"truth", true}};
    qint64 revision = 900;
    // The double adds these rows to a pull as they stand. Each has its own revision, from 901 to
    // 904, and its own uuid, by which the inbox row is found again below.
    for (const auto& [name, id] : ids) {
        Json row = Json::object();
        row["table_name"] = "customers";
        row["id"] = id;
        row["local_uuid"] = std::string("far:customers:") + name;
        row["revision"] = ++revision;
        row["payload"] = customer(name);
        odd.extraPullRows.append(row);
    }
    cloud->setFaults(odd);

    const SyncResult first = transfer();
    // The run counts as complete although six rows could not be merged, so such rows do not hold
    // the installation in the rebuild state.
    EXPECT_EQ(first.message, cloud_text::kCompleteRebuild);
    EXPECT_FALSE(scalar("SELECT 1 FROM customers WHERE name='good'").isNull());
    for (const char* name : {"odd", "object", "list", "fraction", "truth"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(scalar("SELECT 1 FROM customers WHERE name=?", {name}).isNull());
        // value(0) gives an empty row when nothing is found, so a missing inbox row shows up as
        // failed expectations and not as an access out of range.
        const Row kept = rowsOf(
                             "SELECT status, error, server_id FROM sync_inbox WHERE "
                             "local_uuid=?",
                             {QString("far:customers:") + name})
                             .value(0);
        EXPECT_EQ(toText(kept.value("status")), "error");
        EXPECT_FALSE(toText(kept.value("error")).isEmpty());
    }
    EXPECT_EQ(toText(scalar("SELECT status FROM sync_inbox WHERE local_uuid='far:customers:list'")),
              "error");
    EXPECT_EQ(toText(scalar("SELECT sync_status FROM customers WHERE id=?", {local})), "synced");

    // The next transfer goes on from there and sends what was saved since.
    insertRow("customers", Row{{"name", "later"}, {"company_id", 1}});
    const SyncResult next = transfer();
    EXPECT_EQ(next.message, cloud_text::kCompleteIncremental);
    QStringList names;
    // The server still holds the row whose payload is a list. Asking a list for a key would throw,
    // so anything but an object is passed over.
    for (const test::DoubleRow& row : cloud->rows()) {
        if (row.table == "customers" && row.payload.is_object())
            names.append(fromStd(row.payload.value("name", std::string())));
    }
    EXPECT_TRUE(names.contains("local"));
    EXPECT_TRUE(names.contains("later"));
}

TEST(TransferProgressTest, EachPhaseHasItsLine) {
    struct Case {
        FullTenantSyncProgress progress;
        QString line;
    };
    // The figures are sent, failed and total. With 3 sent and 1 failed of 8, the line reads 4 / 8
    // (50%), so failed rows count as dealt with. A total of 0 gives the plain line without a
    // ratio, which avoids dividing by zero, and an unknown phase gets a general line.
    const Case cases[] = {
        {{"pull", "", 0, 0, 0}, cloud_text::kProgressPull},
        {{"prepare", "", 0, 0, 0}, cloud_text::kProgressPrepareNothing},
        {{"prepare", "", 0, 0, 8},
         cloud_text::kProgressPreparedPrefix + "8" + cloud_text::kProgressPreparedSuffix},
        {{"upload", "items", 3, 1, 8},
         cloud_text::kProgressUploadPrefix + QStringLiteral("4 / 8 (50%) — items")},
        {{"upload", "", 1, 0, 3},
         cloud_text::kProgressUploadPrefix + QStringLiteral("1 / 3 (33%)")},
        {{"upload", "items", 0, 0, 0},
         cloud_text::kProgressUploadPlain + QStringLiteral(" — items")},
        {{"finalize", "", 0, 0, 0}, cloud_text::kProgressFinalize},
        {{"other", "", 0, 0, 0}, cloud_text::kProgressOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(c.progress.message(), c.line);
    }
}

}  // namespace
}  // namespace wexa
