/*
 * Shows the stores screen as a tab bar over stacked table pages and puts the import page in front
 * when asked. Two stacks are nested: _screens switches between the main view at index 0 and the
 * import page, and _tabs holds one page per tab in the order of the tab bar. When the import page
 * emits closed, importClosed() drops it and, after a commit, replaces the items table.
 */
#include "screens/stock/inventory_management_page.h"

#include "screens/stock/item_excel_import_page.h"
#include "screens/stock/stock_texts.h"
#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/page_header.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace wexa {

InventoryManagementPage::InventoryManagementPage(const AppUser& user, StoreTabFactory tabFactory,
                                                 QWidget* parent)
    : QWidget(parent), _logic(user), _tabFactory(std::move(tabFactory)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _screens = new QStackedWidget;
    outer->addWidget(_screens);

    auto* main = new QWidget;
    auto* layout = new QVBoxLayout(main);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(new PageHeader(stock_text::kStoresTitle, stock_text::kStoresSubtitle));

    auto* tabRow = new QHBoxLayout;
    _tabBar = new QTabBar;
    _tabBar->setUsesScrollButtons(true);
    _tabBar->setExpanding(false);
    _tabBar->setDrawBase(false);
    _tabs = new QStackedWidget;
    for (const StoreTab& tab : InventoryManagementLogic::tabs()) {
        _tabBar->addTab(tab.label);
        // The factory must return a widget, not nullptr; the stack then becomes its parent.
        QWidget* page = _tabFactory(tab, _logic.user());
        page->setObjectName(tab.tables.first() == QLatin1String("items") ? _logic.itemsTabIdentity()
                                                                         : tab.tables.first());
        _tabs->addWidget(page);
    }
    tabRow->addWidget(_tabBar, 1);
    if (_logic.canImport()) {
        _import = new QPushButton(stock_text::kImportTitle);
        onThemeChange(_import, [this] {
            _import->setIcon(
                MaterialIcon::icon(QStringLiteral("upload_file"), AppTheme::text(_import)));
        });
        connect(_import, &QPushButton::clicked, this, &InventoryManagementPage::openExcelImport);
        tabRow->addWidget(_import);
    }
    layout->addLayout(tabRow);
    layout->addWidget(_tabs, 1);
    // Connected once the tabs are in: both sides start at index 0, and from then on equal indexes
    // keep them in step.
    connect(_tabBar, &QTabBar::currentChanged, _tabs, &QStackedWidget::setCurrentIndex);
    _screens->addWidget(main);
}

QWidget* InventoryManagementPage::tabPage(int index) const {
    return _tabs->widget(index);
}

void InventoryManagementPage::openExcelImport() {
    // A second call while the import page is open does nothing. The permission is checked here
    // too, as the method is public and can be called without the button.
    if (_importPage != nullptr || !_logic.canImport())
        return;
    _importPage = new ItemExcelImportPage(_logic.user());
    connect(_importPage, &ItemExcelImportPage::closed, this,
            &InventoryManagementPage::importClosed);
    _screens->addWidget(_importPage);
    _screens->setCurrentWidget(_importPage);
    _importPage->pickButton()->setFocus();
}

void InventoryManagementPage::importClosed(bool committed) {
    _screens->setCurrentIndex(0);
    if (_importPage != nullptr) {
        _screens->removeWidget(_importPage);
        // This runs inside a signal of the import page itself, so the page may only be deleted
        // once its own code has returned.
        _importPage->deleteLater();
        _importPage = nullptr;
    }
    if (!_logic.importClosed(committed))
        return;
    // A fresh items table loads the new items.
    const StoreTab tab = InventoryManagementLogic::tabs().first();
    QWidget* old = _tabs->widget(0);
    QWidget* fresh = _tabFactory(tab, _logic.user());
    fresh->setObjectName(_logic.itemsTabIdentity());
    // The fresh page goes in at index 0 so that tabs and pages still match. Removing the old one
    // can change the current page, which the tab bar's index then restores.
    _tabs->insertWidget(0, fresh);
    _tabs->removeWidget(old);
    old->deleteLater();
    _tabs->setCurrentIndex(_tabBar->currentIndex());
}

}  // namespace wexa
