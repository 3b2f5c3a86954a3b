/*
 * Declares a read-only table model whose columns are functions from a row and a role to a value,
 * so one class serves tables with different columns.
 */
#pragma once

#include "support/row.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

namespace wexa {

// Rows shown through one function per column; nothing is built per row.
class RowsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Cell = std::function<QVariant(const Row& row, int role)>;
    RowsTableModel(QStringList headers, QList<Cell> cells, QObject* parent = nullptr);
    void setRows(const Rows& rows);
    const Rows& rows() const { return _rows; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList _headers;
    // Their number sets the column count. A column without a matching header falls back to the
    // base class's header.
    QList<Cell> _cells;
    Rows _rows;
};

}  // namespace wexa
