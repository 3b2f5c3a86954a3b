/*
 * Serves stored rows to a view, working out each cell's text only when the view asks for it.
 * setRows replaces columns, labels, rows and the actions flag together, and the other methods read
 * that state.
 */
#include "screens/shell/record_table_model.h"

#include "screens/shell/shell_texts.h"

namespace wexa {

RecordTableModel::RecordTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordTableModel::setRows(const TableDefinition& definition, const QStringList& columns,
                               const Rows& rows, bool actions) {
    // Every field changes between begin and end, so no view sees new columns with old rows.
    beginResetModel();
    _columns = columns;
    _labels.clear();
    for (const QString& column : columns)
        _labels.append(definition.label(column));
    _rows = rows;
    _actions = actions;
    endResetModel();
}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_columns.size()) + (_actions ? 1 : 0);
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
    // With three columns and actions on, columnCount gives 4, and index 3 stops here with no text.
    if (!index.isValid() || index.column() >= _columns.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Made per painted cell: a 100k-row list costs nothing until rows are painted.
    const Row& row = _rows.at(index.row());
    const QString& column = _columns.at(index.column());
    // simplified() turns line breaks into single spaces, keeping a cell on one line.
    return GenericTableLogic::listText(column, row.value(column)).simplified();
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section < _labels.size() ? _labels.at(section) : shell_text::kActions;
}

}  // namespace wexa
