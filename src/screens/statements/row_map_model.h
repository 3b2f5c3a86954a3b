#pragma once

#include "screens/statements/entity_statement_logic.h"
#include "support/row.h"

#include <QAbstractTableModel>
#include <QObject>

namespace wexa {

// The rows of one row-map tab as a table of the tab's columns.
class RowMapModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RowMapModel(RowTableColumns columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), _columns(std::move(columns)) {}
    void setRows(Rows rows);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    RowTableColumns _columns;
    Rows _rows;
};

}  // namespace wexa
