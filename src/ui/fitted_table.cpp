/*
 * Ties a table's least width inside its scroll to the width of its visible column titles. An
 * object owned by the table recomputes it when the column count changes, a header text changes or
 * the model resets.
 */
#include "ui/fitted_table.h"

#include "ui/py_table_scroll.h"
#include "ui/table_rows.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>

#include <algorithm>

namespace wexa {

int columnTitlesWidth(const QTableView* table) {
    const QHeaderView* header = table->horizontalHeader();
    int width = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column)) {
            width += header->sectionSizeHint(column);
        }
    }
    return width;
}

namespace {

class ScrollRoomKeeper : public QObject {
public:
    ScrollRoomKeeper(QTableView* table, PyTableScroll* scroll, int least)
        : QObject(table), _table(table), _scroll(scroll), _least(least) {
        follow();
        connect(table->horizontalHeader(), &QHeaderView::sectionCountChanged, this,
                [this] { follow(); });
    }

private:
    void follow() {
        // Remembering the model keeps repeated calls from connecting to it twice; a replaced model
        // is picked up at the next call.
        if (QAbstractItemModel* model = _table->model(); model != nullptr && model != _watched) {
            _watched = model;
            connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { follow(); });
            connect(model, &QAbstractItemModel::modelReset, this, [this] { follow(); });
        }
        if (_scroll != nullptr) {
            // The larger demand wins: titles of 640 with a least of 500 give 640.
            _scroll->setMinWidth(std::max(_least, columnTitlesWidth(_table)));
        }
    }

    QTableView* _table;
    // Guarded because the scroll may be destroyed before the table.
    QPointer<PyTableScroll> _scroll;
    int _least;
    QPointer<QAbstractItemModel> _watched;
};

}  // namespace

void fitTableInScroll(QTableView* table, PyTableScroll* scroll, int least) {
    keepColumnsFitted(table);
    new ScrollRoomKeeper(table, scroll, least);
}

}  // namespace wexa
