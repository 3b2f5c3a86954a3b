/*
 * Stacks a page header over a tab widget and has the given factory build one table screen per tab,
 * all in the constructor. The screens are also kept in a list so that a restart can pass each one
 * to the reload callback.
 */
#include "screens/accounting/official_tabbed_data_page.h"

#include "ui/page_header.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace wexa {

OfficialTabbedDataPage::OfficialTabbedDataPage(const QString& title, const QString& subtitle,
                                               const QList<Tab>& tabs, const AppUser& user,
                                               const TablePageFactory& tables, QWidget* parent)
    : QWidget(parent), _tabs(new QTabWidget) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PageHeader(title, subtitle));
    for (const Tab& tab : tabs) {
        QWidget* table = tables({tab.title, {tab.table}, tab.readOnly, user, tab.permissionPrefix});
        _tables.append(table);
        _tabs->addTab(table, tab.title);
    }
    column->addWidget(_tabs, 1);
}

void OfficialTabbedDataPage::restart() {
    _tabs->setCurrentIndex(0);
    // Without a reload callback a restart only returns to the first tab.
    if (!_reload) {
        return;
    }
    for (QWidget* table : std::as_const(_tables)) {
        _reload(table);
    }
}

}  // namespace wexa
