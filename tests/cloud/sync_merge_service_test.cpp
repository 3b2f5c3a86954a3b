// The merge as a table of cases: each pulled row and the local state it
// meets, with the inbox status and the local row it leaves.
#include "cloud_fixture.h"

#include "cloud/full_tenant_sync_service.h"
#include "cloud/sync_merge_service.h"
#include "db/app_database.h"
#include "records/sync_tables.h"
#include "support/values.h"

#include <utility>

namespace wexa {
namespace {

// Puts rows into sync_inbox as a pull would leave them, runs the merge over them, then checks the
// status each inbox row ends with and what stands in the local tables. The helpers hand ids on:
// pulled() returns the inbox id that inboxStatus() reads, customer() the local id that field()
// reads. Rows merge by revision, not in the order they were stored, so the revision numbers chosen
// in a test decide which row meets which local state. Some tests merge more than once, adding rows
// in between, to show how waiting or outdated rows are treated.
class MergeTest : public test::CloudFixture {
protected:
    // Overriding SetUp hides the base one, so it is called by hand, and it must come before the
    // schema step.
    void SetUp() override {
        CloudFixture::SetUp();
        FullTenantSyncService::instance().ensureFullSyncSchema();
    }
    // Returns the id of the inbox row, to be given to inboxStatus() after the merge. No status is
    // written here, so a new row starts with whatever default the column has.
    qint64 pulled(const QString& table, const QString& serverId, const QString& identity,
                  qint64 revision, const QString& payload, const QString& operation = "upsert") {
        // The values are bound by position: the method takes the table before the server id, while
        // the statement wants server_id first. Both are texts, so a swap would compile and store a
        // wrong row.
        return AppDatabase::instance().rawInsert(
            "INSERT INTO sync_inbox (server_id, table_name, local_uuid, revision, payload_json, "
            "operation) VALUES (?, ?, ?, ?, ?, ?)",
            {serverId, table, identity, revision, payload, operation});
    }
    SyncMergeResult merge() {
        return SyncMergeService::instance().applyPendingInbox(fullSyncTables());
    }
    QString inboxStatus(qint64 id) {
        return toText(scalar("SELECT status FROM sync_inbox WHERE id = ?", {id}));
    }
    // Phone "1" and company 1 are fixed so that a payload with the same name, phone and company
    // equals this row. An empty identity is stored as NULL, which stands for a local row no peer
    // has named yet.
    qint64 customer(const QString& name, const QString& status, const QString& identity = {}) {
        return insertRow("customers",
                         Row{{"name", name},
                             {"phone", "1"},
                             {"company_id", 1},
                             {"sync_status", status},
                             {"local_uuid", identity.isEmpty() ? QVariant() : identity}});
    }
    // Table and column names cannot be bound as SQL parameters, so they are written into the text,
    // and the id alone is bound. Pass literals for the names.
    QString field(const QString& table, const QString& column, qint64 id) {
        return toText(
            scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(column, table), {id}));
    }
};

TEST_F(MergeTest, AChildBeforeItsParentWaitsForItAndOneWhoseParentNeverComesStaysDeferred) {
    // The %1 takes the uuid of the parent, so one text serves both invoices: one names customer
    // 77, who arrives, the other customer 78, who does not.
    const QString ref =
        R"({"customer_id":{"table":"customers","to_column":"id","local_uuid":"%1","server_id":""}})";
    // The uuid is filled into the reference first and the finished reference then into the
    // payload. The child has revision 1 and its parent revision 2, so the merge meets the child
    // while the parent is still absent.
    const qint64 child = pulled(
        "sales_invoices", "s-2", "p:sales_invoices:1", 1,
        QString(R"({"id":1,"invoice_number":5,"customer_id":77,"company_id":1,"_wexa_refs":%1})")
            .arg(QString(ref).arg("p:customers:77")));
    const qint64 parent = pulled("customers", "s-1", "p:customers:77", 2,
                                 R"({"id":77,"name":"late parent","company_id":1})");
    const qint64 orphan =
        pulled("sales_invoices", "s-3", "p:sales_invoices:2", 3,
               QString(R"({"id":2,"invoice_number":6,"customer_id":78,"_wexa_refs":%1})")
                   .arg(QString(ref).arg("p:customers:78")));

    // The two applied rows are the parent and the child that waited for it, both within one merge
    // call. The orphan is the one deferred.
    const SyncMergeResult result = merge();
    EXPECT_EQ(result.applied, 2);
    EXPECT_EQ(result.deferred, 1);
    EXPECT_EQ(inboxStatus(child), "applied");
    EXPECT_EQ(inboxStatus(parent), "applied");
    EXPECT_EQ(inboxStatus(orphan), "deferred");
    // The invoice must point at the id the customer got in this database, so that id is looked up
    // by server id instead of expecting the peer's 77.
    const qint64 localParent = toInt(scalar("SELECT id FROM customers WHERE server_id='s-1'"));
    EXPECT_EQ(toInt(scalar("SELECT customer_id FROM sales_invoices WHERE server_id='s-2'")),
              localParent);
    // Tried again by the next merge, and still waiting.
    EXPECT_EQ(merge().deferred, 1);
    // The reason for waiting stays on the inbox row, so a deferred row can be explained after
    // several merges.
    EXPECT_FALSE(toText(scalar("SELECT error FROM sync_inbox WHERE id=?", {orphan})).isEmpty());
}

TEST_F(MergeTest, RowsOfSeveralStepsApplyInRevisionOrderAndAWaitingChildIsReadAgain) {
    // Stored newest first, so that the order of ids is not the merge's; the
    // child's parent comes in the last step.
    const int count = SyncMergeService::kStepRows + 10;
    // The recursion counts down from count to 1, so the row with the highest revision is stored
    // first. Row x gets revision x + 1, which leaves revision 1 free for the child. The row with x
    // = count carries the uuid 'p:customers:far' that the child refers to, and with kStepRows + 10
    // rows it cannot fit in the first step.
    AppDatabase::instance().db().execute(
        "WITH RECURSIVE n(x) AS (SELECT ?1 UNION ALL SELECT x - 1 FROM n WHERE x > 1) "
        "INSERT INTO sync_inbox (server_id, table_name, local_uuid, revision, payload_json) "
        "SELECT 's-' || x, 'customers', CASE WHEN x = ?1 THEN 'p:customers:far' ELSE "
        "'p:customers:' || x END, x + 1, json_object('name', 'c' || x, 'company_id', 1) FROM n",
        {count});
    // Revision 1 puts the child at the very start, while its parent has the highest revision,
    // count + 1. It can be applied only if the merge comes back to it after the later steps.
    const qint64 child = pulled(
        "sales_invoices", "s-child", "p:sales_invoices:1", 1,
        R"({"id":1,"invoice_number":5,"customer_id":9,"company_id":1,"_wexa_refs":{"customer_id":)"
        R"({"table":"customers","to_column":"id","local_uuid":"p:customers:far","server_id":""}}})");

    const SyncMergeResult result = merge();
    // All the customers and the one invoice are applied by a single call, so no second merge is
    // needed for a child whose parent lies steps away.
    EXPECT_EQ(result.applied, count + 1);
    EXPECT_EQ(result.deferred, 0);
    EXPECT_EQ(inboxStatus(child), "applied");
    QStringList order;
    // New customers take rising ids as they are inserted, so ordering by id shows the order in
    // which the merge applied them: s-1 first, although it was stored last.
    for (const Row& row : rowsOf("SELECT server_id FROM customers WHERE server_id LIKE 's-%' "
                                 "ORDER BY id")) {
        order.append(toText(row.value("server_id")));
    }
    // This has to be an ASSERT: the loop below reads order.at() up to count - 1, which would be
    // out of range on a shorter list.
    ASSERT_EQ(order.size(), count);
    for (int number = 1; number <= count; ++number) {
        ASSERT_EQ(order.at(number - 1), QStringLiteral("s-%1").arg(number));
    }
    // The parent with the uuid 'p:customers:far' was stored with the server id s-<count>, so it is
    // looked up by that number.
    EXPECT_EQ(toInt(scalar("SELECT customer_id FROM sales_invoices WHERE server_id='s-child'")),
              toInt(scalar("SELECT id FROM customers WHERE server_id=?",
                           {QStringLiteral("s-%1").arg(count)})));
}

TEST_F(MergeTest, AnUpdateMeetsTheLocalRowByItsState) {
    // The three texts after incomingName are the expected inbox status, local name and local
    // sync_status. outboxKept tells whether the sync_queue entry still exists after the merge,
    // whatever its status.
    struct Case {
        const char* name;
        QString localStatus;
        QString incomingName;
        QString inbox;
        QString name_after;
        QString status_after;
        bool outboxKept;
    };
    // A difference in content is a conflict only while the local row is unsent. When both sides
    // are equal, the pending row becomes synced and its queue entry goes, as there is nothing left
    // to send. When a synced row is overwritten, the queue entry stays.
    const Case cases[] = {
        {"dirty and different: conflict", "pending", "remote", "conflict", "local", "pending",
         true},
        {"dirty and the same: applied, outbox cleared", "pending", "local", "applied", "local",
         "synced", false},
        {"synced and different: overwritten", "synced", "remote", "applied", "remote", "synced",
         true},
    };
    // The cases share one database, so n gives each its own uuid, server id and revision: the
    // first uses me:customers:1, srv-1 and revision 1. Without it, a later case would meet the row
    // an earlier one left.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString identity = QString("me:customers:%1").arg(++n);
        const qint64 id = customer("local", c.localStatus, identity);
        // Each case starts with an outbox entry already in place, so its absence afterwards is the
        // work of the merge.
        AppDatabase::instance().rawInsert(
            "INSERT INTO sync_queue (table_name, record_id, operation, payload_json, status) "
            "VALUES ('customers', ?, 'upsert', '{}', 'failed')",
            {id});
        // The first arg() fills %1 with the local id and the second fills %2 with the name. Phone
        // and company repeat what customer() stores, so the name alone decides whether the two
        // sides differ.
        const qint64 row = pulled("customers", QString("srv-%1").arg(n), identity, n,
                                  QString(R"({"id":%1,"name":"%2","phone":"1","company_id":1})")
                                      .arg(id)
                                      .arg(c.incomingName));
        merge();
        EXPECT_EQ(inboxStatus(row), c.inbox);
        EXPECT_EQ(field("customers", "name", id), c.name_after);
        EXPECT_EQ(field("customers", "sync_status", id), c.status_after);
        // A NULL scalar means that no queue entry was found, so the negation reads as "still
        // there" and is compared with outboxKept.
        EXPECT_EQ(
            !scalar("SELECT 1 FROM sync_queue WHERE record_id=? AND table_name='customers'", {id})
                 .isNull(),
            c.outboxKept);
    }
}

TEST_F(MergeTest, AFirstTimeRowTakesOverAnEqualLocalRowByKeyOrUniqueIndex) {
    // The index makes phone a unique key of suppliers, which gives the merge a second way to find
    // a local row when the ids do not agree.
    AppDatabase::instance().db().execute(
        "CREATE UNIQUE INDEX ux_test_suppliers_phone ON suppliers (phone)");
    const qint64 byKey = customer("same", "pending");
    const qint64 byIndex =
        insertRow("suppliers", Row{{"name", "S"}, {"phone", "0911"}, {"company_id", 1}});
    // This supplier shares the phone 0922 with a pulled row but has another name, so the index
    // finds it while the contents differ.
    insertRow("suppliers", Row{{"name", "T"}, {"phone", "0922"}, {"company_id", 1}});

    // The id in the payload is that of the local customer, and name, phone and company agree, so
    // the local row is taken over and receives the peer's uuid instead of a second row being made.
    const qint64 keyRow =
        pulled("customers", "k-1", "p:customers:9", 1,
               QString(R"({"id":%1,"name":"same","phone":"1","company_id":1})").arg(byKey));
    const qint64 indexRow = pulled("suppliers", "k-2", "p:suppliers:9", 2,
                                   R"({"id":900,"name":"S","phone":"0911","company_id":1})");
    // The phone leads to supplier T, but the names "T" and "Other" differ. Taking the row over
    // would lose the local name and inserting would break the unique index, so the expected result
    // is a conflict.
    const qint64 ambiguous = pulled("suppliers", "k-3", "p:suppliers:10", 3,
                                    R"({"id":901,"name":"Other","phone":"0922","company_id":1})");
    // It carries the same id as keyRow but other contents, and comes at revision 4, after keyRow
    // has claimed that local row at revision 1.
    const qint64 keyDiffers =
        pulled("customers", "k-4", "p:customers:10", 4,
               QString(R"({"id":%1,"name":"new one","company_id":1})").arg(byKey));
    const SyncMergeResult result = merge();
    EXPECT_EQ(inboxStatus(keyRow), "applied");
    EXPECT_EQ(field("customers", "local_uuid", byKey), "p:customers:9");
    EXPECT_EQ(inboxStatus(indexRow), "applied");
    EXPECT_EQ(field("suppliers", "server_id", byIndex), "k-2");
    EXPECT_EQ(inboxStatus(ambiguous), "conflict");
    // Its key names a different local row: inserted with a local id of its own.
    EXPECT_EQ(inboxStatus(keyDiffers), "applied");
    EXPECT_NE(toInt(scalar("SELECT id FROM customers WHERE server_id='k-4'")), byKey);
    EXPECT_EQ(result.conflicts, 1);
}

TEST_F(MergeTest, DeletionsIgnoredTablesStaleRevisionsAndMissingParentTables) {
    const qint64 clean = customer("clean", "synced", "me:customers:c");
    const qint64 dirty = customer("dirty", "pending", "me:customers:d");
    // No local row has this uuid. A deletion that finds nothing to delete counts as applied, since
    // the wanted state is already there.
    const qint64 gone = pulled("customers", "d-0", "p:customers:none", 1, "{}", "delete");
    const qint64 deleted = pulled("customers", "d-1", "me:customers:c", 2, "{}", "delete");
    // The customer has an unsent change, so the deletion must not remove it: the row stays and the
    // inbox row becomes a conflict.
    const qint64 refused = pulled("customers", "d-2", "me:customers:d", 3, "{}", "delete");
    const qint64 stranger = pulled("users", "u-1", "p:users:1", 4, R"({"username":"x"})");
    const qint64 newer =
        pulled("stores", "st-1", "p:stores:1", 9, R"({"name":"newer","company_id":1})");
    const qint64 older =
        pulled("stores", "st-1", "p:stores:1", 8, R"({"name":"older","company_id":1})");
    // The parent table is dropped before the merge, so the reference in the next row names a table
    // that is not in the database. That is an error, unlike a missing parent row, which defers the
    // child.
    AppDatabase::instance().db().execute("DROP TABLE asset_depreciation_runs");
    const qint64 lost = pulled(
        "asset_depreciation_lines", "a-1", "p:adl:1", 10,
        R"({"run_id":3,"amount":1.0,"_wexa_refs":{"run_id":{"table":"asset_depreciation_runs","to_column":"id","local_uuid":"p:adr:3","server_id":"r"}}})");
    // Revision 11 follows the failing revision 10, so this row being applied shows that one error
    // does not end the merge.
    const qint64 after =
        pulled("customers", "n-1", "p:customers:n", 11, R"({"name":"after","company_id":1})");

    const SyncMergeResult result = merge();
    EXPECT_EQ(inboxStatus(gone), "applied");
    EXPECT_EQ(inboxStatus(deleted), "applied");
    EXPECT_TRUE(scalar("SELECT 1 FROM customers WHERE id=?", {clean}).isNull());
    EXPECT_EQ(inboxStatus(refused), "conflict");
    EXPECT_FALSE(scalar("SELECT 1 FROM customers WHERE id=?", {dirty}).isNull());
    EXPECT_EQ(inboxStatus(stranger), "ignored");
    // Merged in revision order: the newer revision first here would be
    // overwritten by the older one without the check.
    EXPECT_EQ(inboxStatus(older), "applied");
    EXPECT_EQ(inboxStatus(newer), "applied");
    EXPECT_EQ(toText(scalar("SELECT name FROM stores WHERE server_id='st-1'")), "newer");
    // Revision 7 arrives after 9 has been applied in an earlier merge. It is ignored and the name
    // stays "newer", whereas revision 8 above was applied because its turn came before 9.
    const qint64 stale =
        pulled("stores", "st-1", "p:stores:1", 7, R"({"name":"stale","company_id":1})");
    merge();
    EXPECT_EQ(inboxStatus(stale), "ignored");
    EXPECT_EQ(toText(scalar("SELECT name FROM stores WHERE server_id='st-1'")), "newer");
    EXPECT_EQ(inboxStatus(lost), "error");
    // The error text must name the missing table, so that whoever reads the inbox can see why the
    // row failed.
    EXPECT_TRUE(toText(scalar("SELECT error FROM sync_inbox WHERE id=?", {lost}))
                    .contains("asset_depreciation_runs"));
    EXPECT_EQ(inboxStatus(after), "applied");
    EXPECT_FALSE(scalar("SELECT applied_at FROM sync_inbox WHERE id=?", {after}).isNull());
    // The missing parent table is the one merge error here. The refused deletion counts as a
    // conflict and the unknown table as neither.
    EXPECT_EQ(result.mergeErrors, 1);
}

TEST_F(MergeTest, AStaleRevisionIsIgnoredWhenTriedAgainAndWhateverItsNewestIsStoredAs) {
    const qint64 here = customer("here", "synced", "p:customers:here");
    const QString ref =
        R"({"customer_id":{"table":"customers","to_column":"id","local_uuid":"%1","server_id":""}})";
    // Makes successive revisions of one and the same invoice: server id and uuid are fixed, while
    // revision, number and parent vary. The number fills %1 and the finished reference %2.
    const auto invoice = [&](qint64 revision, int number, const QString& parent) {
        return pulled("sales_invoices", "s-20", "p:sales_invoices:20", revision,
                      QString(R"({"id":20,"invoice_number":%1,"customer_id":5,"company_id":1,)"
                              R"("_wexa_refs":%2})")
                          .arg(number)
                          .arg(QString(ref).arg(parent)));
    };
    // The first revision waits for a parent that comes after the second is
    // applied: tried again, it is older than what is applied.
    const qint64 waited = invoice(1, 7, "p:customers:90");
    const qint64 newer = invoice(2, 8, "p:customers:here");
    // The missing parent comes at revision 3, within the same merge. By then revision 2 of the
    // invoice is in place, so the waiting revision 1 could find its parent but is now too old.
    pulled("customers", "s-90", "p:customers:90", 3, R"({"id":90,"name":"late","company_id":1})");
    merge();
    EXPECT_EQ(inboxStatus(newer), "applied");
    EXPECT_EQ(inboxStatus(waited), "ignored");
    EXPECT_EQ(toInt(scalar("SELECT invoice_number FROM sales_invoices WHERE server_id='s-20'")), 8);
    // Number 8 and the customer "here" both come from revision 2, so nothing of the waiting
    // revision was written over it.
    EXPECT_EQ(toInt(scalar("SELECT customer_id FROM sales_invoices WHERE server_id='s-20'")), here);

    // An applied revision kept as text sorts above every number.
    AppDatabase::instance().db().execute("UPDATE sync_inbox SET revision='late' WHERE id=?",
                                         {newer});
    // As a number, 9 would be newer than the 2 applied before. Against the text 'late' it is the
    // lower one, since SQLite sorts text above numbers, so it is ignored and the invoice keeps
    // number 8.
    const qint64 numbered = invoice(9, 9, "p:customers:here");
    // Another row at a later revision shows that the odd stored revision affects just the invoice
    // it belongs to, not the rest of the merge.
    const qint64 other = pulled("customers", "s-91", "p:customers:91", 10,
                                R"({"id":91,"name":"other","company_id":1})");
    merge();
    EXPECT_EQ(inboxStatus(numbered), "ignored");
    EXPECT_EQ(inboxStatus(other), "applied");
    EXPECT_EQ(toInt(scalar("SELECT invoice_number FROM sales_invoices WHERE server_id='s-20'")), 8);
}

TEST_F(MergeTest, AMalformedRowIsKeptAsAnErrorWithItsReasonAndStopsNothing) {
    struct Case {
        const char* name;
        const char* payload;
        const char* reason;  // part of the error kept with the row
    };
    // The payloads fail at different depths: text that does not parse, JSON that is not an object,
    // and an object in which one column holds an object or a list. For the last kind the reason
    // must contain the name of the column.
    const Case cases[] = {
        {"not JSON", "{name:", ""},
        {"a list for a payload", R"([{"name":"x"}])", "not a JSON object"},
        {"a text for a payload", R"("x")", "not a JSON object"},
        {"an object in a column", R"({"name":{"first":"x"},"company_id":1})", "name"},
        {"a list in a column", R"({"name":"x","phone":["1","2"],"company_id":1})", "phone"},
    };
    // Kept in step with cases, so rows[i] is the inbox row of cases[i] in the check below.
    QList<qint64> rows;
    qint64 revision = 0;
    for (const Case& c : cases) {
        ++revision;
        rows.append(pulled("customers", QStringLiteral("m-%1").arg(revision),
                           QStringLiteral("p:customers:m%1").arg(revision), revision, c.payload));
    }
    // The malformed rows take revisions 1 to 5 and this one 6, so it is reached after all of them
    // have failed.
    const qint64 good = pulled("customers", "g-1", "p:customers:g", ++revision,
                               R"({"name":"good","company_id":1})");
    const SyncMergeResult result = merge();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(inboxStatus(rows[i]), "error");
        const QString error = toText(scalar("SELECT error FROM sync_inbox WHERE id=?", {rows[i]}));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(cases[i].reason)) << error.toStdString();
    }
    EXPECT_EQ(inboxStatus(good), "applied");
    // Malformed rows have a count of their own, five here. They are kept out of mergeErrors and
    // conflicts, which matter to the transfer.
    EXPECT_EQ(result.malformed, static_cast<int>(std::size(cases)));
    // Nothing a transfer would stop for.
    EXPECT_EQ(result.mergeErrors, 0);
    EXPECT_EQ(result.conflicts, 0);
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM customers WHERE server_id LIKE 'm-%'")), 0);
}

TEST_F(MergeTest, APayloadTextThatIsNotUtf8IsReadWithItsFaultsReplaced) {
    // {"name":"a<0xFF>b","company_id":1} stored as text.
    const qint64 row = AppDatabase::instance().rawInsert(
        "INSERT INTO sync_inbox (server_id, table_name, local_uuid, revision, payload_json) "
        "VALUES ('u-1', 'customers', 'p:customers:u1', 1, CAST(x'7b226e616d65223a2261ff62222c22"
        "636f6d70616e795f6964223a317d' AS TEXT))");
    // pulled() takes its payload as a QString, which cannot carry a raw invalid byte, so the bytes
    // are written as a blob and cast to text in SQL. This payload is still not valid JSON once its
    // fault is replaced, so it ends as an error.
    const qint64 broken = AppDatabase::instance().rawInsert(
        "INSERT INTO sync_inbox (server_id, table_name, local_uuid, revision, payload_json) "
        "VALUES ('u-2', 'customers', 'p:customers:u2', 2, CAST(x'7b226e616d65ff' AS TEXT))");
    merge();
    EXPECT_EQ(inboxStatus(row), "applied");
    // QString::fromUtf8 puts the replacement character where the byte 0xFF stood, which is the
    // name expected in the table. The literal is split because a "b" right after \xFF would be
    // read as another hex digit.
    EXPECT_EQ(toText(scalar("SELECT name FROM customers WHERE server_id='u-1'")),
              QString::fromUtf8("a\xFF"
                                "b"));
    EXPECT_EQ(inboxStatus(broken), "error");
}

TEST_F(MergeTest, APulledDeletionOfARowDocumentsNameIsAConflict) {
    // Both customers are synced, so an unsent change cannot be the reason for a refusal. The one
    // difference that matters is the invoice that names the first.
    const qint64 named = customer("named", "synced", "me:customers:named");
    const qint64 free = customer("free", "synced", "me:customers:free");
    insertRow("sales_invoices", Row{{"invoice_number", 1},
                                    {"customer_id", named},
                                    {"total", 10.0},
                                    {"sync_status", "synced"}});
    const qint64 item = insertRow(
        "items", Row{{"name", "دواء"}, {"sync_status", "synced"}, {"local_uuid", "me:items:1"}});
    insertRow("inventory_movements", Row{{"item_id", item},
                                         {"movement_type", "IN"},
                                         {"quantity", 1.0},
                                         {"sync_status", "synced"}});
    const qint64 refused = pulled("customers", "d-1", "me:customers:named", 1, "{}", "delete");
    const qint64 itemRefused = pulled("items", "d-2", "me:items:1", 2, "{}", "delete");
    const qint64 allowed = pulled("customers", "d-3", "me:customers:free", 3, "{}", "delete");

    const SyncMergeResult result = merge();
    EXPECT_EQ(inboxStatus(refused), "conflict");
    // The error names the table whose row still refers to the customer, which tells the user where
    // to look. The item below is held in the same way by its stock movement.
    EXPECT_TRUE(toText(scalar("SELECT error FROM sync_inbox WHERE id=?", {refused}))
                    .contains("sales_invoices"));
    EXPECT_EQ(inboxStatus(itemRefused), "conflict");
    EXPECT_TRUE(toText(scalar("SELECT error FROM sync_inbox WHERE id=?", {itemRefused}))
                    .contains("inventory_movements"));
    EXPECT_FALSE(scalar("SELECT 1 FROM customers WHERE id=?", {named}).isNull());
    EXPECT_FALSE(scalar("SELECT 1 FROM items WHERE id=?", {item}).isNull());
    EXPECT_EQ(inboxStatus(allowed), "applied");
    EXPECT_TRUE(scalar("SELECT 1 FROM customers WHERE id=?", {free}).isNull());
    EXPECT_EQ(result.conflicts, 2);
    EXPECT_EQ(result.mergeErrors, 0);
}

TEST_F(MergeTest, APeerNeverSetsLocalPathsPasswordsOrStockFigures) {
    // The payload brings a local file path, a password and a sync_status of its own. The row is
    // still applied: such values are left out instead of the whole row being refused.
    const qint64 notice = pulled(
        "customer_payment_confirmations", "n-1", "p:cpc:1", 1,
        R"({"customer_id":1,"amount":5.0,"transfer_date":"2026-05-01","company_id":1,"notice_file_path":"/etc/passwd","password":"x","sync_status":"pending"})");
    const qint64 item = pulled("items", "i-1", "p:items:1", 2,
                               R"({"name":"Brufen","quantity":99.0,"company_id":1})");
    merge();
    EXPECT_EQ(inboxStatus(notice), "applied");
    EXPECT_TRUE(scalar("SELECT notice_file_path FROM customer_payment_confirmations WHERE "
                       "server_id='n-1'")
                    .isNull());
    // The payload says "pending", but a row that has just come from the server has nothing to
    // send, so the merge sets "synced" itself.
    EXPECT_EQ(toText(scalar("SELECT sync_status FROM customer_payment_confirmations WHERE "
                            "server_id='n-1'")),
              "synced");
    EXPECT_EQ(inboxStatus(item), "applied");
    // The peer claims 99 in stock. The figure stays at 0 because stock follows movements, and none
    // was pulled for this item.
    EXPECT_DOUBLE_EQ(toDouble(scalar("SELECT quantity FROM items WHERE server_id='i-1'")), 0.0);
    EXPECT_EQ(toText(scalar("SELECT sync_status FROM items WHERE server_id='i-1'")), "synced");
}

// A peer corrects a movement it sent before, then takes it back: the branch
// stock and the item's figure follow each change, as they follow an insert.
TEST_F(MergeTest, APulledChangeOrDeletionOfAnAppliedMovementMovesTheStockBack) {
    const QString ref =
        R"({"item_id":{"table":"items","to_column":"id","local_uuid":"p:items:5","server_id":""}})";
    // Each call is a further revision of the same movement, with the same server id and uuid, so
    // the merge has to correct what it applied before instead of adding a second movement.
    const auto movement = [&](double quantity, qint64 revision, const QString& operation) {
        return pulled("inventory_movements", "m-1", "p:inventory_movements:1", revision,
                      QString(R"({"id":1,"item_id":5,"store_id":1,"quantity":%1,)"
                              R"("movement_type":"IN","company_id":1,"_wexa_refs":%2})")
                          .arg(quantity)
                          .arg(ref),
                      operation);
    };
    pulled("items", "i-5", "p:items:5", 1, R"({"id":5,"name":"Brufen","company_id":1})");
    movement(10, 2, "upsert");
    merge();
    const qint64 item = toInt(scalar("SELECT id FROM items WHERE server_id='i-5'"));
    // Reads the stock in both places it is kept: the sum over the branches and the figure on the
    // item. COALESCE turns a sum over no rows into 0, and comparing the pair shows at once if the
    // two drift apart.
    const auto stock = [&] {
        return std::pair{toDouble(scalar("SELECT COALESCE(SUM(quantity), 0) FROM "
                                         "branch_item_stocks WHERE item_id = ?",
                                         {item})),
                         toDouble(scalar("SELECT quantity FROM items WHERE id = ?", {item}))};
    };
    // The extra parentheses are needed because the macro would otherwise take the comma inside the
    // braces as the start of another argument.
    EXPECT_EQ(stock(), (std::pair{10.0, 10.0}));
    // The correction from 10 to 4 has to take back the first quantity before adding the new one:
    // the stock must be 4, not 14.
    movement(4, 3, "upsert");
    merge();
    EXPECT_EQ(stock(), (std::pair{4.0, 4.0}));
    // The deletion takes back the 4 that counts now, not the 10 first sent, so both figures return
    // to 0.
    movement(4, 4, "delete");
    merge();
    EXPECT_EQ(stock(), (std::pair{0.0, 0.0}));
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM inventory_movements")), 0);
}

}  // namespace
}  // namespace wexa
