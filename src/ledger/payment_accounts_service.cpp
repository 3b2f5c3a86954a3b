/*
 * Keeps the payment methods that tie a company's cash box and banks to ledger accounts, and opens
 * new bank accounts. Both reading calls, for the cash box and for the bank list, first run the
 * step that creates or repairs the default methods, so a read can write to the database. Opening a
 * bank account creates the default ledger accounts, checks the name and adds the account and its
 * payment method in one transaction. Throughout, a row with no company counts as belonging to
 * company 1.
 */
#include "ledger/payment_accounts_service.h"

#include "access/auth_service.h"
#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "ledger/ledger_texts.h"
#include "support/copy_text.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/values.h"

namespace wexa {

namespace {

using namespace ledger_text;

// One default payment method: `accountKey` looks up its ledger account among the default accounts,
// and the two int flags are bound as the 0 or 1 stored in the columns.
struct DefaultMethod {
    const char* accountKey;
    // Bound by reference, so the text it names must live as long as the table below.
    const QString& name;
    const char* type;
    int isCashbox;
    int isBank;
};

const DefaultMethod kDefaultMethods[] = {
    {"cash", shared_text::kCashBoxName, "cash", 1, 0},
    {"bank", kDefaultBankMethodName, "bank", 0, 1},
};

// Finds the method by its ledger account, not by its name, then either brings its type and flags
// into line or inserts it. A second run finds the row of the first and adds no duplicate.
void ensureDefaultMethodTx(Transaction& tx, const CompanyContext& context, qint64 accountId,
                           const DefaultMethod& method) {
    // A row carrying the company's own id wins over one without a company, and then the lowest id
    // wins. For company 1 with method 3 (no company) and method 9 (company 1), method 9 is taken.
    const Row existing = tx.rawQuery(
                               "SELECT id, is_wallet FROM payment_methods WHERE account_id = ?1 "
                               "AND (company_id = ?2 OR (company_id IS NULL AND ?2 = 1)) "
                               "ORDER BY (company_id IS NULL), id LIMIT 1",
                               {accountId, context.companyId})
                             .value(0);
    // With no match the row is empty and its id reads as 0, which leads on to the insert.
    if (const qint64 id = toInt(existing.value("id")); id > 0) {
        // A wallet flag of the method's own is kept; only a missing one becomes 0.
        const QVariant wallet = existing.value("is_wallet");
        // Name, details and balance are left out of the update, so a method that was renamed keeps
        // its name.
        tx.updateIfChanged(QStringLiteral("payment_methods"),
                           Row{{"type", QLatin1String(method.type)},
                               {"is_cashbox", method.isCashbox},
                               {"is_bank", method.isBank},
                               {"is_wallet", wallet.isNull() ? QVariant(0) : wallet}},
                           QStringLiteral("id = ?"), {id});
        return;
    }
    tx.rawInsert(
        "INSERT INTO payment_methods (name, details, balance, account_id, company_id, type, "
        "is_cashbox, is_bank, is_wallet) VALUES (?, '', 0, ?, ?, ?, ?, ?, 0)",
        {method.name, accountId, context.companyId, QLatin1String(method.type), method.isCashbox,
         method.isBank});
}

// Whether the account may become a bank's ledger account: an ordinary asset
// account that is not one of the company's default accounts (the default bank
// has its own payment method already).
bool reusableForBank(const Row& account, const DefaultAccounts& defaults) {
    // Trimmed and upper-cased first, so stray spaces or lower case in the stored type do not rule
    // an account out.
    if (toText(account.value("type")).trimmed().toUpper() != account_type::kAsset) {
        return false;
    }
    const qint64 id = toInt(account.value("id"));
    // Compared by id, so a default account stays excluded even after it has been renamed.
    for (const auto& entry : defaults.entries()) {
        if (entry.second == id) {
            return false;
        }
    }
    return true;
}

}  // namespace

PaymentAccountsService& PaymentAccountsService::instance() {
    static PaymentAccountsService service;
    return service;
}

void PaymentAccountsService::ensureDefaults() const {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        // The accounts must come first: each method is looked up and inserted by the account id
        // found here.
        const DefaultAccounts accounts =
            AccountingService::instance().ensureDefaultAccountsTx(tx, context);
        for (const DefaultMethod& method : kDefaultMethods) {
            ensureDefaultMethodTx(tx, context, accounts[QLatin1String(method.accountKey)], method);
        }
    });
}

PaymentAccountOption PaymentAccountsService::cashbox() const {
    ensureDefaults();
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    // Of several cash box methods the one with the lowest id is used. The join drops a method
    // whose ledger account no longer exists.
    const Rows rows = AppDatabase::instance().db().rawQuery(
        "SELECT pm.id AS id, pm.account_id AS account_id, pm.name AS name, "
        "a.name AS account_name FROM payment_methods pm JOIN accounts a ON a.id = pm.account_id "
        "WHERE COALESCE(pm.is_cashbox, 0) = 1 AND pm.account_id > 0 "
        "AND (pm.company_id = ?1 OR (pm.company_id IS NULL AND ?1 = 1)) "
        "ORDER BY pm.id LIMIT 1",
        {context.companyId});
    if (rows.isEmpty()) {
        throw UserError(kNoCashbox);
    }
    const Row& row = rows.first();
    QString name = shared_text::kCashBoxName;
    // The method's own name goes first, then the account's, then the shared default. Only NULL
    // falls through; an empty name is kept as it is.
    if (!row.value("name").isNull()) {
        name = toText(row.value("name"));
    } else if (!row.value("account_name").isNull()) {
        name = toText(row.value("account_name"));
    }
    return {toInt(row.value("id")), toInt(row.value("account_id")), name};
}

QList<PaymentAccountOption> PaymentAccountsService::listBankAccounts() const {
    ensureDefaults();
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    // Unlike the cash box query, this one also requires the ledger account itself to be in the
    // company's scope, not just the payment method.
    const Rows rows = AppDatabase::instance().db().rawQuery(
        "SELECT pm.id AS id, pm.account_id AS account_id, "
        "COALESCE(pm.name, a.name, '') AS name FROM payment_methods pm "
        "JOIN accounts a ON a.id = pm.account_id "
        "WHERE COALESCE(pm.is_bank, 0) = 1 AND pm.account_id > 0 "
        "AND (pm.company_id = ?1 OR (pm.company_id IS NULL AND ?1 = 1)) "
        "AND (a.company_id = ?1 OR (a.company_id IS NULL AND ?1 = 1)) "
        "ORDER BY CASE WHEN LOWER(COALESCE(pm.type, '')) = 'bank' THEN 0 ELSE 1 END, "
        "COALESCE(pm.name, a.name), pm.id",
        {context.companyId});
    QList<PaymentAccountOption> options;
    for (const Row& row : rows) {
        const qint64 accountId = toInt(row.value("account_id"));
        if (accountId > 0) {
            options.append(
                {toInt(row.value("id")), accountId, toText(row.value("name")).trimmed()});
        }
    }
    return options;
}

// Any one of the three permissions is enough.
bool PaymentAccountsService::canManage(const AppUser& user) {
    return user.hasPermission(QStringLiteral("bank_accounts.manage")) ||
           user.hasPermission(QStringLiteral("accounts.create")) ||
           user.hasPermission(QStringLiteral("accounts.edit"));
}

PaymentAccountOption PaymentAccountsService::createBankAccount(const QString& code,
                                                               const QString& details,
                                                               const QString& name,
                                                               qint64 actingUserId) const {
    const auto user = AuthService::instance().currentUser();
    // `actingUserId` serves only for this comparison. The permission check that follows is made on
    // the signed-in user, also when a super administrator acts for another id.
    if (!user || (user->id != actingUserId && !user->isWexaSuperAdmin())) {
        throw UserError(kActorMismatch);
    }
    if (!canManage(*user)) {
        throw UserError(kNoBankPermission);
    }
    // Trimmed here because the name query trims only the stored side; the same trimmed text is
    // then saved for both the account and the method.
    const QString bankName = storedText(name).trimmed();
    if (bankName.isEmpty()) {
        throw UserError(kBankNameRequired);
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    return AppDatabase::instance().db().transaction([&](Transaction& tx) {
        AccountingService& accounting = AccountingService::instance();
        // Uses the variant that takes the open transaction, so the default accounts, the new
        // account and its method are all handled in this one transaction.
        const DefaultAccounts defaults = accounting.ensureDefaultAccountsTx(tx, context);
        const qint64 banksHeader = accounting.getOrCreateAccountTx(
            tx, context, kBanksHeader, account_type::kHeader, kCurrentAssetsHeader);

        // Names are compared trimmed and without the case of Latin letters.
        // Accounts of the same name are all looked at, not one picked, so a
        // header or default account of that name cannot slip through.
        const Rows sameName = tx.rawQuery(
            "SELECT id, type FROM accounts WHERE LOWER(TRIM(name)) = LOWER(?1) "
            "AND (company_id = ?2 OR (company_id IS NULL AND ?2 = 1)) "
            "ORDER BY (company_id IS NULL), id DESC",
            {bankName, context.companyId});
        qint64 accountId = 0;
        // This pass must finish before an account is picked. If accounts 40 and 12 share the name
        // and only 12 already has a bank method, picking while checking would take 40 and give a
        // second bank of the same name.
        for (const Row& account : sameName) {
            const qint64 id = toInt(account.value("id"));
            if (!tx.rawQuery("SELECT 1 FROM payment_methods WHERE account_id = ?1 "
                             "AND COALESCE(is_bank, 0) = 1 "
                             "AND (company_id = ?2 OR (company_id IS NULL AND ?2 = 1))",
                             {id, context.companyId})
                     .isEmpty()) {
                throw UserError(kBankExists);
            }
        }
        // Rows come with the company's own accounts first and the highest id first, so of own
        // accounts 12 and 40 and account 7 without a company, 40 is tried first and 7 last.
        for (const Row& account : sameName) {
            if (reusableForBank(account, defaults)) {
                accountId = toInt(account.value("id"));
                break;
            }
        }
        // The name is held only by accounts a bank may not use, such as a header or a default
        // account, so the call is refused rather than adding another account of that name.
        if (!sameName.isEmpty() && accountId == 0) {
            throw UserError(kBankNameTaken);
        }
        // Only a new account gets the given code and the banks header as parent; a reused one
        // keeps its own.
        if (accountId == 0) {
            // A blank code is stored as NULL, not as empty text.
            const QString trimmedCode = code.trimmed();
            accountId = tx.rawInsert(
                "INSERT INTO accounts (name, type, parent_id, code, company_id) "
                "VALUES (?, 'ASSET', ?, ?, ?)",
                {bankName, banksHeader, trimmedCode.isEmpty() ? QVariant() : QVariant(trimmedCode),
                 context.companyId});
        }
        // Type 'bank' with `is_bank` 1 is what makes `listBankAccounts` return this method, in its
        // leading group.
        const qint64 methodId = tx.rawInsert(
            "INSERT INTO payment_methods (name, details, balance, account_id, company_id, type, "
            "is_cashbox, is_bank, is_wallet) VALUES (?, ?, 0, ?, ?, 'bank', 0, 1, 0)",
            {bankName, details.trimmed(), accountId, context.companyId});
        return PaymentAccountOption{methodId, accountId, bankName};
    });
}

}  // namespace wexa
