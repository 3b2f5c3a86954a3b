#pragma once

#include "screens/stock/inventory_management_logic.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QStackedWidget;
class QTabBar;

namespace wexa {

class ItemExcelImportPage;

// Makes the table screen of one tab for the user; the application puts the
// generic table screen here.
using StoreTabFactory = std::function<QWidget*(const StoreTab& tab, const AppUser& user)>;

// The stores and stock screen: items, stores, stock movements and sales
// packages, and the entry to the Excel item import.
class InventoryManagementPage : public QWidget {
    Q_OBJECT
public:
    InventoryManagementPage(const AppUser& user, StoreTabFactory tabFactory,
                            QWidget* parent = nullptr);

    InventoryManagementLogic& logic() { return _logic; }
    QTabBar* tabBar() const { return _tabBar; }
    // nullptr for a user who may not import.
    QPushButton* importButton() const { return _import; }
    QWidget* tabPage(int index) const;
    // The import screen while it is open.
    ItemExcelImportPage* importPage() const { return _importPage; }

    void openExcelImport();

private:
    void importClosed(bool committed);

    InventoryManagementLogic _logic;
    StoreTabFactory _tabFactory;
    QStackedWidget* _screens;
    QTabBar* _tabBar;
    QPushButton* _import = nullptr;
    QStackedWidget* _tabs;
    ItemExcelImportPage* _importPage = nullptr;
};

}  // namespace wexa
