#pragma once

#include "invoicing/invoice_line.h"
#include "screens/invoices/counter/counter_sales_logic.h"
#include "support/row.h"

#include <QList>
#include <QStringList>

namespace wexa::sales {

// One row of a package as its item query returns it; the quantity is in
// base units.
struct PackageItem {
    qint64 itemId = 0;
    double packageQty = 0;
    QString name;
    double salePrice = 0;
    double stock = 0;
    qint64 storeId = 1;
    bool active = true;
};
PackageItem packageItemFromRow(const Row& row);
// Rows with an item, a quantity above 0 and an active item.
QList<PackageItem> sellablePackageItems(const QList<PackageItem>& rows);

// One entry per short item, in the order of first appearance: what the cart
// holds of it in base units plus everything the package adds of it, against
// its stock.
QStringList packageShortages(const QList<InvoiceLine>& cart, const QList<PackageItem>& items);

// The package's own price when 0 or more (absent reads as 0); a negative
// price sells at the list total.
double packagePrice(const QVariant& salePrice, const QList<PackageItem>& items);

// The cart with the package added: each row's share of the price follows its
// list value (evenly when the list is worth nothing); a base-unit line of
// the same item takes its share, else a base-unit package line is appended.
QList<InvoiceLine> cartWithPackage(QList<InvoiceLine> cart, const QList<PackageItem>& items,
                                   double price);

// The packages button of the counter.
class SalesPackagesLogic {
public:
    SalesPackagesLogic(CounterSalesLogic& counter, SalesDialogs& dialogs)
        : _counter(counter), _dialogs(dialogs) {}

    // Lists the active packages of the company and adds the chosen one.
    void openPackagesDialog();
    void addPackageToCart(const Row& package);

    static Rows activePackages();
    static QList<PackageItem> packageItems(qint64 packageId);

private:
    CounterSalesLogic& _counter;
    SalesDialogs& _dialogs;
};

}  // namespace wexa::sales
