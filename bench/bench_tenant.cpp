/*
 * Prepares the databases the benchmarks run on and gives their bare SQLite connections matching
 * settings. A tenant is made by pointing the installation binding at a folder, saving a binding
 * there and letting the application's own start-up open the database; the year-of-data tenant is
 * then filled with generated rows and started once more. The binding and AppDatabase are single
 * instances for the process, so opening a second tenant redirects both. The bare helpers use
 * neither of them and work only on the path or handle they are given.
 */
#include "bench_tenant.h"
#include "context/tenant_database.h"

#include "context/installation_binding_service.h"
#include "db/app_database.h"
#include "fixtures/sample_binding.h"

#include <sqlite3.h>

namespace wexa::bench {

namespace {

// 20k items, 50k customers (the first the walk-in one), 100k sales invoices
// (three in five of the walk-in customer) with 5 lines each, 20k purchase
// lines, 250k journal entries with 1M lines, and a notification for every
// registered customer's invoice, as the invoice writer leaves them.
const char* const kYearOfDataSql = R"sql(
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000)
    INSERT INTO items (id, name, item_type, purchase_price, sale_price, quantity, company_id)
    SELECT x, 'item ' || x, 'MEDICINE', 1 + x % 50, 2 + x % 70, 100, 1 FROM n;

    INSERT INTO customers (id, name, phone, company_id) VALUES (1, 'walk-in', '__WEXA_WALK_IN__', 1);
    WITH RECURSIVE n(x) AS (SELECT 2 UNION ALL SELECT x + 1 FROM n WHERE x < 50000)
    INSERT INTO customers (id, name, phone, company_id)
    SELECT x, 'customer ' || x, '0599' || x, 1 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000)
    INSERT INTO sales_invoices (id, invoice_number, customer_id, date, subtotal, total, cash,
                                company_id, fiscal_year_id)
    SELECT x, x, CASE WHEN x % 5 < 3 THEN 1 ELSE (x * 7919) % 49999 + 2 END,
           date('2025-01-01', '+' || (x / 300) || ' days'), 10 + x % 900, 10 + x % 900,
           10 + x % 900, 1, 1 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 500000)
    INSERT INTO sales_invoice_items (sales_invoice_id, item_id, quantity, price, unit_factor,
                                     base_quantity)
    SELECT (x + 4) / 5, 1 + x % 20000, 1 + x % 3, 5, 1, 1 + x % 3 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000)
    INSERT INTO purchase_invoice_items (purchase_invoice_id, item_id, quantity, pieces_added,
                                        price, unit_factor, base_quantity, purchase_unit_price)
    SELECT (x + 9) / 10, 1 + x % 20000, 10, 10, 3, 1, 10, 3 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 250000)
    INSERT INTO journal_entries (id, date, description, reference_type, reference_id, is_posted,
                                 company_id, fiscal_year_id)
    SELECT x, date('2025-01-01', '+' || (x / 700) || ' days'), 'entry', 'SALE', x, 1, 1, 1
    FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1000000)
    INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, company_id,
                               fiscal_year_id)
    SELECT (x + 3) / 4, 1 + x % 870, CASE WHEN x % 2 = 0 THEN 10 ELSE 0 END,
           CASE WHEN x % 2 = 1 THEN 10 ELSE 0 END, 1, 1 FROM n;
)sql";

}  // namespace

// Only the path is passed on. The caller must keep the QTemporaryDir alive while the database is
// in use, since its destructor removes the folder.
QString openBenchTenant(const QTemporaryDir& dir, const QString& tenantKey) {
    return openBenchTenant(dir.path(), tenantKey);
}

QString openBenchTenant(const QString& folder, const QString& tenantKey) {
    auto& binding = InstallationBindingService::instance();
    // Order matters: the folders are set before the binding is saved, and the binding is ready
    // before the start-up, which is given no path and finds its tenant through it.
    binding.useFolders({folder + "/support", folder + "/Documents"});
    binding._saveBinding(test::sampleBinding(tenantKey));
    binding.init();
    openTenantDatabase();
    return AppDatabase::instance().databasePath();
}

QString openYearOfDataTenant(const QTemporaryDir& dir, const QString& tenantKey) {
    const QString path = openBenchTenant(dir, tenantKey);
    auto& database = AppDatabase::instance();
    database.db().transaction([](Transaction& tx) { tx.execute(kYearOfDataSql); });
    // One more start adds what the start-up derives (the notifications the
    // invoice writer would have made), so every later start meets a settled
    // database.
    database.close();
    openTenantDatabase();
    // Moves the fill's log into the main file and empties the WAL, so the benchmarks do not start
    // with it.
    database.db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    return path;
}

// Call it outside a transaction, where SQLite ignores a change of foreign_keys. The busy time-out
// comes first so that the switch to WAL can wait for a lock. A negative cache_size counts KiB, so
// -20000 is about 20 MB whatever the page size.
void applyWriterSettings(sqlite3* db) {
    for (const char* pragma : {"PRAGMA busy_timeout = 5000", "PRAGMA foreign_keys = ON",
                               "PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
                               "PRAGMA temp_store = MEMORY", "PRAGMA cache_size = -20000"}) {
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    }
}

// Leaves out journal_mode, which is stored in the file and which a read-only connection could not
// change, and foreign_keys and synchronous, which matter only to writes.
void applyReaderSettings(sqlite3* db) {
    for (const char* pragma : {"PRAGMA temp_store = MEMORY", "PRAGMA cache_size = -20000",
                               "PRAGMA busy_timeout = 5000"}) {
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    }
}

void bareOpenWithPragmas(const QByteArray& path) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path does not leave a new empty database behind.
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    applyWriterSettings(db);
    sqlite3_exec(db, "PRAGMA user_version", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace wexa::bench
