/*
 * Feeds the card list to a Qt table view as ready-made text. setLines() swaps in a whole new list,
 * and data() picks a CardLine by row and one of its strings by column. No value is formatted or
 * edited here.
 */
#include "screens/pharmacy/cards_table_model.h"

#include "screens/pharmacy/pharmacy_texts.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

namespace wexa {

using namespace pharmacy_text;

CardsTableModel::CardsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void CardsTableModel::setLines(std::vector<CardLine> lines) {
    // The reset pair makes attached views drop their old indexes; changing _lines outside it would
    // leave them working with a stale row count.
    beginResetModel();
    _lines = std::move(lines);
    endResetModel();
}

// A valid parent is a cell, and cells of a flat table have no children, hence 0.
int CardsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_lines.size());
}

int CardsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CardsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const CardLine& line = lineAt(index.row());
    // Answered before the role filter below and for any column, because the Rx column has no
    // display text of its own.
    if (role == kPrescriptionRole) {
        return line.prescription;
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
        case Item:
            return line.name;
        case Generic:
            return line.generic;
        case Strength:
            return line.strength;
        case Form:
            return line.form;
        case Packing:
            return line.packing;
        case Stock:
            return line.stock;
        case Reorder:
            return line.reorder;
        case Edit:
            return ui_text::kColumnEdit;
        default:
            return {};
    }
}

QVariant CardsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // Same order as the Column enum; a section outside the list gives an empty string.
    static const QStringList titles{
        shared_text::kItem,         pharmacy_text::kColumnGeneric, ui_text::kNewItemStrength,
        pharmacy_text::kColumnForm, pharmacy_text::kColumnPacking, shared_text::kBalance,
        pharmacy_text::kColumnRx,   pharmacy_text::kColumnReorder, ui_text::kColumnEdit};
    return titles.value(section);
}

}  // namespace wexa
