// The invariants of stock: item and batch quantities against their
// movements, purchase lots and the cost of what was sold.
#include "integrity/check_queries.h"

#include "support/values.h"

#include <cmath>

namespace wexa {

namespace {

// A signed quantity of a stock movement, read the way the stock trigger reads it.
const char* const kSignedMovementSql =
    "CASE WHEN upper(COALESCE(m.movement_type, '')) IN "
    "('OUT', 'SALE_OUT', 'PURCHASE_RETURN_OUT', 'TRANSFER_OUT') "
    "THEN -abs(COALESCE(m.quantity, 0)) "
    "WHEN upper(COALESCE(m.movement_type, '')) IN "
    "('IN', 'PURCHASE_IN', 'SALES_RETURN_IN', 'TRANSFER_IN') "
    "THEN abs(COALESCE(m.quantity, 0)) "
    "ELSE COALESCE(m.quantity, 0) END";

}  // namespace

// Recomputes stock from the movements and compares it with the stored rows in both directions,
// then compares each item's own quantity with its stock in the current branch. Without both tables
// there is nothing to compare, so it returns without adding anything.
void checkStock(CheckQueries& queries, const QString& currentBranch) {
    if (!queries.has(QStringLiteral("inventory_movements")) ||
        !queries.has(QStringLiteral("branch_item_stocks"))) {
        return;
    }
    // A movement whose branch is NULL or blank counts for the current branch, and so does every
    // movement when the table has no branch_id column. Both forms keep ?1 as a placeholder inside
    // the text, so whichever query embeds them must bind the branch as its first parameter.
    const QString branchOf =
        queries.hasColumn(QStringLiteral("inventory_movements"), QStringLiteral("branch_id"))
            ? QStringLiteral("COALESCE(NULLIF(trim(m.branch_id), ''), ?1)")
            : QStringLiteral("?1");
    // The positions in GROUP BY name the computed branch, item and store, so movements with a
    // store of NULL or 0 are summed together with those of store 1. For example, an IN of 10 in
    // store 1 and an OUT of 3 in store 0 give 7 for store 1.
    const QString moved = QStringLiteral(
                              "SELECT %1 AS branch_id, m.item_id AS item_id, "
                              "CASE WHEN COALESCE(m.store_id, 0) > 0 THEN m.store_id ELSE 1 END "
                              "AS store_id, SUM(%2) AS quantity FROM inventory_movements m "
                              "WHERE m.item_id IS NOT NULL GROUP BY 1, 2, 3")
                              .arg(branchOf, QLatin1String(kSignedMovementSql));
    // Two halves are needed because the LEFT JOIN starts from the stock rows: it treats a row
    // without movements as a sum of 0, but it cannot see movements that have no stock row. The
    // second half finds those, and leaves out sums within the tolerance, since goods that came and
    // went entirely need no row. QString::arg replaces only a percent sign followed by a digit, so
    // the %d and %s of printf pass through.
    queries.addEach(
        QStringLiteral("WITH moved AS (%1) "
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
        {currentBranch, kQuantityTolerance});
    // With no current branch there is no stock that the items' quantities could be measured
    // against, so this comparison is skipped while the one above has still been made.
    if (!currentBranch.isEmpty() && queries.has(QStringLiteral("items"))) {
        // The item's quantity is held against the sum over all stores of the branch: 4 in store 1
        // and 6 in store 2 must give 10. An item without stock rows counts as 0 there, so a
        // leftover quantity on it is reported. The derived table b lets the sum be used in both
        // the message and the condition.
        queries.addEach(
            QStringLiteral(
                "SELECT printf('item %d has quantity %s, its stock in the current branch "
                "is %s', i.id, COALESCE(i.quantity, 0), b.quantity) FROM items i, "
                "(SELECT i2.id AS item_id, COALESCE((SELECT SUM(s.quantity) FROM "
                "branch_item_stocks s WHERE s.item_id = i2.id AND s.branch_id = ?1), 0) "
                "AS quantity FROM items i2) b WHERE b.item_id = i.id "
                "AND abs(COALESCE(i.quantity, 0) - b.quantity) > ?2"),
            {currentBranch, kQuantityTolerance});
    }
}

// Checks each batch against its movements, then the references that movements and sales
// allocations hold. The later checks need more tables and columns, so they are nested behind their
// own tests and the earlier ones still run where those are absent.
void checkBatches(CheckQueries& queries) {
    if (!queries.has(QStringLiteral("pharmacy_batches")) ||
        !queries.has(QStringLiteral("pharmacy_batch_movements"))) {
        return;
    }
    // Batch movements are summed with the sign they are stored with, unlike the stock movements,
    // whose sign follows from their type. A batch holding 12 with movements of 20 and -5 sums to
    // 15 and is reported; one without movements is compared with 0.
    queries.addEach(
        QStringLiteral(
            "SELECT printf('batch %d holds %s, its batch movements sum to %s', b.id, "
            "b.quantity, b.moved) FROM (SELECT id, COALESCE(quantity, 0) AS quantity, "
            "COALESCE((SELECT SUM(m.quantity) FROM pharmacy_batch_movements m "
            "WHERE m.batch_id = pharmacy_batches.id), 0) AS moved FROM pharmacy_batches) b "
            "WHERE abs(b.quantity - b.moved) > ?1"),
        {kQuantityTolerance});
    // A separate check, because a batch at -2 whose movements also sum to -2 agrees with them and
    // passes the comparison above.
    queries.addEach(QStringLiteral("SELECT printf('batch %d holds a negative quantity %s', id, "
                                   "quantity) FROM pharmacy_batches WHERE quantity < -?1"),
                    {kQuantityTolerance});
    // A NULL batch_id equals no id, so NOT EXISTS holds and the movement is reported too, with
    // NULL written out in the message.
    queries.addEach(QStringLiteral(
        "SELECT printf('batch movement %d points at missing batch %s', m.id, "
        "COALESCE(m.batch_id, 'NULL')) FROM pharmacy_batch_movements m WHERE NOT EXISTS "
        "(SELECT 1 FROM pharmacy_batches b WHERE b.id = m.batch_id)"));
    if (!queries.has(QStringLiteral("pharmacy_sales_allocations"))) {
        return;
    }
    queries.addEach(QStringLiteral(
        "SELECT printf('allocation %d points at missing batch %s', a.id, "
        "COALESCE(a.batch_id, 'NULL')) FROM pharmacy_sales_allocations a WHERE NOT EXISTS "
        "(SELECT 1 FROM pharmacy_batches b WHERE b.id = a.batch_id)"));
    if (queries.has(QStringLiteral("sales_invoice_items"))) {
        // The line must also belong to the allocation's own invoice, so one that exists on another
        // invoice counts as missing. IS, unlike =, lets two NULL invoice ids match.
        queries.addEach(QStringLiteral(
            "SELECT printf('allocation %d points at missing sales line %s', a.id, "
            "COALESCE(a.sales_invoice_item_id, 'NULL')) FROM pharmacy_sales_allocations a "
            "WHERE NOT EXISTS (SELECT 1 FROM sales_invoice_items l "
            "WHERE l.id = a.sales_invoice_item_id AND l.sales_invoice_id IS "
            "a.sales_invoice_id)"));
        if (queries.hasColumn(QStringLiteral("sales_invoice_items"),
                              QStringLiteral("base_quantity")) &&
            queries.hasColumn(QStringLiteral("sales_invoice_items"),
                              QStringLiteral("unit_factor"))) {
            // Only an excess is reported: a line may be allocated less than it sold, as
            // checkSaleCosts allows for quantities no batch covered. With a base quantity of 20,
            // allocations of 12 and 10 are 2 over, while 12 alone passes. Grouping by the line's
            // id keeps the base quantity the same across each group.
            queries.addEach(
                QStringLiteral("SELECT printf('sales line %d has %s allocated of its base quantity "
                               "%s', l.id, SUM(a.quantity), %1) FROM sales_invoice_items l JOIN "
                               "pharmacy_sales_allocations a ON a.sales_invoice_item_id = l.id "
                               "GROUP BY l.id HAVING SUM(a.quantity) - %1 > ?1")
                    .arg(QLatin1String(kLineBaseQuantitySql)),
                {kQuantityTolerance});
        }
    }
}

// A purchase line with a lot has its batch and one purchase batch movement
// into it carrying the line's base quantity; a batch that a purchase
// created was moved in by that purchase. (The batch's quantity against its
// movements is checked with the batches.)
void checkPurchaseBatches(CheckQueries& queries) {
    // The line columns are tested as well as the tables, because the base quantity expression is
    // only used where both base_quantity and unit_factor exist.
    if (!queries.has(QStringLiteral("pharmacy_batches")) ||
        !queries.has(QStringLiteral("pharmacy_batch_movements")) ||
        !queries.has(QStringLiteral("purchase_invoice_items")) ||
        !queries.hasColumn(QStringLiteral("purchase_invoice_items"),
                           QStringLiteral("base_quantity")) ||
        !queries.hasColumn(QStringLiteral("purchase_invoice_items"),
                           QStringLiteral("unit_factor"))) {
        return;
    }
    // This condition is shared by the queries below and refers to the movements as m, so each of
    // them must keep that alias. Both parts have to hold, which leaves movements of other types or
    // references out of these checks.
    const QString purchaseIn =
        QStringLiteral("m.movement_type = 'PURCHASE_IN' AND m.reference_type = 'PURCHASE'");
    // Line, invoice and item must all agree, so a movement that names an existing line of another
    // invoice or another item is reported as well.
    queries.addEach(
        QStringLiteral("SELECT printf('purchase batch movement %d points at no line of "
                       "item %d on purchase invoice %s', m.id, m.item_id, "
                       "COALESCE(m.reference_id, 'NULL')) FROM pharmacy_batch_movements m "
                       "WHERE %1 AND NOT EXISTS (SELECT 1 FROM purchase_invoice_items l "
                       "WHERE l.id = m.reference_line_id AND l.purchase_invoice_id = "
                       "m.reference_id AND l.item_id = m.item_id)")
            .arg(purchaseIn));
    // The difference is taken with its sign: a movement of -10 for a line of 10 is off by 20.
    // Movements without a line drop out of the join, having been reported above.
    queries.addEach(
        QStringLiteral("SELECT printf('purchase batch movement %d carries %s for purchase "
                       "line %d of base quantity %s', m.id, m.quantity, l.id, %2) "
                       "FROM pharmacy_batch_movements m JOIN purchase_invoice_items l "
                       "ON l.id = m.reference_line_id WHERE %1 AND abs(m.quantity - %2) "
                       "> ?1")
            .arg(purchaseIn, QLatin1String(kLineBaseQuantitySql)),
        {kQuantityTolerance});
    // Two movements of 10 for one line of 10 each pass the quantity check, and the batch can still
    // agree with their sum, so the repetition has to be counted here.
    queries.addEach(
        QStringLiteral("SELECT printf('purchase line %d has %d purchase batch movements', "
                       "m.reference_line_id, COUNT(*)) FROM pharmacy_batch_movements m "
                       "WHERE %1 GROUP BY m.reference_line_id HAVING COUNT(*) > 1")
            .arg(purchaseIn));
    // IS NOT also reports a pair where just one of the two item ids is NULL, which <> would pass
    // over.
    queries.addEach(
        QStringLiteral("SELECT printf('purchase batch movement %d moves item %d into batch "
                       "%d of item %d', m.id, m.item_id, b.id, b.item_id) FROM "
                       "pharmacy_batch_movements m JOIN pharmacy_batches b ON b.id = "
                       "m.batch_id WHERE %1 AND b.item_id IS NOT m.item_id")
            .arg(purchaseIn));
    // Only the last check reads this column, so it is tested here and not at the top, where its
    // absence would switch off the checks above too.
    if (!queries.hasColumn(QStringLiteral("pharmacy_batches"),
                           QStringLiteral("purchase_invoice_id"))) {
        return;
    }
    // This looks from the batch to the movement, the opposite way to the checks above. The
    // reference must be the purchase that created the batch; a movement from a later purchase into
    // the same batch does not satisfy it.
    queries.addEach(
        QStringLiteral("SELECT printf('batch %d of purchase invoice %d has no purchase "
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
void checkSaleCosts(CheckQueries& queries) {
    if (!queries.has(QStringLiteral("sales_invoices")) ||
        !queries.has(QStringLiteral("sales_invoice_items")) ||
        !queries.has(QStringLiteral("pharmacy_sales_allocations")) ||
        !queries.has(QStringLiteral("journal_entries")) ||
        !queries.has(QStringLiteral("journal_lines")) ||
        !queries.hasColumn(QStringLiteral("sales_invoices"), QStringLiteral("posted_at")) ||
        !queries.hasColumn(QStringLiteral("sales_invoice_items"),
                           QStringLiteral("base_quantity")) ||
        !queries.hasColumn(QStringLiteral("sales_invoice_items"), QStringLiteral("unit_factor"))) {
        return;
    }
    // One row for each posted sale. The figures come from separate subqueries because joining
    // journal lines and allocations together would multiply the sums: 2 journal lines and 3
    // allocations would make 6 rows. Only debits are summed, as debits less credits of a balanced
    // entry come to zero. The uncovered count takes in lines allocated too much as well as too
    // little.
    const Rows sales = queries.rows(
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
        const QString what =
            QStringLiteral("sales_invoices row %1").arg(toText(sale.value(QStringLiteral("id"))));
        const qint64 entries = toInt(sale.value(QStringLiteral("entries")));
        const double booked = toDouble(sale.value(QStringLiteral("booked")));
        const double allocated = toDouble(sale.value(QStringLiteral("allocated")));
        // One uncovered line is enough to make the allocated sum only a part of the cost. A sale
        // without lines has none uncovered and counts as known.
        const bool known = toInt(sale.value(QStringLiteral("uncovered"))) == 0;
        // At most one problem is named per sale. Several entries are tested first, because the
        // booked sum then mixes them and the comparisons below, which expect a single entry, would
        // mean nothing.
        if (entries > 1) {
            queries.add(what + QStringLiteral(" has %1 SALE_COGS entries").arg(entries));
        } else if (entries == 0 && allocated >= kJournalLineTolerance) {
            // This needs no full cover: the allocated part alone already puts the cost above zero.
            // A sale with neither an entry nor an allocated cost is passed over, even when some of
            // its lines are uncovered.
            queries.add(what + QStringLiteral(" has allocations costing %1 but no SALE_COGS entry")
                                   .arg(realText(allocated)));
        } else if (entries == 1 && known && !(allocated >= kJournalLineTolerance)) {
            // Reported only when every line is covered, since an entry could otherwise hold the
            // purchase price of the uncovered goods.
            queries.add(what + QStringLiteral(" costs nothing but has a SALE_COGS entry"));
        } else if (entries == 1 && (known ? differsByMoreThanCent(booked, allocated)
                                          : exceedsByMoreThanCent(allocated, booked))) {
            // With a known cost a difference either way is reported; otherwise only a booking
            // below the allocated part. For allocations costing 40, a booking of 55 is wrong when
            // all lines are covered but possible when one is not, and a booking of 30 is wrong in
            // both cases.
            queries.add(what + QStringLiteral(" books a cost of %1 for allocations costing %2")
                                   .arg(realText(booked), realText(allocated)));
        }
    }
}

}  // namespace wexa
