/*
 * Answers a table view's questions straight from the stored rows, calling the column's function
 * each time a cell is asked for.
 */
#include "screens/invoices/shared/rows_table_model.h"

namespace wexa {

RowsTableModel::RowsTableModel(QStringList headers, QList<Cell> cells, QObject* parent)
    : QAbstractTableModel(parent), _headers(std::move(headers)), _cells(std::move(cells)) {}

void RowsTableModel::setRows(const Rows& rows) {
    // The reset tells attached views to drop their old indexes before the rows are replaced.
    beginResetModel();
    _rows = rows;
    endResetModel();
}

int RowsTableModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent gets 0, as a flat table must.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int RowsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_cells.size());
}

QVariant RowsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    // Columns after the first are centred here; the first column's function decides its own
    // alignment.
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return int(Qt::AlignCenter);
    return _cells.at(index.column())(_rows.at(index.row()), role);
}

QVariant RowsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < _headers.size())
        return _headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace wexa
