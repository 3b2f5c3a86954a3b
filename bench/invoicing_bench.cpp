// The sale and purchase saves beside their anchor, on a tenant with 100k
// earlier sales (1M sales lines and stock movements, 300k journal entries with
// 600k lines, 1M batch allocations and movements), or with the number of
// earlier sales given as the first argument (10000: a tenth of each):
// - P1: one 10-line sale of tracked items to a registered customer, cash plus
//   an amount due, from the service call to its return (outbox row included),
//   beside the same statements issued through the bare C API with prepared
//   statements reused, on the same schema, triggers and indexes, and beside
//   a second anchor that writes the same rows with only the statements a
//   sale needs (what the save could cost at best);
// - P2: 3,000 consecutive sales of each, alternating sale by sale, with the
//   resident memory after 1k and 3k sales;
// - a 10-line purchase with batches, beside the same anchor form.
// - the scale check ("scale"): a sale, a purchase and a receipt or payment
//   voucher saved after 10k, 100k and 1M earlier ones (a tenant each), in
//   rounds of one child process per history, each median against its median
//   at the smallest history.
// Each is run here by hand (median, p95, throughput) rather than by the
// harness's repetitions, so that both sides see the same growing tenant.
#include "access/auth_service.h"
#include "bench_tenant.h"
#include "context/branch_context_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "invoicing/invoice_service.h"
#include "ledger/accounting_service.h"
#include "records/document_posting_hook.h"
#include "records/generic_repository.h"
#include "records/sync_service.h"
#include "records/table_registry.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using namespace wexa;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 1000;
constexpr int kCustomers = 5000;
constexpr int kDefaultHistory = 100000;
constexpr int kLines = 10;

// 1000 tracked items with a card and two batches each in store 1; 5000
// customers; 100k posted sales of ten lines each with their stock movements,
// allocations, batch movements and three entries of two lines, after an
// opening movement per item and per batch so that every stock and batch
// quantity is what its movements sum to (a start derives the stock from
// them, and the invariant checker holds the tenant to it); as many
// purchase invoices and vouchers (receipts and payments alternating), so that
// every document number is taken among as many earlier ones.
const char* const kTenantSql = R"sql(
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1000)
    INSERT INTO items (id, name, purchase_price, sale_price, quantity, company_id)
    SELECT x, 'item ' || x, 2, 5, 100000000, 1 FROM n;
    INSERT INTO pharmacy_drug_profiles (item_id) SELECT id FROM items;
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000)
    INSERT INTO pharmacy_batches (id, item_id, lot_number, expiry_date, quantity, unit_cost,
                                  store_id, branch_id, company_id, fiscal_year_id)
    SELECT x, 1 + (x - 1) % 1000, 'LOT' || x, CASE WHEN x <= 1000 THEN '2031-01-01'
           ELSE '2032-01-01' END, 50000000, 2, 1, :branch, 1, 1 FROM n;
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 5000)
    INSERT INTO customers (id, name, phone, company_id) SELECT x, 'customer ' || x, '05' || x, 1
    FROM n;
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < :sales)
    INSERT INTO sales_invoices (id, invoice_number, customer_id, date, subtotal, cash,
                                account_due, total, is_posted, posted_at, posted_by, branch_id,
                                company_id, fiscal_year_id)
    SELECT x, x, 1 + x % 5000, date('2025-01-01', '+' || (x / 300) || ' days'), 50, 30, 20, 50,
           1, '2025-01-01T00:00:00', 1, :branch, 1, 1 FROM n;
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < :lines)
    INSERT INTO sales_invoice_items (id, sales_invoice_id, item_id, quantity, price, unit_factor,
                                     base_quantity, branch_id)
    SELECT x, (x + 9) / 10, 1 + x % 1000, 1, 5, 1, 1, :branch FROM n;
    INSERT INTO inventory_movements (item_id, store_id, quantity, movement_type, reference_type,
                                     date, is_posted, branch_id, company_id, fiscal_year_id)
    SELECT i.id, 1, 100000000 + COALESCE(sold.n, 0), 'OPENING', 'OPENING_SETUP', '2024-12-31',
           1, :branch, 1, 1
    FROM items i LEFT JOIN (SELECT item_id, COUNT(*) AS n FROM sales_invoice_items
                            GROUP BY item_id) sold ON sold.item_id = i.id;
    INSERT INTO inventory_movements (item_id, store_id, quantity, movement_type, reference_type,
                                     reference_id, date, is_posted, branch_id, company_id,
                                     fiscal_year_id)
    SELECT item_id, 1, 1, 'OUT', 'SALE', sales_invoice_id, '2025-01-01', 0, :branch, 1, 1
    FROM sales_invoice_items;
    INSERT INTO pharmacy_sales_allocations (id, sales_invoice_id, sales_invoice_item_id, item_id,
                                            batch_id, quantity, unit_cost, branch_id, company_id,
                                            fiscal_year_id, created_at)
    SELECT id, sales_invoice_id, id, item_id, item_id, 1, 2, :branch, 1, 1, '2025-01-01'
    FROM sales_invoice_items;
    INSERT INTO pharmacy_batch_movements (batch_id, item_id, quantity, movement_type,
                                          reference_type, date, unit_cost, branch_id,
                                          company_id, fiscal_year_id, created_at)
    SELECT b.id, b.item_id, 50000000 + COALESCE(sold.n, 0), 'OPENING', 'OPENING_SETUP',
           '2024-12-31', 2, :branch, 1, 1, '2024-12-31'
    FROM pharmacy_batches b LEFT JOIN (SELECT batch_id, COUNT(*) AS n
                                       FROM pharmacy_sales_allocations GROUP BY batch_id) sold
         ON sold.batch_id = b.id;
    INSERT INTO pharmacy_batch_movements (batch_id, item_id, quantity, movement_type,
                                          reference_type, reference_id, reference_line_id,
                                          source_allocation_id, date, unit_cost, branch_id,
                                          company_id, fiscal_year_id, created_at)
    SELECT batch_id, item_id, -1, 'SALE_OUT', 'SALE', sales_invoice_id, sales_invoice_item_id,
           id, '2025-01-01', 2, :branch, 1, 1, '2025-01-01' FROM pharmacy_sales_allocations;
    INSERT INTO suppliers (id, name, company_id) VALUES (1, 'supplier', 1);
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < :sales)
    INSERT INTO purchase_invoices (id, invoice_number, supplier_id, date, subtotal, cash, total,
                                   is_posted, posted_at, posted_by, branch_id, company_id,
                                   fiscal_year_id)
    SELECT x, x, 1, date('2025-01-01', '+' || (x / 300) || ' days'), 20, 20, 20, 1,
           '2025-01-01T00:00:00', 1, :branch, 1, 1 FROM n;
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < :sales)
    INSERT INTO vouchers (voucher_number, voucher_type, entity_type, entity_id, cash, bank,
                          total, date, is_posted, admin_hidden, branch_id, company_id,
                          fiscal_year_id)
    SELECT (x + 1) / 2, CASE x % 2 WHEN 0 THEN 'PAYMENT' ELSE 'RECEIPT' END, 'customer',
           1 + x % 5000, 10, 0, 10, date('2025-01-01', '+' || (x / 300) || ' days'), 1, 0,
           :branch, 1, 1 FROM n;
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < :entries)
    INSERT INTO journal_entries (id, date, description, reference_type, reference_id, is_posted,
                                 posted_at, posted_by, branch_id, company_id, fiscal_year_id)
    SELECT x, '2025-01-01', 'entry ' || x,
           CASE x % 3 WHEN 0 THEN 'SALE' WHEN 1 THEN 'SALE_PAYMENT' ELSE 'SALE_COGS' END,
           (x + 2) / 3, 1, '2025-01-01T00:00:00', 1, :branch, 1, 1 FROM n;
    INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, branch_id, company_id,
                               fiscal_year_id)
    SELECT id, 1, 20, 0, :branch, 1, 1 FROM journal_entries;
    INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, branch_id, company_id,
                               fiscal_year_id)
    SELECT id, 2, 0, 20, :branch, 1, 1 FROM journal_entries;
)sql";

struct Tenant {
    QTemporaryDir dir;
    QByteArray path;
    QString branch;
    qint64 userId = 0;
    bool reopened = false;  // a working tenant of an earlier process, opened again

    // `keptIn`, when given, is a folder where the generated tenant is kept
    // as a file per history, and taken from when it is there already: the
    // scale check's 1M tenant takes about 6 minutes to generate on a loaded
    // machine (load 3 to 5), which can then run apart from its measuring; the
    // kept file is copied, never written. `workFolder`, when given, holds the
    // tenant's folders in place of a temporary one, so that its database
    // outlives this process and a later one opens it again there.
    explicit Tenant(int history, const QString& keptIn = {}, const QString& workFolder = {}) {
        if (!workFolder.isEmpty()) {
            reopened = QFileInfo::exists(workFolder);
            QDir().mkpath(workFolder);
        }
        path = bench::openBenchTenant(workFolder.isEmpty() ? dir.path() : workFolder,
                                      "bench-invoicing")
                   .toUtf8();
        if (reopened) {
            // The start-up's own steps, the stock derived from the movements.
            BranchContextService::instance().initializeLocalSchema();
            userId = signIn();
            branch = BranchContextService::instance().currentBranchId();
            requireStockOfMovements();
            return;
        }
        const QString kept = keptIn.isEmpty()
                                 ? QString()
                                 : QDir(keptIn).filePath(QString("tenant-%1.db").arg(history));
        if (!kept.isEmpty() && QFileInfo::exists(kept)) {
            replaceFile(kept, QString::fromUtf8(path));
            userId = signIn();
            branch = BranchContextService::instance().currentBranchId();
            requireStockOfMovements();
            return;
        }
        BranchContextService::instance().initializeLocalSchema();
        branch = BranchContextService::instance().currentBranchId();
        auto& auth = AuthService::instance();
        userId = auth.hydratePermissions(auth.createInitialAdmin("مدير", "Secret123", "admin")).id;
        QString sql = QString::fromUtf8(kTenantSql);
        sql.replace(":branch", "'" + branch + "'");
        sql.replace(":sales", QString::number(history));
        sql.replace(":lines", QString::number(history * kLines));
        sql.replace(":entries", QString::number(history * 3));
        std::fprintf(stderr, "generating the tenant...\n");
        AppDatabase::instance().db().transaction([&](Transaction& tx) { tx.execute(sql); });
        AppDatabase::instance().db().execute("ANALYZE");
        AppDatabase::instance().db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
        if (!kept.isEmpty()) {
            QDir().mkpath(keptIn);
            replaceFile(QString::fromUtf8(path), kept);
            signIn();
        }
        requireStockOfMovements();
    }

private:
    // The saves read the stock a start derives from the movements: a tenant
    // whose stock differs from them would measure refusals, not sales.
    static void requireStockOfMovements() {
        const qint64 items = toInt(AppDatabase::instance().db().scalar(
            "SELECT COUNT(*) FROM items i WHERE abs(COALESCE(i.quantity, 0) - COALESCE((SELECT "
            "SUM(s.quantity) FROM branch_item_stocks s WHERE s.item_id = i.id), 0)) > 0.001"));
        const qint64 batches = toInt(AppDatabase::instance().db().scalar(
            "SELECT COUNT(*) FROM pharmacy_batches b WHERE abs(b.quantity - COALESCE((SELECT "
            "SUM(m.quantity) FROM pharmacy_batch_movements m WHERE m.batch_id = b.id), 0)) > "
            "0.001"));
        if (items != 0 || batches != 0) {
            throw std::runtime_error("the tenant's stock differs from its movements");
        }
    }

    // A start signs nobody in.
    static qint64 signIn() {
        auto& auth = AuthService::instance();
        const std::optional<AppUser> admin = auth.authenticate("admin", "Secret123");
        if (!admin) {
            throw std::runtime_error("the kept tenant's administrator cannot sign in");
        }
        return auth.hydratePermissions(*admin).id;
    }

    // Copies `from` over `to` with the database closed, then opens it again
    // as the start-up does.
    static void replaceFile(const QString& from, const QString& to) {
        AppDatabase::instance().close();
        for (const QString& part : {to, to + "-wal", to + "-shm"}) {
            QFile::remove(part);
        }
        if (!QFile::copy(from, to)) {
            throw std::runtime_error("cannot copy the kept tenant");
        }
        openTenantDatabase();
        BranchContextService::instance().initializeLocalSchema();
    }
};

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// A bare connection with the application's connection settings and one
// prepared statement per SQL text, reused.
class Bare {
public:
    explicit Bare(const QByteArray& path) {
        check(sqlite3_open_v2(path.constData(), &_db, SQLITE_OPEN_READWRITE, nullptr), _db);
        bench::applyWriterSettings(_db);
    }
    ~Bare() {
        for (sqlite3_stmt* statement : _statements) {
            sqlite3_finalize(statement);
        }
        sqlite3_close_v2(_db);
    }
    void exec(const char* sql) { check(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), _db); }

    // Binds the values and hands every row to `each`.
    template <class Each>
    void rows(const char* sql, std::initializer_list<QVariant> values, Each&& each) {
        sqlite3_stmt* statement = prepared(sql);
        bind(statement, values);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            each(statement);
        }
        check(rc, _db);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

    // Binds the values, steps once and resets; the first column of the
    // first row (or the new row id for an INSERT), 0 when none.
    qint64 run(const char* sql, std::initializer_list<QVariant> values, double* real = nullptr) {
        sqlite3_stmt* statement = prepared(sql);
        bind(statement, values);
        const int rc = sqlite3_step(statement);
        check(rc, _db);
        qint64 result = 0;
        if (rc == SQLITE_ROW) {
            result = sqlite3_column_int64(statement, 0);
            if (real) {
                *real = sqlite3_column_double(statement, 0);
            }
            while (sqlite3_step(statement) == SQLITE_ROW) {
            }
        } else if (sqlite3_stmt_readonly(statement) == 0) {
            result = sqlite3_last_insert_rowid(_db);
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return result;
    }

private:
    sqlite3_stmt* prepared(const char* sql) {
        sqlite3_stmt*& statement = _statements[sql];
        if (statement == nullptr) {
            check(sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr),
                  _db);
        }
        return statement;
    }

    static void bind(sqlite3_stmt* statement, std::initializer_list<QVariant> values) {
        int index = 1;
        for (const QVariant& value : values) {
            switch (value.typeId()) {
                case QMetaType::LongLong:
                case QMetaType::Int:
                    sqlite3_bind_int64(statement, index, value.toLongLong());
                    break;
                case QMetaType::Double:
                    sqlite3_bind_double(statement, index, value.toDouble());
                    break;
                case QMetaType::UnknownType:
                    sqlite3_bind_null(statement, index);
                    break;
                default: {
                    const QByteArray text = value.toString().toUtf8();
                    sqlite3_bind_text(statement, index, text.constData(), text.size(),
                                      SQLITE_TRANSIENT);
                }
            }
            ++index;
        }
    }

    sqlite3* _db = nullptr;
    QHash<const char*, sqlite3_stmt*> _statements;
};

struct Figures {
    std::vector<double> ms;
    double median() {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }
    double p95() {
        std::sort(ms.begin(), ms.end());
        return ms[static_cast<size_t>(ms.size() * 0.95)];
    }
    double total() const {
        double sum = 0;
        for (double each : ms) {
            sum += each;
        }
        return sum;
    }
};

template <class Work>
double timed(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long residentKb(const char* field) {
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<int>(qstrlen(field)))
                .trimmed()
                .split(' ')
                .value(0)
                .toLong();
        }
    }
    return 0;
}

SalesInvoiceRequest saleRequest(int n, qint64 userId) {
    SalesInvoiceRequest request;
    request.customerId = 1 + n % kCustomers;
    for (int i = 0; i < kLines; ++i) {
        InvoiceLine line;
        line.itemId = 1 + (n * kLines + i) % kItems;
        line.name = "item";
        line.qty = 1;
        line.price = 5;
        line.unitName = "قطعة";
        request.lines.append(line);
    }
    request.cash = 30;
    request.userId = userId;
    return request;
}

PurchaseInvoiceRequest purchaseRequest(int n, qint64 userId) {
    PurchaseInvoiceRequest request;
    request.supplierId = 1;
    for (int i = 0; i < kLines; ++i) {
        InvoiceLine line;
        line.itemId = 1 + (n * kLines + i) % kItems;
        line.name = "item";
        line.qty = 10;
        line.price = 2;
        line.unitName = "قطعة";
        line.isTracked = true;
        line.lotNumber = QStringLiteral("P%1").arg(n);
        line.expiryDate = "2033-01-01";
        request.lines.append(line);
    }
    request.cash = 100;
    request.userId = userId;
    return request;
}

// A sale written on the bare connection, one of P1's two anchors.
// `Statements::Service` makes the service's own statements in its order: the
// configuration read, the sixteen default accounts looked up by name, on every
// line the branch read and the batch and stock re-reads, the accounts checked
// before posting and an open outbox entry looked for before each is queued.
// `Statements::Needed` writes the same rows with only the statements a sale
// needs: the four accounts it posts to read in one statement, the lines'
// items in one, and per line only the batch it draws on and the rows it writes.
class BareSale {
public:
    enum class Statements { Service, Needed };

    BareSale(Bare& bare, const Tenant& tenant, Statements statements)
        : _bare(bare), _tenant(tenant), _service(statements == Statements::Service) {
        const CompanyContext context{1, 1, {}};
        const DefaultAccounts accounts =
            AppDatabase::instance().db().transaction([&](Transaction& tx) {
                return AccountingService::instance().ensureDefaultAccountsTx(tx, context);
            });
        const auto nameOf = [](qint64 id) {
            return toText(
                AppDatabase::instance().db().scalar("SELECT name FROM accounts WHERE id=?", {id}));
        };
        for (const auto& [key, id] : accounts.entries()) {
            _accounts.insert(key, id);
            _allNames.append(nameOf(id));
        }
        for (const char* key : {"cash", "sales_rev", "cogs", "inventory"}) {
            if (!_accounts.contains(key)) {
                throw std::runtime_error("a default account of the sale is missing");
            }
            _names.append(nameOf(_accounts.value(key)));
        }
    }

    void save(int n) {
        const SalesInvoiceRequest request = saleRequest(n, _tenant.userId);
        const QString date = todayText();
        const QString now = nowStamp();
        const QString branch = _tenant.branch;
        _bare.exec("BEGIN IMMEDIATE");
        if (_service) {
            _bare.run("SELECT value FROM app_config WHERE key=? LIMIT 1", {"current_branch_id"});
        }
        // The number: one search per company and year the first company's scope accepts.
        const qint64 number = _bare.run(
            "SELECT COALESCE(MAX(n),0)+1 AS n FROM (SELECT MAX(\"invoice_number\") AS n FROM "
            "\"sales_invoices\" WHERE \"branch_id\"=? AND company_id=? AND fiscal_year_id=? "
            "UNION ALL SELECT MAX(\"invoice_number\") AS n FROM \"sales_invoices\" WHERE "
            "\"branch_id\"=? AND company_id=? AND fiscal_year_id IS NULL UNION ALL SELECT "
            "MAX(\"invoice_number\") AS n FROM \"sales_invoices\" WHERE \"branch_id\"=? AND "
            "company_id IS NULL AND fiscal_year_id=? UNION ALL SELECT MAX(\"invoice_number\") AS "
            "n FROM \"sales_invoices\" WHERE \"branch_id\"=? AND company_id IS NULL AND "
            "fiscal_year_id IS NULL)",
            {branch, 1, 1, branch, 1, branch, 1, branch});
        const qint64 customer = _bare.run(
            "SELECT id FROM customers WHERE id=?1 AND (company_id=?2 OR (company_id IS NULL AND "
            "?2=1)) LIMIT 1",
            {*request.customerId, 1});
        // The accounts posted to: cash, sales revenue, cost of sales, inventory.
        std::array<qint64, 4> posted{};
        if (_service) {
            for (const QString& name : _allNames) {
                _bare.run(
                    "SELECT id FROM accounts WHERE name = ?1 AND (company_id = ?2 OR (company_id "
                    "IS NULL AND ?2 = 1)) AND UPPER(TRIM(COALESCE(type, ''))) <> 'HEADER' ORDER "
                    "BY (company_id IS NULL), id DESC LIMIT 1",
                    {name, 1});
            }
            posted = {_accounts["cash"], _accounts["sales_rev"], _accounts["cogs"],
                      _accounts["inventory"]};
        } else {
            QHash<QString, qint64> byName;
            _bare.rows(
                "SELECT name, id FROM accounts WHERE name IN (?1,?2,?3,?4) AND (company_id=?5 OR "
                "(company_id IS NULL AND ?5=1)) AND UPPER(TRIM(COALESCE(type,''))) <> 'HEADER' "
                "ORDER BY (company_id IS NULL) DESC, id ASC",
                {_names[0], _names[1], _names[2], _names[3], 1}, [&](sqlite3_stmt* row) {
                    byName.insert(QString::fromUtf8(
                                      reinterpret_cast<const char*>(sqlite3_column_text(row, 0))),
                                  sqlite3_column_int64(row, 1));
                });
            for (size_t i = 0; i < posted.size(); ++i) {
                posted[i] = byName.value(_names[static_cast<int>(i)]);
            }
        }
        const qint64 cash = posted[0];
        const qint64 method = _bare.run(
            "SELECT id FROM payment_methods WHERE account_id=?1 AND (company_id=?2 OR (company_id "
            "IS NULL AND ?2=1)) AND COALESCE(is_bank,0)=?3 ORDER BY id ASC LIMIT 1",
            {cash, 1, 0});
        const double total = kLines * 5;
        const qint64 invoice = _bare.run(
            "INSERT INTO sales_invoices (invoice_number, customer_id, date, subtotal, "
            "discount_amount, discount_percent, tax, cash, bank, cash_account_id, "
            "bank_account_id, account_due, total, notes, is_posted, company_id, fiscal_year_id) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,?,?)",
            {number, customer, date, total, 0.0, 0.0, 0.0, request.cash, 0.0, cash, QVariant(),
             total - request.cash, total, QString(), 1, 1});
        // The lines' items: one query of ten placeholders.
        _bare.run(
            "SELECT id, COALESCE(purchase_price,0) AS purchase_price, COALESCE(quantity,0) AS "
            "quantity FROM items WHERE id IN (?,?,?,?,?,?,?,?,?,?) AND (company_id=? OR "
            "(company_id IS NULL AND ?=1))",
            {request.lines[0].itemId, request.lines[1].itemId, request.lines[2].itemId,
             request.lines[3].itemId, request.lines[4].itemId, request.lines[5].itemId,
             request.lines[6].itemId, request.lines[7].itemId, request.lines[8].itemId,
             request.lines[9].itemId, 1, 1});
        for (const InvoiceLine& line : request.lines) {
            const qint64 lineId = _bare.run(
                "INSERT INTO sales_invoice_items (sales_invoice_id, item_id, quantity, price, "
                "sale_unit_code, sale_unit_name, unit_factor, base_quantity) "
                "VALUES (?,?,?,?,?,?,?,?)",
                {invoice, line.itemId, line.qty, line.price, line.unitCode, line.unitName, 1.0,
                 line.qty});
            if (_service) {
                _bare.run("SELECT value FROM app_config WHERE key='current_branch_id' LIMIT 1", {});
                _bare.run("SELECT 1 FROM pharmacy_batches WHERE item_id=? AND branch_id=? LIMIT 1",
                          {line.itemId, branch});
                _bare.run("SELECT COALESCE(quantity,0) AS quantity FROM items WHERE id=? LIMIT 1",
                          {line.itemId});
            }
            const qint64 batch = _bare.run(
                "SELECT id, lot_number, expiry_date, quantity, reserved_quantity, unit_cost "
                "FROM pharmacy_batches WHERE item_id=? AND store_id=? AND company_id=? AND "
                "branch_id=? AND status='ACTIVE' AND (expiry_date IS NULL OR expiry_date='' OR "
                "expiry_date>=?) AND (COALESCE(quantity,0)-COALESCE(reserved_quantity,0))>0.00001 "
                "ORDER BY CASE WHEN expiry_date IS NULL OR expiry_date='' THEN 1 ELSE 0 END, "
                "expiry_date ASC, id ASC",
                {line.itemId, 1, 1, branch, date});
            _bare.run(
                "UPDATE pharmacy_batches SET quantity=quantity-?, updated_at=CURRENT_TIMESTAMP, "
                "sync_status='pending' WHERE id=? AND branch_id=?",
                {line.qty, batch, branch});
            const qint64 allocation = _bare.run(
                "INSERT INTO pharmacy_sales_allocations (branch_id, sales_invoice_id, "
                "sales_invoice_item_id, item_id, batch_id, quantity, unit_cost, company_id, "
                "fiscal_year_id, created_at) VALUES (?,?,?,?,?,?,?,?,?,?)",
                {branch, invoice, lineId, line.itemId, batch, line.qty, 2.0, 1, 1, now});
            _bare.run(
                "INSERT INTO pharmacy_batch_movements (branch_id, batch_id, item_id, quantity, "
                "movement_type, reference_type, reference_id, reference_line_id, "
                "source_allocation_id, date, unit_cost, company_id, fiscal_year_id, created_at) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {branch, batch, line.itemId, -line.qty, "SALE_OUT", "SALE", invoice, lineId,
                 allocation, date, 2.0, 1, 1, now});
            _bare.run("UPDATE items SET quantity=COALESCE(quantity,0)-? WHERE id=?",
                      {line.qty, line.itemId});
            _bare.run(
                "INSERT INTO inventory_movements (item_id, store_id, quantity, movement_type, "
                "reference_type, reference_id, date, is_posted, company_id, fiscal_year_id) "
                "VALUES (?,?,?,'OUT','SALE',?,?,0,?,?)",
                {line.itemId, 1, line.qty, invoice, date, 1, 1});
        }
        _bare.run(
            "UPDATE customers SET balance=COALESCE(balance,0)+?, last_invoice_date=? WHERE id=?",
            {total - request.cash, date, customer});
        _bare.run(
            "INSERT INTO payments (reference_type, reference_id, method, payment_method_id, "
            "account_id, amount, date, is_posted, posted_at, posted_by, company_id, "
            "fiscal_year_id) VALUES (?,?,?,?,?,?,?,1,?,?,?,?)",
            {"SALE", invoice, "cash", method, cash, request.cash, date, now, _tenant.userId, 1, 1});
        // The posting: the customer's account, three entries (the service
        // checks both accounts first).
        const char* postable =
            "SELECT 1 FROM accounts WHERE id = ?1 AND (company_id = ?2 OR (company_id IS NULL AND "
            "?2 = 1)) AND UPPER(TRIM(COALESCE(type, ''))) <> 'HEADER'";
        if (_service) {
            _bare.run(postable, {cash, 1});
        }
        const qint64 party = _bare.run(
            "SELECT account_id FROM entity_accounts WHERE entity_type = ?1 AND entity_id = ?2 "
            "AND (company_id = ?3 OR (company_id IS NULL AND ?3 = 1)) ORDER BY id DESC LIMIT 1",
            {"CUSTOMER", customer, 1});
        if (_service) {
            _bare.run(postable, {party, 1});
        }
        const auto entry = [&](const char* type,
                               std::initializer_list<std::pair<qint64, double>> debits,
                               std::initializer_list<std::pair<qint64, double>> credits) {
            const qint64 id = _bare.run(
                "INSERT INTO journal_entries (date, description, reference_type, reference_id, "
                "is_posted, batch_id, posted_at, posted_by, company_id, fiscal_year_id) "
                "VALUES (?, ?, ?, ?, 1, NULL, ?, ?, ?, ?)",
                {date, QStringLiteral("entry"), type, invoice, now, _tenant.userId, 1, 1});
            const char* lineSql =
                "INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, "
                "company_id, fiscal_year_id) VALUES (?, ?, ?, ?, ?, ?)";
            for (const auto& [account, amount] : debits) {
                _bare.run(lineSql, {id, account, amount, 0.0, 1, 1});
            }
            for (const auto& [account, amount] : credits) {
                _bare.run(lineSql, {id, account, 0.0, amount, 1, 1});
            }
        };
        entry("SALE", {{party, total}}, {{posted[1], total}});
        entry("SALE_PAYMENT", {{cash, request.cash}}, {{party, request.cash}});
        entry("SALE_COGS", {{posted[2], kLines * 2.0}}, {{posted[3], kLines * 2.0}});
        _bare.run(
            "UPDATE sales_invoices SET is_posted = 1, posted_at = ?, posted_by = ? WHERE id = ?",
            {now, _tenant.userId, invoice});
        // The customer's notification and its outbox row (the service's under a savepoint).
        if (_service) {
            _bare.exec("SAVEPOINT sale_notification");
            _bare.run(
                "SELECT id FROM customer_notifications WHERE customer_id = ? AND reference_type = "
                "? AND reference_id = ? AND notification_type = ? LIMIT 1",
                {customer, "SALES_INVOICE", invoice, "sales_invoice"});
        }
        const qint64 notification = _bare.run(
            "INSERT INTO customer_notifications (customer_id, company_id, fiscal_year_id, "
            "notification_type, title, message, reference_type, reference_id, amount, is_read, "
            "created_at, updated_at, sync_status) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, COALESCE(?, CURRENT_TIMESTAMP), "
            "CURRENT_TIMESTAMP, 'pending')",
            {customer, 1, 1, "sales_invoice", "notification", "notification", "SALES_INVOICE",
             invoice, total, date});
        _bare.run("SELECT * FROM \"customer_notifications\" WHERE \"id\"=? LIMIT 1",
                  {notification});
        queue("customer_notifications", notification);
        if (_service) {
            _bare.exec("RELEASE sale_notification");
        }
        _bare.exec("COMMIT");
        // The outbox: the row read back for its payload, its entry queued.
        _bare.run("SELECT * FROM \"sales_invoices\" WHERE \"id\"=? LIMIT 1", {invoice});
        queue("sales_invoices", invoice);
    }

private:
    // An outbox entry for a new row (the service first looks for an open one).
    void queue(const char* table, qint64 id) {
        if (_service) {
            _bare.run(
                "SELECT id FROM sync_queue WHERE table_name=? AND record_id=? AND status IN "
                "('pending','failed') ORDER BY id DESC LIMIT 1",
                {table, id});
        }
        _bare.run(
            "INSERT INTO sync_queue (table_name, record_id, operation, payload_json, status, "
            "attempts, error, synced_at) VALUES (?, ?, ?, ?, 'pending', 0, NULL, NULL)",
            {table, id, "upsert", QStringLiteral("{\"id\":%1}").arg(id)});
    }

    Bare& _bare;
    const Tenant& _tenant;
    const bool _service;
    QHash<QString, qint64> _accounts;
    QStringList _allNames;  // every default account, as the service looks them up
    QStringList _names;     // cash, sales revenue, cost of sales, inventory
};

void report(const char* name, Figures figures, double anchorMedian = 0, double anchorP95 = 0) {
    const double median = figures.median();
    const double p95 = figures.p95();
    std::printf("%-34s median %7.3f ms  p95 %7.3f ms", name, median, p95);
    if (anchorMedian > 0) {
        std::printf("  (%.2fx / %.2fx of the anchor)", median / anchorMedian, p95 / anchorP95);
    }
    std::printf("\n");
}

QString loadAverage() {
    QFile file("/proc/loadavg");
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

// A customer's receipt or payment as the voucher form saves it: the number
// shown in the form read first, then the insert that settles and posts it.
void saveVoucher(int i) {
    auto& repository = GenericRepository::instance();
    const qint64 number = repository.nextNumber("vouchers", "voucher_number");
    repository.insert(TableRegistry::byName("vouchers"),
                      Row{{"voucher_number", number},
                          {"voucher_type", i % 2 == 0 ? "RECEIPT" : "PAYMENT"},
                          {"entity_type", "customer"},
                          {"entity_id", 1 + i % 300},
                          {"cash", 10.0},
                          {"bank", 0.0},
                          {"total", 10.0},
                          {"date", todayText()},
                          {"payment_method", "CASH"},
                          {"cash_account", "CASH"},
                          {"is_posted", 0},
                          {"settlement_discount", 0.0},
                          {"admin_hidden", 0}});
}

// The scale check's rounds, and the saves of each kind that every child times.
constexpr int kRounds = 6;
constexpr int kShare = 50;

// One history's share of a round of the scale check, in a process of its own,
// on the working tenant in `workFolder`: the three saves taking turns. Prints
// a line per turn and a last one for the parent.
int measureAtScale(int history, const QString& workFolder, int round) {
    Tenant tenant(history, qEnvironmentVariable("WEXA_SCALE_TENANTS"), workFolder);
    DocumentPostingHook::install(&AccountingService::instance());
    InvoiceService& invoices = InvoiceService::instance();
    // A new tenant first gets 300 sales that give the first 300 customers
    // their accounts, as the measured sales find them. The working tenant of
    // a later round has them already: a few saves of each kind then only warm
    // this process's statements and the connection's cache, so that the
    // tenant grows by a few hundred documents over a run (300 sales every
    // round would add 1,800 to the smallest history and tilt its ratios).
    constexpr int kWarm = 300;
    constexpr int kShortWarm = 10;
    for (int n = 0; n < (tenant.reopened ? kShortWarm : kWarm); ++n) {
        invoices.saveSalesInvoice(saleRequest(n, tenant.userId));
        saveVoucher(n);
    }
    // Lots of their own, apart from the measured purchases'.
    for (int n = 0; n < kShortWarm; ++n) {
        invoices.savePurchaseInvoice(
            purchaseRequest(kRounds * kShare + round * kShortWarm + n, tenant.userId));
    }
    AppDatabase::instance().db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    for (int i = round * kShare; i < (round + 1) * kShare; ++i) {
        const double sale = timed(
            [&] { invoices.saveSalesInvoice(saleRequest(kCustomers + i % kWarm, tenant.userId)); });
        const double purchase =
            timed([&] { invoices.savePurchaseInvoice(purchaseRequest(i, tenant.userId)); });
        const double voucher = timed([&] { saveVoucher(i); });
        std::printf("SAVE %.4f %.4f %.4f\n", sale, purchase, voucher);
    }
    std::printf("SCALE %d\n", history);
    return 0;
}

// The histories are measured in rounds, each running one child per history
// on that history's working tenant, their order turning from one round to
// the next, so that a change in the machine's load meets every history alike
// (measured one after the other, minutes apart, one history's figures would
// carry the load of its own minutes). The working tenants live in a
// temporary folder for the run.
int scaleCheck(const char* program, const std::vector<int>& histories) {
    std::printf("scale check, load average %s at the start\n", qPrintable(loadAverage()));
    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make the working folder\n");
        return 1;
    }
    const int count = int(histories.size());
    std::vector<std::array<Figures, 3>> figures(histories.size());
    for (int round = 0; round < kRounds; ++round) {
        for (int k = 0; k < count; ++k) {
            const int index = (round + k) % count;
            const int history = histories[index];
            const QByteArray command = QByteArray(program) + ' ' + QByteArray::number(history) +
                                       " scale-one '" +
                                       work.filePath(QString::number(history)).toUtf8() + "' " +
                                       QByteArray::number(round) + " 2>/dev/null";
            FILE* child = popen(command.constData(), "r");
            if (child == nullptr) {
                return 1;
            }
            std::array<Figures, 3> share;
            bool finished = false;
            char line[512];
            while (std::fgets(line, sizeof line, child) != nullptr) {
                double ms[3];
                int done = 0;
                if (std::sscanf(line, "SAVE %lf %lf %lf", &ms[0], &ms[1], &ms[2]) == 3) {
                    for (int kind = 0; kind < 3; ++kind) {
                        share[kind].ms.push_back(ms[kind]);
                    }
                } else if (std::sscanf(line, "SCALE %d", &done) == 1 && done == history) {
                    finished = true;
                }
            }
            if (pclose(child) != 0 || !finished || share[0].ms.empty()) {
                std::fprintf(stderr, "round %d at %d earlier sales failed\n", round + 1, history);
                return 1;
            }
            for (int kind = 0; kind < 3; ++kind) {
                figures[index][kind].ms.insert(figures[index][kind].ms.end(),
                                               share[kind].ms.begin(), share[kind].ms.end());
            }
            std::printf(
                "round %d, %8d earlier: sale median %7.3f ms | purchase median %7.3f ms | "
                "voucher median %7.3f ms  (load %s)\n",
                round + 1, history, share[0].median(), share[1].median(), share[2].median(),
                qPrintable(loadAverage()));
            std::fflush(stdout);
        }
    }
    std::printf("%d rounds, %d saves of each kind per history\n", kRounds, kRounds * kShare);
    for (int index = 0; index < count; ++index) {
        auto& each = figures[index];
        std::printf(
            "%8d earlier: sale median %7.3f ms p95 %7.3f | purchase median %7.3f ms p95 "
            "%7.3f | voucher median %7.3f ms p95 %7.3f\n",
            histories[index], each[0].median(), each[0].p95(), each[1].median(), each[1].p95(),
            each[2].median(), each[2].p95());
    }
    auto& first = figures.front();
    for (int index = 0; index < count; ++index) {
        auto& each = figures[index];
        std::printf("at %d against %d: sale %.2fx, purchase %.2fx, voucher %.2fx (target 1.5x)\n",
                    histories[index], histories.front(), each[0].median() / first[0].median(),
                    each[1].median() / first[1].median(), each[2].median() / first[2].median());
    }
    std::printf("load average %s at the end\n", qPrintable(loadAverage()));
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "scale") == 0) {
        std::vector<int> histories;
        for (int i = 2; i < argc; ++i) {
            histories.push_back(std::atoi(argv[i]));
        }
        if (histories.empty()) {
            histories = {10000, 100000, 1000000};
        }
        return scaleCheck(argv[0], histories);
    }
    const int history = argc > 1 ? std::atoi(argv[1]) : kDefaultHistory;
    if (history > 0 && argc > 4 && std::strcmp(argv[2], "scale-one") == 0) {
        return measureAtScale(history, QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
    }
    const bool onlyP1 = argc > 2 && std::strcmp(argv[2], "p1") == 0;
    if (history < 1) {
        std::fprintf(
            stderr, "usage: invoicing_bench [earlier sales, default %d] [p1] | scale [histories]\n",
            kDefaultHistory);
        return 2;
    }
    std::printf("%d earlier sales\n", history);
    Tenant tenant(history);
    InvoiceService& invoices = InvoiceService::instance();
    // One sale to every customer first: its party account then exists when
    // the anchor reads it, as it does after a customer's first sale.
    for (int n = 0; n < kCustomers; ++n) {
        invoices.saveSalesInvoice(saleRequest(n, tenant.userId));
    }
    AppDatabase::instance().db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    Bare bare(tenant.path);
    BareSale anchor(bare, tenant, BareSale::Statements::Service);
    BareSale leanAnchor(bare, tenant, BareSale::Statements::Needed);

    // P1: the three sides take turns sale by sale, the order turning every
    // round, so all see the same tenant, the same WAL and the same load.
    constexpr int kP1 = 500;
    Figures service;
    Figures bareFigures;
    Figures leanFigures;
    int n = kCustomers;
    std::printf("load average %s at the start\n", qPrintable(loadAverage()));
    for (int i = 0; i < kP1; ++i) {
        for (int turn = 0; turn < 3; ++turn, ++n) {
            switch ((i + turn) % 3) {
                case 0:
                    service.ms.push_back(
                        timed([&] { invoices.saveSalesInvoice(saleRequest(n, tenant.userId)); }));
                    break;
                case 1:
                    bareFigures.ms.push_back(timed([&] { anchor.save(n); }));
                    break;
                default:
                    leanFigures.ms.push_back(timed([&] { leanAnchor.save(n); }));
                    break;
            }
        }
    }
    const double anchorMedian = bareFigures.median();
    const double anchorP95 = bareFigures.p95();
    std::printf("P1, %d sales each (load average %s at the end)\n", kP1, qPrintable(loadAverage()));
    report("anchor: the service's statements", bareFigures);
    report("anchor: only the needed statements", leanFigures, anchorMedian, anchorP95);
    report("InvoiceService::saveSalesInvoice", service, anchorMedian, anchorP95);
    report("  against the needed statements", service, leanFigures.median(), leanFigures.p95());

    if (onlyP1) {
        return 0;
    }

    // P2: 3,000 sales of each, in alternating runs of 100 consecutive sales,
    // so both sides meet the same growing tenant and the same moments of the
    // machine's load.
    constexpr int kP2 = 3000;
    constexpr int kBlock = 100;
    Figures run;
    Figures anchorRun;
    long rssAt1k = 0;
    for (int block = 0; block < kP2 / kBlock; ++block) {
        const auto serviceBlock = [&] {
            for (int i = 0; i < kBlock; ++i, ++n) {
                run.ms.push_back(
                    timed([&] { invoices.saveSalesInvoice(saleRequest(n, tenant.userId)); }));
            }
            if (run.ms.size() == 1000) {
                rssAt1k = residentKb("VmRSS:");
            }
        };
        const auto anchorBlock = [&] {
            for (int i = 0; i < kBlock; ++i, ++n) {
                anchorRun.ms.push_back(timed([&] { anchor.save(n); }));
            }
        };
        if (block % 2 == 0) {
            serviceBlock();
            anchorBlock();
        } else {
            anchorBlock();
            serviceBlock();
        }
    }
    // The anchor's connection lives in this process too: its page cache
    // (20 MB at most) is part of these readings.
    const long rssAt3k = residentKb("VmRSS:");
    const double serviceRate = kP2 / (run.total() / 1000);
    const double anchorRate = kP2 / (anchorRun.total() / 1000);
    std::printf("P2, %d consecutive sales\n", kP2);
    std::printf("anchor: %.0f sales/s; service: %.0f sales/s (%.2fx)\n", anchorRate, serviceRate,
                serviceRate / anchorRate);
    std::printf("resident memory after 1k sales %ld kB, after 3k %ld kB, peak %ld kB\n", rssAt1k,
                rssAt3k, residentKb("VmHWM:"));

    // The purchase save beside the same anchor form's sale figure.
    Figures purchases;
    for (int i = 0; i < 300; ++i) {
        purchases.ms.push_back(
            timed([&] { invoices.savePurchaseInvoice(purchaseRequest(i, tenant.userId)); }));
    }
    report("InvoiceService::savePurchaseInvoice", purchases, anchorMedian, anchorP95);
    return 0;
}
