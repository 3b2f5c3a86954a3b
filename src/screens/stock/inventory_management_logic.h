#pragma once

#include "access/app_user.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace wexa {

// One tab of the stores and stock screen: the generic table it shows.
struct StoreTab {
    QString label;
    QString title;
    QStringList tables;
    bool readOnly = false;
    QString permissionPrefix;
};

// The stores and stock screen without its widgets: its tabs, who may import
// items, and the count that makes the items tab a fresh table after an import.
class InventoryManagementLogic {
public:
    explicit InventoryManagementLogic(AppUser user) : _user(std::move(user)) {}

    static QList<StoreTab> tabs();
    const AppUser& user() const { return _user; }
    bool canImport() const;
    // The identity of the items tab; it changes with each successful import.
    QString itemsTabIdentity() const;
    int itemsRefreshCount() const { return _itemsRefreshCount; }
    // The import screen closed with its result: true (a commit) reloads the
    // items tab, which this answers.
    bool importClosed(bool committed);

private:
    AppUser _user;
    int _itemsRefreshCount = 0;
};

}  // namespace wexa
