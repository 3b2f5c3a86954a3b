// The ledger's reads and writers beside their anchors:
// - balances of every account over 1M journal lines, beside the same SUM run
//   through the bare C API on the same covering index, and beside the balance
//   report of ledger-cli over the same postings written as a ledger journal;
// - the balances tab's load, from the request to the rolled-up tree with the
//   year's figures, beside the same anchors;
// - the statement of a customer's account and of the cash account (the
//   treasury's and the balances tab's), beside the bare query;
// - the catch-up posting of 100k historical sales, beside the bulk insert of
//   the rows it writes through the C API;
// - the posting of one 10-line sale (its three entries) inside a transaction.
#include "access/auth_service.h"
#include "bench_tenant.h"
#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "ledger/treasury_service.h"
#include "screens/accounting/account_ledger.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

namespace {

using namespace wexa;

// Must match the row count in kLedgerSql, which creates accounts 1 to 870; the balance loops walk
// exactly these ids.
constexpr int kAccounts = 870;
constexpr int kEntries = 500000;  // two lines each: 1M lines
// Receives the debit line of each entry whose id is divisible by 10, so 50,000 lines. The credit
// side starts at account 2 and does not touch it, which makes this the long statement.
constexpr qint64 kCashAccount = 1;
// An ordinary account among the 869 that share the remaining lines: about 950,000 / 869, or some
// 1,100 lines. It stands for the short statement.
constexpr qint64 kCustomerAccount = 500;

// 870 accounts; 500k entries of two lines over three years. One entry in ten
// moves the cash account, and each pair of accounts is chosen by a fixed rule.
const char* const kLedgerSql = R"sql(
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 870)
    INSERT INTO accounts (id, name, type, company_id) SELECT x, 'account ' || x, 'ASSET', 1 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 500000)
    INSERT INTO journal_entries (id, date, description, reference_type, reference_id, is_posted,
                                 company_id, fiscal_year_id)
    SELECT x, date('2025-01-01', '+' || (x / 460) || ' days'), 'entry ' || x, 'SALE', x,
           CASE WHEN x % 97 = 0 THEN NULL ELSE 1 END, 1, 1 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 500000)
    INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, company_id,
                               fiscal_year_id)
    SELECT x, CASE WHEN x % 10 = 0 THEN 1 ELSE 2 + (x * 7919) % 869 END,
           10 + x % 90, 0, 1, 1 FROM n;

    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 500000)
    INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, company_id,
                               fiscal_year_id)
    SELECT x, 2 + (x * 104729) % 869, 0, 10 + x % 90, 1, 1 FROM n;
)sql";

// Without GROUP BY the query returns exactly one row, and COALESCE turns the sums of an account
// without lines into 0. A NULL company or year counts as 1, and a NULL is_posted counts as posted;
// kLedgerSql leaves that mark NULL on each 97th entry.
const char* const kBalanceSql =
    "SELECT COALESCE(SUM(jl.debit), 0), COALESCE(SUM(jl.credit), 0) "
    "FROM journal_lines jl JOIN journal_entries je ON je.id = jl.journal_entry_id "
    "WHERE jl.account_id = ?1 "
    "AND (jl.company_id = ?2 OR (jl.company_id IS NULL AND ?2 = 1)) "
    "AND (jl.fiscal_year_id = ?3 OR (jl.fiscal_year_id IS NULL AND ?3 = 1)) "
    "AND COALESCE(je.is_posted, 1) = 1 "
    "AND (je.company_id = ?2 OR (je.company_id IS NULL AND ?2 = 1)) "
    "AND (je.fiscal_year_id = ?3 OR (je.fiscal_year_id IS NULL AND ?3 = 1))";

// Newest first, with entry id and then line id breaking ties within a day. The leading IS NULL key
// sorts dates that julianday cannot read to the end: 2025-01-02, 'abc', 2025-01-03 come out as
// 2025-01-03, 2025-01-02, 'abc'.
const char* const kStatementSql =
    "SELECT je.date, je.description, je.reference_type, je.reference_id, jl.debit, jl.credit "
    "FROM journal_lines jl JOIN journal_entries je ON je.id = jl.journal_entry_id "
    "WHERE jl.account_id = ?1 "
    "AND (jl.company_id = ?2 OR (jl.company_id IS NULL AND ?2 = 1)) "
    "AND (jl.fiscal_year_id = ?3 OR (jl.fiscal_year_id IS NULL AND ?3 = 1)) "
    "AND COALESCE(je.is_posted, 1) = 1 "
    "AND (je.company_id = ?2 OR (je.company_id IS NULL AND ?2 = 1)) "
    "AND (je.fiscal_year_id = ?3 OR (je.fiscal_year_id IS NULL AND ?3 = 1)) "
    "ORDER BY julianday(je.date) IS NULL, julianday(je.date) DESC, je.id DESC, jl.id DESC";

// Throws instead of returning a code, so callers can wrap a call without handling its result.
// runtime_error copies the message, which SQLite may overwrite on the next call.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// A second, bare connection to the same file, as the anchors use it, with the
// application's connection settings (its 20 MB page cache above all: at
// SQLite's default 2 MB a sum over 1M lines reads its pages from the disk
// cache again on every pass).
struct Bare {
    sqlite3* db = nullptr;
    explicit Bare(const QByteArray& path) {
        // Opens an existing file only: without SQLITE_OPEN_CREATE a wrong path is an error, not a
        // new empty database.
        check(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
        // Most of these settings belong to a connection, not to the file, so each new Bare has to
        // set them again. A negative cache_size is in KiB, so -20000 is about 20 MB.
        sqlite3_exec(db,
                     "PRAGMA foreign_keys=ON; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                     "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-20000; PRAGMA busy_timeout=5000",
                     nullptr, nullptr, nullptr);
    }
    // close_v2 also accepts a connection with unfinalized statements and releases it once they are
    // gone. The object owns the connection and must not be copied, or it would be closed twice.
    ~Bare() { sqlite3_close_v2(db); }
    // The caller owns the statement returned and has to finalize it.
    sqlite3_stmt* prepare(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db);
        return statement;
    }
};

struct LedgerTenant {
    // Removes the directory when the tenant is destroyed. As path and journalPath point into it,
    // the tenant has to outlive their use, which the static in ledgerTenant() provides.
    QTemporaryDir dir;
    QByteArray path;
    QString journalPath;

    LedgerTenant() {
        path = bench::openBenchTenant(dir, "bench-ledger").toUtf8();
        AppDatabase::instance().db().transaction([](Transaction& tx) { tx.execute(kLedgerSql); });
        // Runs after the load so that the planner's statistics describe the full tables. ANALYZE
        // on empty tables would tell it nothing about the indexes.
        AppDatabase::instance().db().execute("ANALYZE");
        writeJournal();
    }

    // The same postings as a ledger-cli journal, one transaction per entry.
    void writeJournal() {
        journalPath = QDir(dir.path()).filePath("ledger.journal");
        QFile file(journalPath);
        file.open(QIODevice::WriteOnly);
        QTextStream out(&file);
        // Ordering by entry and then line keeps the lines of an entry together, which the loop
        // below relies on. No filter on is_posted is needed to match the SQL balances: the
        // generated marks are 1 or NULL, and both count as posted.
        const Rows rows = AppDatabase::instance().db().rawQuery(
            "SELECT je.id, je.date, jl.account_id, jl.debit, jl.credit FROM journal_lines jl "
            "JOIN journal_entries je ON je.id = jl.journal_entry_id ORDER BY je.id, jl.id");
        // No entry has this id, so the first row opens a transaction header.
        qint64 current = -1;
        for (const Row& row : rows) {
            const qint64 entry = row.valueAt(0).toLongLong();
            if (entry != current) {
                current = entry;
                // The blank line ends the previous transaction, and the date becomes 2025/01/01 in
                // place of 2025-01-01.
                out << "\n" << row.valueAt(1).toString().replace('-', '/') << " entry\n";
            }
            // Debits become positive and credits negative, so an entry's two postings add up to
            // zero, as ledger-cli demands. Entry 20 has the amount 10 + 20 = 30: account 1 gets
            // 30.00 and account 292 gets -30.00.
            const double amount = row.valueAt(3).toDouble() - row.valueAt(4).toDouble();
            // ledger-cli needs at least two spaces between account and amount, otherwise it reads
            // the amount as part of the account's name.
            out << "    A:a" << row.valueAt(2).toLongLong() << "    "
                << QString::number(amount, 'f', 2) << "\n";
        }
    }
};

// Built on the first call and then shared. The library may call a benchmark function several times
// while it settles the iteration count, and the static keeps the load of 1M lines from being
// repeated. Benchmarks call this before their timing loop, so building it is not measured.
LedgerTenant& ledgerTenant() {
    static LedgerTenant tenant;
    return tenant;
}

// One iteration asks for all 870 balances one by one, so the reported time is for the whole pass,
// not for one account. The anchors below use the same unit.
void BM_P4_TreasuryBalancesOfEveryAccount(benchmark::State& state) {
    ledgerTenant();
    auto& treasury = TreasuryService::instance();
    for (auto _ : state) {
        double total = 0;
        for (qint64 account = 1; account <= kAccounts; ++account) {
            total += treasury.loadAccountBalance(account);
        }
        // The total has no other reader; this keeps the compiler from dropping the work behind it.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_P4_TreasuryBalancesOfEveryAccount)->Unit(benchmark::kMillisecond);

void BM_P4_AnchorCoveringIndexSumCApi(benchmark::State& state) {
    Bare bare(ledgerTenant().path);
    // Prepared once, outside the loop, so parsing and planning stay out of the measured time.
    sqlite3_stmt* statement = bare.prepare(kBalanceSql);
    for (auto _ : state) {
        double total = 0;
        for (qint64 account = 1; account <= kAccounts; ++account) {
            sqlite3_bind_int64(statement, 1, account);
            sqlite3_bind_int64(statement, 2, 1);
            sqlite3_bind_int64(statement, 3, 1);
            // An aggregate query gives one row, so a single step is enough. The reset below then
            // frees the statement for the next account's bindings.
            check(sqlite3_step(statement), bare.db);
            total += sqlite3_column_double(statement, 0) - sqlite3_column_double(statement, 1);
            sqlite3_reset(statement);
        }
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(statement);
}
BENCHMARK(BM_P4_AnchorCoveringIndexSumCApi)->Unit(benchmark::kMillisecond);

// The floor of benchmarks.md: the lines' own sums on the covering index, with
// no look at their entries (so it would count unposted entries too).
void BM_P4_AnchorLinesOnlySumCApi(benchmark::State& state) {
    Bare bare(ledgerTenant().path);
    // Plain equality suffices without the NULL cases of kBalanceSql, because the generated lines
    // carry company 1 and year 1. As the generated entries all count as posted, both queries reach
    // the same totals here.
    sqlite3_stmt* statement = bare.prepare(
        "SELECT COALESCE(SUM(debit), 0), COALESCE(SUM(credit), 0) FROM journal_lines "
        "WHERE account_id = ?1 AND company_id = ?2 AND fiscal_year_id = ?3");
    for (auto _ : state) {
        double total = 0;
        for (qint64 account = 1; account <= kAccounts; ++account) {
            sqlite3_bind_int64(statement, 1, account);
            sqlite3_bind_int64(statement, 2, 1);
            sqlite3_bind_int64(statement, 3, 1);
            check(sqlite3_step(statement), bare.db);
            total += sqlite3_column_double(statement, 0) - sqlite3_column_double(statement, 1);
            sqlite3_reset(statement);
        }
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(statement);
}
BENCHMARK(BM_P4_AnchorLinesOnlySumCApi)->Unit(benchmark::kMillisecond);

void BM_P4_AnchorLedgerCliBalance(benchmark::State& state) {
    const QString journal = ledgerTenant().journalPath;
    for (auto _ : state) {
        // A fresh process per iteration: the time covers its start, the parsing of the whole
        // journal and the report, not the sums alone.
        QProcess process;
        process.start("ledger", {"-f", journal, "balance"});
        // -1 switches off the default limit of 30 seconds, which a long journal could exceed.
        process.waitForFinished(-1);
        if (process.exitCode() != 0) {
            state.SkipWithError("ledger-cli failed (is the Debian package ledger installed?)");
            // SkipWithError does not leave the loop by itself, hence the break.
            break;
        }
    }
}
BENCHMARK(BM_P4_AnchorLedgerCliBalance)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the balances tab's load runs on its worker: the default accounts made
// sure of, then the tree and the figures read on one snapshot and rolled up.
void BM_P4_BalancesTabLoadToRolledTree(benchmark::State& state) {
    ledgerTenant();
    // Company 1 and fiscal year 1, as written on the generated rows.
    const CompanyContext context{1, 1, {}};
    const DatabaseHandle db = AppDatabase::instance().db();
    for (auto _ : state) {
        // This transaction ends before the snapshot opens, so accounts it adds are visible to the
        // reads. It is part of the measured load.
        db.transaction([&](Transaction& tx) {
            AccountingService::instance().ensureDefaultAccountsTx(tx, context);
        });
        // Tree and summary share one snapshot, so a write in between cannot make them disagree.
        db.readSnapshot([&](ReadSnapshot& snapshot) {
            benchmark::DoNotOptimize(
                ledger::buildAccountTree(ledger::readAccountBalances(snapshot, context)));
            benchmark::DoNotOptimize(ledger::readLedgerSummary(snapshot, context));
        });
    }
}
BENCHMARK(BM_P4_BalancesTabLoadToRolledTree)->Unit(benchmark::kMillisecond);

// Shared body of the two benchmarks below. The date range is wider than the data, whose last entry
// falls 1,086 days after 2025-01-01, in December 2027, so no line is cut off.
void ledgerStatementOf(benchmark::State& state, qint64 account, const char* type) {
    ledgerTenant();
    const CompanyContext context{1, 1, {}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(AppDatabase::instance().db().readSnapshot([&](ReadSnapshot& db) {
            return ledger::readStatement(db, context, account, type, "2000-01-01", "2100-01-01");
        }));
    }
}
void BM_P5_BalancesTabStatementOfCustomer(benchmark::State& s) {
    ledgerStatementOf(s, kCustomerAccount, "ASSET");
}
void BM_P5_BalancesTabStatementOfCash(benchmark::State& s) {
    ledgerStatementOf(s, kCashAccount, "ASSET");
}
BENCHMARK(BM_P5_BalancesTabStatementOfCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_P5_BalancesTabStatementOfCash)->Unit(benchmark::kMillisecond);

// Takes the application's path through the treasury; bareStatementOf runs the plain query for the
// same account as its counterpart.
void statementOf(benchmark::State& state, qint64 account) {
    ledgerTenant();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TreasuryService::instance().loadMovements(account));
    }
}

void bareStatementOf(benchmark::State& state, qint64 account) {
    Bare bare(ledgerTenant().path);
    sqlite3_stmt* statement = bare.prepare(kStatementSql);
    for (auto _ : state) {
        sqlite3_bind_int64(statement, 1, account);
        sqlite3_bind_int64(statement, 2, 1);
        sqlite3_bind_int64(statement, 3, 1);
        double sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite hands over a column only when asked, so the texts are fetched although
            // nothing uses them. Without these reads the anchor would skip part of the cost of
            // producing a statement.
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 2));
            sum += sqlite3_column_double(statement, 4) - sqlite3_column_double(statement, 5);
        }
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(statement);
}

void BM_P5_StatementOfCustomer(benchmark::State& s) {
    statementOf(s, kCustomerAccount);
}
void BM_P5_AnchorBareCustomerStatement(benchmark::State& s) {
    bareStatementOf(s, kCustomerAccount);
}
void BM_P5_StatementOfCash(benchmark::State& s) {
    statementOf(s, kCashAccount);
}
void BM_P5_AnchorBareCashStatement(benchmark::State& s) {
    bareStatementOf(s, kCashAccount);
}
BENCHMARK(BM_P5_StatementOfCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_P5_AnchorBareCustomerStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_P5_StatementOfCash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_P5_AnchorBareCashStatement)->Unit(benchmark::kMillisecond);

// --- writers, on a tenant of their own ---

constexpr int kHistoricalSales = 100000;

// 20 items, 10k customers; 100k sales without entries, half of them walk-in
// sales (no customer), each with two lines, paid in cash but for a tenth.
const char* const kHistorySql = R"sql(
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20)
    INSERT INTO items (id, name, purchase_price, company_id) SELECT x, 'item ' || x, 1 + x, 1 FROM n;
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 10000)
    INSERT INTO customers (id, name, company_id) SELECT x, 'customer ' || x, 1 FROM n;
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000)
    INSERT INTO sales_invoices (id, invoice_number, customer_id, date, subtotal, tax, cash,
                                is_posted, company_id, fiscal_year_id)
    SELECT x, x, CASE WHEN x % 2 = 0 THEN NULL ELSE 1 + x % 10000 END,
           date('2025-01-01', '+' || (x / 300) || ' days'), 100, 5,
           CASE WHEN x % 10 = 0 THEN 0 ELSE 105 END, 0, 1, 1 FROM n;
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 200000)
    INSERT INTO sales_invoice_items (sales_invoice_id, item_id, quantity, price, unit_factor,
                                     base_quantity)
    SELECT (x + 1) / 2, 1 + x % 20, 2, 25, 1, 2 FROM n;
)sql";

struct WriterTenant {
    QTemporaryDir dir;
    QByteArray path;

    WriterTenant() {
        // AppDatabase holds one open database, so the ledger tenant's is closed before this one
        // opens. From here on the singleton serves the writers' file, and ledgerTenant() does not
        // switch it back: read benchmarks that go through the application have to run before the
        // first writer.
        AppDatabase::instance().close();
        path = bench::openBenchTenant(dir, "bench-ledger-writers").toUtf8();
        AppDatabase::instance().db().transaction([](Transaction& tx) { tx.execute(kHistorySql); });
        auto& auth = AuthService::instance();
        auth.hydratePermissions(auth.createInitialAdmin("مدير", "Secret123", "admin"));
    }

    void forgetPostings() const {
        AppDatabase::instance().db().transaction([](Transaction& tx) {
            // Lines go before the entries they refer to.
            tx.execute("DELETE FROM journal_lines");
            tx.execute("DELETE FROM journal_entries");
            // Clearing the mark makes the sales count as unposted again; with the entries gone as
            // well, the next catch-up has the full 100,000 to post.
            tx.execute("UPDATE sales_invoices SET is_posted = 0, posted_at = NULL");
        });
    }
};

WriterTenant& writerTenant() {
    static WriterTenant tenant;
    return tenant;
}

// Counts what a catch-up writes: the entries, their lines and one update of the posted mark per
// sale. The last part is added as a constant because those rows are changed, not inserted.
int writtenRows() {
    const DatabaseHandle db = AppDatabase::instance().db();
    return db.scalar("SELECT COUNT(*) FROM journal_entries").toInt() +
           db.scalar("SELECT COUNT(*) FROM journal_lines").toInt() + kHistoricalSales;
}

void BM_P3_CatchUpOf100kSales(benchmark::State& state) {
    WriterTenant& tenant = writerTenant();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Undoing the previous postings is slow, so it happens with the clock stopped; the same
        // holds for the check and the count after the call.
        tenant.forgetPostings();
        state.ResumeTiming();
        const int posted = AccountingService::instance().postMissingHistoricalDocuments();
        state.PauseTiming();
        // A smaller count would make the time look better than it is, so the result is reported as
        // an error.
        if (posted != kHistoricalSales) {
            state.SkipWithError("not every sale was posted");
        }
        rows = writtenRows();
        state.ResumeTiming();
    }
    // rows is the count for one iteration; this kind of counter multiplies it by the iterations
    // and divides by the time. 400,000 rows in 2 seconds show as 200,000 per second.
    state.counters["rows_per_s"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_P3_CatchUpOf100kSales)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rows the catch-up writes (entries, lines, the posted mark of each sale)
// inserted again through prepared statements in one transaction.
void BM_P3_AnchorBulkInsertCApi(benchmark::State& state) {
    writerTenant();
    // When a filter runs this benchmark without the catch-up, no postings exist yet, so they are
    // made here, before the clock starts.
    if (AppDatabase::instance().db().scalar("SELECT COUNT(*) FROM journal_entries").toInt() == 0) {
        AccountingService::instance().postMissingHistoricalDocuments();
    }
    // Both result sets are read into memory ahead of the loop, so the anchor measures writing and
    // not reading.
    const Rows entries = AppDatabase::instance().db().rawQuery(
        "SELECT id, date, description, reference_type, reference_id, posted_at, posted_by, "
        "company_id, fiscal_year_id FROM journal_entries ORDER BY id");
    const Rows lines = AppDatabase::instance().db().rawQuery(
        "SELECT journal_entry_id, account_id, debit, credit, company_id, fiscal_year_id "
        "FROM journal_lines ORDER BY id");
    const int rows = static_cast<int>(entries.size() + lines.size()) + kHistoricalSales;
    Bare bare(writerTenant().path);
    for (auto _ : state) {
        state.PauseTiming();
        // The entries are inserted again under their old ids, which would clash with the stored
        // ones. Lines go first because they refer to entries.
        sqlite3_exec(bare.db, "DELETE FROM journal_lines; DELETE FROM journal_entries;", nullptr,
                     nullptr, nullptr);
        state.ResumeTiming();
        // One transaction around all three groups of writes, so the disk is synced for one commit
        // and not for each row.
        sqlite3_exec(bare.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* entry = bare.prepare(
            "INSERT INTO journal_entries (id, date, description, reference_type, reference_id, "
            "is_posted, batch_id, posted_at, posted_by, company_id, fiscal_year_id) "
            "VALUES (?, ?, ?, ?, ?, 1, NULL, ?, ?, ?, ?)");
        for (const Row& row : entries) {
            sqlite3_bind_int64(entry, 1, row.valueAt(0).toLongLong());
            // These are the text columns. Result columns count from 0 and parameters from 1, so
            // column c goes to parameter c + 1: 1, 2, 3 and 5 fill 2, 3, 4 and 6. The numeric
            // columns 4, 6, 7 and 8 follow below.
            for (int c : {1, 2, 3, 5}) {
                const QByteArray text = row.valueAt(c).toString().toUtf8();
                // The copy made by SQLITE_TRANSIENT is needed: text is destroyed at the end of
                // this turn of the loop, before the statement is stepped.
                sqlite3_bind_text(entry, c == 5 ? 6 : c + 1, text.constData(), text.size(),
                                  SQLITE_TRANSIENT);
            }
            sqlite3_bind_int64(entry, 5, row.valueAt(4).toLongLong());
            sqlite3_bind_int64(entry, 7, row.valueAt(6).toLongLong());
            sqlite3_bind_int64(entry, 8, row.valueAt(7).toLongLong());
            sqlite3_bind_int64(entry, 9, row.valueAt(8).toLongLong());
            check(sqlite3_step(entry), bare.db);
            sqlite3_reset(entry);
        }
        sqlite3_stmt* line = bare.prepare(
            "INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, company_id, "
            "fiscal_year_id) VALUES (?, ?, ?, ?, ?, ?)");
        // Lines follow the entries so that the entry each one names is already there. Their own
        // ids are left to SQLite.
        for (const Row& row : lines) {
            sqlite3_bind_int64(line, 1, row.valueAt(0).toLongLong());
            sqlite3_bind_int64(line, 2, row.valueAt(1).toLongLong());
            sqlite3_bind_double(line, 3, row.valueAt(2).toDouble());
            sqlite3_bind_double(line, 4, row.valueAt(3).toDouble());
            sqlite3_bind_int64(line, 5, row.valueAt(4).toLongLong());
            sqlite3_bind_int64(line, 6, row.valueAt(5).toLongLong());
            check(sqlite3_step(line), bare.db);
            sqlite3_reset(line);
        }
        sqlite3_stmt* mark = bare.prepare(
            "UPDATE sales_invoices SET is_posted = 1, posted_at = ?, posted_by = 0 WHERE id = ?");
        // Relies on kHistorySql numbering the sales 1 to 100,000 without gaps. The update rewrites
        // the row even when the sale is already marked, so the work is the same either way.
        for (qint64 id = 1; id <= kHistoricalSales; ++id) {
            // SQLITE_STATIC avoids a copy, which is fine for a literal that lives as long as the
            // program.
            sqlite3_bind_text(mark, 1, "2026-01-01T00:00:00.000000", -1, SQLITE_STATIC);
            sqlite3_bind_int64(mark, 2, id);
            check(sqlite3_step(mark), bare.db);
            sqlite3_reset(mark);
        }
        sqlite3_finalize(entry);
        sqlite3_finalize(line);
        sqlite3_finalize(mark);
        // Committed with the clock running, since the catch-up's time includes its commits too.
        check(sqlite3_exec(bare.db, "COMMIT", nullptr, nullptr, nullptr), bare.db);
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_P3_AnchorBulkInsertCApi)->Unit(benchmark::kMillisecond)->Iterations(1);

// One 10-line sale to a registered customer, cash plus an amount due: its
// SALE, SALE_PAYMENT and SALE_COGS entries, timed inside the writer's
// transaction (the invoice row is written before the clock starts).
void BM_P1Share_PostingOfOneSale(benchmark::State& state) {
    writerTenant();
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const DatabaseHandle db = AppDatabase::instance().db();
    qint64 customer = 1;
    for (auto _ : state) {
        // The transaction hands back what the lambda returns, which carries the measured seconds
        // out to SetIterationTime.
        const double seconds = db.transaction([&](Transaction& tx) {
            const qint64 id = tx.rawInsert(
                "INSERT INTO sales_invoices (customer_id, subtotal, cash, is_posted, company_id, "
                "fiscal_year_id) VALUES (?, 250, 150, 0, 1, 1)",
                {customer});
            SalesInvoicePosting sale;
            sale.invoiceId = id;
            sale.customerId = customer;
            // With the tax of 12.5 the total is 262.5; 150 is paid in cash, which leaves 112.5 due
            // from the customer.
            sale.subtotal = 250;  // ten lines of 25
            sale.discount = 0;
            sale.tax = 12.5;
            sale.cash = 150;
            sale.cost = 60;
            sale.date = "2026-01-02";
            sale.userId = 1;
            // Only the posting call lies between the two clock readings; the invoice insert before
            // it and the commit after it stay out.
            const auto start = std::chrono::steady_clock::now();
            AccountingService::instance().postSalesInvoiceTx(tx, context, sale);
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        state.SetIterationTime(seconds);
        // Walks through customers 1 to 10,000, the ids kHistorySql creates, and starts over: 1
        // gives 2, and 10,000 gives 0 + 1 = 1.
        customer = customer % 10000 + 1;
    }
}
// UseManualTime makes the report use the seconds set in the loop; without it the insert and the
// commit would be counted as well.
BENCHMARK(BM_P1Share_PostingOfOneSale)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// Benchmarks run in the order they are registered above, which puts the reads on the ledger tenant
// before the writers replace the open database. New read benchmarks belong before the writers'
// section.
BENCHMARK_MAIN();
