/*
 * Drives the users and permissions screen logic without widgets, against the fixture's database
 * and auth service, and compares what the logic shows with what is stored. A test seeds accounts,
 * signs one in, opens a logic for it, then selects, edits and saves. Lists, checklists and saves
 * finish later on the event loop, so a test settles the logic before it reads results or takes a
 * step that builds on them. Questions and notices gather in the fixture, which also supplies the
 * answer to each confirmation.
 */
#include "screens/users/users_permissions_logic.h"

#include "access/access_texts.h"
#include "access/permission_catalog.h"
#include "fixtures/access_fixture.h"
#include "screens/users/users_texts.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace wexa {
namespace {

using namespace users_text;

// The logics opened in one test share the lists below, so a test that opens several screens clears
// them in between. The callbacks hold a pointer to the fixture, so a logic must not outlive it;
// keeping the returned pointer local to the test body ensures that.
class UsersLogicTest : public test::AccessFixture {
protected:
    // A screen for the viewer that answers every question with `answer`,
    // keeping the questions and the notices it showed.
    std::unique_ptr<UsersPermissionsLogic> open(const AppUser& viewer, bool load = true) {
        auto logic = std::make_unique<UsersPermissionsLogic>(viewer);
        // The answer is read when the question is asked, not when the screen is opened, so a test
        // may change it between two saves on the same logic.
        logic->setConfirm([this](const UsersConfirmation& question) {
            questions.append(question);
            return answer;
        });
        QObject::connect(logic.get(), &UsersPermissionsLogic::notice,
                         [this](const QString& text) { notices.append(text); });
        // Without the load a test can still replace the checklist reads before the first one
        // starts.
        if (load) {
            logic->reloadAll();
            settle(*logic);
        }
        return logic;
    }
    // Runs the event loop until the three flags are down at the same moment; waiting for one alone
    // could stop between a list load and the checklist read that follows it. The ASSERT returns
    // from this helper only: after a timeout the test is marked failed but goes on with its next
    // line.
    static void settle(const UsersPermissionsLogic& logic) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !logic.loading() && !logic.ticksPending() && !logic.busy(); }, 20000));
    }
    static QStringList usernames(const QList<UserListRow>& users) {
        QStringList names;
        for (const UserListRow& user : users) {
            names.append(toText(user.username));
        }
        return names;
    }
    // Expected defaults come from the auth service, so the tests hold no permission ids that would
    // change with the catalog.
    QSet<qint64> roleSet(const QString& role) { return auth().rolePermissionIds(role); }
    // Counts the stored deviations from the role, whether they allow or deny; zero means that the
    // account has just its role's defaults.
    qint64 overrides(qint64 userId) {
        return toInt(database().db().scalar(
            "SELECT COUNT(*) FROM user_permission_overrides WHERE user_id = ?", {userId}));
    }

    QList<UsersConfirmation> questions;
    QStringList notices;
    bool answer = true;
};

TEST_F(UsersLogicTest, AClientAdministratorNeverSeesTheVendorsAccountsOrPermissions) {
    // The two vendor accounts differ on purpose: this one is marked by its role, the next only by
    // its user type while its role is an ordinary cashier. A filter on one of the two columns
    // would let the other account through.
    addUser("vendor_by_role", "wexa_super_admin");
    addUser("vendor_by_type", "cashier", "Secret123", Row{{"user_type", "wexa_super_admin"}});
    const qint64 till = addUser("till", "cashier");
    // The first row has no module and must still be listed; the second carries the vendor prefix
    // with an underscore instead of a dot and must be hidden.
    database().db().rawInsert(
        "INSERT INTO permissions (name, description, module) VALUES "
        "('reports.extra', NULL, NULL), ('wexa_tools.sync', 'x', 'wexa')");
    const AppUser admin = signInAsAdmin();

    auto logic = open(admin);
    // The list runs from the newest account to the oldest. The administrator signs in after till
    // was added, so owner comes first.
    EXPECT_EQ(usernames(logic->users()), (QStringList{"owner", "till"}));
    for (const PermissionListRow& permission : logic->permissions()) {
        SCOPED_TRACE(permission.name.toStdString());
        EXPECT_FALSE(permission.name.startsWith("wexa.") || permission.name.startsWith("wexa_"));
        EXPECT_NE(permission.name, "companies.view");
        EXPECT_NE(toText(permission.module), "companies");
    }
    EXPECT_EQ(logic->roleChoices(), (QStringList{"client_admin", "manager", "accountant",
                                                 "pharmacist", "cashier", "inventory_clerk"}));
    // A permission without a module is listed under the general group.
    const auto groups = logic->permissionGroups();
    ASSERT_FALSE(groups.isEmpty());
    // The NULL module of reports.extra is turned into the general title, and that group sorts
    // before the named modules.
    EXPECT_EQ(groups.first().title, kGeneralModule);
    EXPECT_EQ(groups.first().permissions.first().name, "reports.extra");

    // The newest account is selected first; its checklist is what it holds.
    ASSERT_TRUE(logic->selected().has_value());
    EXPECT_EQ(logic->selected()->id, admin.id);
    // Selecting starts a new checklist read, so the ticks are compared only after settling.
    logic->selectUser(till);
    settle(*logic);
    EXPECT_EQ(logic->ticked(), auth().effectivePermissionIds(till));

    const AppUser vendor = signInAsVendor();
    auto vendorScreen = open(vendor);
    // Five accounts: the two vendor ones, till, owner and the vendor who has just signed in.
    // Nothing is filtered out for this viewer.
    EXPECT_EQ(vendorScreen->users().size(), 5);
    // The six roles offered to the client administrator and one more.
    EXPECT_EQ(vendorScreen->roleChoices().size(), 7);
    EXPECT_TRUE(std::any_of(vendorScreen->permissions().begin(), vendorScreen->permissions().end(),
                            [](const PermissionListRow& p) { return p.name == "companies.view"; }));
}

TEST_F(UsersLogicTest, TheListHoldsNoStoredPassword) {
    addUser("till", "cashier", "Passw0rd77");
    auto logic = open(signInAsAdmin());
    // Two forms in which a password could slip into a row: the value stored for the first listed
    // account, and the plain text given to till.
    const QStringList secrets{toText(userRow(logic->users().first().id).value("password")),
                              "Passw0rd77"};
    for (const UserListRow& user : logic->users()) {
        // The fields are named one by one, so a field added to the row type is covered only once
        // it is added here too.
        for (const QVariant& value : {user.username, user.fullName, user.role, user.isActive,
                                      user.lastLogin, user.userType}) {
            EXPECT_FALSE(secrets.contains(toText(value)));
        }
    }
}

TEST_F(UsersLogicTest, SearchMatchesNameFullNameOrRoleAndTheCountFollows) {
    addUser("till", "cashier");
    addUser("till2", "cashier");
    addUser("books", "accountant", "Secret123", Row{{"full_name", "Layla Haddad"}});
    auto logic = open(signInAsAdmin());
    // Expected names keep the order of the list, newest first. The padded upper-case entry finds
    // Layla Haddad by her full name, which shows that the search is trimmed and ignores case. An
    // empty search keeps the whole list.
    const struct {
        const char* search;
        QStringList expected;
    } cases[] = {
        {"", {"owner", "books", "till2", "till"}},
        {"cash", {"till2", "till"}},  // part of a role code
        {"  HADDAD ", {"books"}},
        {"nobody", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        // Filtering works on the rows already loaded, so the result can be read at once without
        // settling.
        logic->setSearch(c.search);
        EXPECT_EQ(usernames(logic->filteredUsers()), c.expected);
    }
}

TEST_F(UsersLogicTest, ChangingTheRoleReplacesTheTicksByTheRolesDefaultsBeforeAnySave) {
    const qint64 till = addUser("till", "cashier");
    const AppUser admin = signInAsAdmin();
    // The extra permission makes the stored set differ from the role's defaults, and it is stored
    // before the screen opens so that the first read finds it.
    auth().setUserPermissions(till, roleSet("cashier") + QSet<qint64>{permissionId("users.view")});
    auto logic = open(admin);
    logic->selectUser(till);
    settle(*logic);
    ASSERT_TRUE(logic->ticked().contains(permissionId("users.view")));

    logic->setRole("accountant");
    // The role changes at once, while its default ticks arrive with a later read; hence the settle
    // before they are compared.
    EXPECT_EQ(logic->role(), "accountant");
    settle(*logic);
    EXPECT_EQ(logic->ticked(), roleSet("accountant"));
    // Nothing was stored.
    EXPECT_EQ(toText(userRow(till).value("role")), "cashier");
    // The accountant's ticks exist in the form only, so the extra permission granted above is
    // still in force.
    EXPECT_EQ(auth().effectivePermissionIds(till).contains(permissionId("users.view")), true);
}

TEST_F(UsersLogicTest, AnAnswerForAnEarlierSelectionNeverReplacesTheCurrentChecklist) {
    const qint64 first = addUser("first", "cashier");
    const qint64 second = addUser("second", "accountant");
    auto logic = open(signInAsAdmin(), false);
    // The first account's read is held until the second's answer is shown.
    auto gate = std::make_shared<QSemaphore>();
    // Each source answers with its own set, so the ticks tell which read was shown. The blocked
    // read waits for a release made further down by the test thread, so reads have to run on
    // another thread or the test would hang. The closures share ownership of the semaphore, which
    // keeps it alive for a read that is still waiting.
    logic->setChecklistReads({[gate, first](qint64 userId) {
                                  if (userId == first) {
                                      gate->acquire();
                                      return QSet<qint64>{1, 2, 3};
                                  }
                                  return QSet<qint64>{7};
                              },
                              [](const QString&) { return QSet<qint64>{9}; }});
    // The first selection is the newest account, the administrator, whose read is not held, so
    // loading can finish here.
    logic->reloadAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logic->loading(); }, 20000));
    const struct {
        const char* name;
        std::function<void()> after;
        QSet<qint64> shown;
    } cases[] = {
        {"another account", [&] { logic->selectUser(second); }, {7}},
        {"a role change", [&] { logic->setRole("manager"); }, {9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This read stops at the semaphore, and the step after it starts a newer one. In the
        // second case the account stays the same and only the role changes, so comparing account
        // ids would not be enough to spot the late answer.
        logic->selectUser(first);
        c.after();
        // The pending flag follows the newest request: it goes down although the first account's
        // read is still held.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !logic->ticksPending(); }, 20000));
        EXPECT_EQ(logic->ticked(), c.shown);
        // One release matches the one read held in this round, so the semaphore is back at zero
        // and the next round blocks again.
        gate->release();
        // A dropped answer gives no signal to wait for, so a fixed pause gives it time to arrive.
        QTest::qWait(200);  // the late answer arrives and is dropped
        EXPECT_EQ(logic->ticked(), c.shown);
        EXPECT_FALSE(logic->ticksPending());
    }
}

TEST_F(UsersLogicTest, SavingANewUserStoresTheAccountAndItsChecklist) {
    auto logic = open(signInAsAdmin());
    logic->newUser();
    settle(*logic);
    EXPECT_TRUE(logic->isNewUser());
    // An empty form starts as a cashier with that role's default ticks.
    EXPECT_EQ(logic->role(), "cashier");
    EXPECT_EQ(logic->ticked(), roleSet("cashier"));
    // The padding must be gone both from the question and from the stored row.
    logic->setUsername("  nadia ");
    logic->setFullName(" Nadia Saleh ");
    logic->setPassword("Pharma2024");
    // The role has to settle before the extra tick is set, because the role's defaults replace
    // whatever was ticked until then.
    logic->setRole("pharmacist");
    settle(*logic);
    const qint64 extra = permissionId("users.view");
    logic->setTicked(extra, true);
    logic->saveUser();
    // The question is asked inside the save call, so it can be checked before settling; the
    // writing itself ends later.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].title, kConfirmCreateTitle);
    EXPECT_EQ(questions[0].message, kConfirmCreate.arg("nadia"));
    settle(*logic);

    // Account and checklist are two writes, yet success is reported once.
    EXPECT_EQ(notices, QStringList{kUserCreated});
    // After creation the new account is the selected one, which gives the test its id.
    ASSERT_TRUE(logic->selected().has_value());
    const qint64 id = logic->selected()->id;
    const Row row = userRow(id);
    EXPECT_EQ(toText(row.value("username")), "nadia");
    EXPECT_EQ(toText(row.value("full_name")), "Nadia Saleh");
    EXPECT_EQ(toText(row.value("role")), "pharmacist");
    EXPECT_EQ(auth().effectivePermissionIds(id), roleSet("pharmacist") + QSet<qint64>{extra});
    EXPECT_EQ(auth().authenticate("nadia", "Pharma2024").has_value(), true);
    EXPECT_EQ(logic->detailsTitle(), kUserTitlePrefix + QString::number(id));
}

TEST_F(UsersLogicTest, AnAccountSavedWhileItsChecklistFailsReportsBothOutcomes) {
    const qint64 till = addUser("till", "cashier");
    auto logic = open(signInAsAdmin());
    logic->selectUser(till);
    settle(*logic);
    logic->setFullName("Renamed");
    // Only the vendor may grant this one; the service refuses the checklist.
    logic->setTicked(permissionId("companies.view"), true);
    logic->saveUser();
    settle(*logic);
    // The checklist and the account are stored separately. The refusal of the first is reported
    // before the success of the second, and the new name stays stored.
    EXPECT_EQ(notices,
              (QStringList{kSavePermissionsFailed.arg(access_text::kCannotGrantWexaPermissions),
                           kUserSaved}));
    EXPECT_EQ(toText(userRow(till).value("full_name")), "Renamed");
    // The checklist is refused as a whole, so no override row is left behind.
    EXPECT_EQ(overrides(till), 0);
}

TEST_F(UsersLogicTest, RefusedSavesAskNothingAndWriteNothing) {
    const qint64 till = addUser("till", "cashier");
    const qint64 portal = addUser("portal", "customer", "Secret123",
                                  Row{{"user_type", "customer"}, {"customer_id", 3}});
    const qint64 viewerId = addUser("viewer", "cashier");
    database().db().rawInsert(
        "INSERT INTO user_permission_overrides (user_id, permission_id, effect) VALUES (?, ?, "
        "'allow')",
        {viewerId, permissionId("users.view")});
    const AppUser admin = signInAsAdmin();
    // Each action brings the form to the point where the named requirement is the one that is
    // missing. A password of three spaces counts as no password, just as a blank user name counts
    // as no name.
    const struct {
        const char* name;
        std::function<void(UsersPermissionsLogic&)> act;
        QString notice;
    } cases[] = {
        {"blank user name",
         [](UsersPermissionsLogic& l) {
             l.newUser();
             settle(l);
             l.setUsername("  ");
             l.setPassword("Pharma2024");
             l.saveUser();
         },
         kUsernameRequired},
        {"new user without a password",
         [](UsersPermissionsLogic& l) {
             l.newUser();
             settle(l);
             l.setUsername("x");
             l.setPassword("   ");
             l.saveUser();
         },
         kPasswordRequiredForNew},
        {"permissions with no account chosen",
         [](UsersPermissionsLogic& l) {
             l.newUser();
             settle(l);
             l.savePermissions();
         },
         kChooseUserFirst},
        {"password change without a password",
         [till](UsersPermissionsLogic& l) {
             l.selectUser(till);
             settle(l);
             l.changePassword();
         },
         kTypeNewPassword},
    };
    const QString before = toText(userRow(till).value("password"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        questions.clear();
        // A fresh logic for each case keeps typed values and selections from leaking into the
        // next.
        auto logic = open(admin);
        c.act(*logic);
        settle(*logic);
        EXPECT_EQ(notices, QStringList{c.notice});
        EXPECT_TRUE(questions.isEmpty());
    }
    EXPECT_EQ(toText(userRow(till).value("password")), before);

    // A portal customer's login is shown as it is and never stored from here,
    // so it can never become a cashier.
    notices.clear();
    auto logic = open(admin);
    logic->selectUser(portal);
    settle(*logic);
    EXPECT_EQ(logic->role(), "customer");
    EXPECT_FALSE(logic->canEditForm());
    logic->setRole("cashier");
    logic->saveUser();
    logic->savePermissions();
    // With a password typed, the refusal that follows can only come from the kind of account, not
    // from an empty field.
    logic->setPassword("Pharma2024");
    logic->changePassword();
    settle(*logic);
    // Three notices for the two saves and the password change; setting the role or the password
    // says nothing.
    EXPECT_EQ(notices, QStringList(3, kPortalReadOnly));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(toText(userRow(portal).value("role")), "customer");

    // A viewer with users.view only changes nothing.
    notices.clear();
    auto viewerScreen = open(signIn(viewerId));
    EXPECT_FALSE(viewerScreen->canEditForm());
    viewerScreen->newUser();
    viewerScreen->saveUser();
    viewerScreen->deleteUser();
    // One notice for each of the three calls. They are refused before any background work starts,
    // so no settle is needed.
    EXPECT_EQ(notices, QStringList(3, shared_text::kNoPermissionToManageUsers));
}

TEST_F(UsersLogicTest, DeclinedOrFailingSavesKeepTheStoredAccount) {
    const qint64 till = addUser("till", "cashier");
    auto logic = open(signInAsAdmin());
    logic->selectUser(till);
    settle(*logic);
    logic->setFullName("Declined");
    answer = false;
    logic->saveUser();
    settle(*logic);
    EXPECT_TRUE(notices.isEmpty());
    // The fixture gave the account its user name as full name, so this value means that the
    // declined save wrote nothing.
    EXPECT_EQ(toText(userRow(till).value("full_name")), "till");

    answer = true;
    // The service refuses this password, and the new full name sent with it must not be stored
    // either.
    logic->setPassword("short1");
    logic->saveUser();
    settle(*logic);
    EXPECT_EQ(notices, QStringList{kSaveUserFailed.arg(access_text::kPasswordTooShort)});
    EXPECT_EQ(toText(userRow(till).value("full_name")), "till");
    // The form keeps what was typed.
    EXPECT_EQ(logic->fullName(), "Declined");

    // A blank password keeps the stored one.
    notices.clear();
    logic->setPassword("");
    logic->saveUser();
    settle(*logic);
    EXPECT_EQ(notices, QStringList{kUserSaved});
    EXPECT_TRUE(auth().authenticate("till", "Secret123").has_value());
}

TEST_F(UsersLogicTest, ChangingAPasswordStoresOnlyThePassword) {
    const qint64 till = addUser("till", "cashier");
    auto logic = open(signInAsAdmin());
    logic->selectUser(till);
    settle(*logic);
    // Leaves an unsaved role in the form, which the password change must not carry into the store.
    logic->setRole("manager");
    settle(*logic);
    logic->setPassword("NewPass2025");
    logic->changePassword();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].message, kConfirmPassword.arg("till"));
    settle(*logic);
    EXPECT_EQ(notices, QStringList{kPasswordChanged});
    // The typed password is removed from the form once it has been stored.
    EXPECT_TRUE(logic->password().isEmpty());
    EXPECT_TRUE(auth().authenticate("till", "NewPass2025").has_value());
    EXPECT_EQ(toText(userRow(till).value("role")), "cashier");
}

TEST_F(UsersLogicTest, DeletionRefusesProtectedAccountsBeforeAsking) {
    // Has to be the first account added, because the account with id 1 is protected by its id
    // whatever its name or role.
    const qint64 first = addUser("first", "cashier");  // id 1
    // Protected by its name: the comparison must ignore the leading spaces and the capital letter.
    const qint64 upper = addUser("  Admin", "cashier");
    const qint64 till = addUser("till", "cashier");
    const AppUser admin = signInAsAdmin();
    // Without id 1 the second case below would no longer test the rule on ids.
    ASSERT_EQ(first, 1);
    auto logic = open(admin);
    const struct {
        qint64 id;
        QString notice;
    } cases[] = {
        {admin.id, kCannotDeleteCurrentUser},
        {first, kCannotDeleteAdmin},
        {upper, kCannotDeleteAdmin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        notices.clear();
        logic->selectUser(c.id);
        settle(*logic);
        logic->deleteUser();
        EXPECT_EQ(notices, QStringList{c.notice});
    }
    // The list is not cleared between the cases, so this covers the three refusals together.
    EXPECT_TRUE(questions.isEmpty());

    notices.clear();
    logic->selectUser(till);
    settle(*logic);
    logic->deleteUser();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].title, ui_text::kDeleteTitle);
    EXPECT_EQ(questions[0].message, kConfirmDelete.arg("till") + "\n" + kConfirmDeleteNote);
    EXPECT_EQ(questions[0].maxWidth, 420);
    // The row is deleted and the list read again after the question, so both are checked only once
    // the logic has settled.
    settle(*logic);
    EXPECT_EQ(notices, QStringList{kUserDeleted});
    EXPECT_TRUE(userRow(till).isEmpty());
    EXPECT_FALSE(usernames(logic->users()).contains("till"));
}

}  // namespace
}  // namespace wexa
