/*
 * Keeps per-batch medicine stock in step with sales, purchases and the returns of both. Each
 * document operation checks a permission, reads the current branch from app_config inside the
 * caller's transaction, changes batch quantities and writes one signed movement row per batch
 * touched. A sale also stores an allocation row for each batch it drew on; a later sales return
 * reads those rows, together with the earlier return movements linked to them, to learn how much
 * is still open. The two alert queries only read, and take their day from a replaceable clock
 * guarded by a mutex.
 */
#include "invoicing/pharmacy_inventory_service.h"

#include "access/authorization_guard.h"
#include "context/app_settings_service.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "invoicing/pharmacy_inventory_texts.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/time_text.h"
#include "support/values.h"

#include <algorithm>

namespace wexa {

namespace {

using namespace pharmacy_inventory_text;

// Tells a real quantity from rounding dust. Repeated subtraction of doubles need not land on
// exactly zero, so a rest at or below the tolerance ends a loop or skips a row. Negative amounts
// count as nothing too.
bool isSomething(double quantity) {
    return quantity > kStockTolerance;
}

// An absent date becomes an empty QVariant, which stands for NULL in the batch statements. The
// lookup of an existing purchase batch folds that NULL to '', so two undated batches compare
// equal.
QVariant nullable(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

// Adds one line to the batch ledger. The quantity is signed by the caller: a purchase of 100 is
// stored as 100, a sale of 30 as -30. sourceAllocationId links the line to a sales allocation;
// purchases and purchase returns pass it empty. restoreSalesReturnTx sums the SALES_RETURN_IN
// lines by that link, so a restore written without it would not count and the same units could be
// returned again.
void insertMovementTx(Transaction& tx, const QString& branchId, qint64 batchId, qint64 itemId,
                      double quantity, const QString& movementType, const QString& referenceType,
                      qint64 referenceId, const QVariant& referenceLineId,
                      const QVariant& sourceAllocationId, const QString& date, double unitCost,
                      qint64 companyId, qint64 fiscalYearId) {
    tx.rawInsert(
        "INSERT INTO pharmacy_batch_movements (branch_id, batch_id, item_id, quantity, "
        "movement_type, reference_type, reference_id, reference_line_id, source_allocation_id, "
        "date, unit_cost, company_id, fiscal_year_id, created_at) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {branchId, batchId, itemId, quantity, movementType, referenceType, referenceId,
         referenceLineId, sourceAllocationId, date, unitCost, companyId, fiscalYearId, nowStamp()});
}

}  // namespace

PharmacyInventoryService& PharmacyInventoryService::instance() {
    static PharmacyInventoryService service;
    return service;
}

// The query goes through the caller's transaction, so the branch is read in the same view of the
// database as the batch rows it will scope. A missing or blank setting throws, because the callers
// filter and stamp their rows with this value.
QString PharmacyInventoryService::_currentBranchTx(Transaction& tx) {
    const QString branch =
        toText(tx.scalar("SELECT value FROM app_config WHERE key='current_branch_id' LIMIT 1"))
            .trimmed();
    if (branch.isEmpty()) {
        throw StateError(kNoCurrentBranch);
    }
    return branch;
}

// Quantity, status and store play no part: an item whose batches are empty or quarantined is still
// tracked. allocateSaleTx can therefore find an item tracked, get no candidate batch and cost the
// whole line at the fallback.
bool PharmacyInventoryService::_isTrackedTx(Transaction& tx, qint64 itemId,
                                            const QString& branchId) {
    return !tx.scalar("SELECT 1 FROM pharmacy_batches WHERE item_id=? AND branch_id=? LIMIT 1",
                      {itemId, branchId})
                .isNull();
}

// Guards both kinds of return. An invoice id that does not exist gives the same error as one from
// another branch. The callers run it before the tracked test, so it holds for untracked items as
// well.
void PharmacyInventoryService::_assertOriginalInvoiceBranchTx(Transaction& tx,
                                                              const QString& branchId,
                                                              qint64 invoiceId,
                                                              const QString& table) {
    // Only the two invoice tables reach here; the name never comes from outside.
    Q_ASSERT(table == QLatin1String("sales_invoices") ||
             table == QLatin1String("purchase_invoices"));
    // SQLite cannot bind a table name as a parameter, so the name is put into the text; the two
    // ids stay bound values.
    if (tx.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id=? AND branch_id=? LIMIT 1").arg(table),
                  {invoiceId, branchId})
            .isNull()) {
        throw UserError(kReferenceOfAnotherBranch);
    }
}

// Brings a typed date to the form parseTypedDate returns, so that batch dates can be compared as
// text in SQL. Blank input means today; _nullableDate takes that case out first where a blank must
// stay blank.
QString PharmacyInventoryService::_dateOnly(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        // The qualifier is needed: the member todayText() hides the free function, and this static
        // method has no instance to call the member on.
        return wexa::todayText();
    }
    // A date-time keeps its day; a short or impossible date is refused rather
    // than silently becoming today, which would misplace the batch's expiry.
    if (const auto date = parseTypedDate(trimmed)) {
        return *date;
    }
    // Text that does not parse as a whole gets a second try on its first ten characters, so
    // 2025-03-31T14:20:00 can still yield 2025-03-31. Text of ten characters or fewer has nothing
    // to cut off and goes straight to the error.
    if (trimmed.size() > 10) {
        if (const auto date = parseTypedDate(trimmed.left(10))) {
            return *date;
        }
    }
    throw UserError(kInvalidBatchDate);
}

// Differs from _dateOnly only for blank text, which stays absent. Otherwise a batch bought without
// an expiry would be recorded as expiring today. Malformed text still throws.
std::optional<QString> PharmacyInventoryService::_nullableDate(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return _dateOnly(text);
}

// Walks the candidate batches, taking from each until the line is covered, and adds up quantity
// times batch cost. For 60 units with 30 free at 2.00 and 50 free at 3.00 it takes 30 and 30, and
// returns 60 + 90 = 150. An absent result differs from a cost of 0: it says that no batch work was
// done. The item's own quantity is read here but not changed.
std::optional<double> PharmacyInventoryService::allocateSaleTx(Transaction& tx,
                                                               const SaleAllocation& sale) const {
    AuthorizationGuard::require(QStringLiteral("sales.create"));
    const QString branch = _currentBranchTx(tx);
    if (!_isTrackedTx(tx, sale.itemId, branch)) {
        return std::nullopt;
    }
    // The limit is the item's own quantity, not the sum of its batches; a missing or negative
    // figure counts as 0. The whole line is compared with it, so the figure must be the one from
    // before this line is deducted.
    const double available = std::max(
        0.0, toDouble(tx.scalar("SELECT COALESCE(quantity,0) AS quantity FROM items WHERE id=? "
                                "LIMIT 1",
                                {sale.itemId})));
    if (sale.baseQuantity - available > kStockTolerance) {
        throw UserError(kStockShort.arg(moneyText(sale.baseQuantity), moneyText(available)));
    }
    // Expiry dates are compared as text, which follows the calendar for YYYY-MM-DD. The day is the
    // sale's movement date rather than the current day, so a back-dated sale is judged by its own
    // date. The CASE is needed because SQLite sorts NULL first in ascending order, which would use
    // undated batches before dated ones. The id settles equal dates, keeping the choice
    // repeatable.
    const Rows candidates = tx.rawQuery(
        "SELECT id, lot_number, expiry_date, quantity, reserved_quantity, unit_cost "
        "FROM pharmacy_batches WHERE item_id=? AND store_id=? AND company_id=? AND branch_id=? "
        "AND status='ACTIVE' AND (expiry_date IS NULL OR expiry_date='' OR expiry_date>=?) "
        "AND (COALESCE(quantity,0)-COALESCE(reserved_quantity,0))>" WEXA_SQL_STOCK_TOLERANCE
        " "
        "ORDER BY CASE WHEN expiry_date IS NULL OR expiry_date='' THEN 1 ELSE 0 END, "
        "expiry_date ASC, id ASC",
        {sale.itemId, sale.storeId, sale.companyId, branch, _dateOnly(sale.movementDate)});

    double remaining = sale.baseQuantity;
    double cost = 0;
    for (const Row& batch : candidates) {
        if (!isSomething(remaining)) {
            break;
        }
        // Reserved units are held back: a batch of 40 with 15 reserved offers 25.
        const double free = std::max(
            0.0, toDouble(batch.value("quantity")) - toDouble(batch.value("reserved_quantity")));
        if (!isSomething(free)) {
            continue;
        }
        const double take = std::min(remaining, free);
        const qint64 batchId = toInt(batch.value("id"));
        const double unitCost = toDouble(batch.value("unit_cost"));
        tx.rawUpdate(
            "UPDATE pharmacy_batches SET quantity=quantity-?, updated_at=CURRENT_TIMESTAMP, "
            "sync_status='pending' WHERE id=? AND branch_id=?",
            {take, batchId, branch});
        // Written before the movement, which needs its id. The row also freezes the batch's cost
        // at the time of sale, so a later return is valued at that cost even if a further purchase
        // line has changed the batch's average since.
        const qint64 allocationId = tx.rawInsert(
            "INSERT INTO pharmacy_sales_allocations (branch_id, sales_invoice_id, "
            "sales_invoice_item_id, item_id, batch_id, quantity, unit_cost, company_id, "
            "fiscal_year_id, created_at) VALUES (?,?,?,?,?,?,?,?,?,?)",
            {branch, sale.salesInvoiceId, sale.salesInvoiceLineId, sale.itemId, batchId, take,
             unitCost, sale.companyId, sale.fiscalYearId, nowStamp()});
        insertMovementTx(tx, branch, batchId, sale.itemId, -take, "SALE_OUT", "SALE",
                         sale.salesInvoiceId, sale.salesInvoiceLineId, allocationId,
                         sale.movementDate, unitCost, sale.companyId, sale.fiscalYearId);
        cost += take * unitCost;
        remaining -= take;
    }
    // The uncovered rest has no batch to come from; the item's own quantity
    // still goes down by the whole line, so it is costed, not refused.
    if (isSomething(remaining)) {
        // With 7 of 10 units found at 2.00 and a fallback of 2.50, the cost is 14 + 3 * 2.50 =
        // 21.50. No allocation or movement is written for those 3 units.
        cost += remaining * sale.fallbackUnitCost;
    }
    return cost;
}

// Both dates are parsed before the first insert, so a malformed one throws before anything is
// written here. A line with no lot and no dates leaves no batch row, and so does not make an
// untracked item tracked.
qint64 PharmacyInventoryService::recordPurchaseBatchTx(Transaction& tx,
                                                       const PurchaseBatch& batch) const {
    AuthorizationGuard::require(QStringLiteral("purchase.create"));
    const QString branch = _currentBranchTx(tx);
    const QString lot = batch.lotNumber.trimmed();
    const std::optional<QString> expiry = _nullableDate(batch.expiryDate);
    const std::optional<QString> manufacture = _nullableDate(batch.manufactureDate);
    if (lot.isEmpty() && !expiry && !manufacture) {
        return 0;
    }
    // lowStockAlerts starts from this table, so an item without a profile could not appear there.
    // OR IGNORE keeps an existing card as it is. The new profile's reorder point of 0 keeps the
    // item out of that alert until a higher one is set.
    tx.rawInsert(
        "INSERT OR IGNORE INTO pharmacy_drug_profiles (item_id, is_medicine, "
        "requires_prescription, controlled_schedule, reorder_point, min_stock, created_at, "
        "updated_at) VALUES (?,1,0,'NONE',0,0,CURRENT_TIMESTAMP,CURRENT_TIMESTAMP)",
        {batch.itemId});
    // The invoice is part of the match, so the same lot bought on another invoice gets a row of
    // its own, and removePurchaseReturnTx can find the batches of one invoice. With no match,
    // value(0) yields an empty row, which selects the insert below.
    const Row existing =
        tx.rawQuery(
              "SELECT id, COALESCE(quantity,0) AS quantity, COALESCE(unit_cost,0) AS unit_cost "
              "FROM pharmacy_batches WHERE item_id=? AND store_id=? AND branch_id=? "
              "AND COALESCE(lot_number,'')=? AND COALESCE(expiry_date,'')=COALESCE(?, '') "
              "AND company_id=? AND purchase_invoice_id=? ORDER BY id DESC LIMIT 1",
              {batch.itemId, batch.storeId, branch, lot, nullable(expiry), batch.companyId,
               batch.purchaseInvoiceId})
            .value(0);
    qint64 batchId = 0;
    if (existing.isEmpty()) {
        const QString now = nowStamp();
        batchId = tx.rawInsert(
            "INSERT INTO pharmacy_batches (item_id, store_id, branch_id, lot_number, "
            "manufacture_date, expiry_date, quantity, reserved_quantity, unit_cost, status, "
            "supplier_id, purchase_invoice_id, purchase_invoice_item_id, company_id, "
            "fiscal_year_id, created_at, updated_at) "
            "VALUES (?,?,?,?,?,?,?,0,?,'ACTIVE',?,?,?,?,?,?,?)",
            {batch.itemId, batch.storeId, branch, lot, nullable(manufacture), nullable(expiry),
             batch.baseQuantity, batch.unitCost, batch.supplierId, batch.purchaseInvoiceId,
             batch.purchaseInvoiceLineId, batch.companyId, batch.fiscalYearId, now, now});
    } else {
        batchId = toInt(existing.value("id"));
        const double oldQuantity = toDouble(existing.value("quantity"));
        const double oldCost = toDouble(existing.value("unit_cost"));
        const double quantity = oldQuantity + batch.baseQuantity;
        // Weighted average: 100 units at 2.00 joined by 50 at 3.50 give (200 + 175) / 150 = 2.50.
        // When the total is not above zero there is nothing to divide by, and the new line's cost
        // is taken.
        const double cost =
            quantity > 0 ? (oldQuantity * oldCost + batch.baseQuantity * batch.unitCost) / quantity
                         : batch.unitCost;
        // A blank manufacture date keeps the stored one, while the supplier and the purchase line
        // always move on to the latest line merged.
        tx.rawUpdate(
            "UPDATE pharmacy_batches SET quantity=?, unit_cost=?, "
            "manufacture_date=COALESCE(?,manufacture_date), supplier_id=?, "
            "purchase_invoice_id=?, purchase_invoice_item_id=?, status='ACTIVE', "
            "updated_at=CURRENT_TIMESTAMP, sync_status='pending' WHERE id=? AND branch_id=?",
            {quantity, cost, nullable(manufacture), batch.supplierId, batch.purchaseInvoiceId,
             batch.purchaseInvoiceLineId, batchId, branch});
    }
    // The ledger gets this line's own quantity and cost, not the merged ones: in the example above
    // 50 at 3.50, not 150 at 2.50.
    insertMovementTx(tx, branch, batchId, batch.itemId, batch.baseQuantity, "PURCHASE_IN",
                     "PURCHASE", batch.purchaseInvoiceId, batch.purchaseInvoiceLineId, QVariant(),
                     batch.movementDate, batch.unitCost, batch.companyId, batch.fiscalYearId);
    return batchId;
}

// Credits the batches the sale drew on, valuing each part at the cost frozen in its allocation. An
// absent result tells the caller that no batch was involved, unlike a returned cost of 0.
std::optional<double> PharmacyInventoryService::restoreSalesReturnTx(
    Transaction& tx, const SalesReturnRestore& restore) const {
    AuthorizationGuard::require(QStringLiteral("sales.edit"));
    const QString branch = _currentBranchTx(tx);
    _assertOriginalInvoiceBranchTx(tx, branch, restore.salesInvoiceId,
                                   QStringLiteral("sales_invoices"));
    if (!_isTrackedTx(tx, restore.itemId, branch)) {
        return std::nullopt;
    }
    // What has already come back is not stored on the allocation but summed from the return
    // movements that point to it; COALESCE makes it 0 before the first return. The match is by
    // invoice and item, not by invoice line, so two lines of the same item share one pool.
    const Rows allocations = tx.rawQuery(
        "SELECT a.id, a.batch_id, a.quantity, a.unit_cost, "
        "COALESCE((SELECT SUM(m.quantity) FROM pharmacy_batch_movements m "
        "WHERE m.source_allocation_id=a.id AND m.branch_id=? "
        "AND m.movement_type='SALES_RETURN_IN'),0) AS restored "
        "FROM pharmacy_sales_allocations a WHERE a.sales_invoice_id=? AND a.item_id=? "
        "AND a.branch_id=? ORDER BY a.id ASC",
        {branch, restore.salesInvoiceId, restore.itemId, branch});
    if (allocations.isEmpty()) {
        return std::nullopt;
    }
    double remaining = restore.baseQuantity;
    double cost = 0;
    for (const Row& allocation : allocations) {
        if (!isSomething(remaining)) {
            break;
        }
        // An allocation of 30 with 10 already restored has 20 open. A return of 25 takes those 20
        // here and looks for the other 5 in the next allocation.
        const double open = std::max(
            0.0, toDouble(allocation.value("quantity")) - toDouble(allocation.value("restored")));
        if (!isSomething(open)) {
            continue;
        }
        const double take = std::min(remaining, open);
        const double unitCost = toDouble(allocation.value("unit_cost"));
        const qint64 batchId = toInt(allocation.value("batch_id"));
        // The batch is credited whatever its status or expiry. Units returned to a recalled or
        // expired batch are counted there, but the filter in allocateSaleTx keeps them from being
        // sold again.
        tx.rawUpdate(
            "UPDATE pharmacy_batches SET quantity=quantity+?, updated_at=CURRENT_TIMESTAMP, "
            "sync_status='pending' WHERE id=? AND branch_id=?",
            {take, batchId, branch});
        insertMovementTx(tx, branch, batchId, restore.itemId, take, "SALES_RETURN_IN",
                         "SALES_RETURN", restore.salesReturnId, QVariant(),
                         toInt(allocation.value("id")), restore.movementDate, unitCost,
                         restore.companyId, restore.fiscalYearId);
        cost += take * unitCost;
        remaining -= take;
    }
    // Units beyond the open allocations go into no batch and are only costed, as happens when part
    // of the sale itself was costed at the fallback.
    if (isSomething(remaining)) {
        cost += remaining * restore.fallbackUnitCost;
    }
    return cost;
}

// Unlike the two sale operations, which cost an uncovered rest at a fallback, this one throws if a
// rest remains after the loop. By then the batches have already been reduced, so the error must
// reach the owner of the transaction for those updates to be undone.
void PharmacyInventoryService::removePurchaseReturnTx(Transaction& tx,
                                                      const PurchaseReturnRemoval& removal) const {
    AuthorizationGuard::require(QStringLiteral("purchase.edit"));
    const QString branch = _currentBranchTx(tx);
    _assertOriginalInvoiceBranchTx(tx, branch, removal.purchaseInvoiceId,
                                   QStringLiteral("purchase_invoices"));
    if (!_isTrackedTx(tx, removal.itemId, branch)) {
        return;
    }
    // Neither status nor expiry is filtered, so expired or quarantined units can go back to the
    // supplier. SQLite would already put NULL last in this descending order; the CASE gives
    // undated batches stored as '' the same place.
    const Rows batches = tx.rawQuery(
        "SELECT id, quantity, unit_cost, expiry_date FROM pharmacy_batches "
        "WHERE purchase_invoice_id=? AND item_id=? AND company_id=? AND branch_id=? "
        "AND quantity>" WEXA_SQL_STOCK_TOLERANCE
        " "
        "ORDER BY CASE WHEN expiry_date IS NULL OR expiry_date='' THEN 1 ELSE 0 END, "
        "expiry_date DESC, id DESC",
        {removal.purchaseInvoiceId, removal.itemId, removal.companyId, branch});
    if (batches.isEmpty()) {
        return;
    }
    double remaining = removal.baseQuantity;
    for (const Row& batch : batches) {
        if (!isSomething(remaining)) {
            break;
        }
        const double take = std::min(remaining, toDouble(batch.value("quantity")));
        const qint64 batchId = toInt(batch.value("id"));
        tx.rawUpdate(
            "UPDATE pharmacy_batches SET quantity=quantity-?, updated_at=CURRENT_TIMESTAMP, "
            "sync_status='pending' WHERE id=? AND branch_id=?",
            {take, batchId, branch});
        insertMovementTx(tx, branch, batchId, removal.itemId, -take, "PURCHASE_RETURN_OUT",
                         "PURCHASE_RETURN", removal.purchaseReturnId, QVariant(), QVariant(),
                         removal.movementDate, toDouble(batch.value("unit_cost")),
                         removal.companyId, removal.fiscalYearId);
        remaining -= take;
    }
    if (isSomething(remaining)) {
        throw UserError(kPurchaseBatchesShort);
    }
}

// The clock is copied under the lock and called after its release. A clock that itself calls
// today() or setClock() would otherwise block on this non-recursive mutex.
QDate PharmacyInventoryService::today() const {
    std::function<QDate()> clock;
    {
        const std::lock_guard lock(_clockMutex);
        clock = _clock;
    }
    return clock ? clock() : QDate::currentDate();
}

QString PharmacyInventoryService::todayText() const {
    return today().toString(Qt::ISODate);
}

// A today() call that has already copied the previous clock still finishes with it; later calls
// see the new one.
void PharmacyInventoryService::setClock(std::function<QDate()> clock) {
    const std::lock_guard lock(_clockMutex);
    _clock = std::move(clock);
}

// Sums the free part of active, unexpired batches per medicine. An active batch of 40 with 10
// reserved beside a quarantined one of 20 gives 30. Only an item with no batch row at all falls
// back to branch_item_stocks; one whose batches have all expired shows 0. That table is grouped
// before the join because several stock rows per item would repeat each batch and inflate the sum.
// The largest shortfall comes first: 2 against 20 precedes 5 against 10.
Rows PharmacyInventoryService::lowStockAlerts() const {
    const QString branch = BranchContextService::instance().currentBranchId();
    // Rows without a company count as belonging to company 1, so they show up only while that
    // company is current.
    const qint64 company = AppSettingsService::instance().getCurrentContext().companyId;
    // Scoped to the current company as well as the branch, and "unexpired"
    // judged by the local day, as the sale judges it.
    return AppDatabase::instance().rawQuery(
        "SELECT p.item_id, i.name, COALESCE(p.reorder_point,0) AS reorder_point, "
        "CASE WHEN COUNT(b.id)>0 THEN COALESCE(SUM(CASE WHEN b.status='ACTIVE' AND "
        "(b.expiry_date IS NULL OR b.expiry_date='' OR b.expiry_date>=?3) "
        "THEN MAX(b.quantity-b.reserved_quantity,0) ELSE 0 END),0) "
        "ELSE COALESCE(bs.quantity,0) END AS sellable_qty "
        "FROM pharmacy_drug_profiles p JOIN items i ON i.id=p.item_id "
        "LEFT JOIN pharmacy_batches b ON b.item_id=p.item_id AND b.branch_id=?1 "
        "AND (b.company_id=?2 OR (b.company_id IS NULL AND ?2=1)) "
        "LEFT JOIN (SELECT item_id, SUM(quantity) AS quantity FROM branch_item_stocks "
        "WHERE branch_id=?1 GROUP BY item_id) bs ON bs.item_id=p.item_id "
        "WHERE (i.company_id=?2 OR (i.company_id IS NULL AND ?2=1)) "
        "GROUP BY p.item_id, i.name, bs.quantity, p.reorder_point "
        "HAVING COALESCE(p.reorder_point,0)>0 AND sellable_qty<=p.reorder_point "
        "ORDER BY (sellable_qty-p.reorder_point) ASC, i.name ASC",
        {branch, company, todayText()});
}

// On 2025-06-01 a batch expiring on 2025-06-10 has 9 days left, so it is listed for 30 days but
// not for 7. With 0 the list holds what expires today or has expired already. Status is not
// filtered but returned as a column, so a quarantined batch with stock is listed too.
Rows PharmacyInventoryService::expiryAlerts(int days) const {
    const QString branch = BranchContextService::instance().currentBranchId();
    const qint64 company = AppSettingsService::instance().getCurrentContext().companyId;
    return AppDatabase::instance().rawQuery(
        "SELECT b.id, b.item_id, i.name, b.lot_number, b.expiry_date, b.quantity, b.status, "
        "b.store_id, CAST(julianday(b.expiry_date)-julianday(?4) AS INTEGER) "
        "AS days_left FROM pharmacy_batches b JOIN items i ON i.id=b.item_id "
        "WHERE b.branch_id=?1 AND (b.company_id=?2 OR (b.company_id IS NULL AND ?2=1)) "
        "AND b.quantity>" WEXA_SQL_STOCK_TOLERANCE
        " AND b.expiry_date IS NOT NULL AND b.expiry_date<>'' "
        "AND julianday(b.expiry_date)-julianday(?4)<=?3 "
        "ORDER BY b.expiry_date ASC, i.name ASC",
        {branch, company, days, todayText()});
}

}  // namespace wexa
