// The invariants of returns and of deletions by full reversal. A return is
// written whole in one transaction (header, lines, stock and batch movements,
// refund payments, entries, posted mark) and a deletion adds the invoice's
// reversal columns and an audit row to that same transaction, so any part
// without the rest is a half-saved document.
#include "integrity/check_queries.h"

#include "support/money.h"
#include "support/values.h"

#include <cmath>
#include <cstring>

namespace wexa {
namespace {

// The marker at the start of the notes of a return made by a deletion.
const char* const kReversalMarker = "[WEXA_DELETE_REVERSAL]";

// The tables and words of one kind of return.
struct ReturnKind {
    const char* returns;
    const char* lines;
    const char* returnKey;  // of the return lines
    const char* invoices;
    const char* invoiceLines;
    const char* invoiceKey;        // of the invoice lines
    const char* originalQuantity;  // base units of an invoice line `l`, as the return reads it
    const char* reference;         // of the return's movements, payments and main entry
    const char* movementType;      // of its stock movements
    const char* refundEntry;
    const char* costEntry;  // nullptr: a purchase return posts no cost
    double refundSign;      // a sales refund is paid out, a purchase refund received
};

const ReturnKind kKinds[] = {
    {"sales_returns", "sales_return_items", "sales_return_id", "sales_invoices",
     "sales_invoice_items", "sales_invoice_id", "COALESCE(l.base_quantity, l.quantity, 0)",
     "SALES_RETURN", "IN", "SALES_RETURN_REFUND", "SALES_RETURN_COGS", -1},
    {"purchase_returns", "purchase_return_items", "purchase_return_id", "purchase_invoices",
     "purchase_invoice_items", "purchase_invoice_id",
     "COALESCE(l.base_quantity, l.pieces_added, l.quantity, 0)", "PURCHASE_RETURN", "OUT",
     "PURCHASE_RETURN_REFUND", nullptr, 1},
};

// The base quantity of a return line `l`.
const char* const kReturnedSql = "COALESCE(l.base_quantity, l.quantity, 0)";

QString text(const Row& row, const char* column) {
    return toText(row.value(QLatin1String(column)));
}
double number(const Row& row, const char* column) {
    return toDouble(row.value(QLatin1String(column)));
}
bool differ(double left, double right, double tolerance) {
    return std::abs(left - right) > tolerance;
}

class ReturnChecks {
public:
    ReturnChecks(CheckQueries& queries, const ReturnKind& kind) : _q(queries), _kind(kind) {}

    void run() {
        for (const char* table :
             {_kind.returns, _kind.lines, _kind.invoices, _kind.invoiceLines, "inventory_movements",
              "payments", "journal_entries", "journal_lines"}) {
            if (!_q.has(QLatin1String(table))) {
                return;
            }
        }
        if (!_q.hasColumn(returns(), QStringLiteral("posted_at"))) {
            return;
        }
        checkPosted();
        checkWhole();
        checkQuantities();
        if (_q.has(QStringLiteral("pharmacy_batches")) &&
            _q.has(QStringLiteral("pharmacy_batch_movements"))) {
            checkBatches();
        }
        if (_q.hasColumn(invoices(), QStringLiteral("reversed_at"))) {
            checkReversals();
        }
    }

private:
    QString returns() const { return QLatin1String(_kind.returns); }
    QString invoices() const { return QLatin1String(_kind.invoices); }
    // Fills in the kind's names: %R returns, %L their lines, %K the lines' key,
    // %I invoices, %J their lines, %N their lines' key.
    QString sql(QString text) const {
        return text.replace(QLatin1String("%R"), QLatin1String(_kind.returns))
            .replace(QLatin1String("%L"), QLatin1String(_kind.lines))
            .replace(QLatin1String("%K"), QLatin1String(_kind.returnKey))
            .replace(QLatin1String("%I"), QLatin1String(_kind.invoices))
            .replace(QLatin1String("%J"), QLatin1String(_kind.invoiceLines))
            .replace(QLatin1String("%N"), QLatin1String(_kind.invoiceKey));
    }

    // A return is born posted: one left unposted was cut off from the rest.
    // Rows written by older versions may name no invoice; one that names an
    // invoice names one that exists.
    void checkPosted() {
        _q.addEach(
            sql(QStringLiteral("SELECT printf('%R row %d is saved unposted', id) FROM %R "
                               "WHERE COALESCE(is_posted, 1) = 0")));
        _q.addEach(
            sql(QStringLiteral("SELECT printf('%R row %d points at missing %I row %s', "
                               "r.id, r.original_invoice_id) FROM %R r WHERE "
                               "r.original_invoice_id IS NOT NULL AND NOT EXISTS "
                               "(SELECT 1 FROM %I d WHERE d.id = r.original_invoice_id)")));
    }

    // Each saved return has its lines, one stock movement per line the right
    // way with the line's base quantity, refund payments and entries that
    // match its refund, and a settlement that adds up to its total.
    void checkWhole() {
        const QString query = sql(QStringLiteral(
            "WITH lines AS (SELECT l.%K AS id, COUNT(*) AS count, SUM(%1) AS quantity FROM %L l "
            "GROUP BY l.%K), "
            "moved AS (SELECT reference_id AS id, COUNT(*) AS count, SUM(abs(quantity)) AS "
            "quantity, SUM(upper(COALESCE(movement_type, '')) <> ?2) AS wrong "
            "FROM inventory_movements WHERE reference_type = ?1 GROUP BY reference_id), "
            "paid AS (SELECT reference_id AS id, SUM(amount) AS amount FROM payments "
            "WHERE reference_type = ?1 GROUP BY reference_id), "
            "entries AS (SELECT je.reference_type AS type, je.reference_id AS id, "
            "COUNT(DISTINCT je.id) AS count, COALESCE(SUM(jl.debit), 0) AS amount "
            "FROM journal_entries je LEFT JOIN journal_lines jl ON jl.journal_entry_id = je.id "
            "WHERE je.reference_type IN (?1, ?3, ?4) GROUP BY je.reference_type, je.reference_id) "
            "SELECT r.id, COALESCE(r.total, 0) AS total, COALESCE(r.refund_cash, 0) + "
            "COALESCE(r.refund_bank, 0) AS refund, COALESCE(r.refund_total, 0) AS refund_total, "
            "COALESCE(r.due_reduction, 0) AS due, COALESCE(lines.count, 0) AS lines, "
            "COALESCE(lines.quantity, 0) AS line_quantity, COALESCE(moved.count, 0) AS "
            "movements, COALESCE(moved.quantity, 0) AS moved, COALESCE(moved.wrong, 0) AS wrong, "
            "COALESCE(paid.amount, 0) AS paid, COALESCE(main.count, 0) AS main_entries, "
            "COALESCE(main.amount, 0) AS main_amount, COALESCE(refund.count, 0) AS "
            "refund_entries, COALESCE(refund.amount, 0) AS refund_amount, "
            "COALESCE(cost.count, 0) AS cost_entries, COALESCE(cost.amount, 0) AS cost_amount "
            "FROM %R r LEFT JOIN lines ON lines.id = r.id LEFT JOIN moved ON moved.id = r.id "
            "LEFT JOIN paid ON paid.id = r.id "
            "LEFT JOIN entries main ON main.type = ?1 AND main.id = r.id "
            "LEFT JOIN entries refund ON refund.type = ?3 AND refund.id = r.id "
            "LEFT JOIN entries cost ON cost.type = ?4 AND cost.id = r.id "
            "WHERE r.is_posted = 1 AND r.posted_at IS NOT NULL"));
        const QString costEntry = _kind.costEntry ? QLatin1String(_kind.costEntry) : QString();
        const Rows saved =
            _q.rows(query.arg(QLatin1String(kReturnedSql)),
                    {QLatin1String(_kind.reference), QLatin1String(_kind.movementType),
                     QLatin1String(_kind.refundEntry), costEntry});
        for (const Row& row : saved) {
            const QString what = returns() + QStringLiteral(" row ") + text(row, "id");
            const qint64 lines = toInt(row.value("lines"));
            const qint64 movements = toInt(row.value("movements"));
            if (lines == 0) {
                _q.add(what + QStringLiteral(" is saved without lines"));
            }
            if (movements != lines) {
                _q.add(what + QStringLiteral(" has %1 lines but %2 stock movements")
                                  .arg(lines)
                                  .arg(movements));
            } else if (differ(number(row, "line_quantity"), number(row, "moved"),
                              kQuantityTolerance)) {
                _q.add(what + QStringLiteral(" moved %1 of stock for lines of %2")
                                  .arg(text(row, "moved"), text(row, "line_quantity")));
            }
            if (toInt(row.value("wrong")) > 0) {
                _q.add(what + QStringLiteral(" has stock movements other than %1")
                                  .arg(QLatin1String(_kind.movementType)));
            }
            checkMoney(what, row);
        }
    }

    void checkMoney(const QString& what, const Row& row) {
        const double total = number(row, "total");
        const double refund = number(row, "refund");
        if (differsByMoreThanCent(number(row, "paid"), _kind.refundSign * refund)) {
            _q.add(what + QStringLiteral(" has refund payments of %1 for a refund of %2")
                              .arg(realText(number(row, "paid")), realText(refund)));
        }
        if (differsByMoreThanCent(number(row, "refund_total"), refund) ||
            differsByMoreThanCent(refund + number(row, "due"), total)) {
            _q.add(what + QStringLiteral(" settles its total of %1 with a refund of %2 and %3 "
                                         "off the account")
                              .arg(realText(total), realText(refund), text(row, "due")));
        }
        const QString main = QLatin1String(_kind.reference);
        if (toInt(row.value("main_entries")) != 1) {
            _q.add(what +
                   QStringLiteral(" has %1 %2 entries").arg(text(row, "main_entries"), main));
        } else if (differsByMoreThanCent(number(row, "main_amount"), total)) {
            _q.add(what + QStringLiteral(" has a %1 entry of %2 for a total of %3")
                              .arg(main, realText(number(row, "main_amount")), realText(total)));
        }
        const qint64 refundEntries = toInt(row.value("refund_entries"));
        const bool refunded = refund > kAmountTolerance;
        if (refundEntries != (refunded ? 1 : 0) ||
            (refunded && differsByMoreThanCent(number(row, "refund_amount"), refund))) {
            _q.add(what + QStringLiteral(" has %1 %2 entries of %3 for a refund of %4")
                              .arg(QString::number(refundEntries), QLatin1String(_kind.refundEntry),
                                   realText(number(row, "refund_amount")), realText(refund)));
        }
        if (_kind.costEntry && toInt(row.value("cost_entries")) > 1) {
            _q.add(what + QStringLiteral(" has %1 %2 entries")
                              .arg(text(row, "cost_entries"), QLatin1String(_kind.costEntry)));
        }
    }

    // Never more of an item comes back than the invoice held, nor more value.
    void checkQuantities() {
        _q.addEach(sql(QStringLiteral(
                           "WITH held AS (SELECT l.%N AS invoice_id, l.item_id, SUM(%1) AS "
                           "quantity FROM %J l GROUP BY 1, 2), "
                           "returned AS (SELECT r.original_invoice_id AS invoice_id, l.item_id, "
                           "SUM(%2) AS quantity FROM %L l JOIN %R r ON r.id = l.%K GROUP BY 1, 2) "
                           "SELECT printf('%I row %d has %s of item %d returned of %s it held', "
                           "returned.invoice_id, returned.quantity, returned.item_id, "
                           "COALESCE(held.quantity, 0)) FROM returned LEFT JOIN held "
                           "ON held.invoice_id = returned.invoice_id AND held.item_id = "
                           "returned.item_id WHERE returned.quantity - COALESCE(held.quantity, 0) "
                           "> ?1"))
                       .arg(QLatin1String(_kind.originalQuantity), QLatin1String(kReturnedSql)),
                   {kQuantityTolerance});
        _q.addEach(sql(QStringLiteral(
                       "SELECT printf('returns of %I row %d total %s, more than its %s', d.id, "
                       "SUM(r.total), COALESCE(d.total, 0)) FROM %I d JOIN %R r "
                       "ON r.original_invoice_id = d.id GROUP BY d.id "
                       "HAVING SUM(COALESCE(r.total, 0)) - COALESCE(d.total, 0) >= ?1")),
                   {kSqlMoreThanCent});
    }

    // Batch quantities restored by a sales return or removed by a purchase
    // return go through batch movements of that return and match its lines.
    void checkBatches() {
        _q.addEach(sql(QStringLiteral("SELECT printf('batch movement %d (%s) points at missing "
                                      "%R row %s', m.id, m.reference_type, "
                                      "COALESCE(m.reference_id, 'NULL')) "
                                      "FROM pharmacy_batch_movements m WHERE m.reference_type = ?1 "
                                      "AND NOT EXISTS (SELECT 1 FROM %R r WHERE r.id = "
                                      "m.reference_id)")),
                   {QLatin1String(_kind.reference)});
        if (_kind.costEntry) {
            checkRestoredBatches();
        } else {
            checkRemovedBatches();
        }
    }

    // A sales return puts units back into the allocations the sale drew on,
    // in order, never beyond what each took: over all returns of a sale, what
    // came back to its batches is the smaller of what was returned and what
    // was allocated. What came back at a cost is posted as a cost entry.
    void checkRestoredBatches() {
        if (!_q.has(QStringLiteral("pharmacy_sales_allocations"))) {
            return;
        }
        _q.addEach(QStringLiteral(
                       "SELECT printf('allocation %d has %s restored by returns of the %s it "
                       "took', a.id, SUM(m.quantity), a.quantity) FROM pharmacy_sales_allocations "
                       "a JOIN pharmacy_batch_movements m ON m.source_allocation_id = a.id "
                       "AND m.movement_type = 'SALES_RETURN_IN' GROUP BY a.id "
                       "HAVING SUM(m.quantity) - COALESCE(a.quantity, 0) > ?1"),
                   {kQuantityTolerance});
        _q.addEach(
            sql(QStringLiteral(
                    "WITH allocated AS (SELECT sales_invoice_id AS invoice_id, item_id, "
                    "SUM(quantity) AS quantity FROM pharmacy_sales_allocations GROUP BY 1, 2), "
                    "returned AS (SELECT r.original_invoice_id AS invoice_id, l.item_id, "
                    "SUM(%1) AS quantity FROM %L l JOIN %R r ON r.id = l.%K GROUP BY 1, 2), "
                    "restored AS (SELECT r.original_invoice_id AS invoice_id, m.item_id, "
                    "SUM(m.quantity) AS quantity FROM pharmacy_batch_movements m JOIN %R r "
                    "ON r.id = m.reference_id WHERE m.reference_type = 'SALES_RETURN' "
                    "AND m.movement_type = 'SALES_RETURN_IN' GROUP BY 1, 2) "
                    "SELECT printf('%I row %d has %s of item %d restored to its batches for "
                    "%s returned of %s allocated', a.invoice_id, COALESCE(s.quantity, 0), "
                    "a.item_id, COALESCE(t.quantity, 0), a.quantity) FROM allocated a "
                    "LEFT JOIN returned t ON t.invoice_id = a.invoice_id AND t.item_id = "
                    "a.item_id LEFT JOIN restored s ON s.invoice_id = a.invoice_id AND "
                    "s.item_id = a.item_id WHERE abs(COALESCE(s.quantity, 0) - "
                    "min(COALESCE(t.quantity, 0), a.quantity)) > ?1"))
                .arg(QLatin1String(kReturnedSql)),
            {kQuantityTolerance});
        _q.addEach(sql(QStringLiteral(
            "SELECT printf('%R row %d restored batches costing %.2f without a "
            "SALES_RETURN_COGS entry', m.reference_id, SUM(m.quantity * "
            "COALESCE(m.unit_cost, 0))) FROM pharmacy_batch_movements m "
            "WHERE m.reference_type = 'SALES_RETURN' AND m.movement_type = "
            "'SALES_RETURN_IN' AND NOT EXISTS (SELECT 1 FROM journal_entries je "
            "WHERE je.reference_type = 'SALES_RETURN_COGS' AND je.reference_id = "
            "m.reference_id) GROUP BY m.reference_id "
            "HAVING SUM(m.quantity * COALESCE(m.unit_cost, 0)) > " WEXA_SQL_AMOUNT_TOLERANCE)));
    }

    // A purchase return takes a line's whole quantity out of the batches of
    // the returned invoice, or nothing when they hold none of it.
    void checkRemovedBatches() {
        _q.addEach(
            sql(QStringLiteral(
                    "WITH removed AS (SELECT reference_id AS id, item_id, SUM(-quantity) AS "
                    "quantity FROM pharmacy_batch_movements WHERE reference_type = "
                    "'PURCHASE_RETURN' AND movement_type = 'PURCHASE_RETURN_OUT' "
                    "GROUP BY 1, 2), "
                    "lines AS (SELECT l.%K AS id, l.item_id, SUM(%1) AS quantity FROM %L l "
                    "GROUP BY 1, 2) "
                    "SELECT printf('%R row %d took %s of item %d out of batches for a "
                    "line of %s', x.id, x.quantity, x.item_id, COALESCE(l.quantity, 0)) "
                    "FROM removed x LEFT JOIN lines l ON l.id = x.id AND l.item_id = x.item_id "
                    "WHERE abs(x.quantity - COALESCE(l.quantity, 0)) > ?1"))
                .arg(QLatin1String(kReturnedSql)),
            {kQuantityTolerance});
        _q.addEach(sql(QStringLiteral(
            "SELECT printf('%R row %d took from batch %d of another invoice', r.id, b.id) "
            "FROM pharmacy_batch_movements m JOIN %R r ON r.id = m.reference_id "
            "JOIN pharmacy_batches b ON b.id = m.batch_id WHERE m.reference_type = "
            "'PURCHASE_RETURN' AND b.purchase_invoice_id IS NOT r.original_invoice_id")));
    }

    // A reversed invoice has its reversal return and audit row, and with its
    // returns nets to nothing: all of its value and every unit came back, so
    // its stock movements and those of its returns cancel out, as do its main
    // entry and theirs. A reversal return belongs to a reversed invoice.
    void checkReversals() {
        const QString reversed = QStringLiteral("COALESCE(trim(d.reversed_at), '') <> ''");
        const QString marked = QStringLiteral("substr(COALESCE(r.notes, ''), 1, %1) = '%2'")
                                   .arg(std::strlen(kReversalMarker))
                                   .arg(QLatin1String(kReversalMarker));
        _q.addEach(sql(QStringLiteral("SELECT printf('%R row %d reverses %I row %d, which is not "
                                      "marked reversed', r.id, d.id) FROM %R r JOIN %I d "
                                      "ON d.id = r.original_invoice_id WHERE %1 AND NOT (%2)"))
                       .arg(marked, reversed));
        _q.addEach(sql(QStringLiteral("SELECT printf('%I row %d is reversed without its reversal "
                                      "return', d.id) FROM %I d WHERE %1 AND NOT EXISTS (SELECT 1 "
                                      "FROM %R r WHERE r.original_invoice_id = d.id AND %2)"))
                       .arg(reversed, marked));
        if (_q.has(QStringLiteral("audit_log"))) {
            _q.addEach(sql(QStringLiteral(
                               "SELECT printf('%I row %d is reversed without its audit row', "
                               "d.id) FROM %I d WHERE %1 AND NOT EXISTS (SELECT 1 FROM audit_log "
                               "a JOIN %R r ON r.original_invoice_id = d.id AND %2 WHERE "
                               "a.table_name = '%I' AND a.record_id = d.id AND a.action_type = "
                               "'DELETE' AND a.new_values LIKE '%reversal_return_id=' || r.id)"))
                           .arg(reversed, marked));
        }
        _q.addEach(sql(QStringLiteral("SELECT printf('%I row %d is reversed with %.2f of its "
                                      "value left', d.id, COALESCE(d.total, 0) - COALESCE((SELECT "
                                      "SUM(r.total) FROM %R r WHERE r.original_invoice_id = d.id), "
                                      "0)) FROM %I d WHERE %1 AND abs(COALESCE(d.total, 0) - "
                                      "COALESCE((SELECT SUM(r.total) FROM %R r WHERE "
                                      "r.original_invoice_id = d.id), 0)) >= ?1"))
                       .arg(reversed),
                   {kSqlMoreThanCent});
        _q.addEach(
            sql(QStringLiteral(
                    "WITH moved AS (SELECT d.id AS invoice_id, m.item_id, SUM(abs(m.quantity)) "
                    "AS quantity FROM %I d JOIN inventory_movements m ON m.reference_type = ?2 "
                    "AND m.reference_id = d.id WHERE %1 GROUP BY 1, 2), "
                    "back AS (SELECT r.original_invoice_id AS invoice_id, m.item_id, "
                    "SUM(abs(m.quantity)) AS quantity FROM %R r JOIN inventory_movements m "
                    "ON m.reference_type = ?3 AND m.reference_id = r.id GROUP BY 1, 2) "
                    "SELECT printf('stock movements of reversed %I row %d and its returns leave "
                    "%s of item %d', x.invoice_id, x.quantity - COALESCE(b.quantity, 0), "
                    "x.item_id) FROM moved x LEFT JOIN back b ON b.invoice_id = x.invoice_id "
                    "AND b.item_id = x.item_id WHERE abs(x.quantity - COALESCE(b.quantity, 0)) "
                    "> ?1"))
                .arg(reversed),
            {kQuantityTolerance,
             _kind.costEntry ? QStringLiteral("SALE") : QStringLiteral("PURCHASE"),
             QLatin1String(_kind.reference)});
    }

    CheckQueries& _q;
    const ReturnKind& _kind;
};

}  // namespace

void checkReturns(CheckQueries& queries) {
    for (const ReturnKind& kind : kKinds) {
        ReturnChecks(queries, kind).run();
    }
}

}  // namespace wexa
