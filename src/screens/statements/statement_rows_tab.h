#pragma once

#include "screens/statements/entity_statement_logic.h"
#include "screens/statements/row_map_model.h"

#include <QWidget>

class QLabel;
class QStackedWidget;
class QTableView;

namespace wexa {

// One row-map tab: its title with the row count, and its rows as a table or
// the text that says there are none.
class StatementRowsTab : public QWidget {
    Q_OBJECT
public:
    StatementRowsTab(QString title, RowTableColumns columns, QWidget* parent = nullptr);
    void setRows(const Rows& rows);
    const QString& title() const { return _title; }
    QLabel* titleLabel() const { return _titleLabel; }
    QTableView* table() const { return _table; }
    bool showsTable() const;

private:
    QString _title;
    QLabel* _titleLabel;
    QStackedWidget* _body;
    QTableView* _table;
    RowMapModel* _model;
};

}  // namespace wexa
