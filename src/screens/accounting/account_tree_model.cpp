#include "screens/accounting/account_tree_model.h"

#include "screens/accounting/accounting_texts.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "ui/app_theme.h"
#include "ui/icons.h"

#include <QFont>

namespace wexa {

namespace {

using namespace accounting_text;

}  // namespace

void AccountTreeModel::setRows(const AccountBalanceRows& rows) {
    beginResetModel();
    _rows = rows;
    endResetModel();
}

int AccountTreeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int AccountTreeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 8;
}

QVariant AccountTreeModel::data(const QModelIndex& index, int role) const {
    const AccountBalanceRow& row = _rows.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case 0:
                return row.code.isEmpty() ? QStringLiteral("—") : row.code;
            case 1:
                return QString(row.depth * 3, QLatin1Char(' ')) +
                       (row.depth > 0 ? QStringLiteral("↳ ") : QString()) + row.name;
            case 2:
                return AccountTreeLogic::typeLabel(row.type);
            case 3:
                return moneyText(row.debit);
            case 4:
                return moneyText(row.credit);
            case 5:
                return kRolledTotals.arg(moneyText(row.rolledDebit), moneyText(row.rolledCredit));
            case 6:
                return moneyText(row.balance);
            default:
                return {};
        }
    }
    if (role == Qt::FontRole &&
        (index.column() == 6 ||
         (index.column() == 1 && row.type.toUpper() == QLatin1String("HEADER")))) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::ToolTipRole && (index.column() == 1 || index.column() == 7)) {
        return kOpenStatementTip;
    }
    // The statement button of the row; a click on it picks the row like any cell.
    if (role == Qt::DecorationRole && index.column() == 7) {
        return MaterialIcon::icon(QStringLiteral("receipt_long"), AppTheme::light().primary, 20);
    }
    if (role == Qt::TextAlignmentRole && index.column() == 7) {
        return int(Qt::AlignCenter);
    }
    return {};
}

QVariant AccountTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const QStringList headers{shared_text::kCode,
                                     shared_text::kAccount,
                                     shared_text::kType,
                                     accounting_text::kColumnOwnDebit,
                                     accounting_text::kColumnOwnCredit,
                                     accounting_text::kColumnRolled,
                                     shared_text::kBalance,
                                     accounting_text::kColumnStatement};
    return headers.value(section);
}

}  // namespace wexa
