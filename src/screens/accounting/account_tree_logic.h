#pragma once

#include "screens/accounting/account_ledger.h"

#include <QStringList>

namespace wexa {

// The account tree picker without its widgets: it filters the rows it was
// given and reads nothing itself.
class AccountTreeLogic {
public:
    explicit AccountTreeLogic(AccountBalanceRows rows) : _rows(std::move(rows)) {}

    // ALL, then the six account types, in the order of the type choice.
    static const QStringList& typeChoices();
    // The Arabic name of a type (any case); an unknown type as given.
    static QString typeLabel(const QString& type);
    static QString choiceLabel(const QString& choice);

    void setSearch(const QString& search) { _search = search.trimmed().toLower(); }
    void setType(const QString& type) { _type = type.isEmpty() ? QStringLiteral("ALL") : type; }
    // The rows that pass the type and the search, in the given order.
    AccountBalanceRows filtered() const;

    const AccountBalanceRows& rows() const { return _rows; }
    // Over all rows, whatever the filters: each line counted once, by its own account.
    double totalDebit() const;
    double totalCredit() const;
    double difference() const { return totalDebit() - totalCredit(); }
    // A difference of half a cent or more (or not a number) is a warning.
    bool differenceWarns() const;

private:
    AccountBalanceRows _rows;
    QString _search;
    QString _type = QStringLiteral("ALL");
};

}  // namespace wexa
