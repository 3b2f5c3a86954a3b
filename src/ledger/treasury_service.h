#pragma once

#include <QList>
#include <QString>

namespace wexa {

// Posted cash and bank totals of the current company and fiscal year.
struct TreasurySnapshot {
    qint64 cashAccountId = 0;
    double cashDebit = 0;
    double cashCredit = 0;
    double bankDebit = 0;
    double bankCredit = 0;

    double totalLiquidity() const { return (cashDebit - cashCredit) + (bankDebit - bankCredit); }
};

// One posted journal line of an account, with the account's balance after it.
struct TreasuryMovement {
    QString date;
    QString description;
    QString referenceType;
    qint64 referenceId = 0;
    double debit = 0;
    double credit = 0;
    double runningBalance = 0;
};

// Balances and statements of the cash box and bank accounts in the posted
// ledger of the current company and fiscal year. Balances and the snapshot
// read the account totals the journal's triggers keep (db/account_balances.h);
// a statement reads the lines themselves.
class TreasuryService {
public:
    static TreasuryService& instance();

    // Posted debit minus credit; 0 for an id not above 0, without reading.
    double loadAccountBalance(qint64 accountId) const;
    // Newest first (entry date, entry id, line id, all descending).
    QList<TreasuryMovement> loadMovements(qint64 accountId) const;
    // Ensures the default accounts in a transaction of its own, then sums.
    TreasurySnapshot loadSnapshot() const;
    // The catch-up posting of documents without entries; returns how many it posted.
    int rebuildMissingAccountingEntries() const;

private:
    TreasuryService() = default;
};

}  // namespace wexa
