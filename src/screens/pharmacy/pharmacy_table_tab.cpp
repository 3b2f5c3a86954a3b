#include "screens/pharmacy/pharmacy_table_tab.h"

#include "ui/busy_indicator.h"
#include "ui/table_rows.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

namespace wexa {

namespace {

QTableView* makeTable(QAbstractItemModel* model) {
    auto* table = new QTableView;
    table->setModel(model);
    setUpRowTable(table);
    table->verticalHeader()->setDefaultSectionSize(38);
    table->horizontalHeader()->setMinimumHeight(40);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

// The framed table of the cards and batches tabs: it scrolls both ways itself,
// its columns sized to their texts, the names taking what the short columns
// leave, and keeping a readable width on a narrow window.
QWidget* tableBox(QTableView* table, int columnWidth) {
    keepColumnsFitted(table, table->model()->columnCount() * columnWidth * 2 / 3);
    table->setMinimumHeight(240);
    return table;
}

}  // namespace

PharmacyTableTab::PharmacyTableTab(const AppUser& user, QWidget* parent)
    : QWidget(parent), _user(user) {}

QLineEdit* PharmacyTableTab::makeSearch(const QString& hint, int minimumWidth) {
    _search = new QLineEdit;
    _search->setPlaceholderText(hint);
    _search->setMinimumWidth(minimumWidth);
    _search->setClearButtonEnabled(true);
    return _search;
}

void PharmacyTableTab::placeTable(QVBoxLayout* column, QAbstractItemModel* model, int columnWidth,
                                  int actionColumn, std::function<void(int)> act) {
    _spinner = new BusyIndicator(this, 28);
    column->addWidget(_spinner, 0, Qt::AlignCenter);
    _table = makeTable(model);
    _scroll = tableBox(_table, columnWidth);
    column->addWidget(_scroll, 1);
    _scroll->hide();
    connect(_table, &QTableView::activated, this,
            [act](const QModelIndex& index) { act(index.row()); });
    connect(_table, &QTableView::clicked, this, [act, actionColumn](const QModelIndex& index) {
        if (index.column() == actionColumn)
            act(index.row());
    });
}

void PharmacyTableTab::refresh() {
    // Later reads replace the table in place, without the spinner.
    _spinner->setVisible(_loading && _firstLoad);
    _scroll->setVisible(!_firstLoad);
}

}  // namespace wexa
