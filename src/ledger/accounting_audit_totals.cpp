// The ledger and document totals of an audit run and the money findings made
// from them.
#include "ledger/accounting_audit_run.h"
#include "ledger/audit_texts.h"
#include "ledger/ledger_texts.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"

namespace wexa::audit {

using namespace ledger_text;

namespace {

const QString kSales = QStringLiteral("sales_invoices");
const QString kPurchases = QStringLiteral("purchase_invoices");

// Sums over one invoice table. The fields stand in the order of the columns selected by
// invoiceBreakdown, which fills them by position; as they are all doubles, a swap would compile
// and put amounts under the wrong labels.
struct Breakdown {
    double discount = 0;
    double tax = 0;
    double cash = 0;
    double bank = 0;
    double due = 0;
};

// Sums that need more than an account's name, built on the run's scope and probes. A missing table
// or column that is probed for gives 0 instead of a failing statement, so the number of totals
// stays the same on any schema.
class Totals {
public:
    explicit Totals(AuditRun& run) : _run(run) {}

    // Ledger sums of the accounts a party type's links name, each account
    // once however many parties share it.
    double entityLedgerBalance(const QString& entityType, bool creditNatural) {
        if (!_run.tableExists(QStringLiteral("entity_accounts"))) {
            return 0;
        }
        QVariantList args;
        const QString scope =
            _run.scopeClause(QStringLiteral("entity_accounts"), QStringLiteral("ea"), args, false);
        // Added after the scope's values, because its question mark comes after theirs. The stored
        // type is upper-cased too, so "customer" matches, while a NULL type becomes an empty text
        // and does not.
        args.append(entityType.toUpper());
        // The links are read in a subquery, not joined: an account with a balance of 100 shared by
        // three customers adds 100, where a join would repeat its lines and give 300.
        return _run
            .ledgerSums({},
                        QStringLiteral("jl.account_id IN (SELECT DISTINCT ea.account_id FROM "
                                       "entity_accounts ea WHERE %1 AND "
                                       "UPPER(COALESCE(ea.entity_type,''))=?)")
                            .arg(scope),
                        args)
            .natural(creditNatural);
    }

    // The table and column names go into the SQL as text, so they must be names fixed in the code;
    // only the scope's values are bound. NULL amounts count as 0.
    double sumOf(const QString& table, const QString& column, bool includeFiscalYear) {
        if (!_run.tableExists(table) || !_run.columns(table).contains(column)) {
            return 0;
        }
        QVariantList args;
        const QString scope = _run.scopeClause(table, {}, args, includeFiscalYear);
        return _run.number(QStringLiteral("SELECT COALESCE(SUM(COALESCE(%1,0)),0) FROM %2 WHERE %3")
                               .arg(column, table, scope),
                           args);
    }

    // The year is left out, so a party's balance counts whatever year its row may carry.
    double masterBalance(const QString& table) {
        return sumOf(table, QStringLiteral("balance"), false);
    }
    double dueTotal(const QString& table) {
        return sumOf(table, QStringLiteral("account_due"), true);
    }
    double documentTotal(const QString& table) {
        return sumOf(table, QStringLiteral("total"), true);
    }

    // One needed column short and all five figures are 0, never a part of them.
    Breakdown invoiceBreakdown(const QString& table) {
        static const QStringList needed{
            "subtotal", "discount_amount", "discount_percent", "tax", "cash", "bank", "account_due",
            "total"};
        if (!_run.tableExists(table) || !_run.hasColumns(table, needed)) {
            return {};
        }
        QVariantList args;
        const QString scope = _run.scopeClause(table, {}, args);
        // An invoice's discount is its fixed amount plus the percentage of its subtotal: 5 and 10
        // percent of 200 give 25. Dividing by 100.0 keeps the result real: 155 at 5 percent gives
        // 7.75, where whole-number division would cut it to 7.
        const Rows rows = _run.rows(
            QStringLiteral("SELECT COALESCE(SUM(COALESCE(discount_amount,0) + "
                           "COALESCE(subtotal,0)*COALESCE(discount_percent,0)/100.0),0), "
                           "COALESCE(SUM(COALESCE(tax,0)),0), COALESCE(SUM(COALESCE(cash,0)),0), "
                           "COALESCE(SUM(COALESCE(bank,0)),0), "
                           "COALESCE(SUM(COALESCE(account_due,0)),0) FROM %1 WHERE %2")
                .arg(table, scope),
            args);
        if (rows.isEmpty()) {
            return {};
        }
        const Row& row = rows.first();
        return {auditNumber(row.valueAt(0)), auditNumber(row.valueAt(1)),
                auditNumber(row.valueAt(2)), auditNumber(row.valueAt(3)),
                auditNumber(row.valueAt(4))};
    }

    // Takes the full posted balance of the accounts that the assets in scope name in this column,
    // including lines that come from elsewhere. Several assets may name one account; its lines
    // still count once. NULL and zero links are passed over.
    double linkedAssetAccountBalance(const QString& column, bool creditNatural) {
        const QString table = QStringLiteral("assets");
        if (!_run.tableExists(table) || !_run.columns(table).contains(column)) {
            return 0;
        }
        QVariantList args;
        const QString scope = _run.scopeClause(table, QStringLiteral("aa"), args);
        return _run
            .ledgerSums({},
                        QStringLiteral("jl.account_id IN (SELECT DISTINCT aa.%1 FROM assets aa "
                                       "WHERE aa.%1 IS NOT NULL AND aa.%1 > 0 AND %2)")
                            .arg(column, scope),
                        args)
            .natural(creditNatural);
    }

    // A bank account is one that a bank payment method points to, or the one with the shared bank
    // name. The payment methods are not filtered by company; the condition on the accounts keeps
    // other companies out.
    QList<qint64> bankAccountIds() {
        const Rows rows = _run.rows(
            "SELECT DISTINCT a.id FROM accounts a WHERE (a.company_id=? OR (a.company_id IS NULL "
            "AND ?=1)) AND (a.id IN (SELECT pm.account_id FROM payment_methods pm "
            "WHERE COALESCE(pm.is_bank,0)=1) OR a.name=?)",
            {_run.companyId(), _run.companyId(), shared_text::kBankAccountName});
        QList<qint64> ids;
        for (const Row& row : rows) {
            const qint64 id = auditInt(row.valueAt(0));
            if (id > 0) {
                ids.append(id);
            }
        }
        return ids;
    }

private:
    AuditRun& _run;
};

}  // namespace

// The label is chosen by how many totals there already are: with three in the list, the next gets
// the fourth label. Leaving one out or adding one early would therefore shift the labels of those
// after it, and kAuditTotalLabels needs an entry for each total added.
void AuditRun::addNextTotal(double amount) {
    addTotal(kAuditTotalLabels.at(totals.size()), amount);
}

// Numbers start at 1, so totalAt(9) reads index 8. The total must have been added already.
double AuditRun::totalAt(int number) const {
    return totals.at(number - 1).second;
}

// The groups must run in this order, since totals get their labels by position and findings read
// them back by number. Each stepDone is one of the steps counted by the service.
void AuditRun::ledgerTotals(const std::function<void()>& stepDone) {
    trialBalanceTotals();
    stepDone();
    typeBalanceTotals();
    stepDone();
    liquidityTotals();
    stepDone();
    partyTotals();
    stepDone();
    documentTotals();
    stepDone();
    resultAndTaxTotals();
    stepDone();
    stockTotals();
    stepDone();
    assetTotals();
    stepDone();
}

// Trial balance: totals 1 to 3.
void AuditRun::trialBalanceTotals() {
    // No join to accounts, so a line whose account is missing still counts here, while the
    // balances by type leave it out.
    const AccountTotals all = ledgerSums({}, {}, {});
    addNextTotal(all.debit);
    addNextTotal(all.credit);
    addNextTotal(all.debit - all.credit);
    // Debits are the expected side: debits of 500 against credits of 480 are reported as a
    // difference of -20.
    addFinding(moneyFinding(QStringLiteral("TRIAL_BALANCE"), kTrialBalanceDescription,
                            kTrialBalanceTitle, totalAt(2), totalAt(1)));
}

// Balances by account type: totals 4 to 10.
void AuditRun::typeBalanceTotals() {
    double assets = 0, liabilities = 0, equity = 0, revenue = 0, expenses = 0;
    // One grouped statement serves all five types. It repeats the ledger scope by hand because
    // ledgerSums returns a single pair of sums.
    const Rows byType =
        rows(QStringLiteral("SELECT UPPER(COALESCE(a.type,'')) AS account_type, "
                            "COALESCE(SUM(COALESCE(jl.debit,0)),0), "
                            "COALESCE(SUM(COALESCE(jl.credit,0)),0) FROM journal_lines jl "
                            "JOIN journal_entries je ON je.id=jl.journal_entry_id "
                            "JOIN accounts a ON a.id=jl.account_id WHERE %1 "
                            "GROUP BY UPPER(COALESCE(a.type,''))")
                 .arg(_ledgerScope),
             _ledgerArgs);
    for (const Row& row : byType) {
        const QString type = toText(row.valueAt(0)).toUpper();
        const double debit = auditNumber(row.valueAt(1));
        const double credit = auditNumber(row.valueAt(2));
        // Assets and expenses grow on the debit side, the other three on the credit side, so each
        // comes out positive in its usual state. An account of another type goes into none of the
        // sums, and its balance then shows up as a gap in the accounting equation.
        if (type == QLatin1String("ASSET")) {
            assets += debit - credit;
        } else if (type == QLatin1String("LIABILITY")) {
            liabilities += credit - debit;
        } else if (type == QLatin1String("EQUITY")) {
            equity += credit - debit;
        } else if (type == QLatin1String("REVENUE")) {
            revenue += credit - debit;
        } else if (type == QLatin1String("EXPENSE")) {
            expenses += debit - credit;
        }
    }
    // The period's result is not yet in the equity accounts' own sum, so it is added to that side
    // below: assets of 1250 against liabilities 600, equity 400 and a result of 250 leave 0.
    const double result = revenue - expenses;
    // The list is in label order, totals 4 to 10; the last is the gap in the equation.
    for (const double amount : {assets, liabilities, equity, revenue, expenses, result,
                                assets - (liabilities + equity + result)}) {
        addNextTotal(amount);
    }
    // Compares liabilities, equity and result (5, 6 and 9) with assets (4), so the difference has
    // the opposite sign to total 10.
    addFinding(moneyFinding(QStringLiteral("ACCOUNTING_EQUATION"), kAccountingEquationDescription,
                            kAccountingEquationTitle, totalAt(5) + totalAt(6) + totalAt(9),
                            totalAt(4)));
}

// Liquidity: totals 11 to 18.
void AuditRun::liquidityTotals() {
    Totals sums(*this);
    const AccountTotals cash = accountTotalsByNames({shared_text::kCashBoxShortName});
    // The lookup by name alone is used only when no id was found, so the named account is not
    // added a second time to the ids.
    const QList<qint64> bankIds = sums.bankAccountIds();
    const AccountTotals bank = bankIds.isEmpty()
                                   ? accountTotalsByNames({shared_text::kBankAccountName})
                                   : accountTotalsByIds(bankIds);
    const AccountTotals cheques = accountTotalsByNames({shared_text::kChequesAccountName});
    // Totals 11 to 18 in label order. The last adds the three balances: cash 300, bank 1200 and
    // cheques 150 make 1650.
    for (const double amount :
         {cash.balance(), cash.debit, cash.credit, bank.balance(), bank.debit, bank.credit,
          cheques.balance(), cash.balance() + bank.balance() + cheques.balance()}) {
        addNextTotal(amount);
    }
    // A balance of exactly minus one cent is still within the cent.
    const bool negativeCash = exceedsByMoreThanCent(0, cash.balance());
    // One finding is added either way, under a different code. Its expected value stays null, as
    // the balance is held against a floor of zero and not against another figure.
    addFinding(negativeCash
                   ? AccountingAuditFinding(QStringLiteral("NEGATIVE_CASH"), kNegativeCashTitle,
                                            kNegativeCash.arg(moneyText(cash.balance())),
                                            AccountingAuditSeverity::warning, QVariant(),
                                            cash.balance())
                   : AccountingAuditFinding(QStringLiteral("CASH_BALANCE_OK"), kCashBalanceTitle,
                                            kCashBalanceOkDetails, AccountingAuditSeverity::pass,
                                            QVariant(), cash.balance()));
    // Judged on the bank accounts together: one at -200 beside one at 500 gives 300 and passes.
    const bool negativeBank = exceedsByMoreThanCent(0, bank.balance());
    addFinding(
        negativeBank
            ? AccountingAuditFinding(QStringLiteral("NEGATIVE_BANK"), kNegativeBankTitle,
                                     kNegativeBank.arg(moneyText(bank.balance())),
                                     AccountingAuditSeverity::warning, QVariant(), bank.balance())
            : AccountingAuditFinding(QStringLiteral("BANK_BALANCE_OK"), shared_text::kBankBalances,
                                     kBankBalanceOkDetails, AccountingAuditSeverity::pass,
                                     QVariant(), bank.balance()));
}

// Parties: totals 19 to 23.
void AuditRun::partyTotals() {
    Totals sums(*this);
    // Customers are read debit less credit and suppliers credit less debit, so that money owed by
    // the one and to the other both come out positive.
    const double customersLedger = sums.entityLedgerBalance(QStringLiteral("CUSTOMER"), false);
    const double suppliersLedger = sums.entityLedgerBalance(QStringLiteral("SUPPLIER"), true);
    // Totals 19 to 23. With 800 owed by customers and 500 owed to suppliers, total 21 is 300.
    for (const double amount : {customersLedger, suppliersLedger, customersLedger - suppliersLedger,
                                sums.masterBalance(QStringLiteral("customers")),
                                sums.masterBalance(QStringLiteral("suppliers"))}) {
        addNextTotal(amount);
    }
    // The ledger is the expected side and the party table the actual one: a ledger of 800 and
    // customer balances of 780 are reported as -20, as a failure. The supplier check below works
    // alike.
    addFinding(moneyFinding(QStringLiteral("CUSTOMER_LEDGER_MATCH"), kCustomerLedgerDescription,
                            kCustomerLedgerTitle, totalAt(22), totalAt(19)));
    addFinding(moneyFinding(QStringLiteral("SUPPLIER_LEDGER_MATCH"), kSupplierLedgerDescription,
                            kSupplierLedgerTitle, totalAt(23), totalAt(20)));
}

// Documents: totals 24 to 39.
void AuditRun::documentTotals() {
    Totals sums(*this);
    // Each table is read once for its five figures, which go into the list further down.
    const Breakdown sales = sums.invoiceBreakdown(kSales);
    const Breakdown purchases = sums.invoiceBreakdown(kPurchases);
    // Totals 24 to 39 in label order: two dues, four document totals, then five figures for sales
    // (30 to 34) and five for purchases (35 to 39). Tables that are missing put in zeros, so the
    // later labels stay in place.
    for (const double amount :
         {sums.dueTotal(kSales), sums.dueTotal(kPurchases), sums.documentTotal(kSales),
          sums.documentTotal(kPurchases), sums.documentTotal(QStringLiteral("sales_returns")),
          sums.documentTotal(QStringLiteral("purchase_returns")), sales.discount, sales.tax,
          sales.cash, sales.bank, sales.due, purchases.discount, purchases.tax, purchases.cash,
          purchases.bank, purchases.due}) {
        addNextTotal(amount);
    }
}

// Results and tax from the named accounts: totals 40 to 45.
// −(balance) written as credit − debit, so that nothing is written -0.0.
void AuditRun::resultAndTaxTotals() {
    // Returns are booked on the debit side, so credit less debit makes them negative and adding
    // them lowers the sales: 1000 of sales and 80 of returns give 920.
    const double netSales = accountTotalsByNames({kSalesRevenueAccount}).natural(true) +
                            accountTotalsByNames({kSalesReturnsAccount}).natural(true);
    const double costOfSales = accountTotalsByNames({kCostOfSalesAccount}).balance();
    const double vatOut = accountTotalsByNames({kVatOutAccount}).natural(true);
    const double vatIn = accountTotalsByNames({kVatInAccount}).balance();
    // Totals 40 to 45. Net sales of 920 less costs of 600 give 320; output tax of 138 less input
    // tax of 90 gives 48 in the last.
    for (const double amount :
         {netSales, costOfSales, netSales - costOfSales, vatOut, vatIn, vatOut - vatIn}) {
        addNextTotal(amount);
    }
}

// Stock: totals 46 and 47.
void AuditRun::stockTotals() {
    addNextTotal(accountTotalsByNames({shared_text::kInventory}).balance());
    double estimated = 0;
    // Without the table or either column the estimate stays 0 but is still added, so that the
    // asset totals keep their numbers.
    if (tableExists(QStringLiteral("items")) &&
        hasColumns(QStringLiteral("items"), {"quantity", "purchase_price"})) {
        QVariantList args;
        // Items are limited by company and not by year, even if the table has a year column.
        const QString scope = scopeClause(QStringLiteral("items"), {}, args, false);
        // Each item adds its quantity at its purchase price: 10 pieces at 4.50 add 45. A NULL in
        // either counts as 0.
        estimated = number(QStringLiteral("SELECT COALESCE(SUM(COALESCE(quantity,0)*"
                                          "COALESCE(purchase_price,0)),0) FROM items WHERE %1")
                               .arg(scope),
                           args);
    }
    addNextTotal(estimated);
    // A mismatch only warns: total 47 values the stock at the items' purchase prices, which need
    // not be the amounts booked in the ledger.
    addFinding(moneyFinding(QStringLiteral("INVENTORY_MATCH"), kInventoryMatchDescription,
                            kInventoryMatchTitle, totalAt(47), totalAt(46),
                            AccountingAuditSeverity::warning));
}

// Assets: totals 48 to 52.
void AuditRun::assetTotals() {
    Totals sums(*this);
    const double cost = sums.sumOf(QStringLiteral("assets"), QStringLiteral("cost"), true);
    const double depreciation =
        sums.sumOf(QStringLiteral("asset_depreciation_lines"), QStringLiteral("amount"), true);
    // Totals 48 to 52. Cost of 5000 less depreciation of 1200 gives 3800. The accumulated
    // depreciation accounts are read credit less debit, to compare with the positive amounts on
    // the depreciation lines.
    for (const double amount :
         {cost, depreciation, cost - depreciation,
          sums.linkedAssetAccountBalance(QStringLiteral("asset_account_id"), false),
          sums.linkedAssetAccountBalance(QStringLiteral("accum_dep_account_id"), true)}) {
        addNextTotal(amount);
    }
    // Here the register is the expected side and the ledger the actual one, the reverse of the
    // customer and supplier checks, so a positive difference means the ledger holds more. The
    // depreciation check has its sides the same way.
    addFinding(moneyFinding(QStringLiteral("ASSET_COST_MATCH"), kAssetCostDescription,
                            kAssetCostTitle, totalAt(51), totalAt(48),
                            AccountingAuditSeverity::warning));
    addFinding(moneyFinding(QStringLiteral("DEPRECIATION_MATCH"), kDepreciationDescription,
                            kDepreciationTitle, totalAt(52), totalAt(49),
                            AccountingAuditSeverity::warning));
}

}  // namespace wexa::audit
