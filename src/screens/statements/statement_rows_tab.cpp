/*
 * Shows one list of rows under a title with their count, or a text in the table's place when there
 * are none. The constructor builds a stack of the two, and setRows() updates the title, the model
 * and the visible side together.
 */
#include "screens/statements/statement_rows_tab.h"

#include "reports/report_values.h"
#include "screens/statements/row_map_model.h"
#include "screens/statements/statement_widgets.h"
#include "ui/fitted_table.h"
#include "ui/py_table_scroll.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QHeaderView>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

namespace {

using namespace statement_widgets;

using namespace statement_text;

// Below this the table scrolls sideways.
constexpr int kLeastTableWidth = 640;

}  // namespace

// The title is more than a caption: it also chooses the empty text, and the page finds the tab and
// its rows by it.
StatementRowsTab::StatementRowsTab(QString title, RowTableColumns columns, QWidget* parent)
    : QWidget(parent),
      _title(std::move(title)),
      _titleLabel(boldLabel()),
      _body(new QStackedWidget),
      _table(new QTableView) {
    _model = new RowMapModel(std::move(columns), this);
    _table->setModel(_model);
    setUpTable(_table);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    auto* card = new WexaCard;
    card->body()->addWidget(_titleLabel);
    // Index 0 is the text and index 1 the table; setRows() and showsTable() rely on this order.
    _body->addWidget(centredText(EntityStatementLogic::emptyTableText(_title)));
    // Sideways scrolling only below what the columns' titles need.
    auto* scroll = new PyTableScroll(_table, kLeastTableWidth);
    fitTableInScroll(_table, scroll, kLeastTableWidth);
    _body->addWidget(scroll);
    card->body()->addWidget(_body, 1);
    column->addWidget(card, 1);
    // Gives the title a count of 0 and shows the text until the first rows arrive.
    setRows({});
}

void StatementRowsTab::setRows(const Rows& rows) {
    _titleLabel->setText(EntityStatementLogic::tableTitle(_title, static_cast<int>(rows.size())));
    _model->setRows(rows);
    _body->setCurrentIndex(rows.isEmpty() ? 0 : 1);
}

bool StatementRowsTab::showsTable() const {
    return _body->currentIndex() == 1;
}

}  // namespace wexa
