#pragma once

#include "support/row.h"

#include <QList>
#include <QString>

#include <optional>

namespace wexa {

// A sale unit of an item: its code (BASE, STRIP or BOX), name, base units in
// one such unit and the price of one.
struct PharmacyUnitOption {
    QString code;
    QString name;
    double factor = 1;
    double price = 0;

    bool operator==(const PharmacyUnitOption&) const = default;
};

// The unit model of one item. A medicine is sold in up to three levels (base
// unit, strip, box); any other item in its one base unit. The item's own sale
// price is, for a medicine, the price of one box.
struct PharmacyUnitProfile {
    bool isMedicine = false;
    QString baseUnitName;
    QString stripUnitName;
    QString boxUnitName;
    double unitsPerStrip = 1;
    double stripsPerBox = 1;
    bool allowBaseSale = true;
    bool allowStripSale = false;
    bool allowBoxSale = false;
    // Card prices, present only when above 0.
    std::optional<double> salePriceBase;
    std::optional<double> salePriceStrip;
    std::optional<double> salePriceBox;
    QString defaultSaleUnit;
    QString purchaseUnitCode;

    // Base units in one box.
    double boxFactor() const;
    // The allowed levels, box first; a medicine with none allowed still
    // offers its box.
    QList<PharmacyUnitOption> saleOptions(double itemSalePrice) const;
    // The option of defaultSaleUnit, else the first.
    PharmacyUnitOption defaultSaleOption(double itemSalePrice) const;
    // A card price wins for its own level; a missing one is derived downward
    // from the level above, ending at the item's sale price as the box price.
    double derivedPriceFor(const QString& code, double itemSalePrice) const;
    // "2 علبة + 1 شريط + 5 حبة": a medicine's quantity in whole base units
    // written by level; any other item (or a box of one unit) as the number
    // and the base unit's name.
    QString formatBaseStock(double baseQuantity) const;

    bool operator==(const PharmacyUnitProfile&) const = default;
};

class PharmacyUnitService {
public:
    static PharmacyUnitService& instance();

    // The profile of an item row, usually joined with its medicine card; each
    // card column is looked up under its name, then under "ph_" + its name.
    PharmacyUnitProfile fromRow(const Row& row) const;

private:
    PharmacyUnitService() = default;
};

}  // namespace wexa
