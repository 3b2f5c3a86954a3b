#include "screens/accounting/account_tree_logic.h"

#include "screens/accounting/accounting_texts.h"
#include "support/money.h"

#include <cmath>

namespace wexa {

using namespace accounting_text;

QString AccountTreeLogic::choiceLabel(const QString& choice) {
    return choice == QLatin1String("ALL") ? kAllTypes : typeLabel(choice);
}

const QStringList& AccountTreeLogic::typeChoices() {
    static const QStringList choices{"ALL",    "HEADER",  "ASSET",  "LIABILITY",
                                     "EQUITY", "REVENUE", "EXPENSE"};
    return choices;
}

QString AccountTreeLogic::typeLabel(const QString& type) {
    static const QHash<QString, QString> labels{
        {"HEADER", kTypeHeader}, {"ASSET", kTypeAsset},     {"LIABILITY", kTypeLiability},
        {"EQUITY", kTypeEquity}, {"REVENUE", kTypeRevenue}, {"EXPENSE", kTypeExpense}};
    return labels.value(type.toUpper(), type);
}

AccountBalanceRows AccountTreeLogic::filtered() const {
    AccountBalanceRows out;
    for (const AccountBalanceRow& row : _rows) {
        if (_type != QLatin1String("ALL") && row.type.toUpper() != _type) {
            continue;
        }
        if (!_search.isEmpty() && !row.code.toLower().contains(_search) &&
            !row.name.toLower().contains(_search) &&
            !typeLabel(row.type).toLower().contains(_search)) {
            continue;
        }
        out.append(row);
    }
    return out;
}

double AccountTreeLogic::totalDebit() const {
    double total = 0;
    for (const AccountBalanceRow& row : _rows) {
        total += row.debit;
    }
    return total;
}

double AccountTreeLogic::totalCredit() const {
    double total = 0;
    for (const AccountBalanceRow& row : _rows) {
        total += row.credit;
    }
    return total;
}

bool AccountTreeLogic::differenceWarns() const {
    const double gap = std::fabs(difference());
    return std::isnan(gap) || !isZeroMoney(gap);
}

}  // namespace wexa
