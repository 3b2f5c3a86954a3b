/*
 * Sells a package as ordinary cart lines. openPackagesDialog lists the company's active packages
 * and hands the chosen row to addPackageToCart, which loads the items, drops those that cannot be
 * sold, checks stock, settles the price and only then replaces the cart. The steps between loading
 * and replacing are free functions that work on values alone, so the counter's cart stays
 * untouched until the final setCart. Each check that fails ends the addition early.
 */
#include "screens/invoices/counter/sales_packages_logic.h"

#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "screens/invoices/counter/package_texts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/logging.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"

namespace wexa::sales {

PackageItem packageItemFromRow(const Row& row) {
    PackageItem item;
    item.itemId = wholeNumber(row.value(QStringLiteral("item_id")));
    item.packageQty = num(row.value(QStringLiteral("package_qty")));
    item.name = toText(row.value(QStringLiteral("name")));
    item.salePrice = num(row.value(QStringLiteral("sale_price")));
    item.stock = num(row.value(QStringLiteral("quantity")));
    const qint64 store = wholeNumber(row.value(QStringLiteral("store_id")));
    // A store number below 1 falls back to store 1.
    item.storeId = store >= 1 ? store : 1;
    item.active = wholeNumber(row.value(QStringLiteral("is_active"))) != 0;
    return item;
}

QList<PackageItem> sellablePackageItems(const QList<PackageItem>& rows) {
    QList<PackageItem> valid;
    for (const PackageItem& row : rows)
        if (row.itemId > 0 && row.packageQty > 0 && row.active)
            valid << row;
    return valid;
}

QStringList packageShortages(const QList<InvoiceLine>& cart, const QList<PackageItem>& items) {
    QList<qint64> order;
    QHash<qint64, double> wanted;
    // Points into `items`, which does not change during this function.
    QHash<qint64, const PackageItem*> first;
    for (const PackageItem& item : items) {
        // The cart is counted once per item, at its first row; later rows add only their own
        // quantity. With 4 in the cart and package rows of 2 and 3, 9 are wanted, and a stock of 8
        // gives one entry.
        if (!first.contains(item.itemId)) {
            order << item.itemId;
            first.insert(item.itemId, &item);
            double inCart = 0;
            for (const InvoiceLine& line : cart)
                if (line.itemId == item.itemId)
                    inCart += line.baseQuantity();
            wanted.insert(item.itemId, inCart);
        }
        wanted[item.itemId] += item.packageQty;
    }
    QStringList entries;
    for (qint64 id : order) {
        const PackageItem& item = *first.value(id);
        if (wanted.value(id) > item.stock + kStockTolerance)
            entries << package_text::kShortageEntry.arg(item.name,
                                                        QString::number(item.stock, 'f', 2),
                                                        QString::number(wanted.value(id), 'f', 2));
    }
    return entries;
}

double packagePrice(const QVariant& salePrice, const QList<PackageItem>& items) {
    const double price = num(salePrice);
    // Zero is a real price, so a package can be free; only a negative one falls through to the
    // list total.
    if (price >= 0)
        return price;
    double list = 0;
    for (const PackageItem& item : items)
        list += item.packageQty * item.salePrice;
    return list;
}

QList<InvoiceLine> cartWithPackage(QList<InvoiceLine> cart, const QList<PackageItem>& items,
                                   double price) {
    // Also keeps the even share below from dividing by zero.
    if (items.isEmpty())
        return cart;
    double list = 0;
    for (const PackageItem& item : items)
        list += item.packageQty * item.salePrice;
    const double even = price / static_cast<double>(items.size());
    for (const PackageItem& item : items) {
        // Rows of 2 x 5 and 1 x 10 make a list of 20. At a package price of 16 each row takes 8,
        // so the unit prices become 4 and 8.
        const double share =
            list > kAmountTolerance ? item.salePrice * item.packageQty / list * price : even;
        InvoiceLine* base = nullptr;
        // Only a base-unit line can take the share, because packageQty counts base units; a line
        // in another unit stays as it is.
        for (InvoiceLine& line : cart)
            if (line.itemId == item.itemId && line.unitCode == QStringLiteral("BASE")) {
                base = &line;
                break;
            }
        if (base) {
            const double newQty = base->qty + item.packageQty;
            // The averaged price keeps the line's value: 3 at 6 is 18, a share of 8 for 2 more
            // makes 26, and 5 at 5.2 is 26 again.
            base->price = (base->price * base->qty + share) / newQty;
            base->qty = newQty;
            continue;
        }
        InvoiceLine line;
        line.itemId = item.itemId;
        line.name = item.name;
        line.qty = item.packageQty;
        line.price = share / item.packageQty;
        line.storeId = item.storeId;
        line.unitCode = QStringLiteral("BASE");
        line.unitName = shared_text::kPieceUnit;
        line.unitFactor = 1;
        // Later rows of the same item find this line and merge into it. Appending may move the
        // list's storage, so `base` is searched anew for each row.
        cart << line;
    }
    return cart;
}

Rows SalesPackagesLogic::activePackages() {
    // The company id is bound twice: once to match the package's own company, and once so that
    // packages without a company show up for company 1 only.
    const qint64 company = AppSettingsService::instance().getCurrentContext().companyId;
    return AppDatabase::instance().rawQuery(
        QStringLiteral("SELECT * FROM sales_packages WHERE (is_active IS NULL OR is_active=1) "
                       "AND (company_id=? OR (company_id IS NULL AND ?=1)) "
                       "ORDER BY name COLLATE NOCASE, id"),
        {company, company});
}

QList<PackageItem> SalesPackagesLogic::packageItems(qint64 packageId) {
    const qint64 company = AppSettingsService::instance().getCurrentContext().companyId;
    // The inner join leaves out rows whose item no longer exists or belongs to another company.
    // Missing numbers read as 0, but a missing store or active flag reads as 1. The order by
    // spi.id decides which row of a repeated item comes first in packageShortages.
    const Rows rows = AppDatabase::instance().rawQuery(
        QStringLiteral("SELECT spi.item_id, COALESCE(spi.qty,0) AS package_qty, "
                       "COALESCE(i.name,'') AS name, COALESCE(i.sale_price,0) AS sale_price, "
                       "COALESCE(i.quantity,0) AS quantity, COALESCE(i.store_id,1) AS store_id, "
                       "COALESCE(i.is_active,1) AS is_active "
                       "FROM sales_package_items spi JOIN items i ON i.id=spi.item_id "
                       "WHERE spi.package_id=? AND (i.company_id=? OR (i.company_id IS NULL "
                       "AND ?=1)) ORDER BY spi.id"),
        {packageId, company, company});
    QList<PackageItem> items;
    for (const Row& row : rows)
        items << packageItemFromRow(row);
    return items;
}

void SalesPackagesLogic::openPackagesDialog() {
    Rows packages;
    try {
        // A failed read is only logged; the user is told just when the list is really empty.
        packages = activePackages();
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote() << "the packages could not be listed:" << error.what();
        return;
    }
    if (packages.isEmpty()) {
        _counter.notify(package_text::kNoPackages);
        return;
    }
    if (const std::optional<Row> chosen = _dialogs.choosePackage(packages))
        addPackageToCart(*chosen);
}

void SalesPackagesLogic::addPackageToCart(const Row& package) {
    const qint64 id = wholeNumber(package.value(QStringLiteral("id")));
    // A row without a usable id adds nothing and gives no message.
    if (id <= 0)
        return;
    QList<PackageItem> items;
    try {
        items = sellablePackageItems(packageItems(id));
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote() << "a package's items could not be read:" << error.what();
        return;
    }
    if (items.isEmpty()) {
        _counter.notify(package_text::kNoSellableItems);
        return;
    }
    // One short item stops the whole package, so it is never added in part.
    const QStringList shortages = packageShortages(_counter.cart(), items);
    if (!shortages.isEmpty()) {
        _counter.notify(package_text::kShortage.arg(shortages.join(package_text::kJoin)));
        return;
    }
    const double price = packagePrice(package.value(QStringLiteral("sale_price")), items);
    // The new cart is built on a copy and set in one step.
    _counter.setCart(cartWithPackage(_counter.cart(), items, price));
    _counter.click();
    _counter.notify(
        package_text::kAdded.arg(toText(package.value(QStringLiteral("name"))), money(price)));
    _counter.focusScan();
}

}  // namespace wexa::sales
