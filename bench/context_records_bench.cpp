// The branch step of the start-up, the reset's backup and the generic
// repository's insert path, each beside its anchor in the same run.
//
// Year of data (disk, like a real tenant): 100k items with stock, 20k
// customers, 100k sales invoices with 500k lines and 500k stock movements,
// 250k journal entries with 1M lines. Measured on it: a whole second start
// (open plus initializeLocalSchema), initializeLocalSchema alone, the bare open
// with the connection settings (anchor of the start), the reset's backup and,
// as its anchor, VACUUM INTO run by the sqlite3 shell on the same file.
//
// Insert path (a small tenant in /dev/shm, so that both sides pay memory
// speed instead of the disk's fsync): 100k customers through
// GenericRepository::insert, each its own transaction followed by its outbox
// entry, beside the same rows through the C API: in one transaction (the bulk
// anchor), one transaction per row, and one per row followed by its outbox
// entry (the repository's own durability, like for like).
#include "access/auth_service.h"
#include "bench_tenant.h"
#include "context/branch_context_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "records/database_reset_service.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <sys/resource.h>

namespace {

using namespace wexa;

const char* const kYearSql = R"sql(
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000)
    INSERT INTO items (id, name, item_type, purchase_price, sale_price, quantity, store_id,
                       company_id)
    SELECT x, 'item ' || x, 'MEDICINE', 1 + x % 50, 2 + x % 70, x % 40, 1, 1 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000)
    INSERT INTO customers (id, name, phone, company_id)
    SELECT x, 'customer ' || x, '0599' || x, 1 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000)
    INSERT INTO sales_invoices (id, invoice_number, customer_id, date, total, cash,
                                company_id, fiscal_year_id)
    SELECT x, x, NULL, date('2025-01-01', '+' || (x / 300) || ' days'), 10 + x % 900,
           10 + x % 900, 1, 1 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 500000)
    INSERT INTO sales_invoice_items (sales_invoice_id, item_id, quantity, base_quantity,
                                     unit_factor, price)
    SELECT (x + 4) / 5, 1 + x % 100000, 1 + x % 3, 1 + x % 3, 1, 5 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 500000)
    INSERT INTO inventory_movements (item_id, store_id, quantity, movement_type,
                                     reference_type, reference_id, date, company_id,
                                     fiscal_year_id)
    SELECT 1 + x % 100000, 1, 1 + x % 3, 'SALE_OUT', 'SALE', (x + 4) / 5, '2025-06-01', 1, 1
    FROM n;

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

struct YearTenant {
    QTemporaryDir dir;
    QByteArray path;

    YearTenant() {
        path = bench::openBenchTenant(dir, "bench-branches").toUtf8();
        auto& database = AppDatabase::instance();
        database.db().transaction([](Transaction& tx) { tx.execute(kYearSql); });
        // The first start with branches: columns, back-fills and the stock
        // carried into the home branch; every later start meets a settled database.
        BranchContextService::instance().initializeLocalSchema();
        database.db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
};

YearTenant& yearTenant() {
    static YearTenant instance;
    return instance;
}

void openYearTenant() {
    const QByteArray path = yearTenant().path;
    if (AppDatabase::instance().databasePath().toUtf8() != path) {
        AppDatabase::instance().close();
        openTenantDatabase();
    }
}

void BM_SecondStartWithBranches(benchmark::State& state) {
    yearTenant();
    for (auto _ : state) {
        AppDatabase::instance().close();
        openTenantDatabase();
        BranchContextService::instance().initializeLocalSchema();
    }
}
BENCHMARK(BM_SecondStartWithBranches)->Unit(benchmark::kMillisecond);

void BM_InitializeLocalSchema(benchmark::State& state) {
    openYearTenant();
    for (auto _ : state) {
        BranchContextService::instance().initializeLocalSchema();
    }
}
BENCHMARK(BM_InitializeLocalSchema)->Unit(benchmark::kMillisecond);

void BM_BareOpenWithPragmas(benchmark::State& state) {
    const QByteArray path = yearTenant().path;
    for (auto _ : state) {
        bench::bareOpenWithPragmas(path);
    }
}
BENCHMARK(BM_BareOpenWithPragmas)->Unit(benchmark::kMillisecond);

void BM_ResetBackup(benchmark::State& state) {
    openYearTenant();
    int reports = 0;
    const auto progress = [&reports](const DatabaseResetProgress&) { ++reports; };
    for (auto _ : state) {
        const QString backup = DatabaseResetService::instance()._createLocalBackup(progress);
        state.PauseTiming();
        QFile::remove(backup);
        state.ResumeTiming();
    }
    state.counters["progress_reports"] =
        benchmark::Counter(reports, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResetBackup)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor of the backup: the sqlite3 shell's VACUUM INTO on the same file,
// after the same checkpoint, while the application holds its connection.
void BM_ShellVacuumInto(benchmark::State& state) {
    openYearTenant();
    const QString target = yearTenant().dir.filePath("shell_backup.db");
    // The shell's own CPU time, beside the backup's (the measuring thread's):
    // the wall times of both move with the disk's syncs on a shared machine.
    const auto childCpu = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    };
    const double cpuBefore = childCpu();
    for (auto _ : state) {
        AppDatabase::instance().db().execute("PRAGMA wal_checkpoint(FULL)");
        const int code = QProcess::execute(
            "sqlite3", {QString::fromUtf8(yearTenant().path), "VACUUM INTO '" + target + "'"});
        if (code != 0) {
            state.SkipWithError("sqlite3 shell failed");
        }
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.counters["shell_cpu_ms"] =
        benchmark::Counter(childCpu() - cpuBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShellVacuumInto)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kInsertRows = 100000;

struct ShmTenant {
    QTemporaryDir dir{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/wexa-bench-XXXXXX")
                                                : QDir::tempPath() + "/wexa-bench-XXXXXX"};
    QByteArray path;
    ShmTenant() {
        path = bench::openBenchTenant(dir, "bench-inserts").toUtf8();
        BranchContextService::instance().initializeLocalSchema();
    }
};

ShmTenant& shmTenant() {
    static ShmTenant instance;
    return instance;
}

void openShmTenant() {
    if (AppDatabase::instance().databasePath().toUtf8() != shmTenant().path) {
        AppDatabase::instance().close();
        // The binding points at the last tenant made; the insert tenant is made last.
        openTenantDatabase();
    }
}

Row customerRow(int i) {
    return Row{{"name", QStringLiteral("customer %1").arg(i)},
               {"phone", QStringLiteral("0599%1").arg(i)},
               {"credit_limit", 100.0}};
}

// Signed in as the first administrator, so the permission checks run as at the screen.
void signInAdmin() {
    auto& auth = AuthService::instance();
    if (!auth.currentUser()) {
        if (!auth.hasAnyUser()) {
            auth.createInitialAdmin("Bench", "Counter2024", "bench");
        }
        auth.hydratePermissions(*auth.authenticate("bench", "Counter2024"));
    }
}

void BM_RepositoryInsert(benchmark::State& state) {
    shmTenant();
    openShmTenant();
    signInAdmin();
    const TableDefinition& customers = TableRegistry::byName("customers");
    for (auto _ : state) {
        for (int i = 0; i < kInsertRows; ++i) {
            GenericRepository::instance().insert(customers, customerRow(i));
        }
        state.PauseTiming();
        AppDatabase::instance().db().execute("DELETE FROM customers; DELETE FROM sync_queue");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInsertRows);
}
BENCHMARK(BM_RepositoryInsert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same rows, bound and inserted through a reused prepared statement on a
// second connection to the same file with the same settings.
enum class Commits { One, PerRow, PerRowWithOutbox };

void insertThroughCApi(benchmark::State& state, Commits commits) {
    const bool oneTransaction = commits == Commits::One;
    shmTenant();
    AppDatabase::instance().close();
    sqlite3* db = nullptr;
    sqlite3_open_v2(shmTenant().path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    bench::applyWriterSettings(db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO customers (name, phone, credit_limit, balance, company_id) "
                       "VALUES (?, ?, ?, 0.0, 1)",
                       -1, &insert, nullptr);
    sqlite3_stmt* queue = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO sync_queue (table_name, record_id, operation, payload_json) "
                       "VALUES ('customers', ?, 'upsert', ?)",
                       -1, &queue, nullptr);
    for (auto _ : state) {
        if (oneTransaction) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        }
        for (int i = 0; i < kInsertRows; ++i) {
            if (!oneTransaction) {
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            }
            const QByteArray name = QStringLiteral("customer %1").arg(i).toUtf8();
            const QByteArray phone = QStringLiteral("0599%1").arg(i).toUtf8();
            sqlite3_bind_text(insert, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, phone.constData(), phone.size(), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, 100.0);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            if (!oneTransaction) {
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            }
            if (commits == Commits::PerRowWithOutbox) {
                const QByteArray payload = "{\"name\":\"" + name + "\"}";
                sqlite3_bind_int64(queue, 1, sqlite3_last_insert_rowid(db));
                sqlite3_bind_text(queue, 2, payload.constData(), payload.size(), SQLITE_TRANSIENT);
                sqlite3_step(queue);
                sqlite3_reset(queue);
            }
        }
        if (oneTransaction) {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM customers; DELETE FROM sync_queue", nullptr, nullptr,
                     nullptr);
        state.ResumeTiming();
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(queue);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kInsertRows);
}

void BM_CApiInsertOneTransaction(benchmark::State& state) {
    insertThroughCApi(state, Commits::One);
}
BENCHMARK(BM_CApiInsertOneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CApiInsertTransactionPerRow(benchmark::State& state) {
    insertThroughCApi(state, Commits::PerRow);
}
BENCHMARK(BM_CApiInsertTransactionPerRow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Like for like with the repository: each row committed, then its outbox
// entry committed after it.
void BM_CApiInsertPerRowWithOutbox(benchmark::State& state) {
    insertThroughCApi(state, Commits::PerRowWithOutbox);
}
BENCHMARK(BM_CApiInsertPerRowWithOutbox)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
