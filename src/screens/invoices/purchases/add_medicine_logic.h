#pragma once

#include "support/row.h"

#include <QString>

namespace wexa::purchase {

// The add-medicine form as typed; every text starts with its default.
struct AddMedicineLogic {
    QString name;
    QString barcode;
    QString activeIngredient;
    QString strength;
    QString dosageForm;
    QString manufacturer;
    QString packSize;
    QString boxUnitName;
    QString stripUnitName;
    QString baseUnitName;
    QString stripsPerBox = QStringLiteral("3");
    QString unitsPerStrip = QStringLiteral("10");
    QString alertLevel = QStringLiteral("0");
    bool sellBox = true;
    bool sellStrip = true;
    bool sellBase = true;
    QString defaultSaleUnit = QStringLiteral("BOX");
    QString purchaseUnit = QStringLiteral("BOX");
    QString purchasePrice = QStringLiteral("0");
    QString boxSalePrice = QStringLiteral("0");
    QString stripSalePrice = QStringLiteral("0");
    QString baseSalePrice = QStringLiteral("0");
    QString quantity = QStringLiteral("1");
    QString lotNumber;
    QString manufactureDate;
    QString expiryDate;

    AddMedicineLogic();
    // Smallest units in one box (each count 1 when not above 0).
    double unitsPerBox() const;
    // "... 1 علبة = 30.00 حبة": the conversion line under the unit counts.
    QString conversionLine() const;
    // The item row with `_pharmacy_profile` and `_purchase_batch_defaults`.
    Row result(bool manualOverride, const QString& lastSuggestion) const;
};

}  // namespace wexa::purchase
