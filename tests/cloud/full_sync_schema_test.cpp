/*
 * Checks how the full sync makes a local database ready for sending: first the sync columns,
 * indexes and trigger on a table, then one sync_queue entry for each row that has to go out. Each
 * test starts from the fixture's new installation, runs the schema step before it calls
 * _prepareQueue(), and reads the outcome from the tables with plain SQL. The flag given to
 * _prepareQueue() decides whether rows already marked synced are looked at again.
 */
#include "cloud_fixture.h"

#include "cloud/full_tenant_sync_service.h"
#include "db/app_database.h"
#include "records/sync_tables.h"
#include "support/values.h"

namespace wexa {
namespace {

using test::CloudFixture;

class FullSyncSchemaTest : public CloudFixture {
protected:
    FullTenantSyncService& service() { return FullTenantSyncService::instance(); }

    // Without a serverId the invalid QVariant is stored as NULL, which stands for a row the server
    // has not acknowledged.
    qint64 addCustomer(const QString& name, const QString& status = "pending",
                       const QVariant& serverId = {}) {
        return insertRow("customers", Row{{"name", name},
                                          {"company_id", 1},
                                          {"sync_status", status},
                                          {"server_id", serverId}});
    }
    qint64 entries(const QString& table) {
        return toInt(scalar("SELECT COUNT(*) FROM sync_queue WHERE table_name = ?", {table}));
    }
};

TEST_F(FullSyncSchemaTest, ATableWithoutSyncColumnsGetsThemWithIndexesAndTrigger) {
    // Guards the premise: if the table already had the column, the checks below would prove
    // nothing.
    ASSERT_FALSE(service()._columns("partners").contains("sync_status"));
    // Asking for the status is enough to bring the schema up to date; no explicit
    // ensureFullSyncSchema() is needed before it.
    service().getStatus();

    const QSet<QString> columns = service()._columns("partners");
    for (const char* column :
         {"local_uuid", "server_id", "sync_status", "sync_error", "updated_at"}) {
        EXPECT_TRUE(columns.contains(column)) << column;
    }
    for (const char* index :
         {"idx_partners_full_sync", "idx_partners_server_id", "idx_partners_local_uuid"}) {
        // The query yields 1 for an index that exists and a null value when no row matches.
        EXPECT_FALSE(
            scalar("SELECT 1 FROM sqlite_master WHERE type='index' AND name=?", {index}).isNull())
            << index;
    }
    // The row starts as synced and the update below touches only phone, so a pending status
    // afterwards can come only from the trigger.
    const qint64 id =
        insertRow("partners", Row{{"name", "P"}, {"company_id", 1}, {"sync_status", "synced"}});
    AppDatabase::instance().rawUpdate("UPDATE partners SET phone = '1' WHERE id = ?", {id});
    EXPECT_EQ(toText(scalar("SELECT sync_status FROM partners WHERE id = ?", {id})), "pending");

    // Idempotent: a second step changes nothing and fails on nothing.
    EXPECT_NO_THROW(service().ensureFullSyncSchema());
    EXPECT_TRUE(service()._isSyncReady("partners"));
}

TEST_F(FullSyncSchemaTest, PreparationReadsPagesAndGivesEachRowOneLastingIdentity) {
    service().ensureFullSyncSchema();
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        // The rows are inserted with no local_uuid, so the identities read below were given by the
        // preparation.
        for (int i = 0; i < 650; ++i) {
            tx.insert("customers", Row{{"name", QString("C%1").arg(i)}, {"company_id", 1}});
        }
    });
    service()._prepareQueue(false);
    EXPECT_EQ(entries("customers"), 650);

    const QString salt = syncIdentitySalt(AppDatabase::instance().db());
    const Row first = rowsOf("SELECT id, local_uuid FROM customers ORDER BY id LIMIT 1").value(0);
    const QString identity = toText(first.value("local_uuid"));
    // The identity joins device, table, row id and salt: row 1 gets "<device
    // uuid>:customers:1:<salt>".
    EXPECT_EQ(identity, installation->deviceUuid() +
                            ":customers:" + QString::number(toInt(first.value("id"))) + ":" + salt);
    const QString payload = toText(
        scalar("SELECT payload_json FROM sync_queue WHERE table_name='customers' AND record_id=?",
               {first.value("id")}));
    // The queued payload must carry the same identity as the row, or the two could not be matched
    // later.
    EXPECT_TRUE(payload.contains(identity));

    // A second run over unchanged rows must neither add entries (still 650, not 1300) nor replace
    // an identity already given.
    service()._prepareQueue(false);
    EXPECT_EQ(entries("customers"), 650);
    EXPECT_EQ(toText(scalar("SELECT local_uuid FROM customers WHERE id=?", {first.value("id")})),
              identity);
}

TEST_F(FullSyncSchemaTest, AnEarlierFailedOrSentEntryIsReusedAsPending) {
    service().ensureFullSyncSchema();
    const qint64 failed = addCustomer("failed before");
    const qint64 sent = addCustomer("sent before");
    const auto db = AppDatabase::instance().db();
    // Two leftovers for rows that are themselves pending: one failed after 3 attempts, the other a
    // delete already sent.
    db.rawInsert(
        "INSERT INTO sync_queue (table_name, record_id, operation, payload_json, status, "
        "attempts, error) VALUES ('customers', ?, 'upsert', '{}', 'failed', 3, 'x')",
        {failed});
    db.rawInsert(
        "INSERT INTO sync_queue (table_name, record_id, operation, payload_json, status, "
        "synced_at) VALUES ('customers', ?, 'delete', '{}', 'synced', '2026-01-01')",
        {sent});

    service()._prepareQueue(false);

    for (const qint64 id : {failed, sent}) {
        const Rows rows = rowsOf(
            "SELECT operation, status, attempts, error, synced_at FROM "
            "sync_queue WHERE table_name='customers' AND record_id=?",
            {id});
        // One row means the old entry was reused; a second entry beside it would make this 2.
        ASSERT_EQ(rows.size(), 1);
        // The reuse clears every trace of the earlier run: the sent delete becomes an upsert, 3
        // attempts become 0, and the error and sent time become null.
        EXPECT_EQ(toText(rows[0].value("operation")), "upsert");
        EXPECT_EQ(toText(rows[0].value("status")), "pending");
        EXPECT_EQ(toInt(rows[0].value("attempts")), 0);
        EXPECT_TRUE(rows[0].value("error").isNull());
        EXPECT_TRUE(rows[0].value("synced_at").isNull());
    }
}

TEST_F(FullSyncSchemaTest, FullRepairAlsoQueuesSyncedRowsTheServerDoesNotKnow) {
    service().ensureFullSyncSchema();
    // Both rows are marked synced and differ only in server_id, so that column alone decides the
    // outcome below.
    const qint64 known = addCustomer("known", "synced", "s-1");
    const qint64 unknown = addCustomer("unknown", "synced");
    const auto queued = [&](qint64 id) {
        return !scalar("SELECT 1 FROM sync_queue WHERE table_name='customers' AND record_id=?",
                       {id})
                    .isNull();
    };

    // An ordinary preparation trusts the synced mark and skips both rows.
    service()._prepareQueue(false);
    EXPECT_FALSE(queued(known));
    EXPECT_FALSE(queued(unknown));

    // With the repair flag, a synced row lacking a server_id is queued, while "s-1" still keeps
    // the known row out.
    service()._prepareQueue(true);
    EXPECT_FALSE(queued(known));
    EXPECT_TRUE(queued(unknown));
}

}  // namespace
}  // namespace wexa
