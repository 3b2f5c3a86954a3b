/*
 * Reads the typed texts of a purchase line into numbers, fits the line table's columns to the room
 * there is, and derives the units an item can be bought in. A PurchaseLine holds its quantity and
 * prices as text and parses them again on each use, so nothing computed can go stale. Units come
 * from purchaseUnitOptions, are set with applyUnit and leave through toInvoiceLine.
 */
#include "screens/invoices/purchases/purchase_line.h"

#include "invoicing/pharmacy_unit_service.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/shared/sales_numbers.h"

#include <algorithm>

namespace wexa::purchase {

using sales::money;
using sales::num;

PurchaseLine::PurchaseLine() : unitName(purchase_text::kPieceUnit) {}

double PurchaseLine::total() const {
    return num(qtyText) * num(priceText);
}

// Replaces whatever price was typed, since a price belongs to its unit. The sale price text is
// left alone.
void PurchaseLine::applyUnit(const InvoiceUnitOption& option) {
    unitCode = option.code;
    unitName = option.label;
    unitFactor = option.factor > 0 ? option.factor : 1;
    priceText = money(option.price);
}

bool PurchaseLine::hasLotText() const {
    return !lotText.trimmed().isEmpty() || !mfgDateText.trimmed().isEmpty() ||
           !expiryText.trimmed().isEmpty();
}

// The step width is not added, because the quantity column already includes its steps. The full
// columns come to 1127, the compact ones to 761.
int PurchaseColumns::fixedWidth() const {
    constexpr int kMargins = 8;
    // Nine columns after the item's, each after a gap.
    return kMargins + qty + unit + lot + 2 * date + 2 * price + total + remove + 9 * spacing;
}

PurchaseColumns purchaseColumns(bool compact) {
    if (!compact)
        return {};
    // The steps and the delete keep their full width: their glyphs need it.
    return {.qty = 122,
            .step = 34,
            .unit = 70,
            .lot = 86,
            .date = 92,
            .price = 80,
            .total = 70,
            .remove = 34,
            .spacing = 3};
}

namespace {

// Widens columns to their fields' needs and never narrows one. A quantity with steps of 34 needs 2
// * (34 + 4) = 76 beside its field, so a field need of 60 turns the compact 122 into 136.
PurchaseColumns holding(PurchaseColumns columns, const PurchaseFieldNeeds& needs) {
    const int steps = columns.step > 0 ? 2 * (columns.step + kQtyCellSpacing) : 0;
    columns.qty = std::max(columns.qty, needs.qty + steps);
    columns.lot = std::max(columns.lot, needs.lot);
    columns.date = std::max(columns.date, needs.date);
    columns.unit = std::max(columns.unit, needs.unit);
    return columns;
}

}  // namespace

PurchaseColumnsFit fitPurchaseColumns(int room, int wantedItemWidth,
                                      const PurchaseFieldNeeds& needs) {
    // The table's own least width beside the item column, as wide windows
    // have always had it.
    constexpr int kFullTable = 1295;
    constexpr int kReadableItemWidth = 210;
    constexpr int kLeastItemWidth = 150;
    const PurchaseColumns full = holding(purchaseColumns(false), needs);
    // Only what the needs added to the full columns is put on top: a LOT need of 150 against 130
    // makes 1315.
    const int fullTable = kFullTable + full.fixedWidth() - purchaseColumns(false).fixedWidth();
    if (room >= fullTable + wantedItemWidth)
        return {full, wantedItemWidth, fullTable + wantedItemWidth};
    // A column the user drew narrower is kept as drawn.
    const int readable = std::min(kReadableItemWidth, wantedItemWidth);
    PurchaseColumns compact = purchaseColumns(true);
    // Without needs and with 300 wanted, a room of 1000 leaves the item 239 and the steps stay. A
    // room of 900 leaves 139, below 210, so they go.
    if (room - holding(compact, needs).fixedWidth() < readable) {
        // The field alone, as wide as its quantities need.
        compact.step = 0;
        compact.qty = 60;
    }
    // Applied after the choice of steps, so that a quantity field needing more than 60 is widened
    // again.
    compact = holding(compact, needs);
    const int least = compact.step > 0 ? readable : kLeastItemWidth;
    // The upper bound is raised to the least width because clamp needs ordered bounds, and the
    // wanted width may be below 150.
    const int item =
        std::clamp(room - compact.fixedWidth(), least, std::max(wantedItemWidth, least));
    // The lines can come out wider than the room: a room of 800 without needs gives 699 + 150 =
    // 849.
    return {compact, item, compact.fixedWidth() + item};
}

bool PurchaseLine::valid() const {
    // The price is not checked, so a line priced 0 is valid.
    return itemId > 0 && num(qtyText) > 0;
}

InvoiceLine PurchaseLine::toInvoiceLine() const {
    InvoiceLine line;
    line.itemId = itemId;
    line.name = itemName;
    line.qty = num(qtyText);
    line.price = num(priceText);
    // An emptied field asks for no new price: the item keeps the one it has.
    if (!salePriceText.trimmed().isEmpty())
        line.newSalePrice = num(salePriceText);
    line.storeId = storeId;
    line.unitCode = unitCode;
    line.unitName = unitName;
    line.unitFactor = unitFactor;
    line.unitOptions = unitOptions;
    line.lotNumber = lotText.trimmed();
    line.manufactureDate = mfgDateText.trimmed();
    line.expiryDate = expiryText.trimmed();
    line.isTracked = isTracked;
    return line;
}

QList<InvoiceUnitOption> PurchaseLine::offeredUnits() const {
    // The fallback carries the line's present factor and price, so the list is never empty.
    if (!unitOptions.isEmpty())
        return unitOptions;
    return {{unitCode, unitName, unitFactor, num(priceText)}};
}

QList<InvoiceUnitOption> purchaseUnitOptions(const Row& item) {
    const PharmacyUnitProfile profile = PharmacyUnitService::instance().fromRow(item);
    const double base = num(item.value(QStringLiteral("purchase_price")));
    if (!profile.isMedicine)
        return {{QStringLiteral("BASE"), profile.baseUnitName, 1, base}};
    QList<InvoiceUnitOption> options;
    const double box = profile.boxFactor();
    options.append({QStringLiteral("BOX"), profile.boxUnitName, box, box * base});
    // The margin above 1 keeps rounding noise in a factor from counting as a real strip. With 10
    // units in a strip and a base price of 2, the strip costs 20.
    if (profile.unitsPerStrip > 1.00001 || profile.stripsPerBox > 1.00001)
        options.append({QStringLiteral("STRIP"), profile.stripUnitName, profile.unitsPerStrip,
                        profile.unitsPerStrip * base});
    options.append({QStringLiteral("BASE"), profile.baseUnitName, 1, base});
    return options;
}

InvoiceUnitOption defaultPurchaseUnit(const Row& item) {
    const QList<InvoiceUnitOption> options = purchaseUnitOptions(item);
    const QString code = PharmacyUnitService::instance().fromRow(item).purchaseUnitCode;
    for (const InvoiceUnitOption& option : options)
        if (option.code == code)
            return option;
    // Reached when the item's purchase unit is not offered, such as a strip that was left out; a
    // medicine then gets its box. The list always holds at least the base unit, so first() has an
    // entry.
    return options.first();
}

bool isSaleType(const QString& itemType) {
    const QString type = itemType.trimmed();
    if (type.isEmpty())
        return true;
    for (const char* sale : {"SALE", "BOTH", "SALES"})
        if (type.compare(QLatin1String(sale), Qt::CaseInsensitive) == 0)
            return true;
    // The Arabic words must match exactly after trimming; any other type is not a sale type.
    return type == QStringLiteral("بيع") || type == QStringLiteral("مبيعات");
}

}  // namespace wexa::purchase
