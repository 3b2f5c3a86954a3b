#include "ledger/treasury_service.h"

#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "support/values.h"

namespace wexa {

namespace {

// The posted lines of one account in the current company and fiscal year: the
// line and its entry must both be in scope, a NULL company or year counting as 1.
// ?1 account, ?2 company, ?3 fiscal year.
const QString kPostedLinesOfAccount = QStringLiteral(
    "FROM journal_lines jl JOIN journal_entries je ON je.id = jl.journal_entry_id "
    "WHERE jl.account_id = ?1 "
    "AND (jl.company_id = ?2 OR (jl.company_id IS NULL AND ?2 = 1)) "
    "AND (jl.fiscal_year_id = ?3 OR (jl.fiscal_year_id IS NULL AND ?3 = 1)) "
    "AND COALESCE(je.is_posted, 1) = 1 "
    "AND (je.company_id = ?2 OR (je.company_id IS NULL AND ?2 = 1)) "
    "AND (je.fiscal_year_id = ?3 OR (je.fiscal_year_id IS NULL AND ?3 = 1))");

// Sums as stored may be text with grouping commas.
double sumValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        return toDouble(value.toString().remove(QLatin1Char(',')));
    }
    return toDouble(value);
}

// The account's posted totals in the current company and fiscal year, as the
// journal's triggers keep them: one key look-up instead of a walk over every
// line of the account.
std::pair<double, double> storedTotals(const SqlExecutor& db, const CompanyContext& context,
                                       qint64 accountId) {
    const Row row =
        db.rawQuery(QStringLiteral("SELECT debit, credit FROM account_balances "
                                   "WHERE account_id = ?1 AND entry_company_id = ?2 "
                                   "AND entry_fiscal_year_id = ?3 AND line_company_id = ?2 "
                                   "AND line_fiscal_year_id = ?3"),
                    {accountId, context.companyId, context.fiscalYearId})
            .value(0);
    return {sumValue(row.value("debit")), sumValue(row.value("credit"))};
}

}  // namespace

TreasuryService& TreasuryService::instance() {
    static TreasuryService service;
    return service;
}

double TreasuryService::loadAccountBalance(qint64 accountId) const {
    if (accountId <= 0) {
        return 0;
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const auto [debit, credit] = storedTotals(AppDatabase::instance().db(), context, accountId);
    return debit - credit;
}

QList<TreasuryMovement> TreasuryService::loadMovements(qint64 accountId) const {
    if (accountId <= 0) {
        return {};
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const DatabaseHandle db = AppDatabase::instance().db();
    // Lines are ordered by their entry's day, then by entry: a time in one
    // entry's stamp does not put it before a later entry of the same day. A
    // date that is not a calendar date sorts with the oldest lines.
    const Rows rows = db.rawQuery(
        QStringLiteral("SELECT je.date AS date, je.description AS description, "
                       "je.reference_type AS reference_type, je.reference_id AS reference_id, "
                       "jl.debit AS debit, jl.credit AS credit ") +
            kPostedLinesOfAccount +
            QStringLiteral(" ORDER BY date(je.date) IS NULL, date(je.date) DESC, "
                           "je.id DESC, jl.id DESC"),
        {accountId, context.companyId, context.fiscalYearId});
    const auto [totalDebit, totalCredit] = storedTotals(db, context, accountId);

    QList<TreasuryMovement> movements;
    movements.reserve(rows.size());
    double listed = 0;
    for (const Row& row : rows) {
        TreasuryMovement movement;
        movement.date = toText(row.value("date"));
        movement.description = toText(row.value("description"));
        movement.referenceType = toText(row.value("reference_type"));
        movement.referenceId = toInt(row.value("reference_id"));
        movement.debit = sumValue(row.value("debit"));
        movement.credit = sumValue(row.value("credit"));
        listed += movement.debit - movement.credit;
        movements.append(movement);
    }
    double running = (totalDebit - totalCredit) - listed;
    for (auto it = movements.rbegin(); it != movements.rend(); ++it) {
        running += it->debit - it->credit;
        it->runningBalance = running;
    }
    return movements;
}

TreasurySnapshot TreasuryService::loadSnapshot() const {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const DatabaseHandle db = AppDatabase::instance().db();
    const DefaultAccounts accounts = db.transaction([&](Transaction& tx) {
        return AccountingService::instance().ensureDefaultAccountsTx(tx, context);
    });

    TreasurySnapshot snapshot;
    snapshot.cashAccountId = accounts["cash"];
    std::tie(snapshot.cashDebit, snapshot.cashCredit) =
        storedTotals(db, context, snapshot.cashAccountId);

    const Rows banks = db.rawQuery(
        "SELECT DISTINCT pm.account_id AS account_id FROM payment_methods pm "
        "JOIN accounts a ON a.id = pm.account_id "
        "WHERE COALESCE(pm.is_bank, 0) = 1 AND pm.account_id > 0 "
        "AND (pm.company_id = ?1 OR (pm.company_id IS NULL AND ?1 = 1)) "
        "AND (a.company_id = ?1 OR (a.company_id IS NULL AND ?1 = 1)) "
        "ORDER BY pm.account_id",
        {context.companyId});
    QList<qint64> bankAccounts;
    for (const Row& row : banks) {
        bankAccounts.append(toInt(row.value("account_id")));
    }
    if (bankAccounts.isEmpty()) {
        bankAccounts.append(accounts["bank"]);
    }
    for (const qint64 account : bankAccounts) {
        const auto [debit, credit] = storedTotals(db, context, account);
        snapshot.bankDebit += debit;
        snapshot.bankCredit += credit;
    }
    return snapshot;
}

int TreasuryService::rebuildMissingAccountingEntries() const {
    return AccountingService::instance().postMissingHistoricalDocuments();
}

}  // namespace wexa
