#pragma once

#include "context/app_settings_service.h"
#include "support/row.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace wexa {

class SqlExecutor;

// One account of the flattened tree with its own posted totals of the year and
// the totals rolled up from its sub-accounts.
struct AccountBalanceRow {
    qint64 id = 0;
    QString name;
    QString type;
    std::optional<qint64> parentId;
    QString code;
    double debit = 0;
    double credit = 0;
    double rolledDebit = 0;
    double rolledCredit = 0;
    double balance = 0;
    int depth = 0;

    bool operator==(const AccountBalanceRow&) const = default;
};

using AccountBalanceRows = QList<AccountBalanceRow>;

// The year's figures shown above the tree.
struct LedgerSummary {
    double received = 0;
    double paid = 0;
    double revenue = 0;
    double expenses = 0;
    double profit = 0;
};

// One posted line of a statement with the account's balance after it.
struct StatementLine {
    qint64 entryId = 0;
    QString date;
    QString description;
    QString referenceType;
    qint64 referenceId = 0;
    bool posted = true;
    double debit = 0;
    double credit = 0;
    double runningBalance = 0;
};

struct Statement {
    qint64 accountId = 0;
    QString accountName;
    double openingBalance = 0;
    QList<StatementLine> lines;
};

namespace ledger {

// Liability, equity and revenue accounts grow by credits; every other type,
// headers and unknown ones included, by debits.
double naturalBalance(const QString& type, double debit, double credit);
bool creditNatured(const QString& type);

// Rolls the accounts (in query order) up their tree and returns them in
// display order: each root, then its sub-accounts, depth first, siblings by
// code and then name compared as text. An account whose parent is missing is a
// root; accounts whose parents form a cycle hang from the cycle's lowest id,
// which is made a root, so no posted line drops out of the tree or its totals.
AccountBalanceRows buildAccountTree(const AccountBalanceRows& accounts);

// The accounts of the company with their own posted totals of the company and
// fiscal year, read from the balances the triggers keep, in query order
// (code, then id). Not yet rolled up.
AccountBalanceRows readAccountBalances(const SqlExecutor& db, const CompanyContext& context);
LedgerSummary readLedgerSummary(const SqlExecutor& db, const CompanyContext& context);

// The statement of one account between two days, both included; `type` gives
// the sign. Only the account's own posted lines of the year count.
Statement readStatement(const SqlExecutor& db, const CompanyContext& context, qint64 accountId,
                        const QString& type, const QString& fromDay, const QString& toDay);

// The statement as copied: heading lines, a header line and one line per row,
// separators inside values replaced by blanks.
QString statementCsv(const Statement& statement, const QString& fromDay, const QString& toDay);

// A value fit for a comma-separated line: commas, line breaks and tabs become blanks.
QString csvValue(const QString& value);

}  // namespace ledger
}  // namespace wexa
