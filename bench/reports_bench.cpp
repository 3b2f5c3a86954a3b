// The reports screen's loads over the shared year of data (100k sales,
// 250k journal entries with 1M lines), with a stock movement per sales line,
// returns, purchases and the customers' account links added, each beside the
// same rows read through the bare C API on a connection of its own, in the
// same process.
#include "bench_tenant.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "reports/journal_reports.h"
#include "reports/report_builders.h"
#include "reports/report_reader.h"
#include "reports/reports_texts.h"
#include "screens/reports/report_table_logic.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace wexa;

const char* const kReportSideSql = R"sql(
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 870)
    INSERT OR REPLACE INTO accounts (id, name, type, code, company_id)
    SELECT x, 'account ' || x,
           CASE x % 5 WHEN 0 THEN 'ASSET' WHEN 1 THEN 'ASSET' WHEN 2 THEN 'LIABILITY'
                      WHEN 3 THEN 'REVENUE' ELSE 'EXPENSE' END, printf('%04d', x), 1 FROM n;

    INSERT INTO entity_accounts (entity_type, entity_id, account_id, company_id)
    SELECT 'CUSTOMER', id, 100 + id % 700, 1 FROM customers WHERE id > 1;

    INSERT INTO inventory_movements (item_id, store_id, quantity, movement_type, reference_type,
                                     reference_id, date, is_posted, company_id, fiscal_year_id)
    SELECT l.item_id, 1, l.base_quantity, 'OUT', 'SALE', s.id, s.date, 0, 1, 1
    FROM sales_invoice_items l JOIN sales_invoices s ON s.id = l.sales_invoice_id;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000)
    INSERT INTO purchase_invoices (invoice_number, supplier_id, date, total, cash, account_due,
                                   is_posted, company_id, fiscal_year_id)
    SELECT x, NULL, date('2025-01-01', '+' || (x / 6) || ' days'), 300, 100, 200, 1, 1, 1 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000)
    INSERT INTO sales_returns (return_number, date, total, refund_cash, is_posted, company_id,
                               fiscal_year_id)
    SELECT x, date('2025-01-01', '+' || (x / 6) || ' days'), 20, 20, 1, 1, 1 FROM n;
)sql";

const QString kFrom = QStringLiteral("2025-01-01");
const QString kTo = QStringLiteral("2025-12-31");

struct Tenant {
    QTemporaryDir dir;
    QByteArray path;
    sqlite3* bare = nullptr;
};

Tenant& tenant() {
    static Tenant* made = [] {
        auto* t = new Tenant;
        t->path = bench::openYearOfDataTenant(t->dir, QStringLiteral("reports-bench")).toUtf8();
        AppDatabase::instance().db().transaction(
            [](Transaction& tx) { tx.execute(QString::fromUtf8(kReportSideSql)); });
        // The branch columns the signed-in application has, filled with the home branch.
        BranchContextService::instance().initializeLocalSchema();
        AppDatabase::instance().db().execute(QStringLiteral("ANALYZE"));
        AppDatabase::instance().db().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (sqlite3_open_v2(t->path.constData(), &t->bare, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            throw std::runtime_error("cannot open the tenant");
        }
        // The application's reader settings (its 20 MB cache above all).
        bench::applyReaderSettings(t->bare);
        return t;
    }();
    return *made;
}

// Steps every row of a statement on the bare connection, reading each column
// the way a caller keeps it (numbers as numbers, texts copied out).
std::int64_t bareRows(const char* sql, const std::vector<std::string>& texts,
                      const std::vector<std::int64_t>& numbers) {
    sqlite3* db = tenant().bare;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    int index = 1;
    for (const std::int64_t value : numbers) {
        sqlite3_bind_int64(statement, index++, value);
    }
    for (const std::string& text : texts) {
        sqlite3_bind_text(statement, index++, text.c_str(), -1, SQLITE_TRANSIENT);
    }
    std::int64_t rows = 0;
    double sum = 0;
    std::string kept;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_TEXT) {
                kept.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
            } else {
                sum += sqlite3_column_double(statement, c);
            }
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(kept);
    return rows;
}

// The first screenful of a table, as a view asks for it.
void showFirstRows(const QStringList& headers, const reports::SharedRows& rows) {
    ReportTableModel model;
    QList<int> visible;
    for (int i = 0; i < headers.size(); ++i) {
        visible.append(i);
    }
    model.setReport(headers, rows, visible);
    for (int r = 0; r < std::min(30, model.rowCount()); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            benchmark::DoNotOptimize(model.data(model.index(r, c), Qt::DisplayRole));
        }
    }
}

// Every tab of the reports screen: the five lists in one read, the three
// builders, and the first rows of each table.
void BM_ReportTabs(benchmark::State& state) {
    tenant();
    const QDate today = QDate::currentDate();
    for (auto _ : state) {
        const reports::ReportDocuments documents = reports::ReportReader::read(kFrom, kTo, 1);
        const auto sales = reports::buildMoneyReport(
            documents.salesInvoices, documents.salesReturns, reports_text::kDaily, today);
        const auto purchases = reports::buildMoneyReport(
            documents.purchaseInvoices, documents.purchaseReturns, reports_text::kDaily, today);
        const auto inventory = reports::buildInventoryReport(documents.movements, {});
        showFirstRows({"a", "b", "c", "d", "e", "f", "g", "h"}, reports::listedRows(sales.rows));
        showFirstRows({"a", "b", "c", "d"}, reports::listedRows(inventory));
        benchmark::DoNotOptimize(purchases);
        state.counters["sales"] = static_cast<double>(documents.salesInvoices.size());
        state.counters["movements"] = static_cast<double>(documents.movements.size());
    }
}

// Anchor: the same five tables' rows (the builders' columns), each read with
// plain scope equalities and a date range (a scan: no index on them), on the bare C API.
void BM_BareReportRows(benchmark::State& state) {
    tenant();
    const std::vector<std::string> period{kFrom.toStdString(), kTo.toStdString()};
    for (auto _ : state) {
        std::int64_t rows = 0;
        rows += bareRows(
            "SELECT id,total,cash,bank,account_due,date FROM sales_invoices "
            "WHERE company_id=?1 AND fiscal_year_id=?2 AND date BETWEEN ?3 AND ?4",
            period, {1, 1});
        rows += bareRows(
            "SELECT id,total,refund_cash,refund_bank,due_reduction,date FROM "
            "sales_returns WHERE company_id=?1 AND fiscal_year_id=?2 AND date "
            "BETWEEN ?3 AND ?4",
            period, {1, 1});
        rows += bareRows(
            "SELECT id,total,cash,bank,account_due,date FROM purchase_invoices "
            "WHERE company_id=?1 AND fiscal_year_id=?2 AND date BETWEEN ?3 AND ?4",
            period, {1, 1});
        rows += bareRows(
            "SELECT id,item_id,quantity,movement_type,date FROM inventory_movements "
            "WHERE company_id=?1 AND fiscal_year_id=?2 AND date BETWEEN ?3 AND ?4",
            period, {1, 1});
        state.counters["rows"] = static_cast<double>(rows);
    }
}

reports::JournalRequest movementOfAccounts() {
    return {reports_text::kScopeAccounts, reports_text::kModeMovement, kFrom, kTo,
            reports_text::kPostedOnly};
}

// The detailed movement over every journal line of the year, to its first rows.
void BM_JournalMovement(benchmark::State& state) {
    tenant();
    for (auto _ : state) {
        const auto report = reports::JournalReportService::load(movementOfAccounts());
        showFirstRows(report->headers, reports::journalRows(report, {}));
        state.counters["lines"] = static_cast<double>(report->entries.size());
    }
}

// Anchor: the movement's statement on the bare C API.
void BM_BareJournalMovement(benchmark::State& state) {
    tenant();
    const std::vector<std::string> period{kFrom.toStdString(), kTo.toStdString()};
    for (auto _ : state) {
        state.counters["lines"] = static_cast<double>(bareRows(
            "SELECT a.name, a.type, je.date, COALESCE(je.reference_type,''), "
            "COALESCE(je.reference_id,0), COALESCE(je.description,''), COALESCE(jl.debit,0), "
            "COALESCE(jl.credit,0) FROM journal_lines jl "
            "JOIN journal_entries je ON je.id=jl.journal_entry_id "
            "JOIN accounts a ON a.id=jl.account_id "
            "WHERE je.date BETWEEN ?3 AND ?4 AND jl.company_id=?1 AND jl.fiscal_year_id=?2 "
            "AND je.company_id=?1 AND je.fiscal_year_id=?2 AND COALESCE(je.is_posted,1)=1 "
            "ORDER BY date(je.date), je.id, jl.id",
            period, {1, 1}));
    }
}

// A second search over the lines already read: no statement runs.
void BM_JournalSearchAgain(benchmark::State& state) {
    tenant();
    const auto report = reports::JournalReportService::load(movementOfAccounts());
    int turn = 0;
    for (auto _ : state) {
        const auto rows =
            reports::journalRows(report, QStringLiteral("account %1").arg(10 + turn++ % 80));
        showFirstRows(report->headers, rows);
        state.counters["shown"] = rows->size();
    }
}

BENCHMARK(BM_ReportTabs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareReportRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JournalMovement)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareJournalMovement)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JournalSearchAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
