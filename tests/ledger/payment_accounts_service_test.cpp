/*
 * Checks how cash and bank payment methods are tied to ledger accounts. Reading the cashbox or
 * calling ensureDefaults creates missing defaults, and creating a bank account adds a method
 * together with a new or reused asset account. Nobody is signed in by the fixture, so tests that
 * create banks sign in first and keep that user as the default actor. Refusals are compared as
 * text, where an empty string means success.
 */
#include "ledger/payment_accounts_service.h"
#include "ledger/ledger_texts.h"
#include "ledger_fixture.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace ledger_text;

class PaymentAccounts : public test::LedgerFixture {
protected:
    PaymentAccountsService& service() { return PaymentAccountsService::instance(); }
    Row method(qint64 id) {
        return database()
            .db()
            .rawQuery("SELECT * FROM payment_methods WHERE id = ?", {id})
            .value(0);
    }
    // Returns the refusal text, or an empty string on success. A negative actor stands for the
    // stored user. After a refusal, created still holds the result of the last success, so read it
    // only after checking for an empty return.
    QString create(const QString& name, const QString& code = "", const QString& details = "",
                   qint64 actor = -1) {
        return refusal([&] {
            created = service().createBankAccount(code, details, name, actor < 0 ? user.id : actor);
        });
    }
    AppUser user;
    PaymentAccountOption created;
};

// One read of the cashbox sets up the whole chart of 22 accounts and both default methods. The
// bank list read afterwards adds no further method.
TEST_F(PaymentAccounts, FirstCashboxOnAnEmptyDatabaseCreatesTheDefaults) {
    const PaymentAccountOption cashbox = service().cashbox();
    EXPECT_EQ(cashbox.name, shared_text::kCashBoxName);
    EXPECT_EQ(cashbox.accountId, account(shared_text::kCashBoxShortName));
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM accounts")), 22);
    const Row cash = method(cashbox.paymentMethodId);
    EXPECT_EQ(toText(cash.value("type")), "cash");
    EXPECT_EQ(toInt(cash.value("is_cashbox")), 1);
    EXPECT_EQ(toInt(cash.value("is_bank")), 0);

    const QList<PaymentAccountOption> banks = service().listBankAccounts();
    ASSERT_EQ(banks.size(), 1);
    EXPECT_EQ(banks[0].name, kDefaultBankMethodName);
    EXPECT_EQ(banks[0].accountId, account(shared_text::kBankAccountName));
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM payment_methods")), 2);
}

// The method is recognized by its account, not by its type or name. Its bank type and flags are
// rewritten, while the id and the user's own name stay.
TEST_F(PaymentAccounts, AMethodOnTheCashAccountKeepsItsNameAndBecomesTheCashbox) {
    const qint64 cash = inTx([&](Transaction& tx) {
        return accounting().ensureDefaultAccountsTx(tx, context())["cash"];
    });
    const qint64 id = insert("payment_methods", {{"name", "درج المحل"},
                                                 {"account_id", cash},
                                                 {"company_id", 1},
                                                 {"type", "bank"},
                                                 {"is_bank", 1},
                                                 {"is_wallet", QVariant()}});
    EXPECT_EQ(service().cashbox(), (PaymentAccountOption{id, cash, "درج المحل"}));
    const Row row = method(id);
    EXPECT_EQ(toText(row.value("type")), "cash");
    EXPECT_EQ(toInt(row.value("is_cashbox")), 1);
    EXPECT_EQ(toInt(row.value("is_bank")), 0);
    // The fallback of -1 tells a NULL left in place apart from a stored 0.
    EXPECT_EQ(toInt(row.value("is_wallet"), -1), 0);
}

TEST_F(PaymentAccounts, CreatingBankAccounts) {
    user = signInAsAdmin();
    service().ensureDefaults();
    ASSERT_EQ(create("  بنك القدس ", "   ", "  12-34  "), "");
    // This local hides the fixture's account() lookup for the rest of the test.
    const Row account = database()
                            .db()
                            .rawQuery("SELECT * FROM accounts WHERE id = ?", {created.accountId})
                            .value(0);
    EXPECT_EQ(toText(account.value("name")), "بنك القدس");
    EXPECT_TRUE(account.value("code").isNull());
    EXPECT_EQ(toText(account.value("type")), "ASSET");
    EXPECT_EQ(toText(database().db().scalar("SELECT name FROM accounts WHERE id = ?",
                                            {account.value("parent_id")})),
              kBanksHeader);
    EXPECT_EQ(toText(method(created.paymentMethodId).value("details")), "12-34");
    EXPECT_EQ(created.name, "بنك القدس");

    // An ordinary asset account of the name is reused as the bank's account.
    const qint64 savings =
        insert("accounts", {{"name", "Savings"}, {"type", "ASSET"}, {"company_id", 1}});
    // The name is trimmed and matched without regard to case, so the existing Savings account is
    // linked and no second one is made.
    ASSERT_EQ(create(" savings ", "B7"), "");
    EXPECT_EQ(created.accountId, savings);

    insert("accounts", {{"name", "مصروف"}, {"type", "EXPENSE"}, {"company_id", 1}});
    // A bank that already has its method is refused as existing. An account that cannot serve as a
    // bank, being a header, a default account or not an asset, makes the name count as taken.
    const struct {
        const char* name;
        QString bank;
        QString refusal;
    } cases[] = {
        {"the default bank already has its method", shared_text::kBankAccountName, kBankExists},
        {"a bank made before", "بنك القدس", kBankExists},
        {"empty name", "   ", kBankNameRequired},
        {"a header account", kBanksHeader, kBankNameTaken},
        {"a default account", shared_text::kInventory, kBankNameTaken},
        {"a non-asset account", "مصروف", kBankNameTaken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(create(c.bank), c.refusal);
    }

    const QList<PaymentAccountOption> banks = service().listBankAccounts();
    QStringList names;
    for (const PaymentAccountOption& option : banks) {
        names.append(option.name);
    }
    // The list shows the method's name as entered, "savings", not the account's "Savings". Three
    // names also show that the refused attempts added nothing.
    EXPECT_EQ(names, (QStringList{"savings", kDefaultBankMethodName, "بنك القدس"}));
}

TEST_F(PaymentAccounts, OnlyTheSignedInManagerMayCreate) {
    EXPECT_EQ(create("بنك", "", "", 1), kActorMismatch);  // nobody signed in
    user = signIn(addUser("cashier", "cashier"));
    EXPECT_FALSE(PaymentAccountsService::canManage(user));
    EXPECT_EQ(create("بنك"), kNoBankPermission);
    const AppUser admin = signInAsAdmin();
    EXPECT_EQ(create("بنك", "", "", admin.id + 1), kActorMismatch);
    const AppUser vendor = signInAsVendor();
    // The vendor may name another user as actor, which the admin was refused just above. The count
    // of 1 then covers this success alone.
    EXPECT_EQ(create("بنك", "", "", admin.id), "");
    EXPECT_EQ(
        toInt(database().db().scalar("SELECT COUNT(*) FROM payment_methods WHERE name='بنك'")), 1);
    (void)vendor;
}

}  // namespace
}  // namespace wexa
