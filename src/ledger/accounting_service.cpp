/*
 * Finds or creates ledger accounts by name and writes journal entries with their debit and credit
 * lines. Default and party accounts are both resolved through getOrCreateAccountTx; their ids go
 * into line rows, which addBalancedEntryTx totals, compares and then writes under a new entry
 * header. Bulk callers check their lines with checkLine first and hand whole lists to
 * createEntriesTx. A thread-local record, filled by DefaultAccountsScope and cleared when that
 * scope ends, lets the look-ups reuse earlier answers within one transaction and context. Writes
 * go through the caller's transaction, so an exception thrown halfway relies on the caller to roll
 * back.
 */
#include "ledger/accounting_service.h"

#include "db/row_batches.h"
#include "db/schema_upgrade.h"
#include "db/sql_executor.h"
#include "ledger/ledger_texts.h"
#include "ledger/opening_assets.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace wexa {

namespace {

// The text members are references, so the table holds no copies and the strings it refers to must
// live as long as it does. The key is what callers pass to DefaultAccounts::operator[]; the name
// is what the database is searched for.
struct DefaultAccountEntry {
    const char* key;
    const QString& name;
    const QString& type;
    const QString& header;
};

using namespace ledger_text;

// The order fixes the order of the returned keys and, in an empty ledger, the
// order in which accounts and headers are created.
const DefaultAccountEntry kDefaultAccounts[] = {
    {"cash", shared_text::kCashBoxShortName, account_type::kAsset, kCurrentAssetsHeader},
    {"bank", shared_text::kBankAccountName, account_type::kAsset, kCurrentAssetsHeader},
    {"cheques_uc", shared_text::kChequesAccountName, account_type::kAsset, kCurrentAssetsHeader},
    {"inventory", shared_text::kInventory, account_type::kAsset, kCurrentAssetsHeader},
    {"sales_rev", kSalesRevenueAccount, account_type::kRevenue, shared_text::kRevenues},
    {"sales_returns", kSalesReturnsAccount, account_type::kRevenue, shared_text::kRevenues},
    {"cogs", kCostOfSalesAccount, account_type::kExpense, kOperatingExpensesHeader},
    {"vat_out", kVatOutAccount, account_type::kLiability, kCurrentLiabilitiesHeader},
    {"vat_in", kVatInAccount, account_type::kAsset, kCurrentAssetsHeader},
    {"purchase_exp", kPurchaseExpensesAccount, account_type::kExpense, kOperatingExpensesHeader},
    {"salary_expense", kSalariesAccount, account_type::kExpense, kOperatingExpensesHeader},
    {"settlement_discount_allowed", kDiscountAllowedAccount, account_type::kExpense,
     kOperatingExpensesHeader},
    {"settlement_discount_earned", kDiscountEarnedAccount, account_type::kRevenue,
     shared_text::kRevenues},
    {"general_ap", kGeneralPayablesAccount, account_type::kLiability, kSupplierPayablesHeader},
    {"general_ar", kGeneralReceivablesAccount, account_type::kAsset, kCustomerReceivablesHeader},
    {"misc", kMiscAccount, account_type::kAsset, kCurrentAssetsHeader},
};

// Describes how one kind of party gets its ledger account. The table name is placed into SQL text
// by resolveEntityAccountTx, so it must stay a fixed identifier from this file and not come from
// input.
struct PartySpec {
    const char* entityType;
    const char* table;
    const QString& prefix;
    const QString& type;
    const QString& header;
};

const PartySpec kParties[] = {
    {"CUSTOMER", "customers", kCustomerAccountPrefix, account_type::kAsset,
     kCustomerReceivablesHeader},
    {"SUPPLIER", "suppliers", kSupplierAccountPrefix, account_type::kLiability,
     kSupplierPayablesHeader},
    {"EMPLOYEE", "employees", kEmployeeAccountPrefix, account_type::kAsset,
     kEmployeeAdvancesHeader},
};

// The match is exact and case-sensitive, which works because ensureEntityAccountTx trims and
// upper-cases the type beforehand. The pointer refers to the static table, so nobody owns or frees
// it; null makes resolveEntityAccountTx fall back to the miscellaneous account.
const PartySpec* partyOf(const QString& entityType) {
    for (const PartySpec& party : kParties) {
        if (entityType == QLatin1String(party.entityType)) {
            return &party;
        }
    }
    return nullptr;
}

}  // namespace

// markPostedTx also uses this list to decide which tables it may update. A table added here
// therefore needs the columns is_posted, posted_at and posted_by.
QStringList reference_type::ofTable(const QString& table) {
    if (table == QLatin1String("sales_invoices")) {
        return {kSale, kSalePayment, kSaleCogs};
    }
    if (table == QLatin1String("purchase_invoices")) {
        return {kPurchase, kPurchasePayment};
    }
    if (table == QLatin1String("sales_returns")) {
        return {kSalesReturn, kSalesReturnRefund, kSalesReturnCogs};
    }
    if (table == QLatin1String("purchase_returns")) {
        return {kPurchaseReturn, kPurchaseReturnRefund};
    }
    if (table == QLatin1String("vouchers")) {
        return {kVoucher};
    }
    if (table == QLatin1String("expense_vouchers")) {
        return {kExpenseVoucher};
    }
    if (table == QLatin1String("assets")) {
        return {kAsset};
    }
    return {};
}

// Scans the entries in order, so the first one wins if a key was added twice. Throwing instead of
// returning 0 keeps a mistyped key from reaching a posting as an account id.
qint64 DefaultAccounts::operator[](const QString& key) const {
    for (const auto& [name, id] : _entries) {
        if (name == key) {
            return id;
        }
    }
    throw ArgumentError(QStringLiteral("Unknown default account key: %1").arg(key));
}

// The three keys must match those addBalancedEntryTx reads back. Nothing is converted or checked
// here; that happens when the line is totalled and written.
Row journalLine(const QVariant& accountId, const QVariant& debit, const QVariant& credit) {
    return Row{{"account_id", accountId}, {"debit", debit}, {"credit", credit}};
}

// The static local is built on the first call, and C++ guarantees that this happens once even with
// several threads. The class declares no data fields of its own; what is remembered between calls
// sits in defaultsOfRun, per thread.
AccountingService& AccountingService::instance() {
    static AccountingService service;
    return service;
}

// Rows without a company count as belonging to company 1. The ordering puts the company's own rows
// before those and then takes the highest id: for company 1, with id 5 and id 7 of its own and id
// 9 without a company, the answer is 7. Callers treat a result below 1 as not found.
qint64 AccountingService::findAccountTx(Transaction& tx, const CompanyContext& context,
                                        const QString& name, bool forHeader) {
    // A posting must never land on a grouping account, so a header of the
    // same name does not answer for an ordinary account.
    const QString sql = forHeader ? QStringLiteral(
                                        "SELECT id FROM accounts WHERE name = ?1 "
                                        "AND (company_id = ?2 OR (company_id IS NULL AND ?2 = 1)) "
                                        "ORDER BY (company_id IS NULL), id DESC LIMIT 1")
                                  : QStringLiteral(
                                        "SELECT id FROM accounts WHERE name = ?1 "
                                        "AND (company_id = ?2 OR (company_id IS NULL AND ?2 = 1)) "
                                        "AND UPPER(TRIM(COALESCE(type, ''))) <> 'HEADER' "
                                        "ORDER BY (company_id IS NULL), id DESC LIMIT 1");
    return toInt(tx.scalar(sql, {name, context.companyId}));
}

qint64 AccountingService::getOrCreateAccountTx(Transaction& tx, const CompanyContext& context,
                                               const QString& name, const QString& type,
                                               const QString& headerName) {
    // The trimmed name serves both the search and the insert, so a name with stray spaces around
    // it finds the same account instead of creating a second one.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        throw UserError(kInvalidAccountName);
    }
    const bool isHeader = type == account_type::kHeader;
    // An account found by name is returned as it stands: its stored type and parent are not
    // compared with the ones asked for, and the header is then neither looked up nor created.
    if (const qint64 existing = findAccountTx(tx, context, trimmed, isHeader); existing > 0) {
        return existing;
    }
    // Stays a null value when no header name is given, so the account is stored without a parent.
    QVariant parentId;
    const QString header = headerName.trimmed();
    if (!header.isEmpty()) {
        qint64 headerId = findAccountTx(tx, context, header, true);
        if (headerId <= 0) {
            // The header is created in the caller's transaction with no parent of its own. The
            // next account that names the same header finds this row, so one header serves them
            // all.
            headerId = tx.rawInsert(
                "INSERT INTO accounts (name, type, parent_id, code, company_id) "
                "VALUES (?, 'HEADER', NULL, NULL, ?)",
                {header, context.companyId});
        }
        parentId = headerId;
    }
    return tx.rawInsert(
        "INSERT INTO accounts (name, type, parent_id, code, company_id) VALUES (?, ?, ?, NULL, ?)",
        {trimmed, type, parentId, context.companyId});
}

namespace {

// The catch-up posts thousands of documents in one transaction of its own, in
// which the default accounts, once ensured, cannot change; it lets its rules
// reuse them. Per thread, so another thread's transaction never sees them.
// A run that asks for it also keeps what it has found once: accounts found
// postable, each party's ledger account and the walk-in customer. Only its
// own transaction writes while it lives, it never deletes an account or a
// link, and it rolls back no savepoint.
struct DefaultsOfRun {
    // Used only as an identity to compare addresses, not to reach the transaction.
    const Transaction* tx = nullptr;
    // Compared along with the transaction, so work for another context inside the same transaction
    // does not get these accounts.
    CompanyContext context;
    DefaultAccounts accounts;
    QSet<qint64> postable;
    // Keyed by party type and id, as built in ensureEntityAccountTx.
    QHash<QString, qint64> partyAccounts;
    // 0 means not looked up yet.
    qint64 walkInCustomer = 0;
    // When false, only the default accounts are reused and the other look-ups go to the database
    // each time.
    bool keepLookUps = false;
};
// There is one record per thread, so scopes must not be nested: an inner one would replace the
// outer one's record and clear it on leaving.
thread_local DefaultsOfRun defaultsOfRun;

// Null tells the caller to ask the database and keep nothing. The pointer must not be held past
// the end of the scope, which empties the record.
DefaultsOfRun* runOf(const Transaction& tx, const CompanyContext& context) {
    return defaultsOfRun.keepLookUps && defaultsOfRun.tx == &tx && defaultsOfRun.context == context
               ? &defaultsOfRun
               : nullptr;
}

}  // namespace

DefaultAccountsScope::DefaultAccountsScope(Transaction& tx, const CompanyContext& context,
                                           const DefaultAccounts& accounts, bool keepLookUps) {
    // The values follow the member order of DefaultsOfRun, so reordering its fields means changing
    // this line too. The empty containers and the 0 make each run start without answers from an
    // earlier one.
    defaultsOfRun = {&tx, context, accounts, {}, {}, 0, keepLookUps};
}

DefaultAccountsScope::~DefaultAccountsScope() {
    // Resetting the pointer matters because a later transaction may be built at the same address
    // and would otherwise be taken for this run, receiving accounts that may have been rolled
    // back.
    defaultsOfRun = {};
}

DefaultAccounts AccountingService::ensureDefaultAccountsTx(Transaction& tx,
                                                           const CompanyContext& context) {
    // Does not ask for keepLookUps: any living scope for this transaction and context is enough to
    // reuse the default accounts.
    if (defaultsOfRun.tx == &tx && defaultsOfRun.context == context) {
        return defaultsOfRun.accounts;
    }
    DefaultAccounts accounts;
    // Outside a scope each call makes at least one look-up per table row. In an empty ledger,
    // "cash" creates the current assets header and "bank" then finds it.
    for (const DefaultAccountEntry& entry : kDefaultAccounts) {
        accounts.add(QLatin1String(entry.key),
                     getOrCreateAccountTx(tx, context, entry.name, entry.type, entry.header));
    }
    return accounts;
}

bool AccountingService::isPostableAccountTx(Transaction& tx, const CompanyContext& context,
                                            qint64 accountId) {
    if (accountId < 1) {
        return false;
    }
    DefaultsOfRun* run = runOf(tx, context);
    if (run != nullptr && run->postable.contains(accountId)) {
        return true;
    }
    // COALESCE is needed because in SQL a NULL type compared with 'HEADER' gives NULL, which would
    // drop the row; with it, an account without a type counts as postable. Trimming and
    // upper-casing make " header " count as a header.
    const bool postable = !tx.rawQuery(
                                 "SELECT 1 FROM accounts WHERE id = ?1 "
                                 "AND (company_id = ?2 OR (company_id IS NULL AND ?2 = 1)) "
                                 "AND UPPER(TRIM(COALESCE(type, ''))) <> 'HEADER'",
                                 {accountId, context.companyId})
                               .isEmpty();
    // Only a positive answer is kept. An id that is not postable now could become so when an
    // account is created later in the run, so a negative answer is asked for again.
    if (postable && run != nullptr) {
        run->postable.insert(accountId);
    }
    return postable;
}

qint64 AccountingService::paymentAccountTx(Transaction& tx, const CompanyContext& context,
                                           qint64 givenId, qint64 defaultId, const QString& label) {
    // With givenId 0 and defaultId 12, account 12 is used. The default goes through the same check
    // as a given id, so a default that cannot take postings fails here too, before any line is
    // written.
    const qint64 accountId = givenId >= 1 ? givenId : defaultId;
    if (!isPostableAccountTx(tx, context, accountId)) {
        throw UserError(label + kNotOfCurrentCompany);
    }
    return accountId;
}

qint64 AccountingService::ensureEntityAccountTx(Transaction& tx, const CompanyContext& context,
                                                const QString& entityType, qint64 entityId,
                                                const QString& displayName) {
    // Brings the type to one spelling, so "customer " and "CUSTOMER" share the same link row, the
    // same run key and the same match in partyOf.
    const QString type = entityType.trimmed().toUpper();
    if (entityId < 1) {
        throw UserError(kInvalidPartyId);
    }
    DefaultsOfRun* run = runOf(tx, context);
    // For customer 42 this is "CUSTOMER:42". The type is part of the key because a supplier may
    // also have id 42. The display name is not, so within a run the first call settles the account
    // whatever name later calls bring.
    const QString runKey = type + QLatin1Char(':') + QString::number(entityId);
    if (run != nullptr) {
        const auto known = run->partyAccounts.constFind(runKey);
        if (known != run->partyAccounts.constEnd()) {
            return *known;
        }
    }
    const qint64 account = resolveEntityAccountTx(tx, context, type, entityId, displayName);
    if (run != nullptr) {
        run->partyAccounts.insert(runKey, account);
    }
    return account;
}

qint64 AccountingService::resolveEntityAccountTx(Transaction& tx, const CompanyContext& context,
                                                 const QString& type, qint64 entityId,
                                                 const QString& displayName) {
    // The newest link wins when there are several. The link is followed by id, so a party renamed
    // later keeps its account and its history.
    const qint64 linked = toInt(tx.scalar(
        "SELECT account_id FROM entity_accounts WHERE entity_type = ?1 AND entity_id = ?2 "
        "AND (company_id = ?3 OR (company_id IS NULL AND ?3 = 1)) ORDER BY id DESC LIMIT 1",
        {type, entityId, context.companyId}));
    // A link to a deleted account, another company's or a header would post
    // where nobody looks; such a link is passed over and a proper one made.
    if (linked >= 1 && isPostableAccountTx(tx, context, linked)) {
        return linked;
    }
    // An unknown type gets no row in entity_accounts; it resolves to the shared miscellaneous
    // account by name each time.
    const PartySpec* party = partyOf(type);
    if (party == nullptr) {
        return getOrCreateAccountTx(tx, context, kMiscAccount, account_type::kAsset,
                                    kCurrentAssetsHeader);
    }
    // The name comes from the caller, else from the party's own table, else from a prefix with the
    // id, so that the account name can still be told apart when the party has no name.
    QString name = displayName.trimmed();
    if (name.isEmpty()) {
        name = toText(tx.scalar(QStringLiteral("SELECT name FROM %1 WHERE id = ?")
                                    .arg(QLatin1String(party->table)),
                                {entityId}))
                   .trimmed();
    }
    if (name.isEmpty()) {
        name = kMissingNamePrefix + QString::number(entityId);
    }
    // Passing both values in one arg call fills them in a single pass, so a party name that itself
    // contains "%1" or "%2" is not substituted again.
    const QString accountName = kPartyAccountName.arg(party->prefix, name);
    qint64 accountId = getOrCreateAccountTx(tx, context, accountName, party->type, party->header);
    // Two parties of one name must not share a ledger account, or each
    // statement would show the other's debts; the second gets its id.
    const bool linkedToAnother = !tx.rawQuery(
                                        "SELECT 1 FROM entity_accounts WHERE account_id = ?1 "
                                        "AND NOT (entity_type = ?2 AND entity_id = ?3) LIMIT 1",
                                        {accountId, type, entityId})
                                      .isEmpty();
    // If customers 7 and 9 share a name and 7 was linked first, 9 finds 7's account by name, sees
    // the foreign link and gets an account whose name also carries "9". An account of that name
    // with no link to another party is taken over as it is.
    if (linkedToAnother) {
        accountId = getOrCreateAccountTx(
            tx, context, kSameNameAccount.arg(accountName, QString::number(entityId)), party->type,
            party->header);
    }
    // Makes later calls find the account by link instead of by name. OR IGNORE skips a row that
    // would break a uniqueness constraint instead of failing the save, and the account id is
    // returned either way.
    tx.rawInsert(
        "INSERT OR IGNORE INTO entity_accounts (entity_type, entity_id, account_id, company_id) "
        "VALUES (?, ?, ?, ?)",
        {type, entityId, accountId, context.companyId});
    return accountId;
}

qint64 AccountingService::ensureWalkInCustomerTx(Transaction& tx, const CompanyContext& context) {
    DefaultsOfRun* run = runOf(tx, context);
    // Only an id above 0 counts as kept, since 0 is the starting value of the record.
    if (run != nullptr && run->walkInCustomer > 0) {
        return run->walkInCustomer;
    }
    const qint64 customer = findOrAddWalkInCustomerTx(tx, context);
    if (run != nullptr) {
        run->walkInCustomer = customer;
    }
    return customer;
}

qint64 AccountingService::findOrAddWalkInCustomerTx(Transaction& tx,
                                                    const CompanyContext& context) {
    // The customer is recognised by its phone value and not by its name, so renaming it does not
    // lead to a second one. If several rows match, the lowest id is taken, which keeps the answer
    // stable when others are added.
    const qint64 existing = toInt(
        tx.scalar("SELECT id FROM customers WHERE phone = ?1 "
                  "AND (company_id = ?2 OR (company_id IS NULL AND ?2 = 1)) ORDER BY id LIMIT 1",
                  {kWalkInPhone, context.companyId}));
    if (existing > 0) {
        return existing;
    }
    return tx.rawInsert(
        "INSERT INTO customers (name, phone, balance, credit_limit, company_id) "
        "VALUES (?, ?, 0, 0, ?)",
        {kWalkInCustomerName, kWalkInPhone, context.companyId});
}

namespace {

// An amount of a journal line as the writer reads it: a number or its text,
// where text with a thousands separator is not a number and counts as 0.
double lineAmount(const QVariant& value) {
    // In addBalancedEntryTx a debit given as the text "1,250" against a credit of 1250 totals 0
    // against 1250, so the entry is refused as unbalanced.
    if (value.typeId() == QMetaType::QString && value.toString().contains(QLatin1Char(','))) {
        return 0.0;
    }
    return toDouble(value);
}

// A line's amount as the writer reads it. A number that is not finite, or
// beyond any pharmacy's figures, is refused rather than read as 0, so the
// save that brought it rolls back instead of posting a lopsided entry.
double checkedLineAmount(const QVariant& value) {
    // Looks at the raw value before lineAmount converts it, because after the conversion a
    // non-finite number might no longer be recognisable.
    if ((value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) &&
        !std::isfinite(value.toDouble())) {
        throw UserError(support_text::kAmountBeyondBound);
    }
    const double amount = lineAmount(value);
    if (!isSaneAmount(amount)) {
        throw UserError(support_text::kAmountBeyondBound);
    }
    return amount;
}

}  // namespace

void AccountingService::addBalancedEntryTx(Transaction& tx, const CompanyContext& context,
                                           const QString& date, const QString& description,
                                           const Rows& lines, qint64 userId, qint64 referenceId,
                                           const QString& referenceType) {
    // The totals are taken over all lines before anything is inserted: a debit of 115 against
    // credits of 100 and 15 passes, while 115 against 114.50 throws with no header written. An
    // empty list totals 0 on both sides, so it passes and leaves a header without lines.
    double debit = 0;
    double credit = 0;
    for (const Row& line : lines) {
        debit += checkedLineAmount(line.value("debit"));
        credit += checkedLineAmount(line.value("credit"));
    }
    if (differsByMoreThanCent(debit, credit)) {
        throw UserError(kUnbalancedEntry.arg(realText(debit), realText(credit)));
    }
    // The header comes first because each line stores its id. A missing account or a negative
    // amount is only found in the loop below, after this insert, so the caller must roll back on
    // an exception rather than carry on.
    const qint64 entryId =
        createEntryTx(tx, context, date, description, userId, referenceId, referenceType);
    for (const Row& line : lines) {
        addLineTx(tx, context, entryId, line.value("account_id"), line.value("debit"),
                  line.value("credit"));
    }
}

qint64 AccountingService::createEntryTx(Transaction& tx, const CompanyContext& context,
                                        const QString& date, const QString& description,
                                        qint64 userId, qint64 referenceId,
                                        const QString& referenceType) {
    // The entry is born posted: is_posted is 1 and posted_at is the moment of writing, while date
    // is the one the caller gives. createEntriesTx writes the same ten columns, so a change to one
    // must be made in the other.
    return tx.rawInsert(
        "INSERT INTO journal_entries (date, description, reference_type, reference_id, "
        "is_posted, batch_id, posted_at, posted_by, company_id, fiscal_year_id) "
        "VALUES (?, ?, ?, ?, 1, NULL, ?, ?, ?, ?)",
        {date, description, referenceType, referenceId, nowStamp(), userId, context.companyId,
         context.fiscalYearId});
}

// Fills the line before judging it, so the converted values are there even when the result is
// false; callers must go by the result.
bool AccountingService::checkLine(const QVariant& accountId, const QVariant& debit,
                                  const QVariant& credit, PostingLine& line) {
    line.accountId = toInt(accountId);
    line.debit = checkedLineAmount(debit);
    line.credit = checkedLineAmount(credit);
    // Tested before the zero check, so a line without an account is an error even when both its
    // amounts are zero.
    if (line.accountId < 1) {
        throw UserError(kInvalidLineAccount);
    }
    // Also tested before the tolerance, so a tiny negative such as -0.001 is refused rather than
    // dropped as zero.
    if (line.debit < 0 || line.credit < 0) {
        throw UserError(kNegativeLineAmount);
    }
    // One side reaching the tolerance is enough, so a line with debit 50 and credit 0 is written.
    return std::fabs(line.debit) >= kJournalLineTolerance ||
           std::fabs(line.credit) >= kJournalLineTolerance;
}

void AccountingService::addLineTx(Transaction& tx, const CompanyContext& context, qint64 entryId,
                                  const QVariant& accountId, const QVariant& debit,
                                  const QVariant& credit) {
    PostingLine line;
    if (!checkLine(accountId, debit, credit, line)) {
        return;
    }
    // Stores the converted numbers from the checked line, not the raw values, so an amount handed
    // over as text is written as the number that was checked.
    tx.rawInsert(
        "INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, company_id, "
        "fiscal_year_id) VALUES (?, ?, ?, ?, ?, ?)",
        {entryId, line.accountId, line.debit, line.credit, context.companyId,
         context.fiscalYearId});
}

// Neither the lines nor the balance of an entry is checked here; callers must have passed each
// line through checkLine, left out those it answers false for, and made sure the sides agree. A
// StateError is thrown after rows have been inserted, so it must lead to a rollback.
QList<qint64> AccountingService::createEntriesTx(Transaction& tx, const CompanyContext& context,
                                                 const QList<PostingEntry>& entries, qint64 userId,
                                                 const QString& referenceType) {
    QList<qint64> ids;
    if (entries.isEmpty()) {
        return ids;
    }
    // Taken once, so all entries of the call carry the same posting time.
    const QString postedAt = nowStamp();
    QVariantList headers;
    headers.reserve(entries.size() * 10);
    for (const PostingEntry& entry : entries) {
        // Ten values per entry, in the order of the column list below; three entries give 30
        // values. A column added there needs a value here, and both tens changed.
        headers << entry.date << entry.description << referenceType << entry.referenceId << 1
                << QVariant() << postedAt << userId << context.companyId << context.fiscalYearId;
    }
    const Rows returned = writeRowBatchesTx(
        tx,
        QStringLiteral("INSERT INTO journal_entries (date, description, reference_type, "
                       "reference_id, is_posted, batch_id, posted_at, posted_by, company_id, "
                       "fiscal_year_id) VALUES "),
        10, headers, QStringLiteral(" RETURNING id, reference_id"));
    // The rows of one statement are inserted in the order listed, each with an
    // id above every earlier one, but RETURNING promises no order: the ids are
    // matched back by that order and checked against the references.
    QList<std::pair<qint64, qint64>> written;
    written.reserve(returned.size());
    for (const Row& row : returned) {
        written.append({toInt(row.value("id")), toInt(row.value("reference_id"))});
    }
    // Pairs sort by id first. If (12, 8) and (11, 7) come back for entries with references 7 and
    // 8, sorting gives (11, 7), (12, 8), and position i again belongs to entry i.
    std::sort(written.begin(), written.end());
    // Comparing the counts first also keeps written.at(i) within range in the loop below.
    if (written.size() != entries.size()) {
        throw StateError(QStringLiteral("Entries written do not match the entries given"));
    }
    ids.reserve(entries.size());
    QVariantList lines;
    // Room for two lines of six values per entry; this is only an estimate, and the list grows
    // when entries have more lines.
    lines.reserve(entries.size() * 2 * 6);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Stops lines from being attached to another document's entry. Entries that share a
        // reference look alike to this check and are told apart by their order alone.
        if (written.at(i).second != entries.at(i).referenceId) {
            throw StateError(QStringLiteral("Entries written do not match the entries given"));
        }
        const qint64 entryId = written.at(i).first;
        ids.append(entryId);
        for (const PostingLine& line : entries.at(i).lines) {
            lines << entryId << line.accountId << line.debit << line.credit << context.companyId
                  << context.fiscalYearId;
        }
    }
    // Runs after all headers are written, since every line needs the id of its entry. Lines of
    // different entries share the batches, six values to a row.
    writeRowBatchesTx(tx,
                      QStringLiteral("INSERT INTO journal_lines (journal_entry_id, account_id, "
                                     "debit, credit, company_id, fiscal_year_id) VALUES "),
                      6, lines);
    return ids;
}

void AccountingService::markPostedTx(Transaction& tx, const QString& table, qint64 id,
                                     qint64 userId) {
    // The table name cannot be bound as a parameter and goes into the SQL text, so only names
    // known to ofTable get through; "customers", for example, throws before any statement is
    // built.
    if (reference_type::ofTable(table).isEmpty()) {
        throw ArgumentError(QStringLiteral("Not a posted document table: %1").arg(table));
    }
    // The id alone selects the row, with no condition on the company, so the caller must have made
    // sure the document belongs to it. An id with no row changes nothing and raises no error.
    tx.rawUpdate(
        QStringLiteral("UPDATE %1 SET is_posted = 1, posted_at = ?, posted_by = ? WHERE id = ?")
            .arg(table),
        {nowStamp(), userId, id});
}

bool AccountingService::isPostedWithoutOwnEntry(const SqlExecutor& db, const QString& table,
                                                qint64 id) const {
    // The table check comes before the query, so a database without opening_setup_records simply
    // answers false.
    if (table != QLatin1String("assets") ||
        !db.tableExists(QStringLiteral("opening_setup_records"))) {
        return false;
    }
    // The statement yields one row when the id is among those the inner query returns and none
    // otherwise, so a non-empty result means yes.
    return !db.rawQuery(QStringLiteral("SELECT 1 WHERE ? IN (%1)")
                            .arg(QLatin1String(opening_assets::kIdsSql)),
                        {id})
                .isEmpty();
}

}  // namespace wexa
