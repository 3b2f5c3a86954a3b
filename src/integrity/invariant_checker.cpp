#include "integrity/invariant_checker.h"

#include "db/schema_maintenance.h"
#include "integrity/check_queries.h"
#include "support/errors.h"
#include "support/identifiers.h"
#include "support/money.h"
#include "support/values.h"

#include <QSet>

#include <cmath>
#include <memory>

namespace wexa {

namespace {

// Base quantities are compared with 0.00001; sums of many of them drift a
// little further, which is still far below a single unit.
constexpr double kQuantityTolerance = 0.0001;

// A signed quantity of a stock movement, read the way the stock trigger reads it.
const char* const kSignedMovementSql =
    "CASE WHEN upper(COALESCE(m.movement_type, '')) IN "
    "('OUT', 'SALE_OUT', 'PURCHASE_RETURN_OUT', 'TRANSFER_OUT') "
    "THEN -abs(COALESCE(m.quantity, 0)) "
    "WHEN upper(COALESCE(m.movement_type, '')) IN "
    "('IN', 'PURCHASE_IN', 'SALES_RETURN_IN', 'TRANSFER_IN') "
    "THEN abs(COALESCE(m.quantity, 0)) "
    "ELSE COALESCE(m.quantity, 0) END";

// A base quantity of a document line: the stored one, else quantity × factor.
const char* const kLineBaseQuantitySql =
    "COALESCE(l.base_quantity, COALESCE(l.quantity, 0) * "
    "CASE WHEN COALESCE(l.unit_factor, 1) > 0 THEN COALESCE(l.unit_factor, 1) ELSE 1 END)";

struct DocumentTable {
    const char* table;
    const char* numberColumn;
    QStringList referenceTypes;  // of its journal entries, the main one first
};

const QList<DocumentTable>& documentTables() {
    static const QList<DocumentTable> tables{
        {"sales_invoices", "invoice_number", {"SALE", "SALE_PAYMENT", "SALE_COGS"}},
        {"purchase_invoices", "invoice_number", {"PURCHASE", "PURCHASE_PAYMENT"}},
        {"sales_returns",
         "return_number",
         {"SALES_RETURN", "SALES_RETURN_REFUND", "SALES_RETURN_COGS"}},
        {"purchase_returns", "return_number", {"PURCHASE_RETURN", "PURCHASE_RETURN_REFUND"}},
        {"vouchers", "voucher_number", {"VOUCHER"}},
        {"expense_vouchers", "voucher_number", {"EXPENSE_VOUCHER"}},
        {"assets", nullptr, {"ASSET"}},
    };
    return tables;
}

// The reference types of stock movements and payments, by document table.
const QList<QPair<QString, QString>>& movementReferences() {
    static const QList<QPair<QString, QString>> references{
        {QStringLiteral("SALE"), QStringLiteral("sales_invoices")},
        {QStringLiteral("PURCHASE"), QStringLiteral("purchase_invoices")},
        {QStringLiteral("SALES_RETURN"), QStringLiteral("sales_returns")},
        {QStringLiteral("PURCHASE_RETURN"), QStringLiteral("purchase_returns")},
    };
    return references;
}

class Checker : public CheckQueries {
public:
    Checker(const QString& path, const InvariantOptions& options)
        : CheckQueries(path), _options(options) {
        if (has(QStringLiteral("app_config"))) {
            _currentBranch =
                toText(scalar(QStringLiteral("SELECT trim(value) FROM app_config "
                                             "WHERE key = 'current_branch_id' LIMIT 1")));
        }
    }

    QStringList run() {
        checkFile();
        if (!violations().isEmpty()) {
            return violations();  // a damaged file answers nothing else reliably
        }
        checkJournal();
        checkStock();
        checkBatches();
        checkDocuments();
        checkInvoicesPosted();
        checkPurchaseBatches();
        checkSaleCosts();
        checkReturns(*this);
        checkFiguresAndReferences(*this);
        checkNumbers();
        checkOutbox();
        checkOpeningSetup();
        checkItemImports();
        return violations();
    }

private:
    void checkFile() {
        const Rows integrity = rows(QStringLiteral("PRAGMA integrity_check"));
        for (const Row& row : integrity) {
            const QString text = toText(row.valueAt(0));
            if (text != QLatin1String("ok")) {
                add(QStringLiteral("integrity_check: %1").arg(text));
            }
        }
        for (const Row& row : rows(QStringLiteral("PRAGMA foreign_key_check"))) {
            add(QStringLiteral("foreign key: %1 row %2 points at a missing %3 row")
                    .arg(toText(row.valueAt(0)), toText(row.valueAt(1)), toText(row.valueAt(2))));
        }
    }

    // The document an entry's reference type names, or empty for one without.
    static QString documentOfReference(const QString& referenceType) {
        for (const DocumentTable& document : documentTables()) {
            if (document.referenceTypes.contains(referenceType)) {
                return QLatin1String(document.table);
            }
        }
        if (referenceType == QLatin1String("PARTNER_TRANSACTION")) {
            return QStringLiteral("partner_transactions");
        }
        return {};
    }

    // Whether the document moves no money, so that its entry may have no lines.
    bool isZeroValue(const QString& table, const QVariant& id) {
        QStringList figures;
        for (const char* column : {"total", "subtotal", "amount", "cost"}) {
            if (hasColumn(table, QLatin1String(column))) {
                figures.append(QStringLiteral("abs(COALESCE(%1, 0))").arg(QLatin1String(column)));
            }
        }
        if (figures.isEmpty()) {
            return false;
        }
        const QVariant largest =
            scalar(QStringLiteral("SELECT max(%1, 0) FROM %2 WHERE id = ?")
                       .arg(figures.join(QStringLiteral(", ")), quoteIdentifier(table)),
                   {id});
        return !largest.isNull() && toDouble(largest) <= kMoneyTolerance;
    }

    void checkJournal() {
        if (!has(QStringLiteral("journal_entries")) || !has(QStringLiteral("journal_lines"))) {
            return;
        }
        const Rows entries = rows(
            QStringLiteral(
                "SELECT je.id, je.reference_type, je.reference_id, COUNT(jl.id) AS lines, "
                "COALESCE(SUM(jl.debit), 0) AS debit, COALESCE(SUM(jl.credit), 0) AS credit "
                "FROM journal_entries je LEFT JOIN journal_lines jl ON jl.journal_entry_id = je.id "
                "GROUP BY je.id HAVING lines < 2 OR abs(debit - credit) > ?"),
            {kMoneyTolerance + 1e-9});
        for (const Row& entry : entries) {
            const QString id = toText(entry.value(QStringLiteral("id")));
            const QString type = toText(entry.value(QStringLiteral("reference_type")));
            const qint64 lines = toInt(entry.value(QStringLiteral("lines")));
            const double debit = toDouble(entry.value(QStringLiteral("debit")));
            const double credit = toDouble(entry.value(QStringLiteral("credit")));
            if (std::abs(debit - credit) > kMoneyTolerance + 1e-9) {
                add(QStringLiteral("journal entry %1 (%2) is unbalanced: debit %3, credit %4")
                        .arg(id, type, realText(debit), realText(credit)));
            } else if (lines == 1 && std::abs(debit) + std::abs(credit) > kMoneyTolerance) {
                add(QStringLiteral("journal entry %1 (%2) has a single line").arg(id, type));
            } else if (lines == 0) {
                const QString table = documentOfReference(type);
                if (table.isEmpty() || !has(table) ||
                    !isZeroValue(table, entry.value(QStringLiteral("reference_id")))) {
                    add(QStringLiteral("journal entry %1 (%2) has no lines").arg(id, type));
                }
            }
        }
        addEach(
            QStringLiteral("SELECT printf('journal line %d points at missing entry %s', jl.id, "
                           "COALESCE(jl.journal_entry_id, 'NULL')) FROM journal_lines jl "
                           "WHERE NOT EXISTS (SELECT 1 FROM journal_entries je WHERE je.id = "
                           "jl.journal_entry_id)"));
        if (has(QStringLiteral("accounts"))) {
            addEach(QStringLiteral(
                "SELECT printf('journal line %d of entry %d names missing account %s', jl.id, "
                "jl.journal_entry_id, COALESCE(jl.account_id, 'NULL')) FROM journal_lines jl "
                "WHERE NOT EXISTS (SELECT 1 FROM accounts a WHERE a.id = jl.account_id)"));
            addEach(QStringLiteral(
                "SELECT printf('journal line %d of entry %d is on header account %d', jl.id, "
                "jl.journal_entry_id, a.id) FROM journal_lines jl JOIN accounts a "
                "ON a.id = jl.account_id WHERE upper(trim(COALESCE(a.type, ''))) = 'HEADER'"));
        }
        // Entries of documents point at a document that exists.
        for (const DocumentTable& document : documentTables()) {
            const QString table = QLatin1String(document.table);
            if (!has(table)) {
                continue;
            }
            for (const QString& type : document.referenceTypes) {
                addEach(QStringLiteral("SELECT printf('journal entry %d (%s) points at missing "
                                       "%s row %s', je.id, je.reference_type, ?2, "
                                       "COALESCE(je.reference_id, 'NULL')) FROM journal_entries je "
                                       "WHERE je.reference_type = ?1 AND NOT EXISTS "
                                       "(SELECT 1 FROM %1 d WHERE d.id = je.reference_id)")
                            .arg(quoteIdentifier(table)),
                        {type, table});
            }
        }
    }

    void checkStock() {
        if (!has(QStringLiteral("inventory_movements")) ||
            !has(QStringLiteral("branch_item_stocks"))) {
            return;
        }
        const QString branchOf =
            hasColumn(QStringLiteral("inventory_movements"), QStringLiteral("branch_id"))
                ? QStringLiteral("COALESCE(NULLIF(trim(m.branch_id), ''), ?1)")
                : QStringLiteral("?1");
        const QString moved =
            QStringLiteral(
                "SELECT %1 AS branch_id, m.item_id AS item_id, "
                "CASE WHEN COALESCE(m.store_id, 0) > 0 THEN m.store_id ELSE 1 END "
                "AS store_id, SUM(%2) AS quantity FROM inventory_movements m "
                "WHERE m.item_id IS NOT NULL GROUP BY 1, 2, 3")
                .arg(branchOf, QLatin1String(kSignedMovementSql));
        addEach(QStringLiteral(
                    "WITH moved AS (%1) "
                    "SELECT printf('stock of item %d in branch %s store %d is %s, its movements "
                    "sum to %s', s.item_id, s.branch_id, s.store_id, s.quantity, "
                    "COALESCE(moved.quantity, 0)) FROM branch_item_stocks s LEFT JOIN moved "
                    "ON moved.branch_id = s.branch_id AND moved.item_id = s.item_id "
                    "AND moved.store_id = s.store_id "
                    "WHERE abs(COALESCE(s.quantity, 0) - COALESCE(moved.quantity, 0)) > ?2 "
                    "UNION ALL "
                    "SELECT printf('item %d in branch %s store %d has movements summing to %s "
                    "but no stock row', moved.item_id, moved.branch_id, moved.store_id, "
                    "moved.quantity) FROM moved WHERE abs(moved.quantity) > ?2 AND NOT EXISTS "
                    "(SELECT 1 FROM branch_item_stocks s WHERE s.branch_id = moved.branch_id "
                    "AND s.item_id = moved.item_id AND s.store_id = moved.store_id)")
                    .arg(moved),
                {_currentBranch, kQuantityTolerance});
        if (!_currentBranch.isEmpty() && has(QStringLiteral("items"))) {
            addEach(QStringLiteral(
                        "SELECT printf('item %d has quantity %s, its stock in the current branch "
                        "is %s', i.id, COALESCE(i.quantity, 0), b.quantity) FROM items i, "
                        "(SELECT i2.id AS item_id, COALESCE((SELECT SUM(s.quantity) FROM "
                        "branch_item_stocks s WHERE s.item_id = i2.id AND s.branch_id = ?1), 0) "
                        "AS quantity FROM items i2) b WHERE b.item_id = i.id "
                        "AND abs(COALESCE(i.quantity, 0) - b.quantity) > ?2"),
                    {_currentBranch, kQuantityTolerance});
        }
    }

    void checkBatches() {
        if (!has(QStringLiteral("pharmacy_batches")) ||
            !has(QStringLiteral("pharmacy_batch_movements"))) {
            return;
        }
        addEach(QStringLiteral(
                    "SELECT printf('batch %d holds %s, its batch movements sum to %s', b.id, "
                    "b.quantity, b.moved) FROM (SELECT id, COALESCE(quantity, 0) AS quantity, "
                    "COALESCE((SELECT SUM(m.quantity) FROM pharmacy_batch_movements m "
                    "WHERE m.batch_id = pharmacy_batches.id), 0) AS moved FROM pharmacy_batches) b "
                    "WHERE abs(b.quantity - b.moved) > ?1"),
                {kQuantityTolerance});
        addEach(QStringLiteral("SELECT printf('batch %d holds a negative quantity %s', id, "
                               "quantity) FROM pharmacy_batches WHERE quantity < -?1"),
                {kQuantityTolerance});
        addEach(QStringLiteral(
            "SELECT printf('batch movement %d points at missing batch %s', m.id, "
            "COALESCE(m.batch_id, 'NULL')) FROM pharmacy_batch_movements m WHERE NOT EXISTS "
            "(SELECT 1 FROM pharmacy_batches b WHERE b.id = m.batch_id)"));
        if (!has(QStringLiteral("pharmacy_sales_allocations"))) {
            return;
        }
        addEach(QStringLiteral(
            "SELECT printf('allocation %d points at missing batch %s', a.id, "
            "COALESCE(a.batch_id, 'NULL')) FROM pharmacy_sales_allocations a WHERE NOT EXISTS "
            "(SELECT 1 FROM pharmacy_batches b WHERE b.id = a.batch_id)"));
        if (has(QStringLiteral("sales_invoice_items"))) {
            addEach(QStringLiteral(
                "SELECT printf('allocation %d points at missing sales line %s', a.id, "
                "COALESCE(a.sales_invoice_item_id, 'NULL')) FROM pharmacy_sales_allocations a "
                "WHERE NOT EXISTS (SELECT 1 FROM sales_invoice_items l "
                "WHERE l.id = a.sales_invoice_item_id AND l.sales_invoice_id IS "
                "a.sales_invoice_id)"));
            if (hasColumn(QStringLiteral("sales_invoice_items"), QStringLiteral("base_quantity")) &&
                hasColumn(QStringLiteral("sales_invoice_items"), QStringLiteral("unit_factor"))) {
                addEach(QStringLiteral(
                            "SELECT printf('sales line %d has %s allocated of its base quantity "
                            "%s', l.id, SUM(a.quantity), %1) FROM sales_invoice_items l JOIN "
                            "pharmacy_sales_allocations a ON a.sales_invoice_item_id = l.id "
                            "GROUP BY l.id HAVING SUM(a.quantity) - %1 > ?1")
                            .arg(QLatin1String(kLineBaseQuantitySql)),
                        {kQuantityTolerance});
            }
        }
    }

    // Lines, movements, payments and posted documents that must have each other.
    void checkDocuments() {
        const struct {
            const char* lines;
            const char* parentColumn;
            const char* parent;
        } lineTables[] = {
            {"sales_invoice_items", "sales_invoice_id", "sales_invoices"},
            {"purchase_invoice_items", "purchase_invoice_id", "purchase_invoices"},
            {"sales_return_items", "sales_return_id", "sales_returns"},
            {"purchase_return_items", "purchase_return_id", "purchase_returns"},
        };
        for (const auto& link : lineTables) {
            const QString lines = QLatin1String(link.lines);
            const QString parent = QLatin1String(link.parent);
            if (!has(lines) || !has(parent)) {
                continue;
            }
            addEach(QStringLiteral("SELECT printf('%1 row %d points at missing %2 row %s', l.id, "
                                   "COALESCE(l.%3, 'NULL')) FROM %1 l WHERE NOT EXISTS "
                                   "(SELECT 1 FROM %2 d WHERE d.id = l.%3)")
                        .arg(lines, parent, QLatin1String(link.parentColumn)));
        }
        for (const QString& table :
             {QStringLiteral("inventory_movements"), QStringLiteral("payments")}) {
            if (!has(table)) {
                continue;
            }
            for (const auto& [type, document] : movementReferences()) {
                if (!has(document)) {
                    continue;
                }
                addEach(QStringLiteral("SELECT printf('%1 row %d (%s) points at missing %2 row "
                                       "%s', x.id, x.reference_type, COALESCE(x.reference_id, "
                                       "'NULL')) FROM %1 x WHERE x.reference_type = ?1 AND NOT "
                                       "EXISTS (SELECT 1 FROM %2 d WHERE d.id = x.reference_id)")
                            .arg(table, document),
                        {type});
            }
        }
        // A document marked posted by the ledger carries its main entry, and a
        // document with entries was marked posted in the same transaction.
        if (!has(QStringLiteral("journal_entries"))) {
            return;
        }
        checkInvoices();
        // The repository posts a receipt or payment voucher in the transaction
        // that inserts it; one left unposted was cut off from its entry.
        if (has(QStringLiteral("vouchers")) &&
            hasColumn(QStringLiteral("vouchers"), QStringLiteral("is_posted"))) {
            addEach(QStringLiteral(
                "SELECT printf('vouchers row %d (%s) is saved unposted', id, voucher_type) "
                "FROM vouchers WHERE is_posted = 0 AND upper(trim(COALESCE(voucher_type, ''))) "
                "IN ('RECEIPT', 'PAYMENT')"));
        }
        for (const DocumentTable& document : documentTables()) {
            const QString table = QLatin1String(document.table);
            if (!has(table) || !hasColumn(table, QStringLiteral("is_posted")) ||
                !hasColumn(table, QStringLiteral("posted_at"))) {
                continue;
            }
            addEach(QStringLiteral("SELECT printf('%1 row %d is posted without its %s entry', "
                                   "d.id, ?1) FROM %1 d WHERE d.is_posted = 1 AND d.posted_at IS "
                                   "NOT NULL AND NOT EXISTS (SELECT 1 FROM journal_entries je "
                                   "WHERE je.reference_type = ?1 AND je.reference_id = d.id)")
                        .arg(table),
                    {document.referenceTypes.first()});
            addEach(QStringLiteral("SELECT printf('%1 row %d has entries but is not posted', "
                                   "d.id) FROM %1 d WHERE COALESCE(d.is_posted, 0) <> 1 AND EXISTS "
                                   "(SELECT 1 FROM journal_entries je WHERE je.reference_id = d.id "
                                   "AND je.reference_type IN (%2))")
                        .arg(table, quotedList(document.referenceTypes)));
        }
    }

    // An invoice that its save marked posted is whole: its lines, one stock
    // movement per line carrying the line's base quantity, payments adding up
    // to its cash and bank, one main entry and a payment entry exactly when
    // something was paid. Rows without posted_at were not written by a save
    // (raw historical rows, whose posting the catch-up does) and are left out.
    void checkInvoices() {
        const struct {
            const char* table;
            const char* lines;
            const char* parentColumn;
            const char* reference;
            const char* paymentEntry;
        } invoices[] = {
            {"sales_invoices", "sales_invoice_items", "sales_invoice_id", "SALE", "SALE_PAYMENT"},
            {"purchase_invoices", "purchase_invoice_items", "purchase_invoice_id", "PURCHASE",
             "PURCHASE_PAYMENT"},
        };
        for (const auto& invoice : invoices) {
            const QString table = QLatin1String(invoice.table);
            const QString lines = QLatin1String(invoice.lines);
            if (!has(table) || !has(lines) || !has(QStringLiteral("inventory_movements")) ||
                !has(QStringLiteral("payments")) ||
                !hasColumn(table, QStringLiteral("posted_at")) ||
                !hasColumn(lines, QStringLiteral("base_quantity")) ||
                !hasColumn(lines, QStringLiteral("unit_factor"))) {
                continue;
            }
            const Rows saved = rows(
                QStringLiteral(
                    "SELECT d.id AS id, COALESCE(d.cash, 0) + COALESCE(d.bank, 0) AS paid, "
                    "(SELECT COUNT(*) FROM %2 l WHERE l.%3 = d.id) AS lines, "
                    "(SELECT COALESCE(SUM(%4), 0) FROM %2 l WHERE l.%3 = d.id) AS line_quantity, "
                    "(SELECT COUNT(*) FROM inventory_movements m WHERE m.reference_type = ?1 "
                    "AND m.reference_id = d.id) AS movements, "
                    "(SELECT COALESCE(SUM(abs(m.quantity)), 0) FROM inventory_movements m "
                    "WHERE m.reference_type = ?1 AND m.reference_id = d.id) AS moved, "
                    "(SELECT COALESCE(SUM(p.amount), 0) FROM payments p WHERE p.reference_type = "
                    "?1 AND p.reference_id = d.id) AS payments, "
                    "(SELECT COUNT(*) FROM journal_entries je WHERE je.reference_type = ?1 "
                    "AND je.reference_id = d.id) AS main_entries, "
                    "(SELECT COUNT(*) FROM journal_entries je WHERE je.reference_type = ?2 "
                    "AND je.reference_id = d.id) AS payment_entries "
                    "FROM %1 d WHERE d.is_posted = 1 AND d.posted_at IS NOT NULL")
                    .arg(table, lines, QLatin1String(invoice.parentColumn),
                         QLatin1String(kLineBaseQuantitySql)),
                {QLatin1String(invoice.reference), QLatin1String(invoice.paymentEntry)});
            for (const Row& row : saved) {
                const QString what =
                    QStringLiteral("%1 row %2").arg(table, toText(row.value(QStringLiteral("id"))));
                const qint64 lineCount = toInt(row.value(QStringLiteral("lines")));
                const qint64 movements = toInt(row.value(QStringLiteral("movements")));
                const double paid = toDouble(row.value(QStringLiteral("paid")));
                const double payments = toDouble(row.value(QStringLiteral("payments")));
                const qint64 paymentEntries = toInt(row.value(QStringLiteral("payment_entries")));
                if (lineCount == 0) {
                    add(what + QStringLiteral(" is saved without lines"));
                }
                if (movements != lineCount) {
                    add(what + QStringLiteral(" has %1 lines but %2 stock movements")
                                   .arg(lineCount)
                                   .arg(movements));
                } else if (std::abs(toDouble(row.value(QStringLiteral("line_quantity"))) -
                                    toDouble(row.value(QStringLiteral("moved")))) >
                           kQuantityTolerance) {
                    add(what + QStringLiteral(" moved %1 of stock for lines of %2")
                                   .arg(toText(row.value(QStringLiteral("moved"))),
                                        toText(row.value(QStringLiteral("line_quantity")))));
                }
                if (std::abs(payments - paid) > kMoneyTolerance) {
                    add(what + QStringLiteral(" has payments of %1 for cash and bank of %2")
                                   .arg(realText(payments), realText(paid)));
                }
                if (toInt(row.value(QStringLiteral("main_entries"))) > 1) {
                    add(what + QStringLiteral(" has more than one %1 entry")
                                   .arg(QLatin1String(invoice.reference)));
                }
                if (paymentEntries > 1 || (paid > 0.001 && paymentEntries == 0) ||
                    (paid < kJournalLineTolerance && paymentEntries > 0)) {
                    add(what + QStringLiteral(" has %1 %2 entries for a payment of %3")
                                   .arg(paymentEntries)
                                   .arg(QLatin1String(invoice.paymentEntry), realText(paid)));
                }
            }
        }
    }

    // A posted opening record carries its own balanced entry for its amount,
    // and the asset or stock movement its kind writes; a draft carries none.
    // The whole posting run commits at once, so nothing in between may show.
    void checkOpeningSetup() {
        const QString records = QStringLiteral("opening_setup_records");
        if (!has(records) || !has(QStringLiteral("journal_entries")) ||
            !has(QStringLiteral("journal_lines"))) {
            return;
        }
        addEach(QStringLiteral(
                    "SELECT printf('opening record %d (%s) is posted without its OPENING_SETUP "
                    "entry for %s', r.id, r.record_type, r.amount) FROM opening_setup_records r "
                    "WHERE r.status = 'POSTED' AND NOT EXISTS (SELECT 1 FROM journal_entries je "
                    "WHERE je.id = r.journal_entry_id AND je.reference_type = 'OPENING_SETUP' "
                    "AND je.reference_id = r.id AND (SELECT COUNT(*) FROM journal_lines jl "
                    "WHERE jl.journal_entry_id = je.id) = 2 AND abs((SELECT SUM(jl.debit) FROM "
                    "journal_lines jl WHERE jl.journal_entry_id = je.id) - r.amount) <= ?1)"),
                {kMoneyTolerance + 1e-9});
        addEach(QStringLiteral(
            "SELECT printf('opening record %d (status %s) has entry %d it does not record', "
            "r.id, r.status, je.id) "
            "FROM opening_setup_records r JOIN journal_entries je ON je.reference_type = "
            "'OPENING_SETUP' AND je.reference_id = r.id WHERE r.status <> 'POSTED' "
            "OR je.id IS NOT r.journal_entry_id"));
        addEach(QStringLiteral(
            "SELECT printf('journal entry %d (OPENING_SETUP) points at missing opening record "
            "%s', je.id, COALESCE(je.reference_id, 'NULL')) FROM journal_entries je WHERE "
            "je.reference_type = 'OPENING_SETUP' AND NOT EXISTS (SELECT 1 FROM "
            "opening_setup_records r WHERE r.id = je.reference_id)"));
        if (has(QStringLiteral("assets"))) {
            addEach(
                QStringLiteral(
                    "SELECT printf('opening record %d (FIXED_ASSET) is posted without its asset "
                    "row', r.id) FROM opening_setup_records r WHERE r.status = 'POSTED' AND "
                    "r.record_type = 'FIXED_ASSET' AND NOT (r.linked_table IS 'assets' AND EXISTS "
                    "(SELECT 1 FROM assets a WHERE a.id = r.linked_id AND abs(COALESCE(a.cost, 0) "
                    "- "
                    "r.amount) <= ?1))"),
                {kMoneyTolerance + 1e-9});
        }
        if (has(QStringLiteral("inventory_movements"))) {
            addEach(
                QStringLiteral(
                    "SELECT printf('opening record %d (OPENING_INVENTORY) is posted without moving "
                    "item %s by %s', r.id, COALESCE(r.item_id, 'NULL'), r.quantity) FROM "
                    "opening_setup_records r WHERE r.status = 'POSTED' AND r.record_type = "
                    "'OPENING_INVENTORY' AND NOT (r.linked_table IS 'inventory_movements' AND "
                    "EXISTS "
                    "(SELECT 1 FROM inventory_movements m WHERE m.id = r.linked_id AND "
                    "m.reference_type = 'OPENING_SETUP' AND m.reference_id = r.id AND m.item_id = "
                    "r.item_id AND abs(COALESCE(m.quantity, 0) - COALESCE(r.quantity, 0)) <= ?1))"),
                {kQuantityTolerance});
            addEach(QStringLiteral(
                "SELECT printf('inventory_movements row %d (OPENING_SETUP) belongs to no posted "
                "opening record %s', m.id, COALESCE(m.reference_id, 'NULL')) FROM "
                "inventory_movements m WHERE m.reference_type = 'OPENING_SETUP' AND NOT EXISTS "
                "(SELECT 1 FROM opening_setup_records r WHERE r.id = m.reference_id AND "
                "r.status = 'POSTED' AND r.linked_id = m.id)"));
        }
    }

    // A committed import batch holds one audit row per workbook row, and
    // every row it linked or created left the name as an alias of its item
    // (unless the item was deleted since, which takes its aliases along).
    // An alias without its item is caught by the foreign key check.
    void checkItemImports() {
        if (!has(QStringLiteral("item_import_batches")) ||
            !has(QStringLiteral("item_import_rows")) ||
            !has(QStringLiteral("item_import_aliases"))) {
            return;
        }
        addEach(QStringLiteral(
            "SELECT printf('import batch %s holds %d audit rows of its %d rows', b.id, "
            "(SELECT COUNT(*) FROM item_import_rows r WHERE r.batch_id = b.id), b.total_rows) "
            "FROM item_import_batches b WHERE (SELECT COUNT(*) FROM item_import_rows r "
            "WHERE r.batch_id = b.id) <> b.total_rows"));
        if (!has(QStringLiteral("items"))) {
            return;
        }
        addEach(QStringLiteral(
            "SELECT printf('import row %d (%s) of batch %s left item %d without its alias', "
            "r.id, r.decision, r.batch_id, i.id) FROM item_import_rows r "
            "JOIN item_import_batches b ON b.id = r.batch_id "
            "JOIN items i ON i.id = COALESCE(r.created_item_id, r.matched_item_id) "
            "WHERE r.decision IN ('CREATE', 'LINK', 'LINK_DEDUP_AT_COMMIT') AND NOT EXISTS "
            "(SELECT 1 FROM item_import_aliases a WHERE a.company_id = b.company_id AND "
            "a.item_id = i.id AND a.normalized_alias = r.normalized_name)"));
    }

    // A save writes an invoice unposted and posts it before its commit, so
    // an invoice with stock movements that is still unposted lost its entries
    // to a stop between two commits. Rows inserted by hand through the table
    // screens have no movements and are left out.
    void checkInvoicesPosted() {
        if (!has(QStringLiteral("inventory_movements"))) {
            return;
        }
        for (const auto& [reference, table] : movementReferences()) {
            if (!has(table) || !hasColumn(table, QStringLiteral("is_posted")) ||
                !table.endsWith(QLatin1String("_invoices"))) {
                continue;
            }
            addEach(QStringLiteral("SELECT printf('%1 row %d is saved unposted', d.id) FROM %1 d "
                                   "WHERE d.is_posted = 0 AND EXISTS (SELECT 1 FROM "
                                   "inventory_movements m WHERE m.reference_type = ?1 "
                                   "AND m.reference_id = d.id)")
                        .arg(table),
                    {reference});
        }
    }

    // A purchase line with a lot has its batch and one purchase batch movement
    // into it carrying the line's base quantity; a batch that a purchase
    // created was moved in by that purchase. (The batch's quantity against its
    // movements is checked with the batches.)
    void checkPurchaseBatches() {
        if (!has(QStringLiteral("pharmacy_batches")) ||
            !has(QStringLiteral("pharmacy_batch_movements")) ||
            !has(QStringLiteral("purchase_invoice_items")) ||
            !hasColumn(QStringLiteral("purchase_invoice_items"), QStringLiteral("base_quantity")) ||
            !hasColumn(QStringLiteral("purchase_invoice_items"), QStringLiteral("unit_factor"))) {
            return;
        }
        const QString purchaseIn =
            QStringLiteral("m.movement_type = 'PURCHASE_IN' AND m.reference_type = 'PURCHASE'");
        addEach(QStringLiteral("SELECT printf('purchase batch movement %d points at no line of "
                               "item %d on purchase invoice %s', m.id, m.item_id, "
                               "COALESCE(m.reference_id, 'NULL')) FROM pharmacy_batch_movements m "
                               "WHERE %1 AND NOT EXISTS (SELECT 1 FROM purchase_invoice_items l "
                               "WHERE l.id = m.reference_line_id AND l.purchase_invoice_id = "
                               "m.reference_id AND l.item_id = m.item_id)")
                    .arg(purchaseIn));
        addEach(QStringLiteral("SELECT printf('purchase batch movement %d carries %s for purchase "
                               "line %d of base quantity %s', m.id, m.quantity, l.id, %2) "
                               "FROM pharmacy_batch_movements m JOIN purchase_invoice_items l "
                               "ON l.id = m.reference_line_id WHERE %1 AND abs(m.quantity - %2) "
                               "> ?1")
                    .arg(purchaseIn, QLatin1String(kLineBaseQuantitySql)),
                {kQuantityTolerance});
        addEach(QStringLiteral("SELECT printf('purchase line %d has %d purchase batch movements', "
                               "m.reference_line_id, COUNT(*)) FROM pharmacy_batch_movements m "
                               "WHERE %1 GROUP BY m.reference_line_id HAVING COUNT(*) > 1")
                    .arg(purchaseIn));
        addEach(QStringLiteral("SELECT printf('purchase batch movement %d moves item %d into batch "
                               "%d of item %d', m.id, m.item_id, b.id, b.item_id) FROM "
                               "pharmacy_batch_movements m JOIN pharmacy_batches b ON b.id = "
                               "m.batch_id WHERE %1 AND b.item_id IS NOT m.item_id")
                    .arg(purchaseIn));
        if (!hasColumn(QStringLiteral("pharmacy_batches"), QStringLiteral("purchase_invoice_id"))) {
            return;
        }
        addEach(QStringLiteral("SELECT printf('batch %d of purchase invoice %d has no purchase "
                               "movement', b.id, b.purchase_invoice_id) FROM pharmacy_batches b "
                               "WHERE b.purchase_invoice_id IS NOT NULL AND NOT EXISTS (SELECT 1 "
                               "FROM pharmacy_batch_movements m WHERE m.batch_id = b.id AND %1 "
                               "AND m.reference_id = b.purchase_invoice_id)")
                    .arg(purchaseIn));
    }

    // A sale is costed from its batch allocations, and at the item's purchase
    // price of the day for what no batch covered; it has one SALE_COGS entry
    // when that cost is above zero and none otherwise. Where every line is
    // covered by allocations the cost is known exactly; elsewhere only its
    // allocated part is.
    void checkSaleCosts() {
        if (!has(QStringLiteral("sales_invoices")) || !has(QStringLiteral("sales_invoice_items")) ||
            !has(QStringLiteral("pharmacy_sales_allocations")) ||
            !has(QStringLiteral("journal_entries")) || !has(QStringLiteral("journal_lines")) ||
            !hasColumn(QStringLiteral("sales_invoices"), QStringLiteral("posted_at")) ||
            !hasColumn(QStringLiteral("sales_invoice_items"), QStringLiteral("base_quantity")) ||
            !hasColumn(QStringLiteral("sales_invoice_items"), QStringLiteral("unit_factor"))) {
            return;
        }
        const Rows sales = rows(
            QStringLiteral(
                "SELECT d.id AS id, "
                "(SELECT COUNT(*) FROM journal_entries je WHERE je.reference_type = 'SALE_COGS' "
                "AND je.reference_id = d.id) AS entries, "
                "(SELECT COALESCE(SUM(jl.debit), 0) FROM journal_lines jl JOIN journal_entries je "
                "ON je.id = jl.journal_entry_id WHERE je.reference_type = 'SALE_COGS' "
                "AND je.reference_id = d.id) AS booked, "
                "(SELECT COALESCE(SUM(a.quantity * a.unit_cost), 0) FROM "
                "pharmacy_sales_allocations a WHERE a.sales_invoice_id = d.id) AS allocated, "
                "(SELECT COUNT(*) FROM sales_invoice_items l WHERE l.sales_invoice_id = d.id "
                "AND abs(%1 - COALESCE((SELECT SUM(a.quantity) FROM pharmacy_sales_allocations a "
                "WHERE a.sales_invoice_item_id = l.id), 0)) > ?1) AS uncovered "
                "FROM sales_invoices d WHERE d.is_posted = 1 AND d.posted_at IS NOT NULL")
                .arg(QLatin1String(kLineBaseQuantitySql)),
            {kStockTolerance});
        for (const Row& sale : sales) {
            const QString what = QStringLiteral("sales_invoices row %1")
                                     .arg(toText(sale.value(QStringLiteral("id"))));
            const qint64 entries = toInt(sale.value(QStringLiteral("entries")));
            const double booked = toDouble(sale.value(QStringLiteral("booked")));
            const double allocated = toDouble(sale.value(QStringLiteral("allocated")));
            const bool known = toInt(sale.value(QStringLiteral("uncovered"))) == 0;
            if (entries > 1) {
                add(what + QStringLiteral(" has %1 SALE_COGS entries").arg(entries));
            } else if (entries == 0 && allocated >= kJournalLineTolerance) {
                add(what + QStringLiteral(" has allocations costing %1 but no SALE_COGS entry")
                               .arg(realText(allocated)));
            } else if (entries == 1 && known && !(allocated >= kJournalLineTolerance)) {
                add(what + QStringLiteral(" costs nothing but has a SALE_COGS entry"));
            } else if (entries == 1 && (known ? std::abs(booked - allocated) : allocated - booked) >
                                           kMoneyTolerance) {
                add(what + QStringLiteral(" books a cost of %1 for allocations costing %2")
                               .arg(realText(booked), realText(allocated)));
            }
        }
    }

    static QString quotedList(const QStringList& texts) {
        QStringList quoted;
        for (const QString& text : texts) {
            quoted.append(QLatin1Char('\'') + text + QLatin1Char('\''));
        }
        return quoted.join(QStringLiteral(", "));
    }

    // Numbers are handed out per company, fiscal year and branch (vouchers
    // also per type); within that scope none may repeat.
    void checkNumbers() {
        for (const DocumentTable& document : documentTables()) {
            const QString table = QLatin1String(document.table);
            if (!document.numberColumn || !has(table) ||
                !hasColumn(table, QLatin1String(document.numberColumn))) {
                continue;
            }
            QStringList scope;
            for (const char* column :
                 {"company_id", "fiscal_year_id", "branch_id", "voucher_type"}) {
                if (hasColumn(table, QLatin1String(column))) {
                    scope.append(QLatin1String(column) == QLatin1String("company_id")
                                     ? QStringLiteral("COALESCE(company_id, 1)")
                                     : QLatin1String(column));
                }
            }
            scope.append(QLatin1String(document.numberColumn));
            addEach(QStringLiteral("SELECT printf('%1 number %s is taken by rows %s', %2, "
                                   "group_concat(id, ', ')) FROM %1 WHERE %2 IS NOT NULL "
                                   "GROUP BY %3 HAVING COUNT(*) > 1")
                        .arg(table, QLatin1String(document.numberColumn),
                             scope.join(QStringLiteral(", "))));
        }
    }

    void checkOutbox() {
        if (!has(QStringLiteral("sync_queue"))) {
            return;
        }
        // Open changes of one row are kept in one entry.
        addEach(QStringLiteral(
            "SELECT printf('outbox holds %d open changes of %s row %d', COUNT(*), table_name, "
            "record_id) FROM sync_queue WHERE status IN ('pending', 'failed') "
            "AND lower(operation) = 'upsert' GROUP BY table_name, record_id HAVING COUNT(*) > 1"));
        for (const QString& table : synchronisedTables()) {
            if (!has(table) || !hasColumn(table, QStringLiteral("id"))) {
                continue;
            }
            const QString quoted = quoteIdentifier(table);
            // An upsert whose row was deleted afterwards is followed by the deletion.
            addEach(QStringLiteral(
                        "SELECT printf('outbox entry %d points at missing %s row %s', q.id, ?1, "
                        "COALESCE(q.record_id, 'NULL')) FROM sync_queue q WHERE q.table_name = ?1 "
                        "AND q.status IN ('pending', 'failed') AND lower(q.operation) = 'upsert' "
                        "AND NOT EXISTS (SELECT 1 FROM %1 r WHERE r.id = q.record_id) "
                        "AND NOT EXISTS (SELECT 1 FROM sync_queue d WHERE d.table_name = ?1 "
                        "AND d.record_id = q.record_id AND d.id > q.id "
                        "AND lower(d.operation) = 'delete')")
                        .arg(quoted),
                    {table});
            if (_options.outboxPrepared && hasColumn(table, QStringLiteral("sync_status"))) {
                addEach(QStringLiteral("SELECT printf('unsynchronised %s row %d has %d pending "
                                       "outbox entries', ?1, r.id, (SELECT COUNT(*) FROM "
                                       "sync_queue q WHERE q.table_name = ?1 AND q.record_id = "
                                       "r.id AND q.status = 'pending')) FROM %1 r "
                                       "WHERE COALESCE(r.sync_status, 'pending') <> 'synced' "
                                       "AND (SELECT COUNT(*) FROM sync_queue q WHERE "
                                       "q.table_name = ?1 AND q.record_id = r.id "
                                       "AND q.status = 'pending') <> 1")
                            .arg(quoted),
                        {table});
            }
        }
    }

    InvariantOptions _options;
    QString _currentBranch;
};

}  // namespace

QStringList checkTenantInvariants(const QString& databasePath) {
    return checkTenantInvariants(databasePath, InvariantOptions{});
}

QStringList checkTenantInvariants(const QString& databasePath, const InvariantOptions& options) {
    try {
        Checker checker(databasePath, options);
        return checker.run();
    } catch (const AppError& error) {
        return {QStringLiteral("cannot check %1: %2").arg(databasePath, error.message())};
    }
}

}  // namespace wexa
