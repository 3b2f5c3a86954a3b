// The opening posting of 10k drafts (P3) beside the bulk insert of the rows it
// writes through the bare C API in one transaction.
#include "access/auth_service.h"
#include "bench_tenant.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "ledger/opening_setup_service.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

using namespace wexa;

constexpr int kDrafts = 10000;

// 10k items without stock and 10k drafts: six in ten opening stock of one
// item, two setup expenses paid in cash over 20 categories, one fixed asset
// paid by the owner over 50 names, one opening liability over 100 creditors.
const char* const kDraftsSql = R"sql(
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 10000)
    INSERT INTO items (id, name, quantity, store_id, company_id)
    SELECT x, 'item ' || x, 0, 1, 1 FROM n;
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 10000)
    INSERT INTO opening_setup_records (record_type, date, description, amount, funding_source,
        item_id, store_id, quantity, unit_cost, expense_category, asset_name, creditor_name,
        status, created_by, company_id, fiscal_year_id)
    SELECT CASE WHEN x % 10 < 6 THEN 'OPENING_INVENTORY' WHEN x % 10 < 8 THEN 'SETUP_EXPENSE'
                WHEN x % 10 = 8 THEN 'FIXED_ASSET' ELSE 'OPENING_LIABILITY' END,
           COALESCE((SELECT start_date FROM fiscal_years WHERE id = 1 AND company_id = 1),
                    '2025-01-01'), 'opening ' || x, 10,
           CASE WHEN x % 10 IN (6, 7) THEN 'CASH' WHEN x % 10 = 8 THEN 'OWNER' END,
           CASE WHEN x % 10 < 6 THEN x END, CASE WHEN x % 10 < 6 THEN 1 END,
           CASE WHEN x % 10 < 6 THEN 5 END, CASE WHEN x % 10 < 6 THEN 2 END,
           CASE WHEN x % 10 IN (6, 7) THEN 'category ' || (x % 20) END,
           CASE WHEN x % 10 = 8 THEN 'asset ' || (x % 50) END,
           CASE WHEN x % 10 = 9 THEN 'creditor ' || (x % 100) END,
           'DRAFT', 1, 1, 1 FROM n;
)sql";

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

int writtenRows() {
    const DatabaseHandle db = AppDatabase::instance().db();
    int rows = 0;
    for (const char* table :
         {"journal_entries", "journal_lines", "inventory_movements", "assets"}) {
        rows +=
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // Each record is marked posted and each opened item gets its stock.
    return rows + kDrafts + db.scalar("SELECT COUNT(*) FROM inventory_movements").toInt();
}

// The anchor: the rows one posting writes, written into the file as it was
// before the posting in one transaction through the C API: every entry, line,
// movement and asset as a bulk insert
// (the rows held in memory, one prepared INSERT per table bound and stepped
// row by row), every record and item by a prepared UPDATE.
struct HeldTable {
    QByteArray name;
    int columns = 0;
    std::vector<sqlite3_value*> values;  // row after row
};

const char* const kWrittenTables[] = {"journal_entries", "journal_lines", "inventory_movements",
                                      "assets"};

// The last row id of each written table before the posting.
std::vector<qint64> lastRowIds() {
    std::vector<qint64> last;
    for (const char* table : kWrittenTables) {
        last.push_back(AppDatabase::instance()
                           .db()
                           .scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1")
                                       .arg(QLatin1String(table)))
                           .toLongLong());
    }
    return last;
}

// The rows the posting added after `last`.
std::vector<HeldTable> holdRows(sqlite3* db, const std::vector<qint64>& last) {
    std::vector<HeldTable> tables;
    for (size_t i = 0; i < std::size(kWrittenTables); ++i) {
        HeldTable held{kWrittenTables[i]};
        sqlite3_stmt* read = nullptr;
        const QByteArray sql =
            "SELECT * FROM " + held.name + " WHERE rowid > " + QByteArray::number(last[i]);
        check(sqlite3_prepare_v2(db, sql.constData(), -1, &read, nullptr), db);
        held.columns = sqlite3_column_count(read);
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int c = 0; c < held.columns; ++c) {
                held.values.push_back(sqlite3_value_dup(sqlite3_column_value(read, c)));
            }
        }
        sqlite3_finalize(read);
        tables.push_back(std::move(held));
    }
    return tables;
}

// The tenant with its drafts, kept as a file that every repetition of either
// side starts from: the drafts unposted, the WAL empty, SQLite's cache empty
// and the file just written, so that neither side inherits the other's
// checkpoints, freed pages or warm cache. Beside it, the rows one posting
// writes, held for the anchor.
struct OpeningTenant {
    QTemporaryDir dir;
    QByteArray path;
    QString pristine;
    AppUser admin;
    std::vector<HeldTable> held;

    OpeningTenant() {
        path = bench::openBenchTenant(dir, "bench-opening").toUtf8();
        OpeningSetupService::instance().ensureSchema();
        AppDatabase::instance().db().transaction([](Transaction& tx) { tx.execute(kDraftsSql); });
        auto& auth = AuthService::instance();
        admin = auth.hydratePermissions(auth.createInitialAdmin("مدير", "Secret123", "admin"));
        AppDatabase::instance().db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
        AppDatabase::instance().close();
        pristine = dir.filePath("pristine.db");
        if (!QFile::copy(QString::fromUtf8(path), pristine)) {
            throw std::runtime_error("cannot keep the tenant's file");
        }
        openTenantDatabase();
        const std::vector<qint64> last = lastRowIds();
        OpeningSetupService::instance().postDrafts(admin);
        sqlite3* db = nullptr;
        check(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                              nullptr),
              db);
        held = holdRows(db, last);
        sqlite3_close_v2(db);
        rows = writtenRows();
    }
    ~OpeningTenant() {
        for (HeldTable& table : held) {
            for (sqlite3_value* value : table.values) {
                sqlite3_value_free(value);
            }
        }
    }

    // The file as it was before any posting, with no connection open on it.
    void restore() const {
        AppDatabase::instance().close();
        const QString file = QString::fromUtf8(path);
        for (const QString& part : {file, file + "-wal", file + "-shm"}) {
            QFile::remove(part);
        }
        if (!QFile::copy(pristine, file)) {
            throw std::runtime_error("cannot restore the tenant's file");
        }
    }

    int rows = 0;
};

OpeningTenant& tenant() {
    static OpeningTenant t;
    return t;
}

void BM_P3_OpeningPostingOf10kDrafts(benchmark::State& state) {
    OpeningTenant& t = tenant();
    for (auto _ : state) {
        state.PauseTiming();
        t.restore();
        openTenantDatabase();
        state.ResumeTiming();
        OpeningPostingProgress last;
        const int posted = OpeningSetupService::instance().postDrafts(
            t.admin, [&](const OpeningPostingProgress& p) { last = p; });
        state.PauseTiming();
        if (posted != kDrafts || last.done != kDrafts || writtenRows() != t.rows) {
            state.SkipWithError("not every draft was posted");
        }
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(t.rows, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_P3_OpeningPostingOf10kDrafts)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

void BM_P3_AnchorBulkInsertCApi(benchmark::State& state) {
    OpeningTenant& t = tenant();
    for (auto _ : state) {
        state.PauseTiming();
        t.restore();
        sqlite3* db = nullptr;
        check(sqlite3_open_v2(t.path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                              nullptr),
              db);
        bench::applyWriterSettings(db);
        check(sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr),
              db);
        state.ResumeTiming();
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        for (const HeldTable& table : t.held) {
            QByteArray sql = "INSERT INTO " + table.name + " VALUES (?";
            for (int c = 1; c < table.columns; ++c) {
                sql += ",?";
            }
            sql += ")";
            sqlite3_stmt* insert = nullptr;
            check(sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr), db);
            for (size_t at = 0; at < table.values.size(); at += size_t(table.columns)) {
                for (int c = 0; c < table.columns; ++c) {
                    sqlite3_bind_value(insert, c + 1, table.values[at + size_t(c)]);
                }
                check(sqlite3_step(insert), db);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
        }
        sqlite3_stmt* record = nullptr;
        check(sqlite3_prepare_v2(db,
                                 "UPDATE opening_setup_records SET status = 'POSTED', "
                                 "posted_by = 1, posted_at = '2026-01-01T00:00:00' WHERE id = ?",
                                 -1, &record, nullptr),
              db);
        sqlite3_stmt* item = nullptr;
        check(
            sqlite3_prepare_v2(db, "UPDATE items SET quantity = 5, purchase_price = 2 WHERE id = ?",
                               -1, &item, nullptr),
            db);
        for (int id = 1; id <= kDrafts; ++id) {
            sqlite3_bind_int(record, 1, id);
            check(sqlite3_step(record), db);
            sqlite3_reset(record);
            if (id % 10 < 6) {
                sqlite3_bind_int(item, 1, id);
                check(sqlite3_step(item), db);
                sqlite3_reset(item);
            }
        }
        sqlite3_finalize(record);
        sqlite3_finalize(item);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        state.PauseTiming();
        sqlite3_close_v2(db);
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(t.rows, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_P3_AnchorBulkInsertCApi)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

BENCHMARK_MAIN();
