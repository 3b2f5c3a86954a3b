/*
 * Checks how customers get portal logins: the user name built from a customer's name, the
 * temporary password, and the rows that provisioning writes. The two plain tests call static
 * functions and need neither database nor session. The fixture tests insert bare customer rows as
 * an administrator, run the service, then read users, customers and sync_queue back. Accounts are
 * expected in the order the customers were added, which the checks by index rely on.
 */
#include "customers/customer_account_service.h"
#include "access/password_hasher.h"
#include "fixtures/access_fixture.h"
#include "fixtures/count.h"
#include "fixtures/invariant_fixture.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace wexa {
namespace {

using test::count;

class PortalAccounts : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        signInAsAdmin();
    }
    CustomerAccountService& service() { return CustomerAccountService::instance(); }
    // Inserts the row directly, with no username and no users row, which is the state provisioning
    // looks for. The phone is a parameter because one test marks the walk-in customer through it.
    qint64 customer(const QString& name, const QString& phone = "0599") {
        return database().db().insert("customers", {{"name", name}, {"phone", phone}});
    }
};

TEST(PortalUsernames, NamesAreCleanedToLettersDigitsAndDots) {
    // Outer blanks are trimmed and an inner run of blanks becomes one dot. Other marks are
    // dropped, but underscore and hyphen stay. "!!! @@@" loses its marks yet keeps the dot from
    // its blank, while "@#$%" leaves nothing and falls back to "customer".
    const struct {
        const char* name;
        QString expected;
    } cases[] = {
        {"أحمد    محمد", "أحمد.محمد"},
        {"  John \t Smith ", "John.Smith"},
        {"Ali (VIP)", "Ali.VIP"},
        {"سارة_1-x", "سارة_1-x"},
        {"!!! @@@", "."},
        {"@#$%", "customer"},
        {"", "customer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CustomerAccountService::cleanUsername(QString::fromUtf8(c.name)), c.expected);
    }
}

TEST(PortalPasswords, TemporaryPasswordsHaveTheirShapeAndDiffer) {
    // The length checked below follows from this shape: 3 for "Wx-", 12 random characters and 3
    // for "-9!" make 18.
    static const QRegularExpression shape("^Wx-[A-Za-z0-9_-]{12}-9!$");
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString password = CustomerAccountService::makeTemporaryPassword();
        EXPECT_EQ(password.size(), 18);
        EXPECT_TRUE(shape.match(password).hasMatch()) << password.toStdString();
        seen.insert(password);
    }
    EXPECT_EQ(seen.size(), 50);
}

TEST_F(PortalAccounts, EveryCustomerWithoutAnAccountGetsAUniqueLoginOnce) {
    // This staff login takes the name first. User names are compared without regard to case, so
    // the three spellings that follow get -2, -3 and -4, though each keeps its own capitals.
    addUser("ahmed.ali", "cashier");
    const qint64 first = customer("Ahmed  Ali");
    const qint64 second = customer("ahmed ali");
    const qint64 third = customer("AHMED Ali");
    customer("زبون نقدي", "  __WEXA_WALK_IN__ ");
    const qint64 withStaff = customer("سالم");
    // A staff login tied to a customer does not count as that customer's portal account, so سالم
    // is still provisioned. The walk-in row is skipped, leaving four accounts from five customers.
    addUser("staff.salem", "cashier", "Secret123",
            {{"customer_id", withStaff}, {"user_type", "staff"}});

    const auto made = service().provisionMissingCustomerAccounts();
    ASSERT_EQ(made.size(), 4);
    EXPECT_EQ(made[0].username, "Ahmed.Ali-2");
    EXPECT_EQ(made[1].username, "ahmed.ali-3");
    EXPECT_EQ(made[2].username, "AHMED.Ali-4");
    EXPECT_EQ(made[3].username, "سالم");

    const Row user = database()
                         .db()
                         .rawQuery(
                             "SELECT * FROM users WHERE customer_id = ? AND "
                             "user_type = 'customer'",
                             {first})
                         .value(0);
    EXPECT_EQ(toText(user.value("username")), "Ahmed.Ali-2");
    EXPECT_EQ(toText(user.value("role")), "customer");
    EXPECT_EQ(toInt(user.value("must_change_password")), 1);
    EXPECT_EQ(toText(user.value("full_name")), "Ahmed  Ali");
    EXPECT_TRUE(PasswordHasher::verify(toText(user.value("password")), made[0].temporaryPassword));
    EXPECT_EQ(
        toText(database().db().scalar("SELECT username FROM customers WHERE id = ?", {third})),
        "AHMED.Ali-4");
    // The customer row goes out for synchronisation; no password ever does.
    const QString queued = toText(database().db().scalar(
        "SELECT group_concat(payload_json, '|') FROM sync_queue WHERE table_name = 'customers'"));
    EXPECT_TRUE(queued.contains("Ahmed.Ali-2"));
    for (const auto& account : made) {
        EXPECT_FALSE(queued.contains(account.temporaryPassword));
    }

    EXPECT_TRUE(service().provisionMissingCustomerAccounts().isEmpty());
    // A customer who already has a login, the id 0 and an unknown id all give an empty result, not
    // an exception.
    EXPECT_FALSE(service().provisionCustomerAccount(second).has_value());
    EXPECT_FALSE(service().provisionCustomerAccount(0).has_value());
    EXPECT_FALSE(service().provisionCustomerAccount(999999).has_value());
    EXPECT_EQ(count("SELECT COUNT(*) FROM users WHERE user_type = 'customer'"), 4);
    const qint64 late = customer("@@");
    const auto one = service().provisionCustomerAccount(late);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->username, "customer");
    test::expectInvariantsHold();
}

TEST_F(PortalAccounts, AFailureMidwayLeavesNoLogin) {
    customer("أول");
    const qint64 broken = customer("ثان");
    customer("ثالث");
    // The trigger fails the second of three customers, after the first was handled. Both counts
    // must still be zero, so the whole batch has to share one transaction.
    database().db().execute(
        QStringLiteral("CREATE TRIGGER refuse_customer BEFORE UPDATE OF username ON customers "
                       "WHEN NEW.id = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
            .arg(broken));
    EXPECT_THROW(service().provisionMissingCustomerAccounts(), DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM users WHERE user_type = 'customer'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM customers WHERE username IS NOT NULL"), 0);
}

TEST_F(PortalAccounts, OnlyUserManagersMayProvision) {
    customer("أول");
    signIn(addUser("cashier", "cashier"));
    EXPECT_THROW(service().provisionMissingCustomerAccounts(), UserError);
    // For an administrator an unsuitable id gives an empty result, so this exception comes from
    // the permission check, whatever customer 1 is.
    EXPECT_THROW(service().provisionCustomerAccount(1), UserError);
    auth().clearSession();
    EXPECT_THROW(service().provisionMissingCustomerAccounts(), UserError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM users WHERE user_type = 'customer'"), 0);
}

}  // namespace
}  // namespace wexa
