/*
 * Shows the lines of ReturnLogic as a table of nine columns in which only the quantity can be
 * edited. The model keeps no copy and reads _state each time, so _state has to outlive it, and a
 * change made there directly needs a reset before the view shows it. An edit runs from setData to
 * applyText, which stores the text, announces the changed cells and emits quantitiesChanged for
 * whoever shows totals.
 */
#include "screens/invoices/returns/return_lines_model.h"

#include "screens/invoices/returns/archive_texts.h"
#include "support/money.h"
#include "support/shared_texts.h"

#include <QFont>

namespace wexa {

ReturnLinesModel::ReturnLinesModel(returns::ReturnLogic& state, QObject* parent)
    : QAbstractTableModel(parent), _state(state) {}

// The lines have already changed in _state by now; the pair with nothing between only makes the
// views read everything again.
void ReturnLinesModel::reset() {
    beginResetModel();
    endResetModel();
}

bool ReturnLinesModel::applyText(int row, const QString& typed) {
    const bool clamped = _state.setQuantityText(row, typed);
    // The stored text may differ from the typed one after clamping, and the total follows it, so
    // columns 6 to 8 are announced.
    emit dataChanged(index(row, kQtyColumn), index(row, columnCount() - 1));
    emit quantitiesChanged();
    return clamped;
}

int ReturnLinesModel::rowCount(const QModelIndex& parent) const {
    // A cell has no children, so a valid parent gives 0; otherwise the table would look like a
    // tree.
    return parent.isValid() ? 0 : static_cast<int>(_state.lines().size());
}

int ReturnLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 9;
}

QVariant ReturnLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _state.lines().size())
        return {};
    const returns::ReturnLine& line = _state.lines().at(index.row());
    // The name in column 1 keeps the view's default alignment; the other columns are centred.
    if (role == Qt::TextAlignmentRole)
        return index.column() == 1 ? QVariant() : QVariant(int(Qt::AlignCenter));
    if (role == Qt::FontRole && (index.column() == 5 || index.column() == 8)) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // The editor gets the text as stored, not a formatted number, so an empty quantity opens
    // empty.
    if (role == Qt::EditRole && index.column() == kQtyColumn)
        return line.qtyText;
    if (role != Qt::DisplayRole)
        return {};
    const auto two = [](double v) { return moneyText(v); };
    switch (index.column()) {
        case 0:
            return QString::number(line.itemId);
        case 1:
            return line.name;
        case 2:
            return line.unitName;
        case 3:
            return two(line.originalQty);
        case 4:
            return two(line.previouslyReturned);
        case 5:
            return two(line.remaining);
        case 6:
            return line.qtyText;
        case 7:
            return two(line.price);
        default:
            return two(line.total());
    }
}

bool ReturnLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != kQtyColumn)
        return false;
    // A clamped text still counts as accepted, so the result of applyText isn't needed.
    applyText(index.row(), value.toString());
    return true;
}

Qt::ItemFlags ReturnLinesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == kQtyColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ReturnLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The order has to match the column numbers in data(); the names carry no link to them.
    const QStringList headers = {
        archive_text::kColumnId,
        shared_text::kItem,
        shared_text::kUnit,
        _state.isSales() ? archive_text::kColumnSold : archive_text::kColumnBought,
        archive_text::kColumnPrevious,
        archive_text::kColumnRemaining,
        archive_text::kColumnQty,
        shared_text::kPrice,
        shared_text::kTotal};
    return headers.value(section);
}

}  // namespace wexa
