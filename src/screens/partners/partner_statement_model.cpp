/*
 * Turns the statement rows into display text for a table view. The view asks for cells by column
 * number, and data() maps each number to a key of the row: columns 0 to 3 are texts, 4 to 7
 * amounts. The column count, the headers and this mapping hold the same order separately and have
 * to be changed together.
 */
#include "screens/partners/partner_statement_model.h"

#include "screens/partners/partners_texts.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <algorithm>

namespace wexa {

namespace {

using namespace partners_text;

}  // namespace

void PartnerStatementModel::setRows(const Rows& rows) {
    // The reset makes attached views drop their old indexes and ask for everything again; the rows
    // may be replaced only between the two calls.
    beginResetModel();
    _rows = rows;
    endResetModel();
}

int PartnerStatementModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int PartnerStatementModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 8;
}

QVariant PartnerStatementModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size()) {
        return {};
    }
    const Row& row = _rows.at(index.row());
    // Column 7, the running balance, stands out in bold.
    if (role == Qt::FontRole && index.column() == 7) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // Leading follows the layout direction, so amounts start at the right in a right-to-left
    // window.
    if (role == Qt::TextAlignmentRole && index.column() >= 4) {
        return QVariant(Qt::AlignLeading | Qt::AlignVCenter);
    }
    // The tooltip repeats the cell's text, which helps when the column is too narrow for it.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (index.column()) {
        case 0:
            return dateText(toText(row.value("date")));
        case 1:
            return toText(row.value("reference_type")) + kReferenceSeparator +
                   toText(row.value("reference_id"));
        case 2:
            return toText(row.value("description"));
        case 3:
            return toText(row.value("account_name"));
        default:
            break;
    }
    // Column 4 reads index 0, "debit", and column 7 index 3, "running_balance". A further column
    // needs its own case or entry, or the index would run past the array.
    static const char* const amounts[] = {"debit", "credit", "movement", "running_balance"};
    return PartnersLogic::money(row.value(QLatin1String(amounts[index.column() - 4])));
}

QVariant PartnerStatementModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    const QStringList headers{shared_text::kDate,        shared_text::kReference,
                              shared_text::kParticulars, shared_text::kAccount,
                              shared_text::kDebit,       shared_text::kCredit,
                              kMovementColumn,           shared_text::kBalance};
    // value() gives an empty text for a section outside the list.
    return headers.value(section);
}

}  // namespace wexa
