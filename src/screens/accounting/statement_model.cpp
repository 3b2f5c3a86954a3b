/*
 * Presents statement lines as a seven-column read-only table. Setting a statement swaps all lines
 * inside a model reset, after which the views ask again for counts, cells and headers. The column
 * numbers in the cell switch, the column count and the header list have to stay in step.
 */
#include "screens/accounting/statement_model.h"

#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/ledger_widgets.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/time_text.h"

namespace wexa {

namespace {

using namespace ledger_widgets;

using namespace accounting_text;

}  // namespace

void StatementModel::setStatement(const Statement& statement) {
    // The reset pair makes attached views drop their old indexes; without it they could ask for
    // rows the new list does not have.
    beginResetModel();
    _lines = statement.lines;
    endResetModel();
}

int StatementModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(_lines.size());
}

int StatementModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 7;
}

QVariant StatementModel::data(const QModelIndex& index, int role) const {
    const StatementLine& line = _lines.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case 0:
                return dateText(line.date);
            case 1:
                return line.description;
            case 2:
                return line.referenceType + QStringLiteral(" #") +
                       QString::number(line.referenceId);
            case 3:
                return line.posted ? kStatusPosted : kStatusPending;
            case 4:
                return moneyText(line.debit);
            case 5:
                return moneyText(line.credit);
            case 6:
                return moneyText(line.runningBalance);
            default:
                return {};
        }
    }
    // Columns 4 to 6 are the amounts. AlignAbsolute keeps them on the left in a right-to-left
    // layout too, where Qt would otherwise mirror AlignLeft to the right.
    if (role == Qt::TextAlignmentRole && index.column() >= 4) {
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignAbsolute | Qt::AlignLeft);
    }
    if (role == Qt::FontRole && index.column() == 6) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant StatementModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // Same order as the columns in data(); value() yields an empty string for a section outside
    // the list.
    static const QStringList headers{shared_text::kDate,      shared_text::kParticulars,
                                     shared_text::kReference, shared_text::kStatus,
                                     shared_text::kDebit,     shared_text::kCredit,
                                     shared_text::kBalance};
    return headers.value(section);
}

}  // namespace wexa
