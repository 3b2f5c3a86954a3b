/*
 * Presents the flattened account rows to a Qt list view as two-line cards. setRows replaces the
 * rows and the selection together, and data derives text, font and background from that state on
 * request.
 */
#include "screens/accounting/account_cards_model.h"

#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/ledger_widgets.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "ui/latin_island.h"

#include <QColor>
#include <QFont>

namespace wexa {

namespace {

using namespace ledger_widgets;

using namespace accounting_text;

}  // namespace

void AccountCardsModel::setRows(const AccountBalanceRows& rows,
                                std::optional<qint64> selectedAccountId) {
    // The reset makes attached views drop their old indexes, which may point past the new rows.
    beginResetModel();
    _rows = rows;
    _selected = selectedAccountId;
    endResetModel();
}

int AccountCardsModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no children under a valid index.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant AccountCardsModel::data(const QModelIndex& index, int role) const {
    const AccountBalanceRow& row = _rows.at(index.row());
    if (role == Qt::DisplayRole) {
        const QString code = row.code.isEmpty() ? QStringLiteral("—") : row.code;
        const QStringList values{
            labelled(shared_text::kType, AccountTreeLogic::typeLabel(row.type)),
            labelled(shared_text::kDebit, latinIsland(moneyText(row.debit))),
            labelled(shared_text::kCredit, latinIsland(moneyText(row.credit))),
            labelled(kCardRolledDebit, latinIsland(moneyText(row.rolledDebit))),
            labelled(kCardRolledCredit, latinIsland(moneyText(row.rolledCredit))),
            labelled(shared_text::kBalance, latinIsland(moneyText(row.balance)))};
        // The code is filled in before the name is appended, so a "%1" inside an account name
        // stays as text. Depth 2 puts four blanks before the name.
        return QStringLiteral("[%1]  ").arg(code) + QString(row.depth * 2, QLatin1Char(' ')) +
               row.name + QStringLiteral("  ›\n") + values.join(QStringLiteral("   "));
    }
    if (role == Qt::FontRole && row.type.toUpper() == QLatin1String("HEADER")) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::BackgroundRole && _selected && *_selected == row.id) {
        // Alpha 40 of 255 leaves a light tint under the text.
        return QColor(0x1e, 0x88, 0xe5, 40);
    }
    return {};
}

}  // namespace wexa
