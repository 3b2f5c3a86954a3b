#pragma once

#include "invoicing/invoice_line.h"
#include "support/row.h"

#include <QList>
#include <QString>

namespace wexa::purchase {

// One editable line of a supplier's invoice: the chosen item and unit, and the
// texts as typed (quantity and prices in the chosen unit, LOT and dates).
struct PurchaseLine {
    qint64 itemId = 0;
    QString itemName;
    QString itemType = QStringLiteral("SALE");
    qint64 storeId = 1;
    bool salePriceEditable = true;
    QString unitCode = QStringLiteral("BASE");
    QString unitName;
    double unitFactor = 1;
    QList<InvoiceUnitOption> unitOptions;
    bool isTracked = false;

    QString nameText;
    QString qtyText = QStringLiteral("1");
    QString priceText = QStringLiteral("0");
    QString salePriceText = QStringLiteral("0");
    QString lotText;
    QString mfgDateText;
    QString expiryText;

    PurchaseLine();
    double total() const;
    // Code, label, factor (1 when not above 0) and the price text; the
    // quantity stays as typed.
    void applyUnit(const InvoiceUnitOption& option);
    void clear() { *this = PurchaseLine(); }
    bool valid() const;
    // The line as the purchase service takes it: texts read, LOT and dates trimmed.
    InvoiceLine toInvoiceLine() const;
    // The units the unit field offers: the item's, or one made of the line's own.
    QList<InvoiceUnitOption> offeredUnits() const;
};

// The purchase units of an item row (box, strip when it differs, base for a
// medicine; base alone otherwise), priced from the base purchase price.
QList<InvoiceUnitOption> purchaseUnitOptions(const Row& item);
InvoiceUnitOption defaultPurchaseUnit(const Row& item);
// Whether the counter sells items of this type (none counts as a sale type).
bool isSaleType(const QString& itemType);
}  // namespace wexa::purchase
