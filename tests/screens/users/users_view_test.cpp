/*
 * Drives the real users page through focus and key presses and compares its widgets with the
 * page's logic and with the database. A test seeds accounts, builds the page for a signed-in user,
 * opens it at a chosen width and waits for the logic to settle after steps that start a read or a
 * save. The tests cover a keyboard-only edit, tabbing through the page with an empty form, and
 * what a user without manage rights gets to see.
 */
#include "screens/users/official_users_permissions_page.h"
#include "screens/users/permission_tree_model.h"

#include "access/permission_catalog.h"
#include "fixtures/access_fixture.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/widget_driving.h"
#include "screens/users/users_texts.h"
#include "support/values.h"
#include "ui/dialogs.h"

#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace users_text;

class UsersPageTest : public test::AccessFixture {
protected:
    // Returns the result instead of asserting, so that the calling test can stop on a timeout.
    static bool settled(OfficialUsersPermissionsPage& page) {
        auto& logic = page.logic();
        return test::waitUntil(
            [&] { return !logic.loading() && !logic.ticksPending() && !logic.busy(); }, 20000);
    }
    static void open(OfficialUsersPermissionsPage& page, int width) {
        // The page must be the active window, otherwise key presses and Tab would not move the
        // focus. The width decides the layout: 1280 puts the parts side by side, 700 does not.
        ASSERT_TRUE(test::showActive(page, {width, 760}));
        ASSERT_TRUE(settled(page));
    }

    // Answers the page's confirmations and keeps their titles, so a save runs through without a
    // person at the screen.
    test::AnsweringDialogs presenter;
};

TEST_F(UsersPageTest, ChoosesAUserTicksAPermissionAndSavesByKeysAlone) {
    const AppUser admin = signInAsAdmin();
    // Added after the administrator and before zed, which makes till the second line of a list
    // that starts with the newest account. One Down from the preselected zed therefore reaches it.
    const qint64 till = addUser("till", "cashier");
    addUser("zed", "accountant");  // newest: selected when the page opens
    OfficialUsersPermissionsPage page(admin);
    open(page, 1280);
    EXPECT_TRUE(page.sideBySide());
    EXPECT_EQ(page.countLabel()->text(), kCount.arg("3"));
    EXPECT_EQ(page.roleBox()->count(), 6);

    page.searchEdit()->setFocus();
    ASSERT_TRUE(test::tabTo(page.usersTable()));
    QTest::keyClick(page.usersTable(), Qt::Key_Down);
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page.detailsTitle()->text(), kUserTitlePrefix + QString::number(till));
    EXPECT_EQ(page.usernameEdit()->text(), "till");
    EXPECT_TRUE(page.usernameEdit()->isReadOnly());
    EXPECT_EQ(page.roleBox()->currentText(), PermissionCatalog::roleLabel("cashier"));

    // The first permission of the first module, unticked or ticked as stored.
    ASSERT_TRUE(test::tabTo(page.permissionTree()));
    QTest::keyClick(page.permissionTree(), Qt::Key_Down);
    const QModelIndex line = page.permissionTree()->currentIndex();
    // Module lines have no parent, so a valid parent proves that the key moved on to a permission.
    ASSERT_TRUE(line.parent().isValid());
    const qint64 permission = line.data(PermissionTreeModel::kPermissionIdRole).toLongLong();
    // Read before the key press, so the test holds whether or not the cashier role includes this
    // permission.
    const bool was = auth().effectivePermissionIds(till).contains(permission);
    QTest::keyClick(page.permissionTree(), Qt::Key_Space);
    EXPECT_EQ(line.data(Qt::CheckStateRole).toInt(), was ? Qt::Unchecked : Qt::Checked);

    ASSERT_TRUE(test::tabTo(page.savePermissionsButton(), true));
    QTest::keyClick(page.savePermissionsButton(), Qt::Key_Return);
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(presenter.titles(), QStringList{kConfirmPermissionsTitle});
    EXPECT_EQ(auth().effectivePermissionIds(till).contains(permission), !was);
    // Only the deviation from the role is stored: unticking a permission held by default leaves a
    // deny row, ticking one not held leaves an allow row.
    EXPECT_EQ(toText(database().db().scalar(
                  "SELECT effect FROM user_permission_overrides WHERE user_id = ? AND "
                  "permission_id = ?",
                  {till, permission})),
              was ? "deny" : "allow");
}

// After "جديد" the form is a new user's until the person picks one: Tab
// passing through the list must not load a user into the form, or the next
// keys would change that user's role or password.
TEST_F(UsersPageTest, TabAfterNewNeverLoadsAUserIntoTheForm) {
    const AppUser admin = signInAsAdmin();
    addUser("till", "cashier");
    OfficialUsersPermissionsPage page(admin);
    open(page, 1280);
    page.newButton()->setFocus();
    QTest::keyClick(page.newButton(), Qt::Key_Space);
    ASSERT_TRUE(settled(page));
    ASSERT_TRUE(page.logic().isNewUser());
    // Round the whole page and back, through the list.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(page.window()->focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(settled(page));
        ASSERT_TRUE(page.logic().isNewUser()) << "after Tab " << i;
    }
    EXPECT_EQ(page.usernameEdit()->text(), "");
    // A highlighted line would suggest a chosen account although the form is still a new user's.
    EXPECT_FALSE(page.usersTable()->selectionModel()->hasSelection());
    // An explicit choice still works: Down in the list picks a user.
    ASSERT_TRUE(test::tabTo(page.usersTable()));
    QTest::keyClick(page.usersTable(), Qt::Key_Down);
    ASSERT_TRUE(settled(page));
    EXPECT_FALSE(page.logic().isNewUser());
    EXPECT_FALSE(page.usernameEdit()->text().isEmpty());
}

TEST_F(UsersPageTest, AViewerWithoutManageRightsSeesTheAccountButCannotChangeIt) {
    addUser("till", "cashier");
    const qint64 viewerId = addUser("viewer", "cashier");
    database().db().rawInsert(
        "INSERT INTO user_permission_overrides (user_id, permission_id, effect) VALUES (?, ?, "
        "'allow')",
        {viewerId, permissionId("users.view")});
    // The override is stored before signIn, so the user handed to the page already holds the right
    // to view.
    OfficialUsersPermissionsPage page(signIn(viewerId));
    open(page, 700);
    EXPECT_FALSE(page.sideBySide());
    // Without manage rights the buttons are not created at all, so code that uses these accessors
    // has to expect null.
    for (QPushButton* action :
         {page.newButton(), page.deleteButton(), page.saveButton(), page.changePasswordButton(),
          page.selectAllButton(), page.clearButton(), page.savePermissionsButton()}) {
        EXPECT_EQ(action, nullptr);
    }
    // The user name is read-only rather than disabled, unlike the inputs below.
    EXPECT_TRUE(page.usernameEdit()->isReadOnly());
    for (QWidget* input : std::initializer_list<QWidget*>{page.fullNameEdit(), page.roleBox(),
                                                          page.stateBox(), page.passwordEdit()}) {
        EXPECT_FALSE(input->isEnabled());
    }
    // The viewer was added last and is therefore the account selected on opening.
    EXPECT_EQ(page.usernameEdit()->text(), "viewer");
    // The checklist is shown but cannot be ticked.
    const QModelIndex group = page.permissionTree()->model()->index(0, 0);
    const QModelIndex line = page.permissionTree()->model()->index(0, 0, group);
    ASSERT_TRUE(line.isValid());
    EXPECT_FALSE(line.flags().testFlag(Qt::ItemIsUserCheckable));
}

}  // namespace
}  // namespace wexa
