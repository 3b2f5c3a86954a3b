/*
 * Keeps the owners of the current company, their shares and their capital and withdrawals
 * accounts, and posts their movements to the ledger. Saving an owner makes sure both accounts
 * exist and stores their ids on the owner's row; a movement needs those ids, so an owner must be
 * saved first. Balances are not stored: the list and the statement work them out from posted
 * journal lines of the current company and fiscal year. Each write does its work in one
 * transaction, passing the same tx to AccountingService so that rows and entries belong together.
 */
#include "ledger/partner_service.h"

#include "access/authorization_guard.h"
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "ledger/ledger_dates.h"
#include "ledger/ledger_texts.h"
#include "ledger/owner_texts.h"
#include "support/copy_text.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/time_text.h"
#include "support/values.h"

namespace wexa {

namespace {

using namespace owner_text;

// Shares may add up to 100 with a margin for the decimals a person types;
// the last term absorbs the rounding of the double sum itself.
constexpr double kShareLimit = 100.0001 + 1e-9;

// The label is a reference, so building the table only binds to a text defined in another file and
// does not read it. A copy would depend on that file's constants being initialised first.
struct MovementType {
    const char* code;
    const QString& label;
};

// The codes are stored in partner_transactions and compared again as literals in addTransaction,
// so a code changed here has to change there and in stored rows as well.
const MovementType kMovementTypes[] = {
    {"CAPITAL_CONTRIBUTION", kCapitalContributionLabel},
    {"WITHDRAWAL", kWithdrawalLabel},
    {"PROFIT_DISTRIBUTION", kProfitDistributionLabel},
    {"LOSS_ALLOCATION", kLossAllocationLabel},
};

// Expects text already trimmed and in upper case, as the comparison is exact. The pointer leads
// into the static table and stays valid; null means an unknown type.
const MovementType* movementOf(const QString& normalised) {
    for (const MovementType& type : kMovementTypes) {
        if (normalised == QLatin1String(type.code)) {
            return &type;
        }
    }
    return nullptr;
}

// Shared filter for queries that name the lines jl and the entries je. It takes ?2 as the company
// and ?3 as the fiscal year, so callers must bind those in second and third place and number their
// own values around them. Both the line and its entry must match. Rows without a company or year
// count for id 1 only, and a missing is_posted counts as posted.
const QString kScopedLines = QStringLiteral(
    "(jl.company_id = ?2 OR (jl.company_id IS NULL AND ?2 = 1)) "
    "AND (jl.fiscal_year_id = ?3 OR (jl.fiscal_year_id IS NULL AND ?3 = 1)) "
    "AND (je.company_id = ?2 OR (je.company_id IS NULL AND ?2 = 1)) "
    "AND (je.fiscal_year_id = ?3 OR (je.fiscal_year_id IS NULL AND ?3 = 1)) "
    "AND COALESCE(je.is_posted, 1) = 1");

// Credit minus debit for a credit-natured account, debit minus credit otherwise.
double naturalBalance(const SqlExecutor& db, qint64 accountId, const CompanyContext& context,
                      bool creditNature) {
    // An owner without a stored account has a balance of 0, with no query needed.
    if (accountId < 1) {
        return 0;
    }
    const Rows rows = db.rawQuery(
        QStringLiteral(
            "SELECT COALESCE(SUM(jl.debit), 0) AS d, COALESCE(SUM(jl.credit), 0) AS c "
            "FROM journal_lines jl JOIN journal_entries je ON je.id = jl.journal_entry_id "
            "WHERE jl.account_id = ?1 AND ") +
            kScopedLines,
        {accountId, context.companyId, context.fiscalYearId});
    const double debit = toDouble(rows.value(0).value("d"));
    const double credit = toDouble(rows.value(0).value("c"));
    // Debits of 200 and credits of 1000 give 800 for a capital account; a withdrawals account with
    // debits of 300 and no credits gives 300.
    return creditNature ? credit - debit : debit - credit;
}

// Leaving out the owner being edited keeps the old share from counting beside the new one. With
// others at 50, raising an owner from 40 to 50 makes 100; with the old 40 included it would be 140
// and be refused. Without an id, NULL is bound and every active owner counts.
double activeTotal(const SqlExecutor& db, qint64 companyId, std::optional<qint64> excludedId) {
    return toDouble(
        db.scalar("SELECT COALESCE(SUM(ownership_percent), 0) FROM partners "
                  "WHERE company_id = ?1 AND is_active = 1 AND (?2 IS NULL OR id <> ?2)",
                  {companyId, excludedId ? QVariant(*excludedId) : QVariant()}));
}

// The owner's account of the kind, found or created by the owner's name. An
// account that another owner already uses is never shared: two owners of the
// same name would otherwise see each other's capital in their balances.
qint64 ownerAccountTx(Transaction& tx, const CompanyContext& context, qint64 partnerId,
                      const QString& named, const QString& header, const QString& ownerName) {
    AccountingService& accounting = AccountingService::instance();
    const qint64 found = accounting.getOrCreateAccountTx(tx, context, named.arg(ownerName),
                                                         account_type::kEquity, header);
    // Both columns are checked, so an account serving another owner in either role is passed over.
    const bool usedByAnother =
        !tx.rawQuery(
               "SELECT 1 FROM partners WHERE id <> ?1 "
               "AND (capital_account_id = ?2 OR withdrawal_account_id = ?2) LIMIT 1",
               {partnerId, found})
             .isEmpty();
    if (!usedByAnother) {
        return found;
    }
    // The owner's id makes the second name unique, and because the id does not change, a later
    // search finds the same account again. Both values go into one arg call, so a "%2" inside an
    // owner's name is not taken for a placeholder.
    return accounting.getOrCreateAccountTx(
        tx, context,
        ledger_text::kSameNameAccount.arg(named.arg(ownerName), QString::number(partnerId)),
        account_type::kEquity, header);
}

// A stored account id counts only while its account still exists.
bool accountExists(Transaction& tx, qint64 accountId) {
    return accountId >= 1 &&
           !tx.rawQuery("SELECT 1 FROM accounts WHERE id = ?", {accountId}).isEmpty();
}

// Thousands separators are dropped before reading a line amount.
double amountOf(const QVariant& value) {
    return toDouble(toText(value).remove(QLatin1Char(',')));
}

}  // namespace

PartnerService& PartnerService::instance() {
    // Created on the first call; C++ guarantees a single initialisation even when several threads
    // arrive together.
    static PartnerService service;
    return service;
}

Rows PartnerService::listPartners() const {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const DatabaseHandle db = AppDatabase::instance().db();
    Rows rows =
        db.rawQuery("SELECT * FROM partners WHERE company_id = ? ORDER BY is_active DESC, name, id",
                    {context.companyId});
    // Adds three computed columns to each row, at the cost of two balance queries per owner.
    // Withdrawals are read as debit minus credit, so they are positive and get subtracted: capital
    // of 800 and withdrawals of 300 give a current balance of 500.
    for (Row& row : rows) {
        const double capital =
            naturalBalance(db, toInt(row.value("capital_account_id")), context, true);
        const double withdrawals =
            naturalBalance(db, toInt(row.value("withdrawal_account_id")), context, false);
        row.set("capital_balance", capital);
        row.set("withdrawals_balance", withdrawals);
        row.set("current_balance", capital - withdrawals);
    }
    return rows;
}

double PartnerService::activeOwnershipTotal(std::optional<qint64> excludedId) const {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    return activeTotal(AppDatabase::instance().db(), context.companyId, excludedId);
}

// Creates an owner when id is empty and otherwise edits that one; the permission asked for follows
// the same choice. Name, national id and notes are neighbouring strings, so swapped arguments
// would still compile.
qint64 PartnerService::savePartner(std::optional<qint64> id, bool isActive, const QString& name,
                                   const QString& nationalId, const QString& notes,
                                   double ownershipPercent, const QString& phone) const {
    AuthorizationGuard::require(id ? QStringLiteral("partners.edit")
                                   : QStringLiteral("partners.create"));
    const QString trimmedName = storedText(name).trimmed();
    if (trimmedName.isEmpty()) {
        throw UserError(kNameRequired);
    }
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!(ownershipPercent > 0) || ownershipPercent > 100) {
        throw UserError(kShareOutOfRange);
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    return AppDatabase::instance().db().transaction([&](Transaction& tx) {
        // Read in the save's own transaction, so two owners saved at once
        // cannot each pass against the total without the other.
        const double others = activeTotal(tx, context.companyId, id);
        // Inactive owners neither count towards the total nor are held to it; the check applies
        // once they are saved as active. With others at 66.6667, a share of 33.3334 still passes
        // at 100.0001, while 33.3335 is refused.
        if (isActive && others + ownershipPercent > kShareLimit) {
            throw UserError(kSharesTotal.arg(moneyText(others)));
        }
        // The order serves both statements: the insert takes the values by position, the update as
        // ?1 to ?8 with the id added as ?9.
        const QVariantList values{trimmedName,       phone.trimmed(), nationalId.trimmed(),
                                  ownershipPercent,  notes.trimmed(), isActive ? 1 : 0,
                                  context.companyId, nowStamp()};
        qint64 partnerId = 0;
        if (!id) {
            partnerId = tx.rawInsert(
                "INSERT INTO partners (name, phone, national_id, ownership_percent, notes, "
                "is_active, company_id, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                values);
        } else {
            const int changed = tx.rawUpdate(
                "UPDATE partners SET name = ?1, phone = ?2, national_id = ?3, "
                "ownership_percent = ?4, notes = ?5, is_active = ?6, company_id = ?7, "
                "updated_at = ?8 WHERE id = ?9 AND company_id = ?7",
                QVariantList(values) << *id);
            // No row changed means that the id is unknown or belongs to another company, as the
            // WHERE clause asks for both.
            if (changed == 0) {
                throw UserError(kNotInCompany);
            }
            partnerId = *id;
        }
        AccountingService& accounting = AccountingService::instance();
        // The headers are ensured before the owner's accounts, which are requested under them by
        // name.
        accounting.getOrCreateAccountTx(tx, context, kCapitalHeader, account_type::kHeader,
                                        ledger_text::kOwnersEquityHeader);
        accounting.getOrCreateAccountTx(tx, context, kWithdrawalsHeader, account_type::kHeader,
                                        ledger_text::kOwnersEquityHeader);
        // Read after the write because a new owner has an id only now. A new row yields no account
        // ids, so both accounts are made; an edited owner keeps those that still exist, so a
        // change of name does not move the balances to other accounts.
        const Row stored = tx.rawQuery(
                                 "SELECT capital_account_id, withdrawal_account_id FROM partners "
                                 "WHERE id = ?",
                                 {partnerId})
                               .value(0);
        qint64 capitalId = toInt(stored.value("capital_account_id"));
        qint64 withdrawalId = toInt(stored.value("withdrawal_account_id"));
        if (!accountExists(tx, capitalId)) {
            capitalId = ownerAccountTx(tx, context, partnerId, kCapitalAccount, kCapitalHeader,
                                       trimmedName);
        }
        if (!accountExists(tx, withdrawalId)) {
            withdrawalId = ownerAccountTx(tx, context, partnerId, kWithdrawalsAccount,
                                          kWithdrawalsHeader, trimmedName);
        }
        tx.rawUpdate(
            "UPDATE partners SET capital_account_id = ?, withdrawal_account_id = ? WHERE id = ?",
            {capitalId, withdrawalId, partnerId});
        return partnerId;
    });
}

// Records one movement and its balanced entry. The checks that need no data run before the
// transaction opens; those on the owner and the accounts run inside it.
void PartnerService::addTransaction(const QString& date, const QString& notes, qint64 partnerId,
                                    const QString& paymentSource, const QString& transactionType,
                                    double amount, qint64 userId) const {
    AuthorizationGuard::require(QStringLiteral("partners.edit"), userId);
    if (!(amount > 0)) {
        throw UserError(owner_text::kAmountNotPositive);
    }
    const QString type = transactionType.trimmed().toUpper();
    const MovementType* movement = movementOf(type);
    if (movement == nullptr) {
        throw UserError(kInvalidMovementType);
    }
    // Anything other than BANK, blank text included, is recorded as CASH.
    const QString source = paymentSource.trimmed().toUpper() == QLatin1String("BANK")
                               ? QStringLiteral("BANK")
                               : QStringLiteral("CASH");
    const QString day = date.trimmed();
    if (!ledger::isCalendarDate(day)) {
        throw UserError(ledger_text::kDateFormRefusal);
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        const Rows owners = tx.rawQuery(
            "SELECT name, capital_account_id, withdrawal_account_id FROM partners "
            "WHERE id = ? AND company_id = ?",
            {partnerId, context.companyId});
        if (owners.isEmpty()) {
            throw UserError(kNotFound);
        }
        const Row& owner = owners.first();
        const qint64 capitalId = toInt(owner.value("capital_account_id"));
        const qint64 withdrawalId = toInt(owner.value("withdrawal_account_id"));
        // An account removed since the owner was saved counts as missing: the
        // owner's next save makes it again.
        if (!accountExists(tx, capitalId) || !accountExists(tx, withdrawalId)) {
            throw UserError(kAccountsIncomplete);
        }
        AccountingService& accounting = AccountingService::instance();
        const DefaultAccounts defaults = accounting.ensureDefaultAccountsTx(tx, context);
        const qint64 moneyId = defaults[source == QLatin1String("BANK") ? QStringLiteral("bank")
                                                                        : QStringLiteral("cash")];
        // Inserted before the entry because the entry carries this row's id as its reference,
        // which ties the two together.
        const qint64 movementId = tx.rawInsert(
            "INSERT INTO partner_transactions (partner_id, transaction_type, amount, date, "
            "payment_source, notes, user_id, company_id, fiscal_year_id, updated_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {partnerId, type, amount, day, source, notes.trimmed(), userId, context.companyId,
             context.fiscalYearId, nowStamp()});
        qint64 debitId = 0;
        qint64 creditId = 0;
        // A contribution of 500 in cash debits cash and credits capital; a withdrawal debits the
        // withdrawals account and credits the money account.
        if (type == QLatin1String("CAPITAL_CONTRIBUTION")) {
            debitId = moneyId;
            creditId = capitalId;
        } else if (type == QLatin1String("WITHDRAWAL")) {
            debitId = withdrawalId;
            creditId = moneyId;
        } else {
            // Profit and loss move value between retained earnings and capital without touching
            // cash or bank. A profit share of 300 debits retained earnings and credits capital; a
            // loss does the reverse. A new code added to kMovementTypes would land here and be
            // posted as a loss unless it gets its own branch.
            const qint64 retained = accounting.getOrCreateAccountTx(
                tx, context, kRetainedEarningsAccount, account_type::kEquity,
                ledger_text::kOwnersEquityHeader);
            const bool profit = type == QLatin1String("PROFIT_DISTRIBUTION");
            debitId = profit ? retained : capitalId;
            creditId = profit ? capitalId : retained;
        }
        // Name and label are filled in one arg call, so a name containing "%1" or "%2" is kept as
        // typed.
        const QString description =
            owner_text::kEntry.arg(toText(owner.value("name")), movement->label);
        accounting.addBalancedEntryTx(
            tx, context, day, description,
            {journalLine(debitId, amount, 0), journalLine(creditId, 0, amount)}, userId, movementId,
            reference_type::kPartnerTransaction);
        tx.rawUpdate("UPDATE partners SET updated_at = ? WHERE id = ?", {nowStamp(), partnerId});
    });
}

QString PartnerService::transactionTypeLabel(const QString& type) {
    const MovementType* movement = movementOf(type.trimmed().toUpper());
    // An unknown type comes back exactly as given, neither trimmed nor changed in case.
    return movement ? movement->label : type;
}

// Lists the lines of both accounts within the period, with a running balance that starts from
// everything dated earlier in the same fiscal year.
PartnerStatement PartnerService::statement(const QDate& from, qint64 partnerId,
                                           const QDate& to) const {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const DatabaseHandle db = AppDatabase::instance().db();
    const Rows owners = db.rawQuery(
        "SELECT capital_account_id, withdrawal_account_id FROM partners "
        "WHERE id = ? AND company_id = ?",
        {partnerId, context.companyId});
    if (owners.isEmpty()) {
        throw UserError(kNotFound);
    }
    QList<qint64> accounts;
    for (const char* column : {"capital_account_id", "withdrawal_account_id"}) {
        const qint64 accountId = toInt(owners.first().value(QLatin1String(column)));
        // Skips missing ids, and an account held in both columns is taken once.
        if (accountId >= 1 && !accounts.contains(accountId)) {
            accounts.append(accountId);
        }
    }
    PartnerStatement result;
    if (accounts.isEmpty()) {
        return result;
    }
    // Both ids are bound; a missing second one repeats the first, which the
    // IN list then counts once.
    const qint64 second = accounts.value(1, accounts.first());
    const QString fromText = from.toString(QStringLiteral("yyyy-MM-dd"));
    const QString toText_ = to.toString(QStringLiteral("yyyy-MM-dd"));
    // Cuts a stamp such as 2024-03-31T18:00 to its day. Compared whole, it would sort after
    // 2024-03-31 and drop out of a period ending that day.
    const QString day = QStringLiteral("substr(replace(je.date, 'T', ' '), 1, 10)");
    // Credit minus debit is used for both accounts, so withdrawals lower the figure just as they
    // do in listPartners. The strict comparison leaves the first day to the lines below, and no
    // day counts twice.
    result.openingBalance = toDouble(db.scalar(
        QStringLiteral(
            "SELECT COALESCE(SUM(COALESCE(jl.credit, 0) - COALESCE(jl.debit, 0)), 0) "
            "FROM journal_lines jl JOIN journal_entries je ON je.id = jl.journal_entry_id "
            "WHERE jl.account_id IN (?1, ?4) AND %1 < ?5 AND ")
                .arg(day) +
            kScopedLines,
        {accounts.first(), context.companyId, context.fiscalYearId, second, fromText}));
    // Sorting by day, entry and line id gives the running balance a fixed order when several
    // entries share a day. The left join keeps lines whose account is gone, with an empty name.
    const Rows lines = db.rawQuery(
        QStringLiteral(
            "SELECT je.id AS entry_id, je.date AS date, je.reference_type AS "
            "reference_type, je.reference_id AS reference_id, je.description AS "
            "description, COALESCE(a.name, '') AS account_name, "
            "COALESCE(jl.debit, 0) AS debit, COALESCE(jl.credit, 0) AS credit "
            "FROM journal_lines jl JOIN journal_entries je ON je.id = jl.journal_entry_id "
            "LEFT JOIN accounts a ON a.id = jl.account_id "
            "WHERE jl.account_id IN (?1, ?4) AND %1 BETWEEN ?5 AND ?6 AND ")
                .arg(day) +
            kScopedLines + QStringLiteral(" ORDER BY %1, je.id, jl.id").arg(day),
        {accounts.first(), context.companyId, context.fiscalYearId, second, fromText, toText_});
    // From an opening 1000, a withdrawal of 200 gives a movement of -200 and a running balance of
    // 800. Without lines in the period the closing balance equals the opening one.
    double running = result.openingBalance;
    for (const Row& line : lines) {
        Row row = line;
        const double movement = amountOf(line.value("credit")) - amountOf(line.value("debit"));
        running += movement;
        row.set("movement", movement);
        row.set("running_balance", running);
        result.rows.append(row);
    }
    result.closingBalance = running;
    return result;
}

}  // namespace wexa
