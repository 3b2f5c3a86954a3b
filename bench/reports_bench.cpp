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
#include "screens/reports/report_table_model.h"
#include "support/freed_memory.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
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

// The tenant made for the run, kept open to the end of the process.
Tenant* madeTenant = nullptr;

Tenant& tenant() {
    static Tenant* made = [] {
        auto* t = new Tenant;
        madeTenant = t;
        t->path = bench::openYearOfDataTenant(t->dir, QStringLiteral("reports-bench")).toUtf8();
        AppDatabase::instance().db().transaction(
            [](Transaction& tx) { tx.execute(QString::fromUtf8(kReportSideSql)); });
        // The branch columns the signed-in application has, filled with the home branch.
        BranchContextService::instance().initializeLocalSchema();
        AppDatabase::instance().db().execute(QStringLiteral("ANALYZE"));
        AppDatabase::instance().db().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (sqlite3_open_v2(t->path.constData(), &t->bare,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open the tenant");
        }
        // The application's reader settings (its 20 MB cache above all), and
        // its threading mode: its connections take no SQLite lock per call.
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

// The rows each side read from each table, in the order of kTables.
constexpr int kTableCount = 5;
const char* const kTables[kTableCount] = {"sales_invoices", "sales_returns", "purchase_invoices",
                                          "purchase_returns", "inventory_movements"};

void countRows(benchmark::State& state, const std::int64_t (&rows)[kTableCount]) {
    for (int i = 0; i < kTableCount; ++i) {
        state.counters[kTables[i]] = static_cast<double>(rows[i]);
    }
}

// The rows the application reads from each table, counted once.
const std::vector<std::int64_t>& applicationRows() {
    static const std::vector<std::int64_t> rows = [] {
        const reports::ReportDocuments documents = reports::ReportReader::read(kFrom, kTo, 1);
        return std::vector<std::int64_t>{
            static_cast<std::int64_t>(documents.salesInvoices.size()),
            static_cast<std::int64_t>(documents.salesReturns.size()),
            static_cast<std::int64_t>(documents.purchaseInvoices.size()),
            static_cast<std::int64_t>(documents.purchaseReturns.size()),
            static_cast<std::int64_t>(documents.movements.size())};
    }();
    return rows;
}

// Every tab of the reports screen, as its refresh reads them: the five lists
// in one read, summed into the three reports as they are read, and the first
// rows of each table. Returns the invoices counted by the sales report.
qint64 reportTabsRead(const QDate& today) {
    const reports::DocumentReports reports =
        reports::readDocumentReports(kFrom, kTo, 1, reports_text::kDaily, {}, today);
    showFirstRows({"a", "b", "c", "d", "e", "f", "g", "h"},
                  reports::listedRows(reports.sales.rows));
    showFirstRows({"a", "b", "c", "d"}, reports.inventory);
    benchmark::DoNotOptimize(reports.purchases);
    return reports.sales.kpis.count;
}

// The read as the reports screen runs it: the freed memory handed back (or
// kept) by the application's own rule once the read's documents are gone.
qint64 reportTabsOnce(const QDate& today) {
    const qint64 invoices = reportTabsRead(today);
    releaseFreedMemory();
    return invoices;
}

// The rows per table are the reader's, counted once (the tabs keep sums, not rows).
void BM_ReportTabs(benchmark::State& state) {
    tenant();
    const QDate today = QDate::currentDate();
    const std::vector<std::int64_t>& rows = applicationRows();
    for (auto _ : state) {
        if (reportTabsOnce(today) != rows[0]) {
            state.SkipWithError("the sales report counts other invoices than the reader reads");
            break;
        }
    }
    countRows(state, {rows[0], rows[1], rows[2], rows[3], rows[4]});
}

// The anchor's statements: the rows the application keeps, as a program on
// the bare C API would ask for them. ?1 company, ?2 year, ?3 branch, ?4 the
// first day, ?5 the day after the last; a row without a company or year
// belongs to the first, a document without a posted flag is posted, and a
// movement is kept by its document's flag (its own without a document or
// flag), its document looked up only in the table of its kind. Newest first.
// A year reads every row: a scan backwards over the ids is the quickest plan
// (the planner's pick, the scope-and-date index, then sorted 100k ids and
// took a fifth longer), so the documents are read NOT INDEXED.
#define WEXA_BARE_SCOPE(t)                                                              \
    "(" t "company_id=?1 OR " t "company_id IS NULL) AND (" t "fiscal_year_id=?2 OR " t \
    "fiscal_year_id IS NULL) AND " t "branch_id=?3 AND " t "date>=?4 AND " t "date<?5"
#define WEXA_BARE_DOCUMENTS(columns, table) \
    "SELECT " columns " FROM " table        \
    " NOT INDEXED WHERE " WEXA_BARE_SCOPE("") " AND IFNULL(is_posted,1)=1 ORDER BY id DESC"
#define WEXA_BARE_DOCUMENT(alias, table, kind)                                         \
    " LEFT JOIN " table " " alias " ON " alias ".id=CASE WHEN m.reference_type='" kind \
    "' THEN m.reference_id END"
const char* const kBareStatements[kTableCount] = {
    WEXA_BARE_DOCUMENTS("id,total,cash,bank,account_due,date", "sales_invoices"),
    WEXA_BARE_DOCUMENTS("id,total,refund_cash,refund_bank,due_reduction,date", "sales_returns"),
    WEXA_BARE_DOCUMENTS("id,total,cash,bank,account_due,date", "purchase_invoices"),
    WEXA_BARE_DOCUMENTS("id,total,refund_cash,refund_bank,due_reduction,date", "purchase_returns"),
    "SELECT m.id,m.item_id,m.quantity,m.movement_type FROM inventory_movements m" WEXA_BARE_DOCUMENT(
        "s", "sales_invoices", "SALE") WEXA_BARE_DOCUMENT("p", "purchase_invoices", "PURCHASE")
        WEXA_BARE_DOCUMENT("sr", "sales_returns", "SALES_RETURN") WEXA_BARE_DOCUMENT(
            "pr", "purchase_returns", "PURCHASE_RETURN") " WHERE " WEXA_BARE_SCOPE("m.")
            " AND COALESCE(s.is_posted,p.is_posted,sr.is_posted,pr.is_posted,m.is_posted,1)=1 "
            "ORDER BY m.id DESC",
};
#undef WEXA_BARE_DOCUMENT
#undef WEXA_BARE_DOCUMENTS
#undef WEXA_BARE_SCOPE

// The anchor's texts: the branch, the first day and the day after the last.
std::vector<std::string> bareTexts() {
    return {BranchContextService::instance().currentBranchId().toStdString(), kFrom.toStdString(),
            QDate::fromString(kTo, Qt::ISODate).addDays(1).toString(Qt::ISODate).toStdString()};
}

// Each statement's plan, written once to stderr so a run shows what the anchor
// does (a scan where no index serves the year).
void printBarePlans() {
    static const bool printed = [] {
        for (const char* sql : kBareStatements) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(tenant().bare, (std::string("EXPLAIN QUERY PLAN ") + sql).c_str(),
                               -1, &statement, nullptr);
            std::fprintf(stderr, "plan of: %s\n", sql);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::fprintf(stderr, "  %s\n",
                             reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
            }
            sqlite3_finalize(statement);
        }
        return true;
    }();
    benchmark::DoNotOptimize(printed);
}

// The anchor once: the same rows of the five tables (the builders' columns)
// on the bare C API. Returns the rows read per table.
std::array<std::int64_t, kTableCount> bareReportRowsOnce(const std::vector<std::string>& texts) {
    std::array<std::int64_t, kTableCount> rows{};
    for (int i = 0; i < kTableCount; ++i) {
        rows[i] = bareRows(kBareStatements[i], texts, {1, 1});
    }
    return rows;
}

bool sameAsApplication(const std::array<std::int64_t, kTableCount>& rows) {
    const std::vector<std::int64_t>& expected = applicationRows();
    return std::equal(expected.begin(), expected.end(), rows.begin());
}

// Anchor alone; a run whose counts differ from the application's is refused.
void BM_BareReportRows(benchmark::State& state) {
    tenant();
    printBarePlans();
    const std::vector<std::string> texts = bareTexts();
    for (auto _ : state) {
        const auto rows = bareReportRowsOnce(texts);
        countRows(state, {rows[0], rows[1], rows[2], rows[3], rows[4]});
        if (!sameAsApplication(rows)) {
            state.SkipWithError("the anchor reads other rows than the application");
            break;
        }
    }
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The tabs and their anchor in turns, the order turning every round, after
// one untimed round of each: both sides then start every round alike (the
// file in the operating system's cache, each connection's page cache left as
// its own previous round left it, nothing written since the set-up's
// checkpoint) and a change of the machine's load meets both. A side measured
// alone for a second or two, one iteration at a time, compared single
// samples taken minutes apart. Counters: each side's median wall and CPU
// time (this thread's; both sides read on it) and the ratios of the medians.
void BM_ReportTabsInTurns(benchmark::State& state) {
    tenant();
    printBarePlans();
    const QDate today = QDate::currentDate();
    const std::vector<std::string> texts = bareTexts();
    const int rounds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!sameAsApplication(bareReportRowsOnce(texts))) {
            state.SkipWithError("the anchor reads other rows than the application");
            break;
        }
        reportTabsOnce(today);
        std::vector<double> tabsWall, tabsCpu, bareWall, bareCpu;
        for (int round = 0; round < rounds; ++round) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool tabs = (round + turn) % 2 == 0;
                const auto wallStart = std::chrono::steady_clock::now();
                const double cpuStart = threadCpuMs();
                if (tabs) {
                    benchmark::DoNotOptimize(reportTabsOnce(today));
                } else {
                    benchmark::DoNotOptimize(bareReportRowsOnce(texts));
                }
                const double cpu = threadCpuMs() - cpuStart;
                const double wall = std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - wallStart)
                                        .count();
                (tabs ? tabsWall : bareWall).push_back(wall);
                (tabs ? tabsCpu : bareCpu).push_back(cpu);
            }
        }
        state.counters["tabs_ms"] = median(tabsWall);
        state.counters["tabs_cpu_ms"] = median(tabsCpu);
        state.counters["anchor_ms"] = median(bareWall);
        state.counters["anchor_cpu_ms"] = median(bareCpu);
        state.counters["ratio_wall"] = median(tabsWall) / median(bareWall);
        state.counters["ratio_cpu"] = median(tabsCpu) / median(bareCpu);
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

// Anchor: the movement's rows on the bare C API, in the report's order (day,
// entry, line) as the best indexes give them: the entries of the company and
// year by date and id through idx_journal_entries_scope_date, each entry's
// lines by id through idx_journal_lines_entry, so nothing is sorted, as the
// application reads them. ?1 company, ?2 year, ?3 the first day, ?4 the day
// after the last.
const char* const kBareJournalMovement =
    "SELECT a.name, a.type, je.date, COALESCE(je.reference_type,''), "
    "COALESCE(je.reference_id,0), COALESCE(je.description,''), COALESCE(jl.debit,0), "
    "COALESCE(jl.credit,0) FROM journal_entries je "
    "INDEXED BY idx_journal_entries_scope_date "
    "JOIN journal_lines jl INDEXED BY idx_journal_lines_entry ON jl.journal_entry_id=je.id "
    "JOIN accounts a ON a.id=jl.account_id "
    "WHERE je.company_id=?1 AND je.fiscal_year_id=?2 AND je.date>=?3 AND je.date<?4 "
    "AND jl.company_id=?1 AND jl.fiscal_year_id=?2 AND COALESCE(je.is_posted,1)=1 "
    "ORDER BY je.date, je.id, jl.id";

void BM_BareJournalMovement(benchmark::State& state) {
    tenant();
    static const bool printed = [] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(tenant().bare,
                           (std::string("EXPLAIN QUERY PLAN ") + kBareJournalMovement).c_str(), -1,
                           &statement, nullptr);
        std::fprintf(stderr, "plan of: %s\n", kBareJournalMovement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::fprintf(stderr, "  %s\n",
                         reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
        }
        sqlite3_finalize(statement);
        return true;
    }();
    benchmark::DoNotOptimize(printed);
    const std::vector<std::string> period{
        kFrom.toStdString(),
        QDate::fromString(kTo, Qt::ISODate).addDays(1).toString(Qt::ISODate).toStdString()};
    const auto expected = static_cast<double>(
        reports::JournalReportService::load(movementOfAccounts())->entries.size());
    for (auto _ : state) {
        const auto lines = static_cast<double>(bareRows(kBareJournalMovement, period, {1, 1}));
        state.counters["lines"] = lines;
        if (lines != expected) {
            state.SkipWithError("the anchor reads other lines than the report");
            break;
        }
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
BENCHMARK(BM_ReportTabsInTurns)
    ->Arg(9)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_JournalMovement)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareJournalMovement)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JournalSearchAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The allocator set up as the composed application sets it up.
int main(int argc, char** argv) {
    wexa::boundAllocatorArenas();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A year's tenant is several hundred megabytes: it goes with the run.
    if (madeTenant != nullptr) {
        sqlite3_close(madeTenant->bare);
        wexa::AppDatabase::instance().close();
        madeTenant->dir.remove();
    }
    return 0;
}
