/*
 * Turns an item row, usually joined with its medicine card, into a unit profile, and works out
 * from it which units can be sold, at what factor and price, and how a stock reads level by level.
 * fromRow settles the missing names, flags, counts and codes once, so the profile's methods work
 * from its fields alone. The item's sale price is passed in with each call that needs it. The sale
 * options take their prices from one derivation, and the default option is picked from those same
 * options.
 */
#include "invoicing/pharmacy_unit_service.h"

#include "invoicing/pharmacy_unit_texts.h"
#include "support/money.h"
#include "support/values.h"

#include <QStringList>

#include <cmath>

namespace wexa {

namespace {

using namespace pharmacy_unit_text;

// How far above 1 a box factor may lie and still count as a box of a single unit.
constexpr double kWholeBoxTolerance = kStockTolerance;
constexpr double kRestTolerance = kStockTolerance;

// The card column under its own name, else under the alias the invoice
// screens' item queries give it.
QVariant cardValue(const Row& row, const QString& column) {
    const QVariant own = row.value(column);
    // Only a missing or null column falls through to the alias; a 0 stored under the column's own
    // name is taken as it stands.
    if (own.isValid() && !own.isNull()) {
        return own;
    }
    return row.value(QStringLiteral("ph_") + column);
}

double cardNumber(const Row& row, const QString& column) {
    return toDoubleCommaAsPoint(cardValue(row, column));
}

// A flag is a whole number equal to 1; "1.0" is not.
std::optional<bool> cardFlag(const Row& row, const QString& column) {
    const QVariant value = cardValue(row, column);
    // No value is kept apart from a stored 0, so fromRow can choose the default: box sale is
    // allowed when unset, strip and base sale are not.
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    return toInt(value) == 1;
}

// A name of nothing but spaces counts as missing and gives the fallback.
QString cardName(const Row& row, const QString& column, const QString& fallback) {
    const QString text = toText(cardValue(row, column)).trimmed();
    return text.isEmpty() ? fallback : text;
}

// Zero, a negative count and NaN all become 1, so the result can be multiplied and divided by.
double positiveOrOne(double value) {
    return value > 0 ? value : 1.0;
}

// A price of 0 means "not set", so the level's price is derived instead of being offered as free.
std::optional<double> cardPrice(const Row& row, const QString& column) {
    const double price = cardNumber(row, column);
    return price > 0 ? std::optional<double>(price) : std::nullopt;
}

// Whole numbers without decimals, anything else with exactly two.
QString compactNumber(double value) {
    // 12 reads as "12" and 2.5 as "2.50".
    if (value == std::trunc(value)) {
        return QString::number(value, 'f', 0);
    }
    return QString::number(value, 'f', 2);
}

}  // namespace

PharmacyUnitService& PharmacyUnitService::instance() {
    static PharmacyUnitService service;
    return service;
}

PharmacyUnitProfile PharmacyUnitService::fromRow(const Row& row) const {
    PharmacyUnitProfile profile;
    // Read first, because the fallback names, sale flags and unit codes below all depend on it.
    profile.isMedicine = cardFlag(row, "is_medicine").value_or(false);
    QString purchaseUnitName = toText(row.value("purchase_unit_name")).trimmed();
    if (purchaseUnitName.isEmpty()) {
        purchaseUnitName = kPieceUnit;
    }
    const bool medicine = profile.isMedicine;
    profile.baseUnitName = cardName(row, "base_unit_name", medicine ? kPillUnit : purchaseUnitName);
    profile.stripUnitName = cardName(row, "strip_unit_name", kStripUnit);
    profile.boxUnitName = cardName(row, "box_unit_name", medicine ? kBoxUnit : purchaseUnitName);
    profile.unitsPerStrip = positiveOrOne(cardNumber(row, "units_per_strip"));
    profile.stripsPerBox = positiveOrOne(cardNumber(row, "strips_per_box"));
    // The card's sale flags count for a medicine only; any other item gets fixed ones, whatever
    // its row holds.
    if (medicine) {
        profile.allowBaseSale = cardFlag(row, "allow_base_sale").value_or(false);
        profile.allowStripSale = cardFlag(row, "allow_strip_sale").value_or(false);
        profile.allowBoxSale = cardFlag(row, "allow_box_sale").value_or(true);
    } else {
        profile.allowBaseSale = true;
        profile.allowStripSale = false;
        profile.allowBoxSale = false;
    }
    profile.salePriceBase = cardPrice(row, "sale_price_base");
    profile.salePriceStrip = cardPrice(row, "sale_price_strip");
    profile.salePriceBox = cardPrice(row, "sale_price_box");
    const QString defaultCode = medicine ? QStringLiteral("BOX") : QStringLiteral("BASE");
    // Upper case, so that a stored "strip" still matches the codes saleOptions gives.
    profile.defaultSaleUnit = cardName(row, "default_sale_unit", defaultCode).toUpper();
    profile.purchaseUnitCode = cardName(row, "purchase_unit_code", defaultCode).toUpper();
    return profile;
}

// With 10 units per strip and 3 strips per box this is 30. The counts are guarded again because
// the fields are public and may be set without fromRow.
double PharmacyUnitProfile::boxFactor() const {
    return positiveOrOne(unitsPerStrip) * positiveOrOne(stripsPerBox);
}

// Works from the box down, each level feeding the next, with no rounding. A box price of 30 with 3
// strips of 10 units gives 10 for a strip and 1 for a unit; a card strip price of 12 makes the
// unit 1.2 and leaves the box at 30.
double PharmacyUnitProfile::derivedPriceFor(const QString& code, double itemSalePrice) const {
    const double box = salePriceBox.value_or(itemSalePrice);
    const double strip = salePriceStrip     ? *salePriceStrip
                         : stripsPerBox > 0 ? box / stripsPerBox
                                            : box;
    const double base = salePriceBase       ? *salePriceBase
                        : unitsPerStrip > 0 ? strip / unitsPerStrip
                                            : strip;
    const QString upper = code.toUpper();
    if (upper == QLatin1String("BOX")) {
        return box;
    }
    if (upper == QLatin1String("STRIP")) {
        return strip;
    }
    // A code that is neither BOX nor STRIP gets the base price.
    return base;
}

QList<PharmacyUnitOption> PharmacyUnitProfile::saleOptions(double itemSalePrice) const {
    // Here the item's sale price is the price of one base unit, and card prices are not used.
    if (!isMedicine) {
        return {{QStringLiteral("BASE"), baseUnitName, 1.0, itemSalePrice}};
    }
    const PharmacyUnitOption box{QStringLiteral("BOX"), boxUnitName, boxFactor(),
                                 derivedPriceFor(QStringLiteral("BOX"), itemSalePrice)};
    QList<PharmacyUnitOption> options;
    if (allowBoxSale) {
        options.append(box);
    }
    if (allowStripSale) {
        options.append({QStringLiteral("STRIP"), stripUnitName, positiveOrOne(unitsPerStrip),
                        derivedPriceFor(QStringLiteral("STRIP"), itemSalePrice)});
    }
    if (allowBaseSale) {
        options.append({QStringLiteral("BASE"), baseUnitName, 1.0,
                        derivedPriceFor(QStringLiteral("BASE"), itemSalePrice)});
    }
    // Keeps the list from ever being empty, which defaultSaleOption needs for its first().
    if (options.isEmpty()) {
        options.append(box);
    }
    return options;
}

PharmacyUnitOption PharmacyUnitProfile::defaultSaleOption(double itemSalePrice) const {
    const QList<PharmacyUnitOption> options = saleOptions(itemSalePrice);
    const QString wanted = defaultSaleUnit.toUpper();
    for (const PharmacyUnitOption& option : options) {
        if (option.code == wanted) {
            return option;
        }
    }
    // Reached when the default unit is unknown or its level is not allowed for sale; box comes
    // first, so this is the largest level offered.
    return options.first();
}

QString PharmacyUnitProfile::formatBaseStock(double baseQuantity) const {
    const double perBox = boxFactor();
    // An oversold medicine reads as its shortfall, written like any stock.
    if (isMedicine && baseQuantity < 0) {
        // The negated quantity is positive, so the call recurses only once.
        return QLatin1Char('-') + formatBaseStock(-baseQuantity);
    }
    if (!isMedicine || perBox <= 1.0 + kWholeBoxTolerance) {
        return compactNumber(baseQuantity) + QLatin1Char(' ') + baseUnitName;
    }
    // With strips of 10 and boxes of 30, a stock of 47 gives 1 box, then 1 strip from the
    // remaining 17, then 7 units. A fraction of a base unit is dropped first, so 47.6 reads the
    // same.
    const double q = std::floor(baseQuantity);
    const double boxes = std::floor(q / perBox);
    // With one unit per strip the strip level is left out, and what the boxes leave is written in
    // base units.
    const double strips =
        unitsPerStrip > 1 ? std::floor((q - boxes * perBox) / unitsPerStrip) : 0.0;
    const double rest = q - boxes * perBox - strips * unitsPerStrip;
    QStringList parts;
    if (boxes > 0) {
        parts.append(compactNumber(boxes) + QLatin1Char(' ') + boxUnitName);
    }
    if (strips > 0) {
        parts.append(compactNumber(strips) + QLatin1Char(' ') + stripUnitName);
    }
    // A stock of 60 in boxes of 30 ends at "2" boxes with no rest, while a stock of 0 has no parts
    // yet and is written as 0 base units.
    if (rest > kRestTolerance || parts.isEmpty()) {
        parts.append(compactNumber(rest) + QLatin1Char(' ') + baseUnitName);
    }
    return parts.join(kStockPartJoint);
}

}  // namespace wexa
