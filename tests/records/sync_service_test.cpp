/*
 * Checks how changed rows become entries of the sync_queue table: which tables and operations
 * produce one, when an open entry is rewritten in place, and when a new one is appended. The tests
 * change rows in SQL or through the repository, hand them to the SyncService singleton, and read
 * the queue back ordered by id, so the position in the result is the order of queueing. No
 * transfer runs here, so the failed and synced states are written with plain UPDATE statements.
 */
#include "records/sync_service.h"
#include "context/branch_context_service.h"
#include "fixtures/access_fixture.h"
#include "fixtures/add_customer.h"
#include "fixtures/category_log.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "support/values.h"

#include <QStringList>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace wexa {
namespace {

class Outbox : public test::AccessFixture {
protected:
    SyncService& outbox() { return SyncService::instance(); }
    Rows entries() {
        return database().rawQuery(
            "SELECT table_name, record_id, operation, payload_json, status, attempts, error "
            "FROM sync_queue ORDER BY id");
    }
    qint64 addCustomer(const QString& name) { return test::addCustomer(name, {{"balance", 12.0}}); }
    void rename(qint64 id, const QString& name) {
        // The UPDATE has to come first: enqueueTableRow is given only the table and the id, so the
        // content it queues is what the row holds at that moment. Swapped, the queue would carry
        // the old name.
        database().db().execute("UPDATE customers SET name = ? WHERE id = ?", {name, id});
        outbox().enqueueTableRow("customers", id, "update");
    }
};

TEST_F(Outbox, AFailingQueueAfterTheCommitKeepsTheSaveAndLogsOneLine) {
    signInAsAdmin();
    BranchContextService::instance().initializeLocalSchema();
    // With the queue table out of the way, a write to sync_queue fails while customers stays
    // intact; the insert must still return its id and keep the row.
    database().db().execute("ALTER TABLE sync_queue RENAME TO sync_queue_away");
    const test::CategoryLog log("wexa.sync");
    const qint64 id = GenericRepository::instance().insert(TableRegistry::byName("customers"),
                                                           Row{{"name", "منى"}, {"phone", "0300"}});
    EXPECT_GT(id, 0);
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM customers WHERE id = ?", {id})),
              1);
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().first().contains("customers")) << log.lines().first().toStdString();
}

TEST_F(Outbox, AnInsertAndTwoEditsLeaveOnePendingEntryWithTheLatestContent) {
    const qint64 id = addCustomer("أحمد");
    outbox().enqueueTableRow("customers", id, "insert");
    rename(id, "أحمد علي");
    rename(id, "أحمد علي حسن");
    const Rows queued = entries();
    ASSERT_EQ(queued.size(), 1);
    // Inserts and updates are both stored as upsert, so the three calls can share one entry.
    EXPECT_EQ(toText(queued[0]["operation"]), "upsert");
    EXPECT_EQ(toText(queued[0]["status"]), "pending");
    EXPECT_TRUE(toText(queued[0]["payload_json"]).contains(R"("name":"أحمد علي حسن")"));
}

TEST_F(Outbox, AFailedEntryIsRewrittenAndASyncedOneIsFollowedByANewEntry) {
    const qint64 id = addCustomer("سارة");
    outbox().enqueueTableRow("customers", id, "insert");
    database().db().execute("UPDATE sync_queue SET status = 'failed', attempts = 3, error = 'x'");
    // Queueing again reopens the failed entry: attempts goes from 3 back to 0 and the error back
    // to NULL, still in one entry.
    rename(id, "سارة محمد");
    Rows queued = entries();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(toText(queued[0]["status"]), "pending");
    EXPECT_EQ(toInt(queued[0]["attempts"]), 0);
    EXPECT_TRUE(queued[0]["error"].isNull());

    database().db().execute("UPDATE sync_queue SET status = 'synced'");
    // A synced entry is closed, so this edit is appended and the count goes from 1 to 2, with the
    // first entry left as synced.
    rename(id, "سارة محمد علي");
    queued = entries();
    ASSERT_EQ(queued.size(), 2);
    EXPECT_EQ(toText(queued[0]["status"]), "synced");
    EXPECT_EQ(toText(queued[1]["status"]), "pending");
}

// Writers on several threads (or processes) queue the same rows at once: a
// check made apart from the insert lets two of them each find no open entry.
TEST_F(Outbox, WritersQueueingTheSameRowsAtOnceLeaveOneOpenEntryPerRow) {
    std::vector<qint64> ids;
    for (int index = 0; index < 4; ++index) {
        ids.push_back(addCustomer(QStringLiteral("زبون %1").arg(index)));
    }
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        writers.emplace_back([&] {
            // 4 writers x 60 rounds x 4 customers make 960 calls, which must end as 4 open
            // entries. The threads share ids by reference, which holds because nothing changes it
            // until they are joined.
            for (int round = 0; round < 60; ++round) {
                for (const qint64 id : ids) {
                    outbox().enqueueTableRow("customers", id, "update");
                }
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    const Rows open = database().rawQuery(
        "SELECT record_id, COUNT(*) AS n FROM sync_queue WHERE status IN ('pending', 'failed') "
        "GROUP BY record_id ORDER BY record_id");
    // GROUP BY gives no row for a customer without entries, so the size check catches a lost one
    // and n catches a duplicate.
    ASSERT_EQ(open.size(), ids.size());
    for (const Row& row : open) {
        EXPECT_EQ(toInt(row["n"]), 1) << "customer " << toInt(row["record_id"]);
    }
}

TEST_F(Outbox, ADeleteIsAppendedAfterAnUnsentUpsert) {
    const qint64 id = addCustomer("خالد");
    outbox().enqueueTableRow("customers", id, "insert");
    // Read before the DELETE, since afterwards there is no row left to take the payload from.
    const Row last = database().rawQuery("SELECT * FROM customers WHERE id = ?", {id})[0];
    database().db().execute("DELETE FROM customers WHERE id = ?", {id});
    // The padded capitals check that the operation is trimmed and lowered before it is stored as
    // delete.
    outbox().enqueuePayload(" DELETE ", last, id, "customers");
    const Rows queued = entries();
    ASSERT_EQ(queued.size(), 2);
    EXPECT_EQ(toText(queued[0]["operation"]), "upsert");
    EXPECT_EQ(toText(queued[1]["operation"]), "delete");
    EXPECT_EQ(toText(queued[1]["payload_json"]), SyncService::payloadJson(last));
}

TEST_F(Outbox, OtherTablesVanishedRowsAndTextKeysQueueNothing) {
    const qint64 user = addUser("clerk", "cashier");
    outbox().enqueueTableRow("users", user, "update");
    outbox().enqueuePayload("insert", Row{{"id", 1}}, 1, "journal_batches");
    outbox().enqueueTableRow("customers", 999, "update");
    // The rebuilt table has no id column, and its text key '7' looks like the id passed below; it
    // must not be taken for one.
    database().db().execute(
        "DROP TABLE pharmacy_drug_profiles; "
        "CREATE TABLE pharmacy_drug_profiles (code TEXT PRIMARY KEY, name TEXT)");
    database().db().execute("INSERT INTO pharmacy_drug_profiles VALUES ('7', 'x')");
    outbox().enqueueTableRow("pharmacy_drug_profiles", 7, "insert");
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(Outbox, ADeletionOfAnyTransferredTableIsKeptButNotItsChanges) {
    // journal_batches is transferred but not queued on change; its deletion
    // could never be found again by a later transfer, so it is kept.
    outbox().enqueuePayload("delete", Row{{"id", 4}, {"code", "B-4"}}, 4, "journal_batches");
    outbox().enqueuePayload("delete", Row{{"id", 1}}, 1, "users");
    const Rows queued = entries();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(toText(queued[0]["table_name"]), "journal_batches");
    EXPECT_EQ(toText(queued[0]["operation"]), "delete");
}

TEST_F(Outbox, ThePayloadKeepsColumnOrderWholeRealsBytesAndArabic) {
    // Keys stay in row order, zeta before alpha, where a QJsonObject would sort them. 12.0 keeps
    // its decimal rather than turning into 12, and the bytes 00 ff 10 become the base64 text AP8Q.
    const Row row{{"zeta", 1},
                  {"price", 12.0},
                  {"name", QStringLiteral("دواء \"خاص\"")},
                  {"image", QByteArray("\x00\xff\x10", 3)},
                  {"note", QVariant()},
                  {"alpha", 2.5}};
    EXPECT_EQ(
        SyncService::payloadJson(row),
        R"({"zeta":1,"price":12.0,"name":"دواء \"خاص\"","image":"AP8Q","note":null,"alpha":2.5})");

    const qint64 id = addCustomer("ليلى");
    outbox().enqueueTableRow("customers", id, "insert");
    const QString payload = toText(entries()[0]["payload_json"]);
    EXPECT_TRUE(payload.startsWith(QStringLiteral(R"({"id":%1,"name":"ليلى",)").arg(id)));
    EXPECT_TRUE(payload.contains(R"("balance":12.0)"));
}

}  // namespace
}  // namespace wexa
