#pragma once

#include "support/money.h"
#include "support/row.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace wexa {

class Connection;

// What every invariant check reads with: one read-only connection of its own
// on the tenant database, the tables and columns it holds, and the
// violations found so far.
class CheckQueries {
public:
    // Opens the file read-only; throws DbError when it cannot.
    explicit CheckQueries(const QString& path);
    ~CheckQueries();
    CheckQueries(const CheckQueries&) = delete;
    CheckQueries& operator=(const CheckQueries&) = delete;

    Rows rows(const QString& sql, const QVariantList& args = {});
    // The first column of the first row, null when there is none.
    QVariant scalar(const QString& sql, const QVariantList& args = {});
    bool has(const QString& table) const { return _tables.contains(table); }
    bool hasColumn(const QString& table, const QString& column);

    void add(const QString& violation) { _violations.append(violation); }
    // Every row of the query is a violation, its first column the text.
    void addEach(const QString& sql, const QVariantList& args = {});
    const QStringList& violations() const { return _violations; }

private:
    std::unique_ptr<Connection> _connection;
    QSet<QString> _tables;
    QHash<QString, QSet<QString>> _columns;
    QStringList _violations;
};

// Base quantities are compared with 0.00001; sums of many of them drift a
// little further, which is still far below a single unit.
inline constexpr double kQuantityTolerance = 10 * kStockTolerance;

// A base quantity of a document line: the stored one, else quantity × factor.
inline constexpr const char* kLineBaseQuantitySql =
    "COALESCE(l.base_quantity, COALESCE(l.quantity, 0) * "
    "CASE WHEN COALESCE(l.unit_factor, 1) > 0 THEN COALESCE(l.unit_factor, 1) ELSE 1 END)";

struct DocumentTable {
    const char* table;
    const char* numberColumn;
    QStringList referenceTypes;  // of its journal entries, the main one first
};

// The tables of documents that post entries, with their reference types.
const QList<DocumentTable>& documentTables();

// Each check below adds what it finds to `queries`; each file holds one domain.

// No half-saved return or deletion by reversal, and never more returned than
// the invoice held (return_checks.cpp).
void checkReturns(CheckQueries& queries);

// Every entry balanced, with its lines, accounts and document; opening records
// with their own entries and movements (ledger_checks.cpp).
void checkJournal(CheckQueries& queries);
void checkOpeningSetup(CheckQueries& queries);
// The kept account totals equal the sums of the posted lines (ledger_checks.cpp).
void checkAccountBalances(CheckQueries& queries);

// Item and batch quantities against their movements, purchase lots, and the
// cost of what was sold (stock_checks.cpp). `currentBranch` may be empty.
void checkStock(CheckQueries& queries, const QString& currentBranch);
void checkBatches(CheckQueries& queries);
void checkPurchaseBatches(CheckQueries& queries);
void checkSaleCosts(CheckQueries& queries);

// Lines, movements, payments and entries that must have each other, posted
// invoices whole, numbers that never repeat (document_checks.cpp).
void checkDocuments(CheckQueries& queries);
void checkInvoicesPosted(CheckQueries& queries);
void checkNumbers(CheckQueries& queries);

// Administrative write-offs and edits of vouchers whole, each posted voucher
// they hid balanced by one mirrored reversal (voucher_checks.cpp).
void checkVoucherAdministration(CheckQueries& queries);
// Decided customer payment notices whole: receipt, posting and notification
// (payment_notice_checks.cpp).
void checkPaymentNotices(CheckQueries& queries);

// The rows each committed import batch left (import_checks.cpp).
void checkItemImports(CheckQueries& queries);

// Finite amounts within the bound, optional entries with lines, asset numbers
// used once, and stores that exist (figure_checks.cpp).
void checkFiguresAndReferences(CheckQueries& queries);

}  // namespace wexa
