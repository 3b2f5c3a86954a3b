/*
 * Serves a list of keyed rows as a read-only table, where the column list decides which key each
 * column shows. A cell is looked up by its column's key and turned into text by
 * EntityStatementLogic::cellText.
 */
#include "screens/statements/row_map_model.h"

#include "reports/report_values.h"
#include "screens/statements/entity_statement_logic.h"

#include <algorithm>

namespace wexa {

void RowMapModel::setRows(Rows rows) {
    // The reset makes views drop their indexes into the old rows.
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

// A valid parent is a cell, and cells of a flat table have no children.
int RowMapModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int RowMapModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_columns.keys.size());
}

QVariant RowMapModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignLeading | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    // The key goes along with the value, so the text can depend on the column.
    const QString& key = _columns.keys.value(index.column());
    return EntityStatementLogic::cellText(key, _rows[index.row()].value(key));
}

QVariant RowMapModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return _columns.headers.value(section);
}

}  // namespace wexa
