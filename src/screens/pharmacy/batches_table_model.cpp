/*
 * Serves batch lines to a table view from its own copy, which setLines() replaces as a whole. The
 * texts are ready-made, so data() merely picks a field by column, and the expired flag travels
 * under a role of its own for a view or subclass to use.
 */
#include "screens/pharmacy/batches_table_model.h"

#include "screens/pharmacy/pharmacy_texts.h"
#include "support/shared_texts.h"

namespace wexa {

using namespace pharmacy_text;

BatchesTableModel::BatchesTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void BatchesTableModel::setLines(std::vector<BatchLine> lines) {
    beginResetModel();
    // The swap sits between the begin and end of the reset, so views drop their old indexes before
    // the lines behind them go away.
    _lines = std::move(lines);
    endResetModel();
}

int BatchesTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child level, which a flat table does not have.
    return parent.isValid() ? 0 : static_cast<int>(_lines.size());
}

int BatchesTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BatchesTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const BatchLine& line = lineAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case Drug:
                    return line.name;
                case Lot:
                    return line.lot;
                case Expiry:
                    return line.expiry;
                case Days:
                    return line.days;
                case Quantity:
                    return line.quantity;
                case Cost:
                    return line.cost;
                case Status:
                    return line.status;
                default:
                    return {};
            }
        // Answered without looking at the column, so a whole row can be painted from any of its
        // cells.
        case kExpiredRole:
            return line.expired;
        default:
            return {};
    }
}

QVariant BatchesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // Built once, on the first call. The order must match Column: section 3, Days, takes
    // kColumnDays.
    static const QStringList titles{pharmacy_text::kColumnDrug,
                                    pharmacy_text::kColumnLot,
                                    pharmacy_text::kColumnExpiry,
                                    pharmacy_text::kColumnDays,
                                    shared_text::kQuantity,
                                    shared_text::kCost,
                                    kStatus};
    return titles.value(section);
}

}  // namespace wexa
