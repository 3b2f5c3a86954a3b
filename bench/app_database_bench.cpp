// Opening the tenant database and a small write transaction, each beside the
// same work done through the bare SQLite C API in the same process.
#include "bench_tenant.h"
#include "context/tenant_database.h"
#include "db/app_database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>

namespace {

using namespace wexa;

// Serves both as the number of seeded items and as the number of lines per invoice, so line i can
// name item i and find it. With 10, one measured write is 1 header, 10 lines and 10 movements, 21
// inserts in all.
constexpr int kLines = 10;

// A bound tenant in a temporary folder, opened once so the file exists.
struct Tenant {
    QTemporaryDir dir;
    QString path;

    Tenant() {
        path = bench::openBenchTenant(dir, "bench");
        auto db = AppDatabase::instance().db();
        for (int i = 1; i <= kLines; ++i) {
            db.rawInsert(
                "INSERT OR IGNORE INTO items (id, name, item_type, purchase_price, "
                "pieces_per_carton, purchase_unit_name, store_id, is_active, quantity) "
                "VALUES (?, ?, 'MEDICINE', 1.0, 1, 'box', 1, 1, 1000000)",
                {i, QStringLiteral("item %1").arg(i)});
        }
    }
};

// Built on the first call, which the benchmarks make before their loops, so the set-up is not
// timed and any one of them can run alone.
Tenant& tenant() {
    static Tenant instance;
    return instance;
}

const char* const kHeaderSql =
    "INSERT INTO sales_invoices (invoice_number, customer_id, date, subtotal, total, cash, "
    "is_posted, company_id, fiscal_year_id) VALUES (?, 1, '2026-12-14', 100, 100, 100, 1, 1, 1)";
const char* const kLineSql =
    "INSERT INTO sales_invoice_items (sales_invoice_id, item_id, quantity, price) "
    "VALUES (?, ?, 1, 10)";
const char* const kMovementSql =
    "INSERT INTO inventory_movements (item_id, store_id, quantity, movement_type, "
    "reference_type, reference_id, date, is_posted, company_id, fiscal_year_id) "
    "VALUES (?, 1, -1, 'OUT', 'SALE', ?, '2026-12-14', 1, 1, 1)";

void BM_AppDatabaseInitExisting(benchmark::State& state) {
    tenant();
    for (auto _ : state) {
        // The close is timed along with the open; the bare counterpart also closes inside its
        // loop.
        AppDatabase::instance().close();
        openTenantDatabase();
    }
}
BENCHMARK(BM_AppDatabaseInitExisting)->Unit(benchmark::kMillisecond);

// Anchor: open the same file and apply the six connection settings.
void BM_BareOpenWithPragmas(benchmark::State& state) {
    const QByteArray path = tenant().path.toUtf8();
    // The application lets go of the file first, so the bare opens do not run beside its
    // connection.
    AppDatabase::instance().close();
    for (auto _ : state) {
        bench::bareOpenWithPragmas(path);
    }
    // Opened again because tenant() opens the database only while it is being built, and the write
    // benchmarks use AppDatabase without opening it.
    openTenantDatabase();
}
BENCHMARK(BM_BareOpenWithPragmas)->Unit(benchmark::kMillisecond);

void BM_AppDatabaseSmallWrite(benchmark::State& state) {
    tenant();
    const auto db = AppDatabase::instance().db();
    qint64 number = 0;
    for (auto _ : state) {
        db.transaction([&](Transaction& tx) {
            // The returned row id ties the ten lines and ten movements to their header, and one
            // commit covers them all.
            const qint64 id = tx.rawInsert(kHeaderSql, {QStringLiteral("A%1").arg(++number)});
            for (int i = 1; i <= kLines; ++i) {
                tx.rawInsert(kLineSql, {id, i});
                tx.rawInsert(kMovementSql, {i, id});
            }
        });
    }
}
BENCHMARK(BM_AppDatabaseSmallWrite)->Unit(benchmark::kMicrosecond);

// Anchor: the same statements, prepared once and reused, on a second connection.
void BM_BareSmallWrite(benchmark::State& state) {
    const QByteArray path = tenant().path.toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    bench::applyWriterSettings(db);
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_stmt* movement = nullptr;
    sqlite3_prepare_v2(db, kHeaderSql, -1, &header, nullptr);
    sqlite3_prepare_v2(db, kLineSql, -1, &line, nullptr);
    sqlite3_prepare_v2(db, kMovementSql, -1, &movement, nullptr);
    qint64 number = 0;
    for (auto _ : state) {
        // Takes the write lock at once instead of at the first insert.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const QByteArray text = QStringLiteral("B%1").arg(++number).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on the
        // buffer's lifetime.
        sqlite3_bind_text(header, 1, text.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(header);
        sqlite3_reset(header);
        // Read before the lines go in, because every later insert on this connection changes the
        // last row id.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        for (int i = 1; i <= kLines; ++i) {
            sqlite3_bind_int64(line, 1, id);
            sqlite3_bind_int64(line, 2, i);
            sqlite3_step(line);
            sqlite3_reset(line);
            sqlite3_bind_int64(movement, 1, i);
            sqlite3_bind_int64(movement, 2, id);
            sqlite3_step(movement);
            sqlite3_reset(movement);
        }
        // SkipWithError does not leave the loop body by itself, hence the break; the clean-up
        // below still runs.
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while one is
    // still open.
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    sqlite3_finalize(movement);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSmallWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
