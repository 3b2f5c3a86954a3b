/*
 * Lists the tabs of the stores screen, decides who may import and counts the committed imports.
 * The count is part of the items tab's name, so the first commit turns items-0 into items-1 and
 * the page builds a fresh table under the new name.
 */
#include "screens/stock/inventory_management_logic.h"

#include "screens/stock/stock_texts.h"
#include "support/shared_texts.h"

namespace wexa {

// The page rebuilds the first tab after an import, so the items tab must stay first. It also reads
// tables.first(), so no tab may have an empty table list.
QList<StoreTab> InventoryManagementLogic::tabs() {
    const QString inventory = QStringLiteral("inventory");
    return {
        {stock_text::kTabItems,
         shared_text::kMedicinesAndProducts,
         {QStringLiteral("items")},
         false,
         inventory},
        {stock_text::kTabStores,
         shared_text::kStores,
         {QStringLiteral("stores")},
         false,
         inventory},
        {stock_text::kTabMovements,
         shared_text::kInventoryMovements,
         {QStringLiteral("inventory_movements")},
         true,
         {}},
        {stock_text::kTabPackages,
         shared_text::kPackages,
         {QStringLiteral("sales_packages"), QStringLiteral("sales_package_items")},
         false,
         inventory},
    };
}

bool InventoryManagementLogic::canImport() const {
    return _user.isWexaSuperAdmin() || _user.hasPermission(QStringLiteral("inventory.create"));
}

QString InventoryManagementLogic::itemsTabIdentity() const {
    return QStringLiteral("items-") + QString::number(_itemsRefreshCount);
}

bool InventoryManagementLogic::importClosed(bool committed) {
    if (!committed)
        return false;
    ++_itemsRefreshCount;
    return true;
}

}  // namespace wexa
