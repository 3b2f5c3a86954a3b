/*
 * Turns each statement line into one display string, so a plain list view can show it as a card.
 * Setting a statement replaces all lines at once, and the text is put together anew whenever the
 * view asks for it.
 */
#include "screens/accounting/statement_cards_model.h"

#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/ledger_widgets.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "ui/latin_island.h"

namespace wexa {

namespace {

using namespace ledger_widgets;

using namespace accounting_text;

}  // namespace

void StatementCardsModel::setStatement(const Statement& statement) {
    beginResetModel();
    _lines = statement.lines;
    endResetModel();
}

int StatementCardsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_lines.size());
}

// The first text line holds description and date, the second the labelled values. A line with
// debit 50 and credit 0 shows reference, status, debit and balance, without a credit entry.
QVariant StatementCardsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    const StatementLine& line = _lines.at(index.row());
    const QString description = line.description.trimmed();
    QStringList values{
        labelled(shared_text::kReference,
                 line.referenceType + QStringLiteral(" #") + QString::number(line.referenceId)),
        labelled(shared_text::kStatus, line.posted ? kStatusPosted : kStatusPending)};
    if (line.debit != 0) {
        values.append(labelled(shared_text::kDebit, latinIsland(moneyText(line.debit))));
    }
    if (line.credit != 0) {
        values.append(labelled(shared_text::kCredit, latinIsland(moneyText(line.credit))));
    }
    // The balance is added even when it is zero, unlike debit and credit.
    values.append(labelled(shared_text::kBalance, latinIsland(moneyText(line.runningBalance))));
    return (description.isEmpty() ? kMovementFallback : description) + QStringLiteral("   ") +
           latinIsland(dateText(line.date)) + u'\n' + values.join(QStringLiteral("   "));
}

}  // namespace wexa
