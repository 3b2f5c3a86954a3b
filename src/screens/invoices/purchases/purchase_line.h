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
    // The LOT and dates are kept only for a medicine: a line of another
    // item is saved untracked, without a batch. A line without an item may
    // still become a medicine's.
    bool keepsLot() const { return itemId <= 0 || isTracked; }
    bool hasLotText() const;
    // The line as the purchase service takes it: texts read, LOT and dates trimmed.
    InvoiceLine toInvoiceLine() const;
    // The units the unit field offers: the item's, or one made of the line's own.
    QList<InvoiceUnitOption> offeredUnits() const;
};

// Between the quantity field and its steps.
inline constexpr int kQtyCellSpacing = 4;

// The widths of the line table's columns after the item column, and the
// room between them. The full widths ask for a page wider than a till's;
// the compact ones keep a whole line in view at 1280 wide with the side
// panel open. A quantity cell without steps (`step` 0) is its field alone.
struct PurchaseColumns {
    int qty = 170;
    int step = 34;
    int unit = 105;
    int lot = 130;
    int date = 125;
    int price = 120;
    int total = 100;
    int remove = 34;
    int spacing = 10;
    // The line's margins, the columns and the room between them, the
    // item column left out.
    int fixedWidth() const;
};
PurchaseColumns purchaseColumns(bool compact);

// What the quantity, LOT and date fields need to show a whole quantity, LOT
// and date, and the unit box every standard unit name, as the view measures
// them in the theme's font, frame and padding; a column is never narrower
// than its field's need.
struct PurchaseFieldNeeds {
    int qty = 0;
    int lot = 0;
    int date = 0;
    int unit = 0;
};

// The columns a line takes in a room that wide, the item column set to
// `wantedItemWidth`: the full widths while they fit, else the compact ones
// with the item column narrower than set, down to the width that still
// reads a medicine's name (210, or the narrower width set). Where the compact columns
// leave the item less, the quantity cell drops its steps (the quantity is
// typed, as on a phone's line) and the item takes the room they leave, not
// below 150, before any field would leave the view.
struct PurchaseColumnsFit {
    PurchaseColumns columns;
    int itemWidth = 0;
    int linesWidth = 0;
};
PurchaseColumnsFit fitPurchaseColumns(int room, int wantedItemWidth,
                                      const PurchaseFieldNeeds& needs = {});

// The purchase units of an item row (box, strip when it differs, base for a
// medicine; base alone otherwise), priced from the base purchase price.
QList<InvoiceUnitOption> purchaseUnitOptions(const Row& item);
InvoiceUnitOption defaultPurchaseUnit(const Row& item);
// Whether the counter sells items of this type (none counts as a sale type).
bool isSaleType(const QString& itemType);
}  // namespace wexa::purchase
