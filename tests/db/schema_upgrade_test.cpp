/*
 * Checks the schema upgrade at three depths: the routines that compare and add columns, the
 * upgrade called directly on a reduced in-memory database, and a tenant database opened through
 * the whole start-up. The tests of the last group can write an older database file, open it, read
 * what was added or filled in, and reopen it to see that a further start changes nothing. Their
 * helpers share the AppDatabase and InstallationBindingService singletons, so the tenant must be
 * bound before a path is asked for or a database opened. Comparisons of the whole schema go
 * through text lines, which makes a failure show the very objects that differ.
 */
#include "db/schema_upgrade.h"
#include "context/tenant_database.h"

#include "context/installation_binding_service.h"
#include "db/app_database.h"
#include "db/connection.h"
#include "db/db_texts.h"
#include "db/schema_maintenance.h"
#include "db/startup_steps.h"
#include "fixtures/test_folders.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace wexa {
namespace {

// Each call gives a new, empty database, since every ":memory:" connection has its own. Nothing
// here but the handle holds the connection, and the data goes when the connection does.
DatabaseHandle memoryDatabase() {
    return DatabaseHandle(std::make_shared<Connection>(QStringLiteral(":memory:")));
}

// The lines only one of the two lists holds, marked - and +; empty when equal.
std::string changes(const QStringList& before, const QStringList& after) {
    QStringList out;
    for (const QString& line : before) {
        if (!after.contains(line)) {
            out.append("- " + line);
        }
    }
    for (const QString& line : after) {
        if (!before.contains(line)) {
            out.append("+ " + line);
        }
    }
    // contains() ignores position and repetition, so two lists can pass both loops and still
    // differ. Without this check they would give the empty text that stands for equal.
    if (out.isEmpty() && before != after) {
        out.append("same lines in another order");
    }
    return out.join('\n').toStdString();
}

// The base tables the upgrade extends or reads, each reduced to the columns it
// reads; every other table a template may hold is absent.
const char* const kMinimalBaseTables = R"sql(
    CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, username TEXT);
    CREATE TABLE customers (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, phone TEXT);
    CREATE TABLE sales_invoices (id INTEGER PRIMARY KEY AUTOINCREMENT, invoice_number INTEGER,
        customer_id INTEGER, company_id INTEGER, fiscal_year_id INTEGER, total REAL, date TEXT);
    CREATE TABLE sales_invoice_items (id INTEGER PRIMARY KEY AUTOINCREMENT, quantity REAL);
    CREATE TABLE purchase_invoices (id INTEGER PRIMARY KEY AUTOINCREMENT);
    CREATE TABLE purchase_invoice_items (id INTEGER PRIMARY KEY AUTOINCREMENT, quantity REAL,
        pieces_added REAL, price REAL);
    CREATE TABLE sales_return_items (id INTEGER PRIMARY KEY AUTOINCREMENT);
    CREATE TABLE purchase_return_items (id INTEGER PRIMARY KEY AUTOINCREMENT);
    CREATE TABLE payments (id INTEGER PRIMARY KEY AUTOINCREMENT);
    CREATE TABLE permissions (id INTEGER PRIMARY KEY AUTOINCREMENT);
    CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT);
    CREATE TABLE items (id INTEGER PRIMARY KEY AUTOINCREMENT);
)sql";

// --- The column routine ---------------------------------------------------------

TEST(SchemaColumns, NamesCompareAsSqliteComparesThem) {
    // The names are UTF-16 literals with escapes, so the letters outside ASCII do not depend on
    // the encoding of the source file.
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool same;
    };
    // The last two pairs would match under full Unicode case rules: the accented letters differ
    // only in case, and the lower case of the KELVIN SIGN is a plain k. SQLite treats them as
    // different names, so the routine must too.
    const Case cases[] = {
        {u"unit_factor", u"unit_factor", true},
        {u"unit_factor", u"UNIT_Factor", true},
        {u"unit_factor", u"unit_factors", false},
        {u"base_qty", u"base_qtx", false},
        // SQLite folds ASCII letters only.
        {u"\u00e9t\u00e9", u"\u00c9T\u00c9", false},
        {u"\u212a", u"k", false},  // KELVIN SIGN
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        SCOPED_TRACE((a + " / " + b).toStdString());
        // Checked in both directions because callers may pass the declared and the existing name
        // in either order.
        EXPECT_EQ(sameColumnName(a, b), c.same);
        EXPECT_EQ(sameColumnName(b, a), c.same);
    }
}

// The cases share one table and build on each other, so their order must stay. The first adds
// unit_factor, which makes UNIT_FACTOR count as present in the second, and the last repeats names
// added by the first and third.
TEST(SchemaColumns, EnsureColumnsAddsOnlyWhatIsMissingIgnoringLetterCase) {
    const DatabaseHandle db = memoryDatabase();
    db.execute("CREATE TABLE lines (id INTEGER PRIMARY KEY, Base_Quantity REAL)");
    struct Case {
        const char* name;
        ColumnDeclarations columns;
        // The names the call reports as added, in the order and spelling in which they were
        // declared. An empty list means that the table already had everything.
        QStringList added;
    };
    const Case cases[] = {
        {"missing columns are added in the given order",
         {{"unit_factor", "REAL NOT NULL DEFAULT 1"}, {"note", "TEXT"}},
         {"unit_factor", "note"}},
        {"a column differing only in letter case counts as present",
         {{"base_quantity", "REAL"}, {"UNIT_FACTOR", "REAL"}},
         {}},
        {"a name listed twice in two casings is added once",
         {{"label", "TEXT"}, {"LABEL", "TEXT"}},
         {"label"}},
        {"a repeated call adds nothing", {{"unit_factor", "REAL"}, {"label", "TEXT"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ensureColumns(db, "lines", c.columns), c.added);
    }
    // New columns follow the existing ones in the order they were added. label appears once, in
    // the spelling that came first, and Base_Quantity keeps its own.
    EXPECT_EQ(db.columnsOf("lines"),
              (QStringList{"id", "Base_Quantity", "unit_factor", "note", "label"}));
    db.execute("INSERT INTO lines (id) VALUES (1)");
    // The row names only its id, so the 1 comes from the default in the declaration, which shows
    // that the type text reaches the table whole.
    EXPECT_DOUBLE_EQ(toDouble(db.scalar("SELECT unit_factor FROM lines")), 1.0);
    // The lookup ignores letter case but compares whole names: quantity is not found, although it
    // is a part of Base_Quantity.
    EXPECT_TRUE(columnExists(db, "lines", "BASE_QUANTITY"));
    EXPECT_FALSE(columnExists(db, "lines", "quantity"));
}

// Names go into the ALTER TABLE text and cannot be bound, so a name with a semicolon, a space or a
// quote is refused as an argument. A well-formed name of a table that does not exist is a database
// error instead.
TEST(SchemaColumns, EnsureColumnsRefusesAMissingTableAndBadNames) {
    const DatabaseHandle db = memoryDatabase();
    db.execute("CREATE TABLE lines (id INTEGER PRIMARY KEY)");
    EXPECT_THROW(ensureColumns(db, "no_such_table", {{"a", "TEXT"}}), DbError);
    EXPECT_THROW(ensureColumns(db, "lines", {{"a; DROP TABLE lines", "TEXT"}}), ArgumentError);
    EXPECT_THROW(ensureColumns(db, "lines\"", {{"a", "TEXT"}}), ArgumentError);
    // The table is still there, so the DROP TABLE inside the refused column name was never run.
    EXPECT_TRUE(db.tableExists("lines"));
    EXPECT_FALSE(db.tableExists("LINES"));  // an exact name, as sqlite_master holds it
}

// --- The upgrade on reduced databases ---------------------------------------------

TEST(SchemaUpgradeReduced, SkipsAbsentSynchronisedTablesButNeedsEveryBaseTable) {
    struct Case {
        const char* name;
        const char* drop;  // a base table removed before the upgrade, or nothing
        bool fails;
    };
    // The two kinds of absence are treated differently. An optional table that is missing is
    // skipped, but a missing base table must stop the upgrade, or an incomplete database would
    // pass for an upgraded one.
    const Case cases[] = {
        {"only the base tables: assets, vouchers and the like are skipped", nullptr, false},
        {"customers missing", "customers", true},
        {"purchase return lines missing", "purchase_return_items", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case, so that a table dropped in one is present again in the
        // next.
        const DatabaseHandle db = memoryDatabase();
        db.execute(kMinimalBaseTables);
        if (c.drop != nullptr) {
            db.execute(QStringLiteral("DROP TABLE %1").arg(c.drop));
        }
        if (c.fails) {
            EXPECT_THROW(ensureOnlineOfflineSchema(db), DbError);
            continue;
        }
        ensureOnlineOfflineSchema(db);
        // Sync columns go only to tables that exist; the upgrade does not create assets just to
        // extend it.
        EXPECT_FALSE(db.tableExists("assets"));
        for (const char* table : {"users", "customers", "items", "payments", "accounts"}) {
            SCOPED_TRACE(table);
            for (const ColumnDeclaration& column : syncColumns()) {
                EXPECT_TRUE(columnExists(db, table, column.name)) << column.name.toStdString();
            }
        }
    }
}

// Sales to walk-in customers have nobody to notify. The upgrade has to leave their invoices out
// whatever the number of walk-in rows, and a customer id without a row must not be taken for a
// walk-in.
TEST(SchemaUpgradeReduced, InvoicesOfEveryWalkInRowGetNoNotification) {
    // The walk-in ids are read first; none, several, or more than fit a list.
    struct Case {
        const char* name;
        int walkInRows;  // customers 1..n carry the walk-in marker
        QList<int> notified;
    };
    // The three invoices belong to customers 1, 2 and 1000. With no walk-in rows all three are
    // notified, although customers 1 and 2 do not exist; with two rows or 600, customers 1 and 2
    // are walk-ins and only invoice 3 is left.
    const Case cases[] = {
        {"no walk-in row: a missing customer row counts as registered", 0, {1, 2, 3}},
        {"two walk-in rows", 2, {3}},
        {"more walk-in rows than are bound one by one", 600, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseHandle db = memoryDatabase();
        db.execute(kMinimalBaseTables);
        // The ids run from 1 to at most 600 and so stay clear of 1000, the id of the registered
        // customer.
        for (int id = 1; id <= c.walkInRows; ++id) {
            db.execute("INSERT INTO customers (id, phone) VALUES (?, ?)",
                       {id, db_text::kWalkInCustomerPhone});
        }
        db.execute("INSERT INTO customers (id, phone) VALUES (1000, '0599')");
        // Invoices of customers 1, 2 (walk-in rows when there are two or more) and
        // 1000 (registered).
        db.execute(
            "INSERT INTO sales_invoices (id, invoice_number, customer_id, total) "
            "VALUES (1, 11, 1, 5), (2, 12, 2, 5), (3, 13, 1000, 5)");
        // customer_notifications is not among the base tables, so this call both creates it and
        // fills it from the invoices already there. The invoices therefore have to be inserted
        // before it.
        ensureOnlineOfflineSchema(db);
        QList<int> notified;
        for (const Row& row :
             db.rawQuery("SELECT reference_id FROM customer_notifications ORDER BY reference_id")) {
            notified.append(static_cast<int>(toInt(row.value("reference_id"))));
        }
        EXPECT_EQ(notified, c.notified);
    }
}

// --- Through AppDatabase::init ------------------------------------------------------

class SchemaUpgradeTest : public ::testing::Test {
protected:
    // Comes before the test body because the database path and the opening both depend on the
    // bound tenant.
    void SetUp() override { folders.bindTenant("demo", test::TenantStart::Fresh); }

    // Worked out at each call, since the folder comes from the current binding and not from a
    // fixed place.
    static QString databasePath() {
        return QDir(InstallationBindingService::instance().tenantDatabaseDirectory())
            .filePath(AppDatabase::kFileName);
    }

    // An existing tenant database: the template's tables as an older version
    // left them, changed by the given script. No fresh-copy marker is written,
    // so its rows are kept as a real tenant's would be.
    static void writeOlderDatabase(const char* script) {
        // Opening a file for writing does not create its folder, and no start has run yet that
        // could have made it.
        QDir().mkpath(InstallationBindingService::instance().tenantDatabaseDirectory());
        QFile source(AppDatabase::kTemplateResource);
        // A failed ASSERT leaves only this helper, not the test that called it. The test then goes
        // on, and its later failures are a consequence of this one.
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile target(databasePath());
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(source.readAll());
        // Closed before SQLite opens the same path, so that buffered bytes have been written and
        // the script sees the whole database.
        target.close();
        // Uses a plain Connection and not AppDatabase, so no start-up step runs before the script
        // has put the tables into their older state.
        Connection connection(databasePath());
        connection.run(QString::fromUtf8(script), {}, false);
        connection.close();
    }

    // Fetched anew at each use. A handle kept in a test would still belong to the connection that
    // reopen() closed.
    static DatabaseHandle db() { return AppDatabase::instance().db(); }

    // Runs the whole start-up sequence a second time on the same file, which is what the tests of
    // unchanged schemas and rows need.
    static void reopen() {
        AppDatabase::instance().close();
        openTenantDatabase();
    }

    // Every schema object as sqlite_master keeps it, and every table's row count.
    // SQLite's statistics tables are left out: PRAGMA optimize at each start may
    // create and refresh them.
    static QStringList schemaAndCounts() {
        QStringList lines;
        // The underscore is a wildcard in LIKE, so it is escaped to stand for itself. The fixed
        // order keeps two snapshots comparable even if objects were created in another order.
        const Rows objects = db().rawQuery(
            "SELECT type, name, tbl_name, sql FROM sqlite_master "
            "WHERE name NOT LIKE 'sqlite\\_stat%' ESCAPE '\\' ORDER BY type, name");
        for (const Row& object : objects) {
            QString line = toText(object.value("type")) + ' ' + toText(object.value("name")) + ' ' +
                           toText(object.value("tbl_name")) + ' ' + toText(object.value("sql"));
            // Only tables have rows to count. With the count in the line, a back-fill that inserts
            // its rows again shows up even when the schema is unchanged.
            if (toText(object.value("type")) == "table") {
                line += QStringLiteral(" rows=%1")
                            .arg(toInt(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"")
                                                       .arg(toText(object.value("name"))))));
            }
            lines.append(line);
        }
        return lines;
    }

    test::TestFolders folders;
};

// Takes three snapshots: after the first start, after a second one, and after a direct call of the
// upgrade on the open database. Equal text means that no object was altered, and equal counts that
// no row was added or removed.
TEST_F(SchemaUpgradeTest, FreshStartAndSecondStartLeaveTheSameSchemaAndRows) {
    openTenantDatabase();
    const QStringList first = schemaAndCounts();
    reopen();
    const QStringList second = schemaAndCounts();
    EXPECT_EQ(changes(first, second), "");
    ensureOnlineOfflineSchema(db());
    EXPECT_EQ(changes(first, schemaAndCounts()), "");
}

// Checked against what the upgrade declares, so a table, column or index
// added to it is checked here without being copied.
TEST_F(SchemaUpgradeTest, EveryDeclaredTableColumnAndIndexExistsAfterAFreshStart) {
    openTenantDatabase();
    const SchemaDeclarations& declared = declaredSchema();
    // With an empty declaration the loops below would run zero times and the test would pass
    // without checking anything.
    ASSERT_FALSE(declared.tables.isEmpty());

    // A created table holds its declared columns first and in order; the
    // sync columns added later follow them.
    for (const NewTable& table : declared.tables) {
        SCOPED_TRACE(table.name.toStdString());
        QStringList names;
        for (const ColumnDeclaration& column : table.columns) {
            names.append(column.name);
        }
        // Takes as many leading columns as are declared and compares them in order, so columns
        // added behind them do not disturb the check.
        EXPECT_EQ(db().columnsOf(table.name).mid(0, names.size()), names);
    }
    for (const TableColumns& list : declared.addedColumns) {
        SCOPED_TRACE(list.table.toStdString());
        for (const ColumnDeclaration& column : list.columns) {
            EXPECT_TRUE(columnExists(db(), list.table, column.name)) << column.name.toStdString();
        }
    }
    for (const QString& table : synchronisedTables()) {
        SCOPED_TRACE(table.toStdString());
        // The reduced databases may lack some of these tables, but on a fresh start from the
        // shipped template each one has to be there.
        ASSERT_TRUE(db().tableExists(table));
        for (const ColumnDeclaration& column : syncColumns()) {
            EXPECT_TRUE(columnExists(db(), table, column.name)) << column.name.toStdString();
        }
    }
    for (const IndexDeclaration& index : declared.indexes) {
        SCOPED_TRACE(index.name.toStdString());
        // Asks for the index's table and not just for its name, so an index of the right name on
        // another table is caught as well.
        EXPECT_EQ(
            toText(db().scalar("SELECT tbl_name FROM sqlite_master WHERE type='index' AND name=?",
                               {index.name})),
            index.table);
    }
}

// Reads the defaults as SQLite reports them. It gives back the text of the expression, so text
// defaults carry their quotes, as in 'staff', while 1 and CURRENT_TIMESTAMP stand bare.
TEST_F(SchemaUpgradeTest, DeclarationsKeepTheirDefaults) {
    openTenantDatabase();
    const QString piece = QStringLiteral("'%1'").arg(shared_text::kPieceUnit);
    struct Case {
        const char* table;
        const char* column;
        QString type;
        bool notNull;
        QString defaultValue;
    };
    const Case cases[] = {
        {"sales_invoice_items", "sale_unit_name", "TEXT", true, piece},
        {"purchase_invoice_items", "purchase_unit_name", "TEXT", true, piece},
        {"pharmacy_drug_profiles", "base_unit_name", "TEXT", true,
         QStringLiteral("'%1'").arg(shared_text::kPillUnit)},
        {"pharmacy_drug_profiles", "strip_unit_name", "TEXT", true,
         QStringLiteral("'%1'").arg(shared_text::kStripUnit)},
        {"pharmacy_drug_profiles", "box_unit_name", "TEXT", true,
         QStringLiteral("'%1'").arg(shared_text::kBoxUnit)},
        {"users", "user_type", "TEXT", true, "'staff'"},
        {"sales_invoice_items", "unit_factor", "REAL", true, "1"},
        {"customer_notifications", "created_at", "TEXT", true, "CURRENT_TIMESTAMP"},
        {"customer_payment_confirmations", "payment_channel", "TEXT", true, "'bank_transfer'"},
        {"accounts", "sync_status", "TEXT", true, "'pending'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        // The table-valued form lets the table name be bound. notnull is in quotes because NOTNULL
        // is a keyword in SQLite.
        const Rows rows = db().rawQuery(
            "SELECT type, \"notnull\", dflt_value FROM pragma_table_info(?) WHERE name=?",
            {c.table, c.column});
        // A missing column gives no row at all, and the test has to stop here before rows[0] is
        // read.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(toText(rows[0].value("type")), c.type);
        EXPECT_EQ(toFlag(rows[0].value("notnull")), c.notNull);
        EXPECT_EQ(toText(rows[0].value("dflt_value")), c.defaultValue);
    }
}

// An older tenant database: a notification table from before most of its
// columns (and its indexes) existed, a movements table without updated_at,
// invoice lines carrying the unit columns from an intermediate version with
// nothing filled in, and a mix of invoices to notify about.
const char* const kOlderDatabase = R"sql(
    CREATE TABLE customer_notifications (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        customer_id INTEGER NOT NULL,
        title TEXT NOT NULL,
        message TEXT);
    INSERT INTO customer_notifications (customer_id, title, message) VALUES (2, 'old', 'kept');
    CREATE TABLE partner_transactions (
        id INTEGER PRIMARY KEY AUTOINCREMENT, partner_id INTEGER NOT NULL,
        transaction_type TEXT NOT NULL, amount REAL NOT NULL, date TEXT NOT NULL,
        payment_source TEXT NOT NULL DEFAULT 'CASH', notes TEXT, user_id INTEGER,
        company_id INTEGER NOT NULL, fiscal_year_id INTEGER NOT NULL,
        created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);
    ALTER TABLE sales_invoice_items ADD COLUMN unit_factor REAL;
    ALTER TABLE sales_invoice_items ADD COLUMN base_quantity REAL;
    ALTER TABLE purchase_invoice_items ADD COLUMN unit_factor REAL;
    ALTER TABLE purchase_invoice_items ADD COLUMN base_quantity REAL;
    ALTER TABLE purchase_invoice_items ADD COLUMN purchase_unit_price REAL;

    INSERT INTO customers (id, name, phone) VALUES
        (1, 'walk-in', '__WEXA_WALK_IN__'), (2, 'registered', '0599000002'), (3, 'no phone', NULL);
    INSERT INTO sales_invoices
        (id, invoice_number, customer_id, date, total, company_id, fiscal_year_id) VALUES
        (10, 1001, 2, '2025-03-01', 150.5, 1, 1),
        (11, 1002, 1, '2025-03-01', 20, 1, 1),
        (12, 1003, NULL, '2025-03-02', 30, 1, 1),
        (13, 1004, 99, '2025-03-02', 40, 2, 3),
        (14, 1005, 3, NULL, NULL, 1, 1),
        (15, '', 2, '2025-03-03', 7.5, 1, 1),
        (16, '  ', 2, '2025-03-03', 8, 1, 1);
    INSERT INTO sales_invoice_items (id, sales_invoice_id, quantity, base_quantity, unit_factor)
        VALUES (1, 10, 5, NULL, 0), (2, 10, 3, 7, NULL), (3, 10, 2, NULL, 3), (4, 10, 4, 12, 3),
               (5, 10, NULL, NULL, -1);
    INSERT INTO purchase_invoice_items
        (id, quantity, pieces_added, price, base_quantity, unit_factor, purchase_unit_price)
        VALUES (1, 2, 24, 10, NULL, 0, NULL), (2, 6, NULL, 4, NULL, 1, NULL),
               (3, 6, 6, 4, 60, 10, 40), (4, NULL, NULL, NULL, NULL, 2, NULL);
)sql";

// The main case for tenants that already have data: columns and indexes are added, empty unit
// values are filled from the old ones, invoices get their notifications, and what was there before
// is kept.
TEST_F(SchemaUpgradeTest, OlderDatabaseOpensAndIsBackFilled) {
    writeOlderDatabase(kOlderDatabase);
    openTenantDatabase();

    for (const char* column : {"company_id", "notification_type", "reference_type", "reference_id",
                               "is_read", "created_at", "local_uuid", "server_id", "sync_status"}) {
        EXPECT_TRUE(columnExists(db(), "customer_notifications", column)) << column;
    }
    EXPECT_TRUE(columnExists(db(), "partner_transactions", "updated_at"));
    // The older notification table lacks columns such as reference_id, so the upgrade has to
    // extend it before it can build indexes over them. Both indexes existing shows that this order
    // held.
    EXPECT_EQ(toInt(db().scalar("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                "('ix_customer_notifications_customer', "
                                "'ux_customer_notifications_ref')")),
              2);

    struct Line {
        int id;
        QVariant baseQuantity;
        double unitFactor;
    };
    const Line sales[] = {
        {1, 5.0, 1.0},        // NULL base quantity and factor 0
        {2, 7.0, 1.0},        // NULL factor; the base quantity is kept
        {3, 2.0, 3.0},        // NULL base quantity; the factor is kept
        {4, 12.0, 3.0},       // already filled
        {5, QVariant(), 1.0}  // nothing to copy, negative factor
    };
    for (const Line& line : sales) {
        SCOPED_TRACE(line.id);
        const Rows rows = db().rawQuery(
            "SELECT base_quantity, unit_factor FROM sales_invoice_items WHERE id=?", {line.id});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value("base_quantity"), line.baseQuantity);
        EXPECT_DOUBLE_EQ(toDouble(rows[0].value("unit_factor")), line.unitFactor);
    }

    struct PurchaseLine {
        int id;
        QVariant baseQuantity;
        double unitFactor;
        QVariant unitPrice;
    };
    const PurchaseLine purchases[] = {
        {1, 24.0, 1.0, 10.0},              // pieces added before the quantity
        {2, 6.0, 1.0, 4.0},                // no pieces added: the quantity
        {3, 60.0, 10.0, 40.0},             // already filled
        {4, QVariant(), 2.0, QVariant()},  // nothing to copy
    };
    for (const PurchaseLine& line : purchases) {
        SCOPED_TRACE(line.id);
        const Rows rows = db().rawQuery(
            "SELECT base_quantity, unit_factor, purchase_unit_price FROM purchase_invoice_items "
            "WHERE id=?",
            {line.id});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value("base_quantity"), line.baseQuantity);
        EXPECT_DOUBLE_EQ(toDouble(rows[0].value("unit_factor")), line.unitFactor);
        EXPECT_EQ(rows[0].value("purchase_unit_price"), line.unitPrice);
    }

    // The expected messages are put together from the shared texts, so a change of wording there
    // does not break this test, while the number and the amount are still checked literally.
    const QString prefix = shared_text::kSaleNotificationNumber;
    const QString infix = shared_text::kValueInfix;
    struct Notice {
        int invoice;
        int customer;
        QString message;
        double amount;
        int company;
        const char* createdAt;  // nullptr: stamped at the upgrade
    };
    // Must be sorted by invoice id, since the rows below are read in that order and compared by
    // position. Invoice 15 has an empty number and shows its id instead; a missing total, as in
    // 14, is written as 0.00.
    const Notice notices[] = {
        {10, 2, prefix + "1001" + infix + "150.50", 150.5, 1, "2025-03-01"},
        // 11: walk-in customer, 12: no customer
        {13, 99, prefix + "1004" + infix + "40.00", 40, 2, "2025-03-02"},  // customer row missing
        {14, 3, prefix + "1005" + infix + "0.00", 0, 1, nullptr},          // no phone, no total
        {15, 2, prefix + "15" + infix + "7.50", 7.5, 1, "2025-03-03"},     // empty number
        {16, 2, prefix + "16" + infix + "8.00", 8, 1, "2025-03-03"},       // blank number
    };
    // The filter on reference_type leaves out the older row titled 'old', which is looked at
    // separately below.
    const Rows rows = db().rawQuery(
        "SELECT reference_id, customer_id, company_id, title, message, amount, created_at, "
        "notification_type, is_read, sync_status FROM customer_notifications "
        "WHERE reference_type='SALES_INVOICE' ORDER BY reference_id");
    // Five rows and no more, which also shows that invoices 11 and 12 got none. It has to stop the
    // test on a mismatch, because the loop uses the row's position as an index into notices.
    ASSERT_EQ(rows.size(), std::size(notices));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Notice& expected = notices[i];
        const Row& row = rows[i];
        SCOPED_TRACE(expected.invoice);
        EXPECT_EQ(toInt(row.value("reference_id")), expected.invoice);
        EXPECT_EQ(toInt(row.value("customer_id")), expected.customer);
        EXPECT_EQ(toInt(row.value("company_id")), expected.company);
        EXPECT_EQ(toText(row.value("title")), shared_text::kSaleNotificationTitle);
        EXPECT_EQ(toText(row.value("message")), expected.message);
        EXPECT_DOUBLE_EQ(toDouble(row.value("amount")), expected.amount);
        EXPECT_EQ(toText(row.value("notification_type")), "sales_invoice");
        EXPECT_EQ(toInt(row.value("is_read")), 0);
        EXPECT_EQ(toText(row.value("sync_status")), "pending");
        if (expected.createdAt != nullptr) {
            EXPECT_EQ(toText(row.value("created_at")), expected.createdAt);
        } else {
            // Invoice 14 has no date, so its stamp is the moment of the upgrade, which the test
            // cannot know; it can only ask for some value.
            EXPECT_FALSE(toText(row.value("created_at")).isEmpty());
        }
    }
    // The old row stays, filled with the new columns' defaults.
    const Rows old = db().rawQuery(
        "SELECT notification_type, message FROM customer_notifications WHERE title='old'");
    ASSERT_EQ(old.size(), 1);
    EXPECT_EQ(toText(old[0].value("notification_type")), "general");
    EXPECT_EQ(toText(old[0].value("message")), "kept");

    // A further start finds the notifications it wrote before and must not write them again.
    // Doubled notices would change the row count in the snapshot.
    const QStringList before = schemaAndCounts();
    reopen();
    EXPECT_EQ(changes(before, schemaAndCounts()), "");
}

// SQLite refuses a second column that differs from an existing one only in letter case. An upgrade
// that compared the names exactly would therefore fail on such a database instead of opening it.
TEST_F(SchemaUpgradeTest, ColumnsDifferingOnlyInLetterCaseAreNotAddedTwice) {
    writeOlderDatabase(R"sql(
        ALTER TABLE sales_invoice_items ADD COLUMN Unit_Factor REAL NOT NULL DEFAULT 1;
        ALTER TABLE sales_invoice_items ADD COLUMN BASE_QUANTITY REAL;
        ALTER TABLE users ADD COLUMN User_Type TEXT;
        INSERT INTO sales_invoice_items (id, quantity, BASE_QUANTITY, Unit_Factor)
            VALUES (1, 4, NULL, 0);
    )sql");
    openTenantDatabase();
    const QStringList columns = db().columnsOf("sales_invoice_items");
    // The filter ignores letter case, so it finds the column in whatever spelling it has. One hit
    // means that the older column was taken as it is.
    EXPECT_EQ(columns.filter("unit_factor", Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(columns.filter("base_quantity", Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(db().columnsOf("users").filter("user_type", Qt::CaseInsensitive).size(), 1);
    // Named as the older version spelled them, filled all the same.
    const Rows rows = db().rawQuery(
        "SELECT base_quantity AS base_quantity, unit_factor AS unit_factor "
        "FROM sales_invoice_items WHERE id=1");
    ASSERT_EQ(rows.size(), 1);
    // The line had quantity 4, no base quantity and factor 0, and ends with 4 and 1. Finding the
    // columns already present must not make the upgrade skip the filling.
    EXPECT_DOUBLE_EQ(toDouble(rows[0].value("base_quantity")), 4.0);
    EXPECT_DOUBLE_EQ(toDouble(rows[0].value("unit_factor")), 1.0);
}

// Lines without a quantity stay NULL after the back-fill, so a condition that asks only for a
// missing base quantity would match them again at every start.
TEST_F(SchemaUpgradeTest, LinesThatCannotBeFilledAreNotRewrittenAtEachStart) {
    // A rewrite would fire the change trigger and send the line again.
    writeOlderDatabase(R"sql(
        INSERT INTO sales_invoice_items (id, quantity) VALUES (1, NULL), (2, 3);
        INSERT INTO purchase_invoice_items (id, quantity, price) VALUES (1, NULL, NULL);
    )sql");
    openTenantDatabase();
    EXPECT_DOUBLE_EQ(
        toDouble(db().scalar("SELECT base_quantity FROM sales_invoice_items WHERE id=2")), 3.0);
    for (const char* table : {"sales_invoice_items", "purchase_invoice_items"}) {
        // Imitates a finished sync. Setting only the mark does not make the rows pending again, so
        // a row found pending later must have been changed by the start.
        db().execute(QStringLiteral("UPDATE %1 SET sync_status='synced'").arg(table));
    }
    reopen();
    for (const char* table : {"sales_invoice_items", "purchase_invoice_items"}) {
        SCOPED_TRACE(table);
        // Counts the rows that lost their mark. A single one means that the second start wrote to
        // a line it had nothing to fill in for.
        EXPECT_EQ(
            toInt(db().scalar(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE sync_status<>'synced'").arg(table))),
            0);
    }
}

}  // namespace
}  // namespace wexa
