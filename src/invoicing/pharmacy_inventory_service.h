#pragma once

#include "support/row.h"

#include <QDate>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

namespace wexa {

class Transaction;

// What a sale takes from the batches of one line. Quantities are in base units.
struct SaleAllocation {
    qint64 companyId = 1;
    qint64 fiscalYearId = 1;
    qint64 itemId = 0;
    QString movementDate;
    double fallbackUnitCost = 0;
    double baseQuantity = 0;
    qint64 salesInvoiceId = 0;
    qint64 salesInvoiceLineId = 0;
    qint64 storeId = 1;
};

// One purchased batch of one purchase line.
struct PurchaseBatch {
    qint64 companyId = 1;
    QString expiryDate;
    qint64 fiscalYearId = 1;
    qint64 itemId = 0;
    double baseQuantity = 0;
    // Cost of one base unit.
    double unitCost = 0;
    QString lotNumber;
    QString manufactureDate;
    QString movementDate;
    qint64 purchaseInvoiceId = 0;
    qint64 purchaseInvoiceLineId = 0;
    qint64 storeId = 1;
    qint64 supplierId = 0;
};

// Returned sale quantity to put back into the batches it came from.
struct SalesReturnRestore {
    qint64 companyId = 1;
    QString movementDate;
    qint64 fiscalYearId = 1;
    qint64 itemId = 0;
    double fallbackUnitCost = 0;
    double baseQuantity = 0;
    qint64 salesInvoiceId = 0;
    qint64 salesReturnId = 0;
};

// Returned purchase quantity to take out of the batches of its invoice.
struct PurchaseReturnRemoval {
    qint64 companyId = 1;
    QString movementDate;
    qint64 fiscalYearId = 1;
    qint64 itemId = 0;
    double baseQuantity = 0;
    qint64 purchaseInvoiceId = 0;
    qint64 purchaseReturnId = 0;
};

// The stock of medicines by batch in the current branch, beside the item
// quantities the invoice saves keep. An item is tracked in a branch once one
// batch row of it exists there; untracked items are left to the item
// quantities and every operation here does nothing for them.
//
// Every ...Tx operation runs in its caller's transaction, so a failure rolls
// back the whole document; each checks the permission of the operation that
// calls it: a sale sales.create, a purchase purchase.create, a sales return
// (or the deletion of a sale) sales.edit, a purchase return purchase.edit.
class PharmacyInventoryService {
public:
    static PharmacyInventoryService& instance();

    // Takes the quantity from the store's active batches, earliest expiry
    // first (undated last, a batch expiring on the sale date still sold), and
    // returns its cost; a part no batch covers is costed at the fallback.
    // Nothing (absent) when the item is not tracked.
    std::optional<double> allocateSaleTx(Transaction& tx, const SaleAllocation& sale) const;
    // Records the batch of a purchase line, merged with a batch of the same
    // invoice, item, store, lot and expiry at the weighted cost; its id, or 0
    // when the line carries no lot and no date.
    qint64 recordPurchaseBatchTx(Transaction& tx, const PurchaseBatch& batch) const;
    // Puts the quantity back into the allocations of the sale in id order,
    // never beyond what each took; its cost, or absent when the item is not
    // tracked or the sale drew on no batch of it.
    std::optional<double> restoreSalesReturnTx(Transaction& tx,
                                               const SalesReturnRestore& restore) const;
    // Takes the quantity out of the purchase invoice's batches, latest expiry
    // first and undated last; fails when they hold too little.
    void removePurchaseReturnTx(Transaction& tx, const PurchaseReturnRemoval& removal) const;

    // Medicines of the current company at or below their reorder point in the
    // current branch: item_id, name, reorder_point, sellable_qty.
    Rows lowStockAlerts() const;
    // Batches of the current company and branch expiring within the days
    // (expired ones included, days_left negative).
    Rows expiryAlerts(int days) const;

    // The local day that expiry is judged by, here and in the pharmacy
    // screens: the system's local date unless a clock was put in (tests fix
    // the day so "expired" and "near expiry" do not move at midnight).
    QDate today() const;
    // YYYY-MM-DD of today().
    QString todayText() const;
    // nullptr (an empty function) puts the system's clock back.
    void setClock(std::function<QDate()> clock);

private:
    PharmacyInventoryService() = default;

    mutable std::mutex _clockMutex;
    std::function<QDate()> _clock;

    static QString _currentBranchTx(Transaction& tx);
    static bool _isTrackedTx(Transaction& tx, qint64 itemId, const QString& branchId);
    static void _assertOriginalInvoiceBranchTx(Transaction& tx, const QString& branchId,
                                               qint64 invoiceId, const QString& table);
    static QString _dateOnly(const QString& text);
    static std::optional<QString> _nullableDate(const QString& text);
};

}  // namespace wexa
