/*
 * Turns the texts typed in the add-medicine form into one item row that carries two nested rows,
 * the medicine profile and the batch defaults. The texts stay as typed until a const method reads
 * them, so parsing, trimming and fallbacks happen at that moment and change no field. Both unit
 * counts go through one helper that makes them positive, so the conversion line and the stored row
 * work from the same numbers and the price division has no zero divisor.
 */
#include "screens/invoices/purchases/add_medicine_logic.h"

#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/shared_texts.h"

#include <cmath>

namespace wexa::purchase {

using sales::money;
using sales::num;

namespace {

double positiveOrOne(const QString& typed) {
    const double value = num(typed);
    return value > 0 ? value : 1;
}

// A text of blanks alone takes the fallback too; any other text comes back trimmed.
QString nameOr(const QString& typed, const QString& fallback) {
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

}  // namespace

// These names have no initializer in the header, so they get their defaults here. The same
// constants are the fallbacks in result(), so a name the user clears is stored as the default
// again.
AddMedicineLogic::AddMedicineLogic()
    : boxUnitName(purchase_text::kBoxUnit),
      stripUnitName(purchase_text::kStripUnit),
      baseUnitName(shared_text::kPillUnit) {}

// The defaults 10 and 3 give 30. With a strip count of 0 the product is 10 * 1 = 10, not 0.
double AddMedicineLogic::unitsPerBox() const {
    return positiveOrOne(unitsPerStrip) * positiveOrOne(stripsPerBox);
}

QString AddMedicineLogic::conversionLine() const {
    return purchase_text::kAmConversion.arg(nameOr(boxUnitName, purchase_text::kBoxUnit),
                                            money(unitsPerBox()),
                                            nameOr(baseUnitName, shared_text::kPillUnit));
}

Row AddMedicineLogic::result(bool manualOverride, const QString& lastSuggestion) const {
    const double perStrip = positiveOrOne(unitsPerStrip);
    const double strips = positiveOrOne(stripsPerBox);
    const double perBox = perStrip * strips;
    // Rounded half away from zero, within what every reader of the column holds.
    const double rounded = std::round(perBox);
    // The bounds are tested before the cast, because casting a double that qint64 cannot hold is
    // undefined. 2.5 units in each of 3 strips give 7.5, stored as 8; a product of 0.2 rounds to 0
    // and is raised to 1.
    const qint64 pieces =
        rounded < 1 ? 1 : (rounded > 2147483647.0 ? 2147483647LL : static_cast<qint64>(rounded));
    const QString unit = purchaseUnit;
    // The divisor that brings the typed purchase price down to one base unit. For a price of 60
    // with 10 units per strip and 3 strips, BOX gives 60 / 30 = 2 and STRIP gives 60 / 10 = 6;
    // another code leaves 60. It uses the unrounded box count, not `pieces`.
    const double inPurchaseUnit = unit == QStringLiteral("BOX")     ? perBox
                                  : unit == QStringLiteral("STRIP") ? perStrip
                                                                    : 1;
    const QString boxName = nameOr(boxUnitName, purchase_text::kBoxUnit);
    const double alert = num(alertLevel);
    const double boxPrice = num(boxSalePrice);

    // The strength and the alert level each fill two keys, so a change to either must reach both.
    // The counts stored are the effective ones, after the fallback to 1, not the typed texts.
    Row profile{
        {QStringLiteral("is_medicine"), true},
        {QStringLiteral("active_ingredient"), activeIngredient.trimmed()},
        {QStringLiteral("concentration"), strength.trimmed()},
        {QStringLiteral("strength"), strength.trimmed()},
        {QStringLiteral("dosage_form"), dosageForm.trimmed()},
        {QStringLiteral("manufacturer"), manufacturer.trimmed()},
        {QStringLiteral("min_stock"), alert},
        {QStringLiteral("reorder_point"), alert},
        {QStringLiteral("pack_size"), packSize.trimmed()},
        {QStringLiteral("base_unit_name"), nameOr(baseUnitName, shared_text::kPillUnit)},
        {QStringLiteral("strip_unit_name"), nameOr(stripUnitName, purchase_text::kStripUnit)},
        {QStringLiteral("box_unit_name"), boxName},
        {QStringLiteral("units_per_strip"), perStrip},
        {QStringLiteral("strips_per_box"), strips},
        {QStringLiteral("allow_base_sale"), sellBase},
        {QStringLiteral("allow_strip_sale"), sellStrip},
        {QStringLiteral("allow_box_sale"), sellBox},
        {QStringLiteral("sale_price_base"), num(baseSalePrice)},
        {QStringLiteral("sale_price_strip"), num(stripSalePrice)},
        {QStringLiteral("sale_price_box"), boxPrice},
        {QStringLiteral("default_sale_unit"), defaultSaleUnit},
        {QStringLiteral("purchase_unit_code"), purchaseUnit},
        {QStringLiteral("ai_manual_override"), manualOverride},
        {QStringLiteral("ai_last_suggestion"), lastSuggestion}};
    // The typed quantity goes into the batch defaults alone; the item row below carries 0.
    // applyItemToRow() later offers it as the quantity of the invoice line.
    Row batch{{QStringLiteral("lot_number"), lotNumber.trimmed()},
              {QStringLiteral("manufacture_date"), manufactureDate.trimmed()},
              {QStringLiteral("expiry_date"), expiryDate.trimmed()},
              {QStringLiteral("quantity"), num(quantity)}};
    // The nested rows are wrapped as the type Row itself: the purchase logic recognizes them by
    // that exact metatype and would read another map type as empty.
    return Row{{QStringLiteral("name"), name.trimmed()},
               {QStringLiteral("category"), purchase_text::kAmCategory},
               {QStringLiteral("item_type"), QStringLiteral("SALE")},
               {QStringLiteral("barcode"), barcode.trimmed()},
               {QStringLiteral("purchase_price"), num(purchasePrice) / inPurchaseUnit},
               {QStringLiteral("sale_price"), boxPrice},
               {QStringLiteral("quantity"), 0},
               {QStringLiteral("pieces_per_carton"), pieces},
               {QStringLiteral("purchase_unit_name"), boxName},
               {QStringLiteral("store_id"), 1},
               {QStringLiteral("inventory_account_id"), 1},
               {QStringLiteral("expense_account_id"), 1},
               {QStringLiteral("revenue_account_id"), 1},
               {QStringLiteral("is_active"), 1},
               {QStringLiteral("notes"), QString()},
               {QStringLiteral("_pharmacy_profile"), QVariant::fromValue(profile)},
               {QStringLiteral("_purchase_batch_defaults"), QVariant::fromValue(batch)}};
}

}  // namespace wexa::purchase
