// The cloud transfer's bulk work:
// - P3: the merge of 100k pulled rows (look-ups by identity, the company
//   reference remapped, inserts in steps), beside the bulk insert of the same
//   rows through the C API in one transaction on the same schema;
// - the preparation of 100k unsynchronised rows into the outbox, beside it;
// - a whole transfer against the double with nothing to send, on the
//   year-of-data tenant;
// - how long a sale waits for the merge's writer while 100k rows merge, beside
//   the same sales with no merge running.
#include "bench_tenant.h"

#include "access/auth_service.h"
#include "cloud/cloud_http.h"
#include "cloud/full_tenant_sync_service.h"
#include "cloud/sync_merge_service.h"
#include "cloud_double.h"
#include "db/app_database.h"
#include "records/sync_tables.h"
#include "support/values.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace wexa;

namespace {

// The SQL that fills the inbox and the unsynchronised customers spells out 100000 itself. Change
// them together, or the count checks in the benchmarks will fail or lose their meaning.
constexpr int kRows = 100000;

// Accepts SQLITE_ROW and SQLITE_DONE as well as SQLITE_OK, so that it can take the result of
// sqlite3_step too.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

struct CloudTenant {
    QTemporaryDir dir;
    QByteArray path;
    // The sync schema is ensured before the UPDATE, which writes sync columns. The identity given
    // to company 1 must stay equal to the one fillInbox puts in every payload, since that is how
    // the pulled rows name their company.
    CloudTenant() {
        path = bench::openBenchTenant(dir, "bench-cloud").toUtf8();
        FullTenantSyncService::instance().ensureFullSyncSchema();
        AppDatabase::instance().db().execute(
            "UPDATE companies SET local_uuid = 'hq:companies:1', server_id = 'c-1', "
            "sync_status = 'synced' WHERE id = 1");
    }
    // Returns the tenant to the state before a run. Customers go too, because a repeated merge
    // would otherwise meet rows that already carry the same identities. One transaction empties
    // all three tables together.
    void clear() const {
        AppDatabase::instance().db().transaction([](Transaction& tx) {
            tx.execute("DELETE FROM customers");
            tx.execute("DELETE FROM sync_inbox");
            tx.execute("DELETE FROM sync_queue");
        });
    }
    // 100k pulled customers, each naming its company by identity.
    void fillInbox() const {
        // For x = 7 this makes server id s-7, identity peer:customers:7 and phone 05997, with a
        // reference for company_id that gives both the identity and the server id of company 1.
        AppDatabase::instance().db().execute(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
            "INSERT INTO sync_inbox (server_id, table_name, local_uuid, revision, payload_json) "
            "SELECT 's-' || x, 'customers', 'peer:customers:' || x, x, "
            "json_object('id', x, 'name', 'customer ' || x, 'phone', '0599' || x, "
            "'balance', 0.0, 'company_id', 1, '_wexa_refs', json_object('company_id', "
            "json_object('table', 'companies', 'to_column', 'id', 'local_uuid', "
            "'hq:companies:1', 'server_id', 'c-1'))) FROM n");
    }
};

CloudTenant& tenant() {
    static CloudTenant held;
    return held;
}

void BM_P3_MergeOf100kPulledRows(benchmark::State& state) {
    tenant();
    for (auto _ : state) {
        // Emptying and refilling 100k rows is kept out of the measured time.
        state.PauseTiming();
        tenant().clear();
        tenant().fillInbox();
        state.ResumeTiming();
        const SyncMergeResult result =
            SyncMergeService::instance().applyPendingInbox(fullSyncTables());
        // A merge that skipped or rejected rows would look faster than it is, so a short count
        // turns the run into an error.
        if (result.applied != kRows) {
            state.SkipWithError("not every row was applied");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
// The count is fixed because the library would otherwise choose it from the measured time alone
// and repeat the long untimed refill as often as that asks.
BENCHMARK(BM_P3_MergeOf100kPulledRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor for the merge: the same names, phones, identities and server ids, but with no
// look-ups, no payloads to parse and the company id written directly.
void BM_P3_AnchorBulkInsertCApi(benchmark::State& state) {
    tenant();
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(tenant().path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    bench::applyWriterSettings(db);
    for (auto _ : state) {
        state.PauseTiming();
        // This delete goes through the application's connection while the bare one stays open. It
        // can take the write lock because the bare one has committed its previous round.
        tenant().clear();
        state.ResumeTiming();
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO customers (name, phone, balance, company_id, "
                                 "local_uuid, server_id, sync_status, sync_error) VALUES "
                                 "(?, ?, 0.0, 1, ?, ?, 'synced', NULL)",
                                 -1, &insert, nullptr),
              db);
        // One transaction for all the rows, so the commit's disk sync is paid once and not 100k
        // times.
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        for (int x = 1; x <= kRows; ++x) {
            const QByteArray name = "customer " + QByteArray::number(x);
            const QByteArray phone = "0599" + QByteArray::number(x);
            const QByteArray identity = "peer:customers:" + QByteArray::number(x);
            const QByteArray server = "s-" + QByteArray::number(x);
            sqlite3_bind_text(insert, 1, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, phone.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, identity.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, server.constData(), -1, SQLITE_TRANSIENT);
            check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        sqlite3_finalize(insert);
    }
    sqlite3_close_v2(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_P3_AnchorBulkInsertCApi)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_P3_PreparationOf100kUnsyncedRows(benchmark::State& state) {
    tenant();
    for (auto _ : state) {
        state.PauseTiming();
        tenant().clear();
        // The rows get no identity, server id or sync status, which leaves them as local rows
        // still to be sent.
        AppDatabase::instance().db().execute(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
            "INSERT INTO customers (name, phone, company_id) SELECT 'customer ' || x, "
            "'0599' || x, 1 FROM n");
        state.ResumeTiming();
        const int queued = FullTenantSyncService::instance()._prepareQueue(false);
        // A lower bound and not an equality, because the call names no table and its count may
        // include rows other than the customers.
        if (queued < kRows) {
            state.SkipWithError("not every row was queued");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_P3_PreparationOf100kUnsyncedRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// A sale's write transaction every 5 ms while 100k rows merge on a worker,
// until 1,000 sales are taken (a merge that ends first is filled and run
// again); beside it, the same 1,000 sales with no merge running, for what the
// disk's syncs alone cost a sale at that moment. Each sale's wait is split
// into the wait for the writer lock (the merge's step ahead of it) and its
// own write and commit (its disk syncs, and any checkpoint it runs).
double percentile(std::vector<double> values, double share) {
    // Picks the nearest rank. For 1,000 values and a share of 0.95, 0.95 * 999 + 0.5 = 949.55 is
    // cut to index 949, the 950th smallest; a share of 1.0 gives index 999, the largest. The
    // values are taken by copy because sorting the caller's vector would break the match between
    // sales.
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// The three vectors run in parallel: the same index is the same sale in each, in milliseconds.
// report() relies on this to split the worst sale into its parts.
struct SaleWaits {
    std::vector<double> totals;
    std::vector<double> lockWaits;
    std::vector<double> own;
    int merges = 0;

    void takeSale() {
        QElapsedTimer waited;
        waited.start();
        qint64 entered = 0;
        AppDatabase::instance().db().transaction([&](Transaction& tx) {
            // The callback runs once the transaction has begun, so the time up to here is the wait
            // ahead of the sale. What remains until transaction() returns is the statement and the
            // commit: a total of 12 ms entered at 9 ms leaves 3 ms of its own.
            entered = waited.nsecsElapsed();
            // The first sale inserts the row and later ones add 1 to it, so each sale is a real
            // write while the table does not grow.
            tx.execute(
                "INSERT INTO app_config (key, value) VALUES ('bench_sale', '1') "
                "ON CONFLICT(key) DO UPDATE SET value = value + 1");
        });
        const qint64 total = waited.nsecsElapsed();
        totals.push_back(double(total) / 1e6);
        lockWaits.push_back(double(entered) / 1e6);
        own.push_back(double(total - entered) / 1e6);
        // Sleeps after the figures are stored, so the pause is in none of them.
        QThread::msleep(5);
    }

    void report(benchmark::State& state) const {
        // Needs at least one sale, since worst indexes the vectors below and the mean divides by
        // their size; both callers take kSales first.
        const auto worst = std::max_element(totals.begin(), totals.end()) - totals.begin();
        double sum = 0;
        for (const double wait : totals) {
            sum += wait;
        }
        state.counters["sales"] = double(totals.size());
        state.counters["merges"] = merges;
        state.counters["mean_ms"] = sum / double(totals.size());
        state.counters["p95_ms"] = percentile(totals, 0.95);
        state.counters["worst_ms"] = totals[worst];
        state.counters["worst_lock_ms"] = lockWaits[worst];
        state.counters["worst_own_ms"] = own[worst];
        state.counters["p95_lock_ms"] = percentile(lockWaits, 0.95);
        // The longest lock wait over all sales, which may belong to a different sale than
        // worst_lock_ms, the lock share of the slowest one.
        state.counters["max_lock_ms"] = percentile(lockWaits, 1.0);
        state.counters["p95_own_ms"] = percentile(own, 0.95);
        state.counters["max_own_ms"] = percentile(own, 1.0);
    }
};

constexpr int kSales = 1000;

void BM_SaleWaitDuringMerge(benchmark::State& state) {
    tenant();
    for (auto _ : state) {
        SaleWaits waits;
        // Each round refills the inbox only after the previous merge has ended, and no sale is
        // taken during the refill, so its writes do not count as waiting.
        while (int(waits.totals.size()) < kSales) {
            tenant().clear();
            tenant().fillInbox();
            ++waits.merges;
            QFuture<SyncMergeResult> merging = QtConcurrent::run(
                [] { return SyncMergeService::instance().applyPendingInbox(fullSyncTables()); });
            // Stops when either side is done. If the merge ends at 600 sales, the outer loop
            // starts another and the same SaleWaits goes on from 600.
            while (!merging.isFinished() && int(waits.totals.size()) < kSales) {
                waits.takeSale();
            }
            // Also needed when the last sale comes in mid-merge: the next refill or benchmark must
            // not meet a merge still writing.
            merging.waitForFinished();
        }
        waits.report(state);
    }
}
// One iteration already holds 1,000 samples. The counters are the result here; the iteration's
// time also includes the refills and pauses.
BENCHMARK(BM_SaleWaitDuringMerge)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SaleWaitWithoutMerge(benchmark::State& state) {
    tenant();
    for (auto _ : state) {
        SaleWaits waits;
        while (int(waits.totals.size()) < kSales) {
            waits.takeSale();
        }
        waits.report(state);
    }
}
BENCHMARK(BM_SaleWaitWithoutMerge)->Unit(benchmark::kMillisecond)->Iterations(1);

// The year of data, every row already held by the server, against the double.
struct YearTenant {
    // Declared before the double, so it is destroyed after it and the folder outlasts the double.
    QTemporaryDir dir;
    std::unique_ptr<test::CloudDouble> cloud;
    YearTenant() {
        bench::openYearOfDataTenant(dir, "bench-cloud-year");
        auto& service = FullTenantSyncService::instance();
        service.ensureFullSyncSchema();
        const auto db = AppDatabase::instance().db();
        for (const QString& table : fullSyncTables()) {
            // Tables that are not ready for sync are left alone. Both %1 marks take the table
            // name, so row 5 of customers becomes srv-5 and me:customers:5.
            if (service._isSyncReady(table)) {
                db.execute(QStringLiteral("UPDATE %1 SET sync_status = 'synced', server_id = "
                                          "'srv-' || rowid, local_uuid = 'me:%1:' || rowid")
                               .arg(table));
            }
        }
        // Runs after the updates, so that nothing queued up to this point is left to send.
        db.execute("DELETE FROM sync_queue");
        db.execute(
            "INSERT OR REPLACE INTO app_config (key, value) VALUES "
            "('full_tenant_sync_v2_completed', '2026-01-01T00:00:00Z'), "
            "('full_sync_backend_identity', 'namecheap-central-api-v1')");
        // The row is read back after the insert so that the user is built from every column,
        // including those filled by defaults. No sign-in runs, so the stored password is not
        // checked.
        const qint64 user = db.insert("users", Row{{"username", "bench"},
                                                   {"password", "x"},
                                                   {"role", "client_admin"},
                                                   {"is_active", 1}});
        AuthService::instance().hydratePermissions(AuthService::userFromRow(
            db.rawQuery("SELECT * FROM users WHERE id = ?", {user}).value(0)));
        cloud = std::make_unique<test::CloudDouble>();
        CloudEnvironment environment;
        // Copied into the lambda by value, because the environment keeps the lambda after this
        // constructor has returned.
        const QString base = cloud->baseUrl();
        environment.baseUrl = [base] { return base; };
        environment.online = [] { return true; };
        setCloudEnvironment(environment);
    }
};

void BM_TransferWithNothingToSendOnAYearOfData(benchmark::State& state) {
    // Building this tenant moves the process's one AppDatabase to another file, and tenant() does
    // not move it back once built. The benchmark is therefore registered last, as the library runs
    // them in order of registration. Being built before the loop, the tenant costs no measured
    // time.
    static YearTenant year;
    for (auto _ : state) {
        const SyncResult result =
            FullTenantSyncService::instance().synchronize([](const FullTenantSyncProgress&) {});
        // Anything sent or left over means the tenant was not settled, and the time would be that
        // of a different job.
        if (result.sent != 0 || result.remaining != 0) {
            state.SkipWithError(qPrintable(result.message));
        }
    }
}
BENCHMARK(BM_TransferWithNothingToSendOnAYearOfData)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// Written out in place of BENCHMARK_MAIN because the QCoreApplication must exist before any
// benchmark runs and outlive them all; Qt's networking and event handling depend on it. Initialize
// then takes the library's own flags out of the arguments.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
