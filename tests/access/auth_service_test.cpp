/*
 * Checks signing in, password rules, creating the first administrator and changing passwords
 * against a fixture database. Many tests add an account, put its row into a special state with raw
 * SQL, call the service, then read the row back, so that stored effects are checked as well as
 * return values. The fixture names are aliases of one class and only group the tests; the users
 * table starts out empty.
 */
#include "access/access_texts.h"
#include "access/auth_storage.h"
#include "access/password_hasher.h"
#include "access/permission_catalog.h"
#include "fixtures/access_fixture.h"
#include "fixtures/expect_failure.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace wexa {
namespace {

using SignIn = test::AccessFixture;

TEST_F(SignIn, AcceptsAPaddedNameButTakesThePasswordAsTyped) {
    const qint64 id = addUser("salma", "pharmacist");
    const auto user = auth().authenticate("  salma ", "Secret123");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->id, id);
    EXPECT_EQ(user->role, "pharmacist");
    // authenticate() returns the account without permissions; hydratePermissions() fills them in,
    // as a later test shows.
    EXPECT_TRUE(user->permissions.isEmpty());
    // The time is stamped by the password check itself, before there is any session.
    EXPECT_FALSE(userRow(id).value("last_login").isNull());
    EXPECT_FALSE(auth().currentUser().has_value());  // authenticate signs nobody in

    // The padding forgiven in the name is not forgiven in the password, and letter case counts
    // too.
    EXPECT_FALSE(auth().authenticate("salma", " Secret123").has_value());
    EXPECT_FALSE(auth().authenticate("salma", "secret123").has_value());
    EXPECT_FALSE(auth().authenticate("nobody", "Secret123").has_value());
    EXPECT_FALSE(auth().authenticate("   ", "Secret123").has_value());
    EXPECT_FALSE(auth().authenticate("salma", "").has_value());
}

TEST(SignInTiming, UnknownNamesAreCheckedAgainstAFullCostHash) {
    // Verified in place of a missing account's password, so an unknown name
    // takes as long as a wrong password.
    const QString& hash = auth_storage::unknownUserHash();
    // The hash has to be in the current form and carry the current iteration count; one left
    // behind at a lower count would be quicker to check than a real account's.
    EXPECT_FALSE(PasswordHasher::needsUpgrade(hash));
    EXPECT_TRUE(
        hash.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(PasswordHasher::kIterations)));
    for (const QString& password : {QString("Secret123"), QString(""), QString("x")}) {
        EXPECT_FALSE(PasswordHasher::verify(hash, password));
    }
}

// A flag of 0 refuses even the right password and leaves last_login null, while a null flag counts
// as active.
TEST_F(SignIn, ActiveFlagDecidesWhetherTheRightPasswordIsEnough) {
    const qint64 inactive = addUser("gone", "cashier", "Secret123", Row{{"is_active", 0}});
    const qint64 unknown = addUser("blank", "cashier", "Secret123", Row{{"is_active", QVariant()}});
    EXPECT_FALSE(auth().authenticate("gone", "Secret123").has_value());
    EXPECT_TRUE(userRow(inactive).value("last_login").isNull());
    EXPECT_TRUE(auth().authenticate("blank", "Secret123").has_value());
    EXPECT_FALSE(userRow(unknown).value("last_login").isNull());
}

TEST_F(SignIn, OlderStoredFormsSignInOnceAndAreStoredInTheCurrentForm) {
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash("Legacy123", QCryptographicHash::Sha256).toHex());
    const std::pair<const char*, QString> forms[] = {
        {"plain text", "Legacy123"},
        {"prefixed digest", "sha256:" + digest},
    };
    for (const auto& [name, stored] : forms) {
        SCOPED_TRACE(name);
        // Each form gets an account of its own, such as plain_text, so one upgrade cannot affect
        // the next case.
        const QString username = QString::fromLatin1(name).replace(' ', '_');
        const qint64 id = addUser(username, "cashier");
        database().rawUpdate("UPDATE users SET password = ? WHERE id = ?", {stored, id});
        // The first sign-in has to accept the older form and replace it in the row; the second has
        // to work from the replacement.
        ASSERT_TRUE(auth().authenticate(username, "Legacy123").has_value());
        const QString upgraded = toText(userRow(id).value("password"));
        EXPECT_TRUE(upgraded.startsWith(PasswordHasher::kSchemePrefix));
        EXPECT_FALSE(PasswordHasher::needsUpgrade(upgraded));
        EXPECT_TRUE(auth().authenticate(username, "Legacy123").has_value());
        EXPECT_EQ(toText(userRow(id).value("password")), upgraded);  // verified, not rehashed
    }
}

// A null password makes the sign-in turn to password_hash. The upgrade writes the new hash to
// password and empties the older column, so the legacy form does not stay beside it.
TEST_F(SignIn, LegacyHashColumnIsReadWhenPasswordIsNullAndClearedOnUpgrade) {
    const qint64 id = addUser("old", "cashier");
    database().rawUpdate("UPDATE users SET password = NULL, password_hash = ? WHERE id = ?",
                         {"Legacy123", id});
    ASSERT_TRUE(auth().authenticate("old", "Legacy123").has_value());
    const Row row = userRow(id);
    EXPECT_TRUE(toText(row.value("password")).startsWith(PasswordHasher::kSchemePrefix));
    EXPECT_TRUE(row.value("password_hash").isNull());
}

// Plain text is an accepted stored form, so an empty stored value would equal an empty typed one
// unless it were refused separately.
TEST_F(SignIn, AccountWithoutPasswordCannotBeEnteredWithAnEmptyOne) {
    const qint64 id = addUser("empty", "cashier");
    database().rawUpdate("UPDATE users SET password = '' WHERE id = ?", {id});
    EXPECT_FALSE(auth().authenticate("empty", "").has_value());
    EXPECT_FALSE(auth().authenticate("empty", "anything1").has_value());
}

TEST_F(SignIn, HydratedPermissionsAreRoleGrantsWithOverridesInModuleOrder) {
    const qint64 id = addUser("mona", "cashier");
    const QSet<qint64> roleIds = auth().rolePermissionIds("cashier");
    ASSERT_FALSE(roleIds.isEmpty());
    // A set has no fixed order, so this may be any of the role's grants; the test holds for each
    // of them.
    const qint64 denied = *roleIds.begin();
    const qint64 extra = permissionId("users.manage");
    // If the role already granted it, the allow override below would prove nothing.
    ASSERT_FALSE(roleIds.contains(extra));
    // Allowed by an override below, yet expected to be missing, since this permission is kept from
    // accounts that are not the vendor's.
    const qint64 vendorOnly = permissionId("companies.view");
    for (const auto& [permission, effect] :
         {std::pair{denied, "deny"}, std::pair{extra, "allow"}, std::pair{vendorOnly, "allow"}}) {
        database().rawInsert(
            "INSERT INTO user_permission_overrides (user_id, permission_id, effect) "
            "VALUES (?, ?, ?)",
            {id, permission, effect});
    }
    // The role's grants, less the denied one, plus the extra one. The vendor permission is left
    // out although its override says allow.
    QSet<qint64> expected = roleIds;
    expected.remove(denied);
    expected.insert(extra);
    EXPECT_EQ(auth().effectivePermissionIds(id), expected);

    const AppUser user = auth().hydratePermissions(*auth().authenticate("mona", "Secret123"));
    EXPECT_EQ(user.permissions.size(), expected.size());
    EXPECT_TRUE(user.permissions.contains("users.manage"));
    EXPECT_FALSE(user.permissions.contains("companies.view"));
    // This list is filtered by the user's own permissions, so it proves their order only; the size
    // and contains checks above cover which ones they are.
    QStringList expectedOrder;
    for (const Row& row :
         database().rawQuery("SELECT name FROM permissions ORDER BY module, name")) {
        if (user.permissions.contains(toText(row.value("name")))) {
            expectedOrder.append(toText(row.value("name")));
        }
    }
    EXPECT_EQ(user.permissions, expectedOrder);
    // authenticate() alone leaves no current user, so it is hydratePermissions() that sets it.
    EXPECT_EQ(auth().currentUser(), user);
}

TEST_F(SignIn, VendorKeepsVendorPermissionsAndACustomerHoldsNothing) {
    const AppUser vendor = signInAsVendor();
    EXPECT_TRUE(vendor.permissions.contains("companies.view"));
    EXPECT_TRUE(vendor.hasPermission("sales.create"));

    // Added with an administrator's role, then only the role text is changed, so the role rows
    // that grant permissions stay in place.
    const qint64 customer =
        addUser("client", "client_admin", "Secret123", Row{{"user_type", "customer"}});
    database().rawUpdate("UPDATE users SET role = 'customer' WHERE id = ?", {customer});
    // Grants do exist for this account, so the empty list below comes from its being a customer
    // and not from a lack of grants.
    EXPECT_FALSE(auth().rolePermissionIdsForUser(customer).isEmpty());
    EXPECT_TRUE(signIn(customer).permissions.isEmpty());

    // The same vendor permission is held back from an administrator, who still keeps users.manage.
    const AppUser admin = signInAsAdmin();
    EXPECT_FALSE(admin.permissions.contains("companies.view"));
    EXPECT_TRUE(admin.permissions.contains("users.manage"));
}

struct PasswordCase {
    const char* name;
    QString password;
    QString username;
    QString error;  // empty: accepted
};

TEST(PasswordRules, AreCheckedInOrder) {
    // 1234567 breaks two rules, being too short and without letters; the length error shows that
    // length is checked first.
    const PasswordCase cases[] = {
        {"seven characters", "abc1234", "", access_text::kPasswordTooShort},
        {"seven of anything", "1234567", "", access_text::kPasswordTooShort},
        {"letters only", "abcdefgh", "", access_text::kPasswordNeedsLettersAndDigits},
        {"digits only", "12345678", "", access_text::kPasswordNeedsLettersAndDigits},
        {"Arabic letters and digits", QString::fromUtf8("كلمةسر12"), "", ""},
        {"contains the user name in another case", "xxSALMA2024", " salma ",
         access_text::kPasswordContainsUsername},
        {"blank user name is skipped", "Secret123", "   ", ""},
        {"fine", "Secret123", "salma", ""},
    };
    // The Arabic case has six letters and two digits, so eight characters are enough and letters
    // need not be Latin. The user name is trimmed and compared without case, so SALMA is found
    // inside the password. A blank name has to be skipped, because an empty string is contained in
    // every password.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto check = [&] { AuthService::checkPasswordRules(c.password, c.username); };
        if (c.error.isEmpty()) {
            EXPECT_NO_THROW(check());
        } else {
            EXPECT_TRUE(test::failsWith<UserError>(check, c.error));
        }
    }
}

using FirstAdmin = test::AccessFixture;

TEST_F(FirstAdmin, IsCreatedOnceWithItsPrimaryRole) {
    ASSERT_FALSE(auth().hasAnyUser());
    // A blank full name is replaced by the default title, and the user name is stored trimmed.
    const AppUser admin = auth().createInitialAdmin("  ", "Secret123", " boss ");
    EXPECT_EQ(admin.username, "boss");
    EXPECT_EQ(admin.fullName, shared_text::kSystemAdministrator);
    EXPECT_EQ(admin.role, "client_admin");
    // Creating the account does not sign it in.
    EXPECT_FALSE(auth().currentUser().has_value());
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM users")), 1);
    // The role must stand in user_roles as the primary one, besides being named on the user.
    EXPECT_EQ(toInt(database().db().scalar(
                  "SELECT COUNT(*) FROM user_roles ur JOIN roles r ON r.id = ur.role_id "
                  "WHERE ur.user_id = ? AND ur.is_primary = 1 AND r.code = 'client_admin'",
                  {admin.id})),
              1);
    // Refused before the password rules.
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { auth().createInitialAdmin("x", "short", "other"); },
                                   access_text::kUsersAlreadySetUp));
}

TEST_F(FirstAdmin, RefusesABlankUserNameBeforeThePassword) {
    // Such an account could never sign in, and the tenant's first run would
    // then be refused for good.
    for (const QString& name : {QString(), QString("   ")}) {
        // The password is too short as well, so getting the user name error shows which check
        // comes first.
        EXPECT_TRUE(
            test::failsWith<UserError>([&] { auth().createInitialAdmin("Boss", "short", name); },
                                       access_text::kUsernameRequired));
    }
    EXPECT_FALSE(auth().hasAnyUser());
}

TEST_F(FirstAdmin, TwoFirstRunsAtOnceMakeOneAdministrator) {
    // Both pass the early check while the other hashes its password; the
    // check repeated under the write lock refuses the second.
    std::atomic<int> created{0};
    std::atomic<int> refused{0};
    const auto run = [&](const QString& name) {
        // Only UserError is caught: an exception of another type would leave the thread's function
        // and end the whole test program.
        try {
            auth().createInitialAdmin("Boss", "Secret123", name);
            ++created;
        } catch (const UserError& error) {
            EXPECT_EQ(error.message(), access_text::kUsersAlreadySetUp);
            ++refused;
        }
    };
    // The result does not hang on timing. If one run ends before the other begins, the early check
    // refuses the later one with the same message.
    std::thread first(run, QStringLiteral("boss1"));
    std::thread second(run, QStringLiteral("boss2"));
    first.join();
    second.join();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(refused, 1);
    // The counters tell what the callers saw; the tables must agree, with one user and one role
    // row and nothing left from the refused run.
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM users")), 1);
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM user_roles")), 1);
}

TEST_F(FirstAdmin, LeavesNothingWhenTheRoleCannotBeAssigned) {
    // Without this role the assignment fails, and the new user must not remain: a leftover account
    // would make hasAnyUser() true and block the next attempt.
    database().rawDelete("DELETE FROM roles WHERE code = 'client_admin'");
    EXPECT_THROW(auth().createInitialAdmin("Boss", "Secret123", "boss"), UserError);
    EXPECT_FALSE(auth().hasAnyUser());
    EXPECT_TRUE(database().rawQuery("SELECT * FROM user_roles").isEmpty());
}

using ChangePassword = test::AccessFixture;

TEST_F(ChangePassword, OwnPasswordOrAnotherWithUsersManage) {
    const qint64 cashier = addUser("cash", "cashier");
    const qint64 other = addUser("other", "cashier");
    database().rawUpdate("UPDATE users SET must_change_password = 1 WHERE id = ?", {cashier});

    // With nobody signed in, even the right current password is refused.
    EXPECT_THROW(auth().changePassword("Secret123", "NewPass99", cashier), UserError);  // nobody
    signIn(cashier);
    // Both accounts have the same password, so the refusal can come only from the missing
    // permission.
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { auth().changePassword("Secret123", "NewPass99", other); },
                                   access_text::kNoPermissionToChangePassword));
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { auth().changePassword("wrong999", "NewPass99", cashier); },
                                   access_text::kCurrentPasswordWrong));
    auth().changePassword("Secret123", "NewPass99", cashier);
    // A successful change also clears the demand for a new password.
    EXPECT_EQ(toInt(userRow(cashier).value("must_change_password")), 0);
    EXPECT_TRUE(auth().authenticate("cash", "NewPass99").has_value());

    // From here the current user is the administrator, whose users.manage permission opens other
    // accounts to the change.
    signInAsAdmin();
    auth().changePassword("Secret123", "Fresh2025x", other);
    EXPECT_TRUE(auth().authenticate("other", "Fresh2025x").has_value());
    // The new password x would break the rules too, so this error shows that the account is looked
    // up before they are applied.
    EXPECT_TRUE(test::failsWith<UserError>([&] { auth().changePassword("Secret123", "x", 9999); },
                                           access_text::kUserNotFound));
}

}  // namespace
}  // namespace wexa
