#include "db/schema_maintenance.h"
#include "context/tenant_database.h"

#include "db/app_database.h"
#include "db/connection.h"
#include "db/sql_executor.h"
#include "db/startup_steps.h"
#include "fixtures/expect_failure.h"
#include "fixtures/test_folders.h"
#include "support/errors.h"
#include "support/values.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace wexa {
namespace {

// A stamp far in the past, in the form of SQLite's CURRENT_TIMESTAMP. A row that still carries it
// was not restamped, and a renewed stamp differs from it at once, so no test has to wait for the
// clock to move.
const QString kOldStamp = QStringLiteral("2000-01-01 00:00:00");
// Pasted at the end of a column list. The default on sync_status matters for rows inserted without
// naming it: they start as 'pending'.
const QString kSyncColumns = QStringLiteral(
    "local_uuid TEXT, server_id TEXT, sync_status TEXT NOT NULL DEFAULT 'pending', "
    "sync_error TEXT, updated_at TEXT");

// Each test works on its own small database holding only the tables it needs,
// so the steps are seen on exactly the shapes they must cope with.
class SchemaMaintenanceTest : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared below, so the folder exists
    // before the connection's path is built from it, and the connection exists before the handle
    // takes it.
    SchemaMaintenanceTest()
        : _connection(std::make_shared<Connection>(_dir.filePath("fixture.db"))), db(_connection) {
        // SQLite keeps this switch per connection, not in the file, which is why reopen() has to
        // set it again. The journal mode of the next line is stored in the database file and
        // survives a reopening.
        db.execute("PRAGMA foreign_keys = ON");
        db.execute("PRAGMA journal_mode = WAL");
    }

    // AUTOINCREMENT makes SQLite remember the highest id ever given, even after the rows are
    // deleted. The emptying test relies on that: without it, ids would start at 1 again on their
    // own and the check would prove nothing.
    void createSyncTable(const QString& table, const QString& columns = "name TEXT, price REAL") {
        db.execute(QString("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, %2, %3)")
                       .arg(table, columns, kSyncColumns));
    }
    // is_active is the column the archive guard sets to 0 instead of letting a referenced item go,
    // so tests of the guard need it here.
    void createItems() {
        createSyncTable("items", "name TEXT, price REAL, is_active INTEGER NOT NULL DEFAULT 1");
    }
    void createSyncQueue() {
        db.execute(
            "CREATE TABLE sync_queue (id INTEGER PRIMARY KEY AUTOINCREMENT, table_name TEXT NOT "
            "NULL, record_id INTEGER, operation TEXT NOT NULL, payload_json TEXT NOT NULL, status "
            "TEXT NOT NULL DEFAULT 'pending', error TEXT, attempts INTEGER NOT NULL DEFAULT 0, "
            "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, synced_at TEXT)");
    }
    // Type and name are compared exactly, letter case included, and an index is never mistaken for
    // a trigger of the same name.
    bool exists(const QString& type, const QString& name) const {
        return !db.rawQuery("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?", {type, name})
                    .isEmpty();
    }
    // A table name cannot be bound as a parameter, so it is put into the text between double
    // quotes.
    int count(const QString& table) const {
        return toInt(db.scalar(QString("SELECT COUNT(*) FROM \"%1\"").arg(table)));
    }
    QStringList indexColumns(const QString& index) const {
        QStringList names;
        for (const Row& row : db.rawQuery("SELECT name FROM pragma_index_info(?)", {index})) {
            names.append(toText(row.value("name")));
        }
        return names;
    }
    // An empty Row means the item is gone. The guard tests use this to tell a deleted item from an
    // archived one, which still has its row.
    Row itemRow(qint64 id) const {
        const Rows rows = db.rawQuery(
            "SELECT is_active, sync_status, sync_error, updated_at FROM items WHERE id = ?", {id});
        return rows.isEmpty() ? Row{} : rows.first();
    }
    // SQLite raises this number with every schema change. Dropping a trigger and creating it again
    // with the same text leaves sqlite_master looking equal but still moves the number, so it
    // catches needless rewriting.
    qint64 schemaVersion() const { return toInt(db.scalar("PRAGMA schema_version")); }
    // The handle has to be replaced together with the connection, since the earlier one was made
    // for the connection just closed. The file itself stays, so tables, triggers and rows are
    // those of the previous start.
    void reopen() {
        _connection->close();
        _connection = std::make_shared<Connection>(_dir.filePath("fixture.db"));
        db = DatabaseHandle(_connection);
        db.execute("PRAGMA foreign_keys = ON");
    }

    // Members are destroyed in reverse order, so the handle and the connection go before the
    // folder. Moving _dir below them would remove the folder while the database file may still be
    // open.
    QTemporaryDir _dir;
    std::shared_ptr<Connection> _connection;
    DatabaseHandle db;
};

// An edit must send the row again, while the marks the sync itself writes must stay as written. If
// marking a row 'synced' made it 'pending' again, the row would never count as sent.
TEST_F(SchemaMaintenanceTest, ChangeTriggerDirtiesChangedRowsButNotTheSyncsOwnMarks) {
    createItems();
    ensureSyncDirtyTriggers(db);
    struct Case {
        const char* label;
        const char* status;
        const char* error;
        // The SET clause goes into the statement as text because the cases change different
        // columns, and which columns change is exactly what the trigger has to tell apart.
        const char* set;
        const char* expectedStatus;
        const char* expectedError;  // nullptr: NULL
        bool stamped;               // updated_at renewed by the trigger
    };
    // The third case shows that a row already pending is left alone: price becomes 2, but the
    // stamp stays at 2000-01-01. The failed row, by contrast, loses its 'timeout' and gets a new
    // stamp along with the pending status.
    const Case cases[] = {
        {"synced row edited", "synced", nullptr, "price = 2", "pending", nullptr, true},
        {"failed row edited", "error", "timeout", "price = 2", "pending", nullptr, true},
        {"pending row edited", "pending", nullptr, "price = 2", "pending", nullptr, false},
        {"sync marks a pending row synced", "pending", nullptr,
         "sync_status = 'synced', server_id = 'S1'", "synced", nullptr, false},
        {"sync marks a failed row synced", "error", "timeout",
         "sync_status = 'synced', sync_error = NULL", "synced", nullptr, false},
        {"sync marks a synced row failed", "synced", nullptr,
         "sync_status = 'error', sync_error = 'refused'", "error", "refused", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const qint64 id = db.rawInsert(
            "INSERT INTO items (name, price, sync_status, sync_error, updated_at) "
            "VALUES ('x', 1, ?, ?, ?)",
            {c.status, c.error ? QVariant(c.error) : QVariant(), kOldStamp});
        // SQLite does not count rows changed by a trigger, so the result stays 1 even when the
        // trigger updates the same row once more.
        EXPECT_EQ(db.rawUpdate(QString("UPDATE items SET %1 WHERE id = ?").arg(c.set), {id}), 1);
        const Row row = itemRow(id);
        EXPECT_EQ(toText(row.value("sync_status")), c.expectedStatus);
        if (c.expectedError) {
            EXPECT_EQ(toText(row.value("sync_error")), c.expectedError);
        } else {
            EXPECT_TRUE(row.value("sync_error").isNull());
        }
        const QString stamp = toText(row.value("updated_at"));
        if (c.stamped) {
            // Besides being new, the stamp must keep the 19-character form with a space and no
            // fraction, the same as kOldStamp, so that stamps compare correctly as text.
            EXPECT_NE(stamp, kOldStamp);
            EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                            .match(stamp)
                            .hasMatch())
                << stamp.toStdString();
        } else {
            EXPECT_EQ(stamp, kOldStamp);
        }
    }
}

// Three conditions must hold together, and each of the other tables breaks one of them: customers
// has no sync_status, pharmacy_drug_profiles has no id, and notes has both columns but is not on
// the list of synchronised tables.
TEST_F(SchemaMaintenanceTest, OnlySynchronisedTablesWithIdAndSyncStatusGetTriggerAndIndex) {
    createItems();
    db.execute("CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT)");  // before upgrade
    db.execute(QString("CREATE TABLE pharmacy_drug_profiles (item_id INTEGER PRIMARY KEY, %1)")
                   .arg(kSyncColumns));  // no id
    createSyncTable("notes");            // not synchronised
    ensureSyncDirtyTriggers(db);         // most synchronised tables are missing: skipped

    struct Expectation {
        const char* table;
        bool equipped;
    };
    const Expectation before[] = {
        {"items", true}, {"customers", false}, {"pharmacy_drug_profiles", false}, {"notes", false}};
    for (const auto& e : before) {
        SCOPED_TRACE(e.table);
        EXPECT_EQ(exists("trigger", QString("trg_%1_sync_dirty").arg(e.table)), e.equipped);
        EXPECT_EQ(exists("index", QString("idx_%1_sync_status").arg(e.table)), e.equipped);
    }
    // The order of the columns counts. With sync_status first, the rows of one status lie
    // together, and within them the entries are sorted by id, so reading them in id order needs no
    // extra sort.
    EXPECT_EQ(indexColumns("idx_items_sync_status"), (QStringList{"sync_status", "id"}));

    // Once the upgrade has given customers its sync column, the next start equips it.
    db.execute("ALTER TABLE customers ADD COLUMN sync_status TEXT NOT NULL DEFAULT 'pending'");
    // The step looks at the columns anew on each call. Having skipped customers the first time
    // must not stop it now, and items, equipped already, must not make the second call fail.
    ensureSyncDirtyTriggers(db);
    EXPECT_TRUE(exists("trigger", "trg_customers_sync_dirty"));
    EXPECT_TRUE(exists("index", "idx_customers_sync_status"));
}

// The trigger may name only columns the table has. SQLite accepts a trigger that sets an unknown
// column and raises the error later, when an update fires it, so creating the trigger without an
// error proves nothing and the test has to run an update.
TEST_F(SchemaMaintenanceTest, TriggerOfATableWithoutErrorAndStampColumnsKeepsUpdatesWorking) {
    db.execute("CREATE TABLE stores (id INTEGER PRIMARY KEY, name TEXT, sync_status TEXT)");
    db.execute("INSERT INTO stores (id, name, sync_status) VALUES (1, 'main', 'synced')");
    ensureSyncDirtyTriggers(db);
    EXPECT_EQ(db.rawUpdate("UPDATE stores SET name = 'front' WHERE id = 1"), 1);
    EXPECT_EQ(toText(db.scalar("SELECT sync_status FROM stores WHERE id = 1")), "pending");
}

// A trigger with the right name but an old body is planted first. A step that looked only at the
// name would keep it: the update would then write 'old rule' into sync_error and leave the status
// at 'synced', the reverse of what is expected below.
TEST_F(SchemaMaintenanceTest, ChangedTriggerDefinitionIsReplacedAndAnUnchangedOneIsLeftAlone) {
    createItems();
    db.execute(
        "CREATE TRIGGER trg_items_sync_dirty AFTER UPDATE ON items BEGIN "
        "UPDATE items SET sync_error = 'old rule' WHERE id = NEW.id; END");
    ensureSyncDirtyTriggers(db);
    db.execute("INSERT INTO items (id, name, sync_status) VALUES (1, 'x', 'synced')");
    db.execute("UPDATE items SET price = 3 WHERE id = 1");
    EXPECT_EQ(toText(itemRow(1).value("sync_status")), "pending");
    EXPECT_TRUE(itemRow(1).value("sync_error").isNull());
}

// Maintenance runs at each start, so a start with nothing to do must not touch the schema. Equal
// schema versions before and after the second round show that nothing was dropped, created or
// replaced.
TEST_F(SchemaMaintenanceTest, SecondStartFindsEverythingInPlaceAndRewritesNoSchema) {
    createItems();
    createSyncQueue();
    // This table serves two steps at once: sales_invoice_id is there for the parent index, and the
    // foreign key on item_id gives the archive guard a reference to protect.
    db.execute(
        "CREATE TABLE sales_invoice_items (id INTEGER PRIMARY KEY, sales_invoice_id INTEGER, "
        "item_id INTEGER REFERENCES items(id))");
    // The lambda reaches db through the fixture, so after reopen() the four steps work on the new
    // handle and not on a copy of the old one.
    const auto start = [&] {
        reopen();  // each start has a connection of its own
        ensureSyncDirtyTriggers(db);
        ensurePerformanceIndexes(db);
        runLightHousekeeping(db);
        ensureItemArchiveGuard(db);
    };
    start();
    // These three checks give the comparison its meaning: had the first start built nothing, two
    // equal versions would say nothing about rewriting.
    ASSERT_TRUE(exists("trigger", "trg_items_sync_dirty"));
    ASSERT_TRUE(exists("trigger", "trg_wexa_items_archive_on_delete"));
    ASSERT_TRUE(exists("index", "idx_sales_items_parent"));
    // The version is stored in the database file, so the number read here can be compared with the
    // one read through the connection of the next start.
    const qint64 version = schemaVersion();
    start();
    EXPECT_EQ(schemaVersion(), version);
}

// An index is built only when its table has the columns it needs. customers lacks the name column
// and items does not exist at all; both are passed over without an error, and the other indexes
// are still built.
TEST_F(SchemaMaintenanceTest, PerformanceIndexesAreBuiltWhereTheirTablesAllowIt) {
    db.execute(
        "CREATE TABLE sales_invoices (id INTEGER PRIMARY KEY, company_id INTEGER, fiscal_year_id "
        "INTEGER, customer_id INTEGER, invoice_number TEXT, date TEXT)");
    db.execute("CREATE TABLE customers (id INTEGER PRIMARY KEY, company_id INTEGER)");  // no name
    createSyncQueue();
    ensurePerformanceIndexes(db);
    ensurePerformanceIndexes(db);  // repeatable

    struct Case {
        const char* index;
        QStringList columns;  // empty: the index cannot exist
    };
    const Case cases[] = {
        {"idx_sales_scope_date", {"company_id", "fiscal_year_id", "date", "id"}},
        {"idx_sales_customer_date", {"customer_id", "date", "id"}},
        {"idx_sales_number_scope", {"company_id", "fiscal_year_id", "invoice_number"}},
        {"idx_sync_queue_status_id", {"status", "id"}},
        {"idx_sync_queue_synced_at", {"status", "synced_at"}},
        {"idx_customers_company_name", {}},
        {"idx_items_company_name", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Both checks agree for an absent index: exists() is false, and indexColumns() gives an
        // empty list equal to the empty one in the case.
        EXPECT_EQ(exists("index", c.index), !c.columns.isEmpty());
        EXPECT_EQ(indexColumns(c.index), c.columns);
    }
}

TEST_F(SchemaMaintenanceTest, FullDiskStopsTheStepsThatSkipMissingTables) {
    // A missing table is skipped; a full disk must not be, or the start-up
    // would pass for done and the first sale would meet it instead.
    db.execute(
        "CREATE TABLE sales_invoices (id INTEGER PRIMARY KEY, company_id INTEGER, fiscal_year_id "
        "INTEGER, customer_id INTEGER, invoice_number TEXT, date TEXT)");
    // Fills the table with two thousand rows, dated 'd1' to 'd2000', so that an index over them
    // clearly needs pages the database does not have yet.
    db.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO sales_invoices (company_id, date) SELECT i, 'd' || i FROM n");
    db.execute("PRAGMA max_page_count = " + toText(db.scalar("PRAGMA page_count")));
    // Written as try and catch because the type alone is not enough: a DbError about a missing
    // table would have the same type, and isStorageFailure() is what tells the two apart.
    try {
        ensurePerformanceIndexes(db);
        ADD_FAILURE() << "the full disk was skipped";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.isStorageFailure()) << error.message().toStdString();
    }
    EXPECT_FALSE(exists("index", "idx_sales_scope_date"));
}

// A new tenant must not inherit the rows of the template, but needs its basic data. Tenant tables
// are emptied and their ids start again at 1, while accounts and sales_package_items keep their
// rows.
TEST_F(SchemaMaintenanceTest, EmptyingAFreshTemplateClearsTenantRowsAndRestartsTheirIds) {
    createItems();
    createSyncQueue();
    db.execute("CREATE TABLE app_config (key TEXT PRIMARY KEY, value TEXT)");
    db.execute("CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, username TEXT)");
    db.execute("CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT)");
    db.execute(
        "CREATE TABLE sales_invoice_items (id INTEGER PRIMARY KEY AUTOINCREMENT, item_id "
        "INTEGER REFERENCES items(id))");
    // A kept table that points at items: the emptying must not be stopped by it.
    db.execute(
        "CREATE TABLE sales_package_items (id INTEGER PRIMARY KEY, item_id INTEGER NOT NULL "
        "REFERENCES items(id))");
    // The items get the ids 1, 2 and 3. Item 1 is used by an invoice line that is emptied too,
    // item 2 by a package line that stays.
    db.execute("INSERT INTO items (name) VALUES ('a'), ('b'), ('c')");
    db.execute("INSERT INTO sales_invoice_items (item_id) VALUES (1)");
    db.execute("INSERT INTO sales_package_items (item_id) VALUES (2)");
    db.execute("INSERT INTO users (username) VALUES ('template'), ('demo')");
    db.execute("INSERT INTO accounts (name) VALUES ('cash'), ('bank')");
    db.execute(
        "INSERT INTO sync_queue (table_name, operation, payload_json) VALUES ('items', 'insert', "
        "'{}')");
    ensureItemArchiveGuard(db);  // would turn the deletion of item 2 into archiving
    ASSERT_TRUE(exists("trigger", "trg_wexa_items_archive_on_delete"));

    // Two things could keep item 2 alive: the guard, which archives instead of deleting, and the
    // foreign key of the kept package line. A count of 0 for items below shows that neither got in
    // the way.
    emptyTemplateTables(db);

    for (const char* table : {"items", "sync_queue", "users", "sales_invoice_items"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(table), 0);
    }
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_EQ(count("sales_package_items"), 1);
    // Without a reset the next ids would be 4 for items and 3 for users, since AUTOINCREMENT goes
    // on from the highest id ever given. accounts kept its two rows, so its counter must go on and
    // give 3.
    EXPECT_EQ(db.rawInsert("INSERT INTO items (name) VALUES ('first')"), 1);
    EXPECT_EQ(db.rawInsert("INSERT INTO users (username) VALUES ('admin')"), 1);
    EXPECT_EQ(db.rawInsert("INSERT INTO accounts (name) VALUES ('third')"), 3);
    // The step records that it ran. This stamp has a 'T' and a fraction of a second, unlike the
    // one the change triggers write, so the two patterns in these tests are not interchangeable.
    const QString cleared =
        toText(db.scalar("SELECT value FROM app_config WHERE key = 'tenant_template_cleared_at'"));
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d+$")
                    .match(cleared)
                    .hasMatch())
        << cleared.toStdString();
    // Enforcement must be on again afterwards, or the rest of the session would accept rows that
    // point at nothing.
    EXPECT_EQ(toInt(db.scalar("PRAGMA foreign_keys")), 1);
}

// The record in app_config belongs to the emptying. If it cannot be written, the deletions must be
// undone as well, or the database would be emptied without any sign of it.
TEST_F(SchemaMaintenanceTest, FailedEmptyingChangesNothingAndRestoresForeignKeys) {
    createItems();  // no app_config: the record of the emptying cannot be written
    db.execute("INSERT INTO items (name) VALUES ('a')");
    EXPECT_THROW(emptyTemplateTables(db), DbError);
    EXPECT_EQ(count("items"), 1);
    // SQLite ignores a change of this switch while a transaction is open, so a failing step has to
    // end its transaction before it can turn enforcement back on.
    EXPECT_EQ(toInt(db.scalar("PRAGMA foreign_keys")), 1);
}

// The label of each case is stored in table_name, which lets the test find its row again after the
// housekeeping. Only a row that is both 'synced' and older than the limit may go.
TEST_F(SchemaMaintenanceTest, HousekeepingDropsOnlySyncedOutboxRowsOlderThanThirtyDays) {
    createSyncQueue();
    struct Case {
        const char* label;
        const char* status;
        const char* syncedAt;  // SQL expression
        bool kept;
    };
    // The ages lie a day on either side of the limit, 29 and 31, so the time of day cannot change
    // the outcome. A NULL time compares as neither older nor newer, so a synced row without one
    // stays.
    const Case cases[] = {
        {"synced 29 days ago", "synced", "datetime('now', '-29 days')", true},
        {"synced 31 days ago", "synced", "datetime('now', '-31 days')", false},
        {"synced 31 days ago, local ISO text", "synced",
         "strftime('%Y-%m-%dT%H:%M:%f', 'now', '-31 days')", false},
        {"pending, stamped 31 days ago", "pending", "datetime('now', '-31 days')", true},
        {"failed, stamped 31 days ago", "failed", "datetime('now', '-31 days')", true},
        {"synced without a time", "synced", "NULL", true},
    };
    for (const Case& c : cases) {
        // Two ways of filling in are mixed on purpose: the time is an SQL expression that SQLite
        // must evaluate, so it is pasted in, while label and status are bound as values.
        db.execute(QString("INSERT INTO sync_queue (table_name, operation, payload_json, status, "
                           "synced_at) VALUES (?, 'update', '{}', ?, %1)")
                       .arg(c.syncedAt),
                   {c.label, c.status});
    }
    runLightHousekeeping(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(
            toInt(db.scalar("SELECT COUNT(*) FROM sync_queue WHERE table_name = ?", {c.label})),
            c.kept ? 1 : 0);
    }
}

TEST_F(SchemaMaintenanceTest, HousekeepingWithoutAnOutboxDoesNotFail) {
    EXPECT_NO_THROW(runLightHousekeeping(db));
}

// Items 1 to 3 are each used through a differently declared foreign key, item 4 is not used, and
// item 5 is not part of the delete. The guard has to find all three references from the schema
// alone.
TEST_F(SchemaMaintenanceTest, ArchiveGuardArchivesReferencedItemsAndDeletesTheOthers) {
    createItems();
    db.execute(
        "CREATE TABLE sales_invoice_items (id INTEGER PRIMARY KEY, item_id INTEGER REFERENCES "
        "items(id))");
    // A key naming no column points at the primary key.
    db.execute(
        "CREATE TABLE pharmacy_batches (id INTEGER PRIMARY KEY, item_id INTEGER, "
        "FOREIGN KEY (item_id) REFERENCES items)");
    // Names from the schema are quoted, whatever they hold.
    db.execute(
        "CREATE TABLE \"odd\"\"name\" (id INTEGER PRIMARY KEY, \"item ref\" INTEGER REFERENCES "
        "items(id))");
    // Every item starts as synced, with an old error and an old stamp, so each change that
    // archiving should make can be seen afterwards.
    for (int id = 1; id <= 5; ++id) {
        db.execute(
            "INSERT INTO items (id, name, sync_status, sync_error, updated_at) VALUES (?, "
            "'x', 'synced', 'old', ?)",
            {id, kOldStamp});
    }
    db.execute("INSERT INTO sales_invoice_items (item_id) VALUES (1)");
    db.execute("INSERT INTO pharmacy_batches (item_id) VALUES (2)");
    db.execute("INSERT INTO \"odd\"\"name\" (\"item ref\") VALUES (3)");
    // Both kinds of trigger sit on items here, so the archiving is checked with the change trigger
    // in place.
    ensureSyncDirtyTriggers(db);
    ensureItemArchiveGuard(db);

    // Only item 4 is really deleted, so the count is 1. The three kept rows are not counted, and
    // they do not stop the statement before it reaches item 4.
    EXPECT_EQ(db.rawDelete("DELETE FROM items WHERE id IN (1, 2, 3, 4)"), 1);

    for (qint64 id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        const Row row = itemRow(id);
        ASSERT_FALSE(row.isEmpty());
        EXPECT_EQ(toInt(row.value("is_active")), 0);
        EXPECT_EQ(toText(row.value("sync_status")), "pending");
        EXPECT_TRUE(row.value("sync_error").isNull());
        EXPECT_NE(toText(row.value("updated_at")), kOldStamp);
    }
    EXPECT_TRUE(itemRow(4).isEmpty());
    // Item 5 shows that the guard changes only the rows being deleted, not the whole table.
    EXPECT_EQ(toText(itemRow(5).value("sync_status")), "synced");
    EXPECT_EQ(toInt(itemRow(5).value("is_active")), 1);
}

// The guard is worked out again at each call. It is absent while no table has a foreign key to
// items, appears with stock_counts and goes away when that table is dropped.
TEST_F(SchemaMaintenanceTest, ArchiveGuardFollowsTheReferencesFoundAtEachStart) {
    db.execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, is_active INTEGER)");
    db.execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, item_id INTEGER)");  // no key
    ensureItemArchiveGuard(db);
    EXPECT_FALSE(exists("trigger", "trg_wexa_items_archive_on_delete"));

    db.execute(
        "CREATE TABLE stock_counts (id INTEGER PRIMARY KEY, item_id INTEGER REFERENCES "
        "items(id))");
    ensureItemArchiveGuard(db);
    db.execute("INSERT INTO items (id, name, is_active) VALUES (1, 'a', 1), (2, 'b', 1)");
    // notes has an item_id but declares no foreign key, so it does not protect item 2. The delete
    // below therefore removes item 2 and archives item 1.
    db.execute("INSERT INTO notes (item_id) VALUES (2)");
    db.execute("INSERT INTO stock_counts (item_id) VALUES (1)");
    // Items without sync columns are only archived.
    EXPECT_EQ(db.rawDelete("DELETE FROM items"), 1);
    EXPECT_EQ(toInt(db.scalar("SELECT is_active FROM items WHERE id = 1")), 0);
    EXPECT_EQ(count("items"), 1);

    db.execute("DROP TABLE stock_counts");
    // The guard has to go with the last reference. A trigger still reading the dropped table would
    // make every later delete on items fail.
    ensureItemArchiveGuard(db);
    EXPECT_FALSE(exists("trigger", "trg_wexa_items_archive_on_delete"));
    EXPECT_EQ(db.rawDelete("DELETE FROM items"), 1);
}

// Without is_active there is nothing to archive with. The step then keeps its hands off a guard
// that is already there, although sales_invoice_items does refer to items.
TEST_F(SchemaMaintenanceTest, ArchiveGuardIsLeftAloneWhenItemsCannotBeArchived) {
    db.execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)");  // no is_active
    db.execute(
        "CREATE TABLE sales_invoice_items (id INTEGER PRIMARY KEY, item_id INTEGER "
        "REFERENCES items(id))");
    const QString earlier =
        "CREATE TRIGGER trg_wexa_items_archive_on_delete BEFORE DELETE ON items BEGIN "
        "SELECT RAISE(IGNORE); END";
    db.execute(earlier);
    ensureItemArchiveGuard(db);
    // Comparing the stored text, and not just the name, also catches a guard that was dropped and
    // built anew with another body.
    EXPECT_EQ(toText(db.scalar("SELECT sql FROM sqlite_master WHERE name = ?",
                               {"trg_wexa_items_archive_on_delete"})),
              earlier);
}

// The steps pass over missing tables, and a database that cannot be read could look like one
// without tables. They must raise the error instead, or a start would carry on as if the
// maintenance had been done.
TEST_F(SchemaMaintenanceTest, ClosedDatabaseFailsEveryStepInsteadOfPassingForDone) {
    _connection->close();
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"sync triggers", [&] { ensureSyncDirtyTriggers(db); }},
        {"performance indexes", [&] { ensurePerformanceIndexes(db); }},
        {"emptying", [&] { emptyTemplateTables(db); }},
        {"housekeeping", [&] { runLightHousekeeping(db); }},
        {"item guard", [&] { ensureItemArchiveGuard(db); }},
    };
    for (const auto& [label, step] : steps) {
        SCOPED_TRACE(label);
        EXPECT_TRUE(test::failsWith<StateError>(step, "Database has not been initialized"));
    }
}

// On the shipped template after the whole start-up sequence, not a fixture.
TEST(SchemaMaintenanceStart, EveryTriggerAndIndexIsInPlaceAfterAStart) {
    // The tenant is bound before the opening, because openTenantDatabase() takes no argument and
    // has to learn from the binding which database to open.
    test::TestFolders folders;
    folders.bindTenant("demo", test::TenantStart::Fresh);
    openTenantDatabase();
    const DatabaseHandle db = AppDatabase::instance().db();
    const auto has = [&](const char* type, const QString& name) {
        return !db.rawQuery("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?", {type, name})
                    .isEmpty();
    };
    // Goes through the program's own list, so a table added to it is checked here without a change
    // to the test.
    for (const QString& table : synchronisedTables()) {
        SCOPED_TRACE(table.toStdString());
        // Medicine cards are keyed by item_id and have no `id`: no change trigger.
        const bool equipped = table != "pharmacy_drug_profiles";
        EXPECT_EQ(has("trigger", "trg_" + table + "_sync_dirty"), equipped);
        EXPECT_EQ(has("index", "idx_" + table + "_sync_status"), equipped);
    }
    // Spelled out by hand, unlike the tables above. An index that vanished from the step would
    // vanish from a list taken from it as well, and the test would still pass.
    const char* const performanceIndexes[] = {
        "idx_sales_scope_date",
        "idx_sales_customer_date",
        "idx_sales_number_scope",
        "idx_sales_items_parent",
        "idx_purchase_scope_date",
        "idx_purchase_supplier_date",
        "idx_purchase_number_scope",
        "idx_purchase_items_parent",
        "idx_sales_returns_scope_date",
        "idx_sales_returns_customer",
        "idx_sales_return_items_parent",
        "idx_purchase_returns_scope_date",
        "idx_purchase_returns_supplier",
        "idx_purchase_return_items_parent",
        "idx_journal_entries_scope_date",
        "idx_journal_entries_reference",
        "idx_journal_lines_entry",
        "idx_journal_lines_account_scope",
        "idx_payments_scope_date",
        "idx_payments_reference",
        "idx_inventory_scope_item_date",
        "idx_inventory_reference",
        "idx_vouchers_scope_date",
        "idx_vouchers_entity",
        "idx_expenses_scope_date",
        "idx_customers_company_name",
        "idx_suppliers_company_name",
        "idx_items_company_name",
        "idx_items_barcode",
        "idx_sync_queue_status_id",
        "idx_sync_queue_synced_at",
    };
    for (const char* index : performanceIndexes) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(has("index", index));
    }
    EXPECT_TRUE(has("trigger", "trg_wexa_items_archive_on_delete"));
    EXPECT_FALSE(db.scalar("SELECT value FROM app_config WHERE key = 'tenant_template_cleared_at'")
                     .isNull());
}

}  // namespace
}  // namespace wexa
