// The schema upgrade and a whole second start on an upgraded database of about a
// year's data, beside opening the same file with its connection settings and
// beside the back-fill statements run unguarded (each start scanning every line).
#include "bench_tenant.h"
#include "context/installation_binding_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "db/startup_steps.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string_view>

namespace {

using namespace wexa;

// The back-fills as a plain reading would run them: every start scans all
// invoice lines and joins every invoice to its customer and notification.
const char* const kUnguardedBackfills[] = {
    "UPDATE sales_invoice_items SET base_quantity = COALESCE(base_quantity, quantity), "
    "unit_factor = CASE WHEN COALESCE(unit_factor, 0) <= 0 THEN 1 ELSE unit_factor END "
    "WHERE base_quantity IS NULL OR COALESCE(unit_factor, 0) <= 0",
    "UPDATE purchase_invoice_items SET base_quantity = COALESCE(base_quantity, pieces_added, "
    "quantity), unit_factor = CASE WHEN COALESCE(unit_factor, 0) <= 0 THEN 1 ELSE unit_factor "
    "END, purchase_unit_price = COALESCE(purchase_unit_price, price) WHERE base_quantity IS NULL "
    "OR COALESCE(unit_factor, 0) <= 0 OR purchase_unit_price IS NULL",
    "INSERT OR IGNORE INTO customer_notifications (customer_id, company_id, fiscal_year_id, "
    "notification_type, title, message, reference_type, reference_id, amount, is_read, "
    "created_at, updated_at, sync_status) SELECT si.customer_id, si.company_id, "
    "si.fiscal_year_id, 'sales_invoice', 't', 'm' || COALESCE(si.invoice_number, si.id), "
    "'SALES_INVOICE', si.id, COALESCE(si.total, 0), 0, COALESCE(si.date, CURRENT_TIMESTAMP), "
    "CURRENT_TIMESTAMP, 'pending' FROM sales_invoices si LEFT JOIN customers c ON c.id = "
    "si.customer_id WHERE si.customer_id IS NOT NULL AND COALESCE(c.phone, '') <> "
    "'__WEXA_WALK_IN__' AND NOT EXISTS (SELECT 1 FROM customer_notifications n WHERE "
    "n.customer_id = si.customer_id AND n.reference_type = 'SALES_INVOICE' AND n.reference_id = "
    "si.id AND n.notification_type = 'sales_invoice')",
};

struct Tenant {
    QTemporaryDir dir;
    QByteArray path;

    Tenant() { path = bench::openYearOfDataTenant(dir, "bench-upgrade").toUtf8(); }
};

Tenant& tenant() {
    static Tenant instance;
    return instance;
}

void BM_SecondStart(benchmark::State& state) {
    tenant();
    for (auto _ : state) {
        AppDatabase::instance().close();
        openTenantDatabase();
    }
}
BENCHMARK(BM_SecondStart)->Unit(benchmark::kMillisecond);

void BM_SchemaUpgradeOnUpgradedDatabase(benchmark::State& state) {
    tenant();
    openTenantDatabase();
    for (auto _ : state) {
        ensureOnlineOfflineSchema(AppDatabase::instance().db());
    }
}
BENCHMARK(BM_SchemaUpgradeOnUpgradedDatabase)->Unit(benchmark::kMillisecond);

// Anchor: open the same file and apply the six connection settings.
void BM_BareOpenWithPragmas(benchmark::State& state) {
    const QByteArray path = tenant().path;
    AppDatabase::instance().close();
    for (auto _ : state) {
        bench::bareOpenWithPragmas(path);
    }
}
BENCHMARK(BM_BareOpenWithPragmas)->Unit(benchmark::kMillisecond);

// A start in a new process of this program (see main), so that nothing of
// SQLite's caches or parsed schema is warm, as when the application starts;
// returns the child's own time for the work in seconds, or -1.
double inFreshProcess(const QString& mode, const QString& argument) {
    const QByteArray command =
        QStringLiteral("/proc/%1/exe %2 '%3'").arg(getpid()).arg(mode, argument).toLocal8Bit();
    FILE* child = popen(command.constData(), "r");
    if (child == nullptr) {
        return -1;
    }
    double seconds = -1;
    if (std::fscanf(child, "%lf", &seconds) != 1) {
        seconds = -1;
    }
    return pclose(child) == 0 ? seconds : -1;
}

void BM_FreshProcessInit(benchmark::State& state) {
    const QString folder = tenant().dir.path();
    AppDatabase::instance().close();
    for (auto _ : state) {
        const double seconds = inFreshProcess(QStringLiteral("--fresh-init"), folder);
        if (seconds < 0) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_FreshProcessInit)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// Anchor: the bare open with the connection settings, in a new process too.
void BM_FreshProcessBareOpen(benchmark::State& state) {
    const QString path = QString::fromUtf8(tenant().path);
    AppDatabase::instance().close();
    for (auto _ : state) {
        const double seconds = inFreshProcess(QStringLiteral("--fresh-bare-open"), path);
        if (seconds < 0) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_FreshProcessBareOpen)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// Comparison: the unguarded back-fills on a fresh connection to the same file.
void BM_UnguardedBackfills(benchmark::State& state) {
    const QByteArray path = tenant().path;
    AppDatabase::instance().close();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                        nullptr);
        bench::applyWriterSettings(db);
        for (const char* sql : kUnguardedBackfills) {
            if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(db));
            }
        }
        sqlite3_close(db);
    }
}
BENCHMARK(BM_UnguardedBackfills)->Unit(benchmark::kMillisecond);

// The child of the fresh-process benchmarks: binds the tenant kept in the
// given folder (or takes the database file), times the one start and prints
// its seconds.
int runFreshProcess(const QString& mode, const QString& argument) {
    const auto start = std::chrono::steady_clock::now();
    if (mode == QStringLiteral("--fresh-init")) {
        auto& binding = InstallationBindingService::instance();
        binding.useFolders(
            {QDir(argument).filePath("support"), QDir(argument).filePath("Documents")});
        binding.init();
        const auto opened = std::chrono::steady_clock::now();
        openTenantDatabase();
        std::printf(
            "%.9f\n",
            std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count());
        return 0;
    }
    bench::bareOpenWithPragmas(argument.toUtf8());
    std::printf("%.9f\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]).starts_with("--fresh-")) {
        return runFreshProcess(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
