// The invariants of documents: lines, movements, payments and entries that
// must have each other, posted invoices whole, and numbers that never repeat.
#include "integrity/check_queries.h"

#include "support/values.h"

#include <cmath>

namespace wexa {

namespace {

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

QString quotedList(const QStringList& texts) {
    QStringList quoted;
    for (const QString& text : texts) {
        quoted.append(QLatin1Char('\'') + text + QLatin1Char('\''));
    }
    return quoted.join(QStringLiteral(", "));
}

// An invoice that its save marked posted is whole: its lines, one stock
// movement per line carrying the line's base quantity, payments adding up
// to its cash and bank, one main entry and a payment entry exactly when
// something was paid. Rows without posted_at were not written by a save
// (raw historical rows, whose posting the catch-up does) and are left out.
void checkInvoices(CheckQueries& queries) {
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
        if (!queries.has(table) || !queries.has(lines) ||
            !queries.has(QStringLiteral("inventory_movements")) ||
            !queries.has(QStringLiteral("payments")) ||
            !queries.hasColumn(table, QStringLiteral("posted_at")) ||
            !queries.hasColumn(lines, QStringLiteral("base_quantity")) ||
            !queries.hasColumn(lines, QStringLiteral("unit_factor"))) {
            continue;
        }
        const Rows saved = queries.rows(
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
                queries.add(what + QStringLiteral(" is saved without lines"));
            }
            if (movements != lineCount) {
                queries.add(what + QStringLiteral(" has %1 lines but %2 stock movements")
                                       .arg(lineCount)
                                       .arg(movements));
            } else if (std::abs(toDouble(row.value(QStringLiteral("line_quantity"))) -
                                toDouble(row.value(QStringLiteral("moved")))) >
                       kQuantityTolerance) {
                queries.add(what + QStringLiteral(" moved %1 of stock for lines of %2")
                                       .arg(toText(row.value(QStringLiteral("moved"))),
                                            toText(row.value(QStringLiteral("line_quantity")))));
            }
            if (differsByMoreThanCent(payments, paid)) {
                queries.add(what + QStringLiteral(" has payments of %1 for cash and bank of %2")
                                       .arg(realText(payments), realText(paid)));
            }
            if (toInt(row.value(QStringLiteral("main_entries"))) > 1) {
                queries.add(what + QStringLiteral(" has more than one %1 entry")
                                       .arg(QLatin1String(invoice.reference)));
            }
            // The payment entry is written exactly when the payment is worth a line.
            if (paymentEntries > 1 || (paymentEntries == 1) != (paid >= kJournalLineTolerance)) {
                queries.add(what + QStringLiteral(" has %1 %2 entries for a payment of %3")
                                       .arg(paymentEntries)
                                       .arg(QLatin1String(invoice.paymentEntry), realText(paid)));
            }
        }
    }
}

}  // namespace

// Lines, movements, payments and posted documents that must have each other.
void checkDocuments(CheckQueries& queries) {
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
        if (!queries.has(lines) || !queries.has(parent)) {
            continue;
        }
        queries.addEach(
            QStringLiteral("SELECT printf('%1 row %d points at missing %2 row %s', l.id, "
                           "COALESCE(l.%3, 'NULL')) FROM %1 l WHERE NOT EXISTS "
                           "(SELECT 1 FROM %2 d WHERE d.id = l.%3)")
                .arg(lines, parent, QLatin1String(link.parentColumn)));
    }
    for (const QString& table :
         {QStringLiteral("inventory_movements"), QStringLiteral("payments")}) {
        if (!queries.has(table)) {
            continue;
        }
        for (const auto& [type, document] : movementReferences()) {
            if (!queries.has(document)) {
                continue;
            }
            queries.addEach(
                QStringLiteral("SELECT printf('%1 row %d (%s) points at missing %2 row "
                               "%s', x.id, x.reference_type, COALESCE(x.reference_id, "
                               "'NULL')) FROM %1 x WHERE x.reference_type = ?1 AND NOT "
                               "EXISTS (SELECT 1 FROM %2 d WHERE d.id = x.reference_id)")
                    .arg(table, document),
                {type});
        }
    }
    // A document marked posted by the ledger carries its main entry, and a
    // document with entries was marked posted in the same transaction.
    if (!queries.has(QStringLiteral("journal_entries"))) {
        return;
    }
    checkInvoices(queries);
    // The repository posts a receipt or payment voucher in the transaction
    // that inserts it; one left unposted was cut off from its entry.
    if (queries.has(QStringLiteral("vouchers")) &&
        queries.hasColumn(QStringLiteral("vouchers"), QStringLiteral("is_posted"))) {
        queries.addEach(QStringLiteral(
            "SELECT printf('vouchers row %d (%s) is saved unposted', id, voucher_type) "
            "FROM vouchers WHERE is_posted = 0 AND upper(trim(COALESCE(voucher_type, ''))) "
            "IN ('RECEIPT', 'PAYMENT')"));
    }
    for (const DocumentTable& document : documentTables()) {
        const QString table = QLatin1String(document.table);
        if (!queries.has(table) || !queries.hasColumn(table, QStringLiteral("is_posted")) ||
            !queries.hasColumn(table, QStringLiteral("posted_at"))) {
            continue;
        }
        queries.addEach(
            QStringLiteral("SELECT printf('%1 row %d is posted without its %s entry', "
                           "d.id, ?1) FROM %1 d WHERE d.is_posted = 1 AND d.posted_at IS "
                           "NOT NULL AND NOT EXISTS (SELECT 1 FROM journal_entries je "
                           "WHERE je.reference_type = ?1 AND je.reference_id = d.id)")
                .arg(table),
            {document.referenceTypes.first()});
        queries.addEach(
            QStringLiteral("SELECT printf('%1 row %d has entries but is not posted', "
                           "d.id) FROM %1 d WHERE COALESCE(d.is_posted, 0) <> 1 AND EXISTS "
                           "(SELECT 1 FROM journal_entries je WHERE je.reference_id = d.id "
                           "AND je.reference_type IN (%2))")
                .arg(table, quotedList(document.referenceTypes)));
    }
}

// A save writes an invoice unposted and posts it before its commit, so
// an invoice with stock movements that is still unposted lost its entries
// to a stop between two commits. Rows inserted by hand through the table
// screens have no movements and are left out.
void checkInvoicesPosted(CheckQueries& queries) {
    if (!queries.has(QStringLiteral("inventory_movements"))) {
        return;
    }
    for (const auto& [reference, table] : movementReferences()) {
        if (!queries.has(table) || !queries.hasColumn(table, QStringLiteral("is_posted")) ||
            !table.endsWith(QLatin1String("_invoices"))) {
            continue;
        }
        queries.addEach(
            QStringLiteral("SELECT printf('%1 row %d is saved unposted', d.id) FROM %1 d "
                           "WHERE d.is_posted = 0 AND EXISTS (SELECT 1 FROM "
                           "inventory_movements m WHERE m.reference_type = ?1 "
                           "AND m.reference_id = d.id)")
                .arg(table),
            {reference});
    }
}

// Numbers are handed out per company, fiscal year and branch (vouchers
// also per type); within that scope none may repeat.
void checkNumbers(CheckQueries& queries) {
    for (const DocumentTable& document : documentTables()) {
        const QString table = QLatin1String(document.table);
        if (!document.numberColumn || !queries.has(table) ||
            !queries.hasColumn(table, QLatin1String(document.numberColumn))) {
            continue;
        }
        QStringList scope;
        for (const char* column : {"company_id", "fiscal_year_id", "branch_id", "voucher_type"}) {
            if (queries.hasColumn(table, QLatin1String(column))) {
                scope.append(QLatin1String(column) == QLatin1String("company_id")
                                 ? QStringLiteral("COALESCE(company_id, 1)")
                                 : QLatin1String(column));
            }
        }
        scope.append(QLatin1String(document.numberColumn));
        queries.addEach(QStringLiteral("SELECT printf('%1 number %s is taken by rows %s', %2, "
                                       "group_concat(id, ', ')) FROM %1 WHERE %2 IS NOT NULL "
                                       "GROUP BY %3 HAVING COUNT(*) > 1")
                            .arg(table, QLatin1String(document.numberColumn),
                                 scope.join(QStringLiteral(", "))));
    }
}

}  // namespace wexa
