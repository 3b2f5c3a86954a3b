#pragma once

// The working state of one audit run and the operations its checks share.
// Private to the audit's sources.

#include "db/sql_executor.h"
#include "ledger/accounting_audit_report.h"
#include "support/money.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace wexa::audit {

// Offending rows kept on a finding; its details give the full count.
inline constexpr int kSampleSize = 20;
// A journal line whose debit and credit are both at most this is a zero line.
inline constexpr double kZeroLineBound = kAuditZeroLine;

struct AccountTotals {
    double debit = 0;
    double credit = 0;
    double balance() const { return debit - credit; }
    // Written as a difference, never negated, so a zero is never written -0.0.
    double natural(bool creditNatural) const {
        return creditNatural ? credit - debit : debit - credit;
    }
};

// The rows a check found: the first kSampleSize of them and how many there are.
struct Sample {
    Rows rows;
    qint64 count = 0;
};

// Lenient readers of the audit: commas removed from a number's text; an
// integer read from text without a fraction ("3.0" reads as 0).
double auditNumber(const QVariant& value);
qint64 auditInt(const QVariant& value);

class AuditRun {
public:
    AuditRun(const SqlExecutor& db, qint64 companyId, qint64 fiscalYearId)
        : _db(db), _companyId(companyId), _fiscalYearId(fiscalYearId) {}

    // --- shared operations ---
    bool tableExists(const QString& table);
    const QSet<QString>& columns(const QString& table);
    bool hasColumns(const QString& table, const QStringList& names);
    // The company (and fiscal-year) condition of the table under the alias;
    // appends its values to args. "1=1" for a table without those columns.
    QString scopeClause(const QString& table, const QString& alias, QVariantList& args,
                        bool includeFiscalYear = true);
    AccountingAuditFinding moneyFinding(
        const QString& code, const QString& description, const QString& title, double actual,
        double expected,
        AccountingAuditSeverity mismatchSeverity = AccountingAuditSeverity::failure);
    // A count check: `none` when nothing is found, else `counted` with the count as %1.
    void countFinding(const QString& code, const QString& title, const QString& metadataKey,
                      AccountingAuditSeverity severity, const QString& none, const QString& counted,
                      const Sample& sample);
    // The first rows of the statement and, when there are more, their count.
    Sample sample(const QString& sql, const QVariantList& args);
    QVariant scalar(const QString& sql, const QVariantList& args);
    double number(const QString& sql, const QVariantList& args);
    Rows rows(const QString& sql, const QVariantList& args) { return _db.rawQuery(sql, args); }

    // --- the posted ledger ---
    void buildLedgerScope();
    // Sums of the posted ledger lines, joined as `join` says and filtered by
    // `where` (its values in args after the scope's).
    AccountTotals ledgerSums(const QString& join, const QString& where, const QVariantList& args);
    AccountTotals accountTotalsByNames(const QStringList& names);
    AccountTotals accountTotalsByIds(const QList<qint64>& ids);

    // --- the parts of a run, in their order ---
    // Every total in its numbered order, `stepDone` after each group.
    void ledgerTotals(const std::function<void()>& stepDone);
    // The groups of totals, each adding its own and the findings made of them.
    void trialBalanceTotals();  // 1 to 3
    void typeBalanceTotals();   // 4 to 10
    void liquidityTotals();     // 11 to 18
    void partyTotals();         // 19 to 23
    void documentTotals();      // 24 to 39
    void resultAndTaxTotals();  // 40 to 45
    void stockTotals();         // 46 and 47
    void assetTotals();         // 48 to 52
    // Adds the next total under its numbered label; a total by its number.
    void addNextTotal(double amount);
    double totalAt(int number) const;
    void journalIntegrity();
    void documents();
    void fiscalYear();
    void duplicateNumbers();
    void inventoryControls();
    void paymentRecords();
    void partners(double periodResult);
    // The ids of assets the opening setup created and posted, as SQL to put
    // after "id NOT IN", or empty when the opening setup never ran.
    QString openingAssetsExclusion();

    void addTotal(const QString& label, double amount) { totals.append({label, amount}); }
    void addFinding(AccountingAuditFinding finding) { findings.append(std::move(finding)); }

    qint64 companyId() const { return _companyId; }
    qint64 fiscalYearId() const { return _fiscalYearId; }

    AuditTotals totals;
    Row metadata;
    QList<AccountingAuditFinding> findings;
    Rows partnerRows;

private:
    const SqlExecutor& _db;
    const qint64 _companyId;
    const qint64 _fiscalYearId;
    QString _ledgerScope;
    QVariantList _ledgerArgs;
    // One snapshot never changes its schema, so what was probed stays true.
    QHash<QString, bool> _tables;
    QHash<QString, QSet<QString>> _columns;
};

}  // namespace wexa::audit
