/*
 * Gives the statement's tables one look and makes the centred text shown when a table has no rows.
 */
#include "screens/statements/statement_widgets.h"

#include "ui/py_muted.h"
#include "ui/table_rows.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <algorithm>

namespace wexa::statement_widgets {

void setUpTable(QTableView* table) {
    table->verticalHeader()->hide();
    // Fixed keeps the user from dragging row heights; rows start at 46 pixels, above the least of
    // 42.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setMinimumSectionSize(42);
    table->verticalHeader()->setDefaultSectionSize(46);
    table->horizontalHeader()->setFixedHeight(42);
    table->horizontalHeader()->setMinimumSectionSize(70);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Changed on a copy, so the header keeps its font's family and size.
    QFont bold = table->horizontalHeader()->font();
    bold.setBold(true);
    table->horizontalHeader()->setFont(bold);
    setUpRowTable(table);
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
}

QLabel* centredText(const QString& text) {
    auto* label = new PyMuted(text, nullptr, Qt::AlignCenter);
    // Lets a long text break into lines instead of widening the tab.
    label->setWordWrap(true);
    return label;
}

}  // namespace wexa::statement_widgets
