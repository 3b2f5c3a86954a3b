/*
 * Creates, changes and deletes accounts through auth() and then reads the tables directly, so the
 * results do not rest only on what the service reports. Every call that should succeed runs with
 * an administrator signed in, because managing users needs a session with that right. Refused
 * calls are run from a table and must give the exact message and leave a text dump of the user
 * tables unchanged. The remaining tests follow the rows behind roles, passwords and permissions.
 */
#include "access/access_texts.h"
#include "fixtures/access_fixture.h"
#include "fixtures/expect_failure.h"
#include "support/errors.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <functional>

namespace wexa {
namespace {

class UserAdmin : public test::AccessFixture {
protected:
    // A fingerprint of every table the administration writes.
    QString snapshot() {
        // Sorting by id gives equal contents the same text on each call. The shared query means
        // that a table added to this list must have an id column.
        QString text;
        for (const char* table : {"users", "user_roles", "user_permission_overrides",
                                  "user_permissions", "user_scopes", "user_settings"}) {
            for (const Row& row :
                 database().rawQuery(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table))) {
                for (const auto& [column, value] : row) {
                    text += column + '=' + toText(value) + ';';
                }
                text += '\n';
            }
        }
        return text;
    }
    qint64 primaryRoleCount(qint64 userId, const QString& code) {
        // Gives 1 when the user holds this role as the primary one and 0 when not. A duplicated
        // primary row would give 2, so comparing with 1 catches that too.
        return toInt(database().db().scalar(
            "SELECT COUNT(*) FROM user_roles ur JOIN roles r ON r.id = ur.role_id "
            "WHERE ur.user_id = ? AND ur.is_primary = 1 AND r.code = ?",
            {userId, code}));
    }
    // A row that createUser() accepts as it stands. Tests change one or two fields of it, which
    // leaves the changed field as the reason for a refusal.
    Row staff(const QString& username, const QString& role = "cashier") {
        return Row{{"username", username}, {"password", "Passw0rd9"}, {"full_name", "x"},
                   {"role", role},         {"is_active", 1},          {"must_change_password", 0}};
    }
};

// The call is stored and not run at once, so that the loop can take its snapshot first. The
// lambdas capture locals of the test by reference and must not outlive it.
struct Refusal {
    const char* name;
    std::function<void()> call;
    QString message;
};

TEST_F(UserAdmin, EveryRefusalHappensBeforeAnyWrite) {
    // Has to be the first account added, because the "delete user 1" row relies on it getting id
    // 1.
    const qint64 clerk = addUser("clerk", "cashier");  // user 1
    // The role is an ordinary "cashier" and only the user type marks the vendor, so the rows that
    // protect this account depend on the user type being checked.
    const qint64 vendor =
        addUser("vendor", "cashier", "Secret123", Row{{"user_type", "wexa_super_admin"}});
    const qint64 cashierId = addUser("till", "cashier");
    const AppUser admin = signInAsAdmin();
    Row withHash = staff("hacker");
    withHash.set("password_hash", "x");
    Row portalLink = staff("linked");
    portalLink.set("customer_id", 5);
    // The role is harmless here, so the refusal has to come from the user type. The "vendor role"
    // row covers the opposite case.
    Row vendorType = staff("fake", "customer");
    vendorType.set("user_type", "wexa_super_admin");
    Row blankPassword = staff("nopass");
    blankPassword.set("password", "   ");

    const Refusal refusals[] = {
        {"vendor role", [&] { auth().createUser(staff("v2", "wexa_super_admin")); },
         access_text::kCannotGrantWexaAdminRole},
        {"vendor user type", [&] { auth().createUser(vendorType); },
         access_text::kCannotGrantWexaAdminRole},
        {"stored hash column", [&] { auth().createUser(withHash); },
         access_text::kFieldNotAllowed.arg("password_hash")},
        {"customer link on a staff account", [&] { auth().createUser(portalLink); },
         access_text::kFieldNotAllowed.arg("customer_id")},
        {"a second role after an allowed one",
         [&] {
             // A Row can hold the same column twice. The repeat itself is refused, whatever the
             // values are, so it makes no difference that the first role would have been allowed.
             auth().updateUser(clerk, Row{{"role", "cashier"}, {"role", "wexa_super_admin"}});
         },
         access_text::kFieldRepeated.arg("role")},
        {"a second password after a blank one",
         [&] {
             // A blank password on its own means "keep the old one" in an update, so this row
             // shows that the repeated column is noticed before that rule applies.
             auth().updateUser(clerk, Row{{"password", ""}, {"password", "x"}});
         },
         access_text::kFieldRepeated.arg("password")},
        {"last login",
         [&] {
             auth().updateUser(clerk, Row{{"last_login", "2020"}});
         },
         access_text::kFieldNotAllowed.arg("last_login")},
        {"blank password on create", [&] { auth().createUser(blankPassword); },
         access_text::kPasswordRequired},
        {"blank user name on create", [&] { auth().createUser(staff("  ")); },
         access_text::kUsernameRequired},
        {"blank user name on update",
         [&] {
             auth().updateUser(clerk, Row{{"username", " "}});
         },
         access_text::kUsernameRequired},
        {"short password on update",
         [&] {
             auth().updateUser(clerk, Row{{"username", "clerk"}, {"password", "a1"}});
         },
         access_text::kPasswordTooShort},
        {"taken user name", [&] { auth().createUser(staff("clerk")); },
         access_text::kUsernameTaken},
        {"rename to a taken name",
         [&] {
             auth().updateUser(clerk, Row{{"username", "till"}});
         },
         access_text::kUsernameTaken},
        {"update the vendor",
         [&] {
             auth().updateUser(vendor, Row{{"full_name", "x"}});
         },
         access_text::kCannotManageWexaAccount},
        {"delete the vendor", [&] { auth().deleteUser(vendor); },
         access_text::kCannotManageWexaAccount},
        {"permissions of the vendor", [&] { auth().setUserPermissions(vendor, {}); },
         access_text::kCannotManageWexaAccount},
        {"vendor-only permission",
         [&] { auth().setUserPermissions(clerk, {permissionId("companies.view")}); },
         access_text::kCannotGrantWexaPermissions},
        {"missing user",
         [&] {
             auth().updateUser(9999, Row{{"full_name", "x"}});
         },
         access_text::kUserNotFound},
        {"delete oneself", [&] { auth().deleteUser(admin.id); },
         access_text::kCannotDeleteCurrentUser},
        {"delete user 1", [&] { auth().deleteUser(clerk); }, access_text::kCannotDeleteMainAdmin},
        {"no users.manage",
         [&] {
             // This sign-in runs between the two snapshots, so the row passes only if signing in
             // leaves the dumped tables as they were.
             signIn(cashierId);
             auth().createUser(staff("x1"));
         },
         access_text::kNoPermissionToManageUsers},
        {"nobody signed in",
         [&] {
             auth().clearSession();
             auth().deleteUser(clerk);
         },
         access_text::kNoPermissionToManageUsers},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        // The last rows change or clear the session, so each row signs the administrator in again,
        // and does so before the snapshot to keep the sign-in out of the comparison.
        signIn(admin.id);
        const QString before = snapshot();
        EXPECT_TRUE(test::failsWith<UserError>(r.call, r.message));
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(UserAdmin, MainAdminByNameCannotBeDeleted) {
    const qint64 named = addUser(" Admin ", "manager");
    signInAsAdmin();
    EXPECT_TRUE(test::failsWith<UserError>([&] { auth().deleteUser(named); },
                                           access_text::kCannotDeleteMainAdmin));
}

TEST_F(UserAdmin, CreateStoresRolesAsTheScreenExpects) {
    signInAsAdmin();
    // With no role column the account becomes a cashier in both places: the role column of users
    // and a primary row in user_roles.
    Row noRole = staff("norole");
    noRole.remove("role");
    const qint64 cashier = auth().createUser(noRole);
    EXPECT_EQ(toText(userRow(cashier).value("role")), "cashier");
    EXPECT_EQ(primaryRoleCount(cashier, "cashier"), 1);
    EXPECT_TRUE(auth().authenticate("norole", "Passw0rd9").has_value());

    Row portal = staff("portal", "customer");
    // The user type is what makes customer_id acceptable; the same column on a staff row is
    // refused in the table above. A customer account gets no row in user_roles.
    portal.set("user_type", "customer");
    portal.set("customer_id", 7);
    const qint64 customer = auth().createUser(portal);
    EXPECT_EQ(toText(userRow(customer).value("role")), "customer");
    EXPECT_EQ(toInt(userRow(customer).value("customer_id")), 7);
    EXPECT_TRUE(
        database().rawQuery("SELECT * FROM user_roles WHERE user_id = ?", {customer}).isEmpty());

    // The old name "admin" is accepted, and the role row is stored under the current code
    // "client_admin".
    const qint64 legacy = auth().createUser(staff("legacy", "admin"));
    EXPECT_EQ(primaryRoleCount(legacy, "client_admin"), 1);
}

TEST_F(UserAdmin, UpdateKeepsABlankPasswordAndMovesThePrimaryRole) {
    signInAsAdmin();
    const qint64 id = auth().createUser(staff("nadia", "cashier"));
    const QString hash = toText(userRow(id).value("password"));
    // A blank password leaves the stored text untouched, and sending the account's own user name
    // again does not count as taken. The role change replaces the primary row: "manager" goes from
    // 0 to 1 and "cashier" from 1 to 0.
    auth().updateUser(id, Row{{"username", "nadia"}, {"password", "  "}, {"role", "manager"}});
    EXPECT_EQ(toText(userRow(id).value("password")), hash);
    EXPECT_EQ(primaryRoleCount(id, "manager"), 1);
    EXPECT_EQ(primaryRoleCount(id, "cashier"), 0);

    auth().updateUser(id, Row{{"role", "customer"}});  // leaves the role rows alone
    EXPECT_EQ(primaryRoleCount(id, "manager"), 1);

    auth().updateUser(id, Row{{"username", "nadia"}, {"password", "Fresh2025x"}});
    EXPECT_TRUE(auth().authenticate("nadia", "Fresh2025x").has_value());
}

TEST_F(UserAdmin, DeleteTakesEveryPerUserRowWithTheAccount) {
    addUser("first", "manager");  // user 1 is never deleted
    const qint64 id = addUser("leaver", "cashier");
    // Written directly so that there is a settings row to delete. The one-entry checklist saved
    // below differs from the cashier role, which puts rows into the override and permission tables
    // as well.
    database().rawInsert(
        "INSERT INTO user_settings (user_id, language, theme) VALUES (?, 'ar', "
        "'dark')",
        {id});
    signInAsAdmin();
    auth().setUserPermissions(id, {permissionId("users.manage")});
    auth().deleteUser(id);
    for (const char* table : {"user_roles", "user_permission_overrides", "user_permissions",
                              "user_settings", "user_scopes"}) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(
            database()
                .rawQuery(QStringLiteral("SELECT * FROM %1 WHERE user_id = ?").arg(table), {id})
                .isEmpty());
    }
    EXPECT_TRUE(userRow(id).isEmpty());
}

TEST_F(UserAdmin, SavedChecklistReadsBackIdentically) {
    const qint64 id = addUser("checked", "pharmacist");
    signInAsAdmin();
    const QSet<qint64> role = auth().rolePermissionIds("pharmacist");
    // Only differences from the role are kept as overrides, so saving exactly the role's own set
    // leaves that table empty for the user.
    auth().setUserPermissions(id, role);
    EXPECT_TRUE(database()
                    .rawQuery("SELECT * FROM user_permission_overrides WHERE user_id = ?", {id})
                    .isEmpty());

    QSet<qint64> checklist = role;
    // A QSet has no fixed order, so this may be any permission of the role. It is remembered
    // because the override check below has to find the same one.
    const qint64 dropped = *role.begin();
    checklist.remove(dropped);
    checklist.insert(permissionId("users.manage"));
    checklist.insert(99999);  // matches no permission
    auth().setUserPermissions(id, checklist);
    // The unknown id was dropped without an error, so it must leave the expected set before the
    // comparison.
    checklist.remove(99999);
    EXPECT_EQ(auth().effectivePermissionIds(id), checklist);
    const Rows overrides = database().rawQuery(
        "SELECT permission_id, effect FROM user_permission_overrides WHERE user_id = ? "
        "ORDER BY effect",
        {id});
    // One permission added and one removed make two overrides. Sorting by effect puts "allow"
    // first, so the second row is the removed permission. The size is asserted because both rows
    // are indexed below.
    ASSERT_EQ(overrides.size(), 2);
    EXPECT_EQ(toText(overrides[0].value("effect")), "allow");
    EXPECT_EQ(toInt(overrides[1].value("permission_id")), dropped);
    // user_permissions holds the full resulting set and not just the differences: a role of 20
    // with one removed and one added gives 20 rows here against 2 overrides.
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM user_permissions WHERE "
                                           "user_id = ?",
                                           {id})),
              checklist.size());
}

}  // namespace
}  // namespace wexa
