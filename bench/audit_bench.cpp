// The accounting audit over the shared year of data (1M journal lines, 100k
// sales with their payments, 50k customers with their accounts, 20k items),
// beside the
// very statements it ran, replayed through the bare C API on a connection of
// their own in the same process and in one read transaction.
//
// The statements are caught as the audit runs them: an auto-extension gives
// every connection the process opens a statement trace, which keeps the SQL
// with its values written in (sqlite3_expanded_sql) while recording is on.
#include "bench_tenant.h"
#include "db/app_database.h"
#include "ledger/accounting_audit_service.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace wexa;

std::atomic<bool> gRecording{false};
std::mutex gRecordedMutex;
std::vector<std::string> gRecorded;

int traceStatement(unsigned, void*, void* statement, void*) {
    if (!gRecording.load()) {
        return 0;
    }
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql != nullptr) {
        const std::string text(sql);
        sqlite3_free(sql);
        if (text.rfind("SELECT", 0) == 0) {
            std::lock_guard lock(gRecordedMutex);
            gRecorded.push_back(text);
        }
    }
    return 0;
}

int installTrace(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

// What the shared year of data leaves to the ledger's own tables: the 870
// accounts its journal lines name (of every type, the standard names the audit
// reads among them), the customers' account links, a cash payment row per
// sale, and the fiscal year's dates.
const char* const kLedgerSideSql = R"sql(
    UPDATE fiscal_years SET start_date = '2025-01-01', end_date = '2025-12-31' WHERE id = 1;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 870)
    INSERT OR REPLACE INTO accounts (id, name, type, company_id)
    SELECT x, CASE x WHEN 1 THEN 'الصندوق' WHEN 2 THEN 'البنك' WHEN 3 THEN 'المخزون'
                     WHEN 4 THEN 'إيرادات المبيعات' WHEN 5 THEN 'تكلفة المبيعات'
                     ELSE 'account ' || x END,
           CASE x % 5 WHEN 0 THEN 'ASSET' WHEN 1 THEN 'ASSET' WHEN 2 THEN 'LIABILITY'
                      WHEN 3 THEN 'REVENUE' ELSE 'EXPENSE' END, 1 FROM n;

    INSERT INTO entity_accounts (entity_type, entity_id, account_id, company_id)
    SELECT 'CUSTOMER', id, 100 + id % 700, 1 FROM customers WHERE id > 1;

    INSERT INTO payments (reference_type, reference_id, method, amount, date, company_id,
                          fiscal_year_id)
    SELECT 'SALE', id, 'cash', cash, date, 1, 1 FROM sales_invoices;
)sql";

struct YearTenant {
    QTemporaryDir dir;
    QByteArray path;
    std::vector<std::string> statements;

    YearTenant() {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(installTrace));
        path = bench::openYearOfDataTenant(dir, "bench-audit").toUtf8();
        AppDatabase::instance().db().transaction(
            [](Transaction& tx) { tx.execute(kLedgerSideSql); });
        AppDatabase::instance().db().execute("ANALYZE");
        gRecording = true;
        AccountingAuditService(AppDatabase::instance().db()).run(1, "bench", 1);
        gRecording = false;
        std::lock_guard lock(gRecordedMutex);
        statements = gRecorded;
    }
};

YearTenant& yearTenant() {
    static YearTenant tenant;
    return tenant;
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

void BM_AuditRun(benchmark::State& state) {
    yearTenant();
    for (auto _ : state) {
        const AccountingAuditReport report =
            AccountingAuditService(AppDatabase::instance().db()).run(1, "bench", 1);
        benchmark::DoNotOptimize(report.totals().size());
    }
}
BENCHMARK(BM_AuditRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// The audit's own statements on a bare read-only connection with the
// readers' settings, every row stepped and every column read.
void BM_AuditAnchorSameStatementsCApi(benchmark::State& state) {
    YearTenant& tenant = yearTenant();
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(tenant.path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                          nullptr),
          db);
    bench::applyReaderSettings(db);
    for (auto _ : state) {
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        for (const std::string& sql : tenant.statements) {
            sqlite3_stmt* statement = nullptr;
            check(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), db);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                }
            }
            sqlite3_finalize(statement);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    state.counters["statements"] = static_cast<double>(tenant.statements.size());
    sqlite3_close(db);
}
BENCHMARK(BM_AuditAnchorSameStatementsCApi)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
