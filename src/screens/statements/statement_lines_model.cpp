/*
 * Serves the statement's lines as a read-only table of eight columns, with the running balance
 * taken from a second list by row number. The columns' order is fixed in data() and has to agree
 * with statementHeaders().
 */
#include "screens/statements/statement_lines_model.h"

#include "reports/report_values.h"
#include "screens/statements/entity_statement_logic.h"
#include "support/money.h"

#include <algorithm>

namespace wexa {

// Both lists change inside one reset, so no view sees new lines beside old balances.
void StatementLinesModel::setLines(QList<EntityStatementLine> lines, QList<double> balances) {
    beginResetModel();
    _lines = std::move(lines);
    _balances = std::move(balances);
    endResetModel();
}

int StatementLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_lines.size());
}

int StatementLinesModel::columnCount(const QModelIndex& parent) const {
    // One for each case in data(), 0 to 7; a new column changes both.
    return parent.isValid() ? 0 : 8;
}

QVariant StatementLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _lines.size()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignLeading | Qt::AlignVCenter);
    }
    // The tooltip gives the same text as the cell, so a cut description can be read whole.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    const EntityStatementLine& line = _lines[index.row()];
    switch (index.column()) {
        case 0:
            return line.date;
        case 1:
            return line.reference;
        case 2:
            return line.kind;
        case 3:
            return line.description;
        case 4:
            return moneyText(line.debit);
        case 5:
            return moneyText(line.credit);
        case 6:
            // A row without a balance reads as 0 here instead of going past the list's end. This
            // case number is kBalanceColumn, which the page uses for the bold.
            return moneyText(_balances.value(index.row()));
        case 7:
            return line.status;
        default:
            return {};
    }
}

QVariant StatementLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return EntityStatementLogic::statementHeaders().value(section);
}

}  // namespace wexa
