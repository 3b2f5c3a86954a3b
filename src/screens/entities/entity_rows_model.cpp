/*
 * Feeds the records grid from its own copy of the rows: setRows() replaces columns, labels and
 * rows inside one model reset, and the view then asks data() for the cells it needs. A column
 * number indexes both _columns and _labels, so the two lists must be filled together and in the
 * same order.
 */
#include "screens/entities/entity_rows_model.h"

#include "ui/latin_island.h"

#include <algorithm>

namespace wexa {

EntityRowsModel::EntityRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void EntityRowsModel::setRows(const TableDefinition& definition, const QStringList& columns,
                              const Rows& rows) {
    beginResetModel();
    _columns = columns;
    _labels.clear();
    for (const QString& column : columns)
        _labels.append(definition.label(column));
    _rows = rows;
    endResetModel();
}

int EntityRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int EntityRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_columns.size());
}

QVariant EntityRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QString& column = _columns.at(index.column());
    // simplified() turns line breaks and runs of spaces into single spaces, so a multi-line value
    // fits one row: "a\n  b" becomes "a b", in the tooltip too.
    const QString text =
        entity_fields::cellText(column, _rows.at(index.row()).value(column)).simplified();
    // A number keeps its minus in front inside the right-to-left table.
    if (entity_fields::isNumericField(column) && !text.isEmpty())
        return latinIsland(text);
    return text;
}

QVariant EntityRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return _labels.value(section);
}

}  // namespace wexa
