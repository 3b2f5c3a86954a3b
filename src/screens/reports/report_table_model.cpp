/*
 * Presents shared report rows to a view through a list of visible column indexes. A view column is
 * a position in that list, not a report column: with {0, 2, 5}, view column 1 shows report column
 * 2. Cells and titles are translated through the same list, which keeps them matched.
 */
#include "screens/reports/report_table_model.h"

namespace wexa {

ReportTableModel::ReportTableModel(QObject* parent)
    : QAbstractTableModel(parent), _rows(reports::listedRows()) {}

void ReportTableModel::setReport(const QStringList& headers, reports::SharedRows rows,
                                 const QList<int>& visible) {
    // The three fields change between begin and end, so a view never pairs new columns with old
    // rows.
    beginResetModel();
    _headers = headers;
    _rows = rows ? std::move(rows) : reports::listedRows();
    _visible = visible;
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table has rows only under the invalid root index; a cell must report no children.
    return parent.isValid() ? 0 : _rows->size();
}

int ReportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_visible.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    return _rows->cell(index.row(), _visible.value(index.column()));
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // A section past the list becomes -1, for which value() gives an empty title.
    return _headers.value(_visible.value(section, -1));
}

}  // namespace wexa
