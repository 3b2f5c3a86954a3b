#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace wexa {

// A unit offered on an invoice line: BASE, STRIP or BOX, its label, how many
// base units it holds and the price of one.
struct InvoiceUnitOption {
    QString code;
    QString label;
    double factor = 1;
    double price = 0;

    bool operator==(const InvoiceUnitOption&) const = default;
};

// One line of an invoice as a counter screen hands it to the invoice service.
// Quantity and price are in the chosen unit; stock moves in base units, so
// every save reads baseQuantity() rather than qty.
struct InvoiceLine {
    qint64 itemId = 0;
    QString name;
    double qty = 0;
    double price = 0;
    // Purchase lines only: the item's new sale price.
    std::optional<double> newSalePrice;
    qint64 storeId = 1;
    QString unitCode = QStringLiteral("BASE");
    QString unitName;
    double unitFactor = 1;
    QList<InvoiceUnitOption> unitOptions;
    QString lotNumber;
    QString manufactureDate;
    QString expiryDate;
    bool isTracked = false;

    // Takes the option's code, label, factor (1 when not above 0) and price;
    // the quantity stays.
    void applyUnit(const InvoiceUnitOption& option);
    // The unit factor, 1 when it is not above 0.
    double factor() const;
    double baseQuantity() const { return qty * factor(); }
    double amount() const { return qty * price; }

    bool operator==(const InvoiceLine&) const = default;
};

// Which invoice module a screen shows; page keys use the value's name.
enum class InvoiceMode { sales, purchase };

}  // namespace wexa
