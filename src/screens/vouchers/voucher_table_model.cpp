/*
 * Serves the rows it was last given to the table view, leaving column titles and cell texts to
 * VoucherHistoryLogic.
 */
#include "screens/vouchers/voucher_table_model.h"

#include "screens/vouchers/voucher_history_logic.h"

namespace wexa {

// The whole list is swapped inside a model reset, so views drop their old indexes, selection
// included.
void VoucherTableModel::setRows(Rows rows) {
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

int VoucherTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int VoucherTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(VoucherHistoryLogic::columnLabels().size());
}

QVariant VoucherTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    // The tooltip repeats the cell's text, so a value cut off by a narrow column can still be
    // read.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return VoucherHistoryLogic::cell(_rows.at(index.row()), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant VoucherTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return VoucherHistoryLogic::columnLabels().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace wexa
