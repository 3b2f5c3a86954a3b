/*
 * Feeds the list view from a preview it does not own. _shown maps each view row to an index in the
 * preview's rows, so a new filter only swaps that list. The preview pointer must stay valid until
 * the next setRows().
 */
#include "screens/stock/import_rows_model.h"

namespace wexa {

ImportRowsModel::ImportRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void ImportRowsModel::setRows(const ItemImportPreview* preview, QList<int> shown) {
    beginResetModel();
    _preview = preview;
    _shown = std::move(shown);
    endResetModel();
}

void ImportRowsModel::refreshLines() {
    if (!_shown.isEmpty())
        emit dataChanged(index(0), index(static_cast<int>(_shown.size()) - 1));
}

int ImportRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || _preview == nullptr ? 0 : static_cast<int>(_shown.size());
}

QVariant ImportRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || _preview == nullptr || index.row() >= _shown.size())
        return {};
    // With _shown holding 4 and 9, view row 1 reads preview row 9.
    const ItemImportPreviewRow& row = _preview->rows.at(_shown.at(index.row()));
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return row.rawName;
        case LineRole:
            return QVariant::fromValue(ItemImportLogic::rowLine(row));
        case PreviewIndexRole:
            return _shown.at(index.row());
        case DetailCountRole:
            // A role of its own, so measuring a line does not have to build its texts.
            return ItemImportLogic::detailCount(row);
        default:
            return {};
    }
}

}  // namespace wexa
