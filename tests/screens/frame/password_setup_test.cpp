/*
 * Tests the two screens that set a password: creating the first administrator on an empty tenant,
 * and replacing a temporary password. Each fixture runs the whole application in an active window
 * until the root shows the wanted screen. Scripted dialogs answer the confirmation that stands
 * between the form and the database. The tests then compare the message, the root's screen and the
 * stored rows, so a refusal must leave the database as it was and a success must move the root on.
 */
#include "screens/frame/change_password_screen.h"
#include "screens/frame/first_run_admin_screen.h"

#include "access/access_texts.h"
#include "context/tenant_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/widget_driving.h"
#include "screens/frame/frame_texts.h"
#include "screens/frame/wexa_app.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/busy_button.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::waitUntil;

// The application on a new tenant: it opens on the first-run screen.
class FirstRunScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tenant has to be bound before its database can be opened. No user is added, and that
        // is what leads the start-up to the first-run screen.
        folders.bindTenant();
        openTenantDatabase();
        // The session belongs to a process-wide service and could still hold a user from an
        // earlier test.
        AuthService::instance().clearSession();
        window.resize(1280, 720);
        app = new WexaApp(&window);
        window.setCentralWidget(app);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(waitUntil([&] { return app->currentKind() == RootScreen::FirstRunAdmin; }));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        screen = qobject_cast<FirstRunAdminScreen*>(app->currentScreen());
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override { AuthService::instance().clearSession(); }
    // The order is user name, full name, password, confirmation. An index outside 0 to 3 is an
    // error.
    QLineEdit* field(int index) { return screen->fields().at(index); }
    // Replaces the text instead of adding to it and leaves the focus alone, so it can be called
    // again and again. The two name fields keep their defaults.
    void fill(const QString& password, const QString& confirmation) {
        field(2)->setText(password);
        field(3)->setText(confirmation);
    }
    qint64 users() {
        return toInt(AppDatabase::instance().db().scalar("SELECT COUNT(*) FROM users"));
    }

    // Members are destroyed in reverse order, so the window and the application in it are gone
    // before the folders they work in.
    test::TestFolders folders;
    QMainWindow window;
    WexaApp* app = nullptr;
    FirstRunAdminScreen* screen = nullptr;
};

TEST_F(FirstRunScreenTest, OpensInTheFirstFieldWithTheDefaultsAndTabsInOrder) {
    EXPECT_TRUE(field(0)->hasFocus());
    EXPECT_EQ(field(0)->text(), "admin");
    EXPECT_EQ(field(1)->text(), shared_text::kSystemAdministrator);
    EXPECT_EQ(field(1)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field(2)->echoMode(), QLineEdit::Password);
    // Starts at 1 because field 0 already has the focus: three Tabs lead to fields 1, 2 and 3.
    for (int index = 1; index < 4; ++index) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(field(index)->hasFocus()) << index;
    }
}

TEST_F(FirstRunScreenTest, AMismatchOrADeclinedConfirmationWritesNothing) {
    test::AnsweringDialogs dialogs(false);
    // The blank at the end counts: the passwords are compared as typed. The mismatch is found
    // before any question is asked, so no confirmation is recorded.
    fill("Pharma2024", "Pharma2024 ");
    QTest::mouseClick(screen->button(), Qt::LeftButton);
    EXPECT_EQ(screen->messageLabel()->text(), frame_text::kPasswordMismatch);
    EXPECT_TRUE(dialogs.asked.isEmpty());

    fill("Pharma2024", "Pharma2024");
    // Return in the last field submits just as the button does.
    QTest::keyClick(field(3), Qt::Key_Return);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).title, frame_text::kCreateAdminConfirmTitle);
    EXPECT_EQ(dialogs.asked.at(0).confirmLabel, frame_text::kCreateAdminConfirmLabel);
    EXPECT_FALSE(dialogs.asked.at(0).destructive);
    // Declining starts no work, so the screen is idle at once and the user count can be read
    // without a wait.
    EXPECT_FALSE(screen->logic().busy());
    EXPECT_EQ(users(), 0);
}

TEST_F(FirstRunScreenTest, ThePasswordRulesRefuseWithTheirMessages) {
    // The answer is yes throughout, so a missing user can only be due to the password rules and
    // not to a declined confirmation.
    test::AnsweringDialogs dialogs(true);
    struct Case {
        const char* name;
        QString password;
        QString message;
    };
    // Each password breaks one rule in particular. "ADMIN12345" has letters and digits but
    // contains "admin", the default in the user name field, in another casing.
    const Case cases[] = {
        {"untouched fields", "", access_text::kPasswordTooShort},
        {"no digit", "Pharmacist", access_text::kPasswordNeedsLettersAndDigits},
        {"contains the user name in another casing", "ADMIN12345",
         access_text::kPasswordContainsUsername},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields get the same text, so the mismatch check cannot answer in place of the rule
        // under test.
        fill(c.password, c.password);
        QTest::mouseClick(screen->button(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !screen->logic().busy(); }));
        EXPECT_EQ(screen->messageLabel()->text(), c.message);
        EXPECT_EQ(field(2)->text(), c.password);
        EXPECT_EQ(users(), 0);
    }
}

TEST_F(FirstRunScreenTest, SuccessSignsTheAdministratorInWithoutTheSignInScreen) {
    test::AnsweringDialogs dialogs(true);
    // An empty full name is no obstacle: the account is created with the default name, as the
    // check on fullName below shows.
    field(1)->clear();
    fill("Pharma2024", "Pharma2024");
    QTest::keyClick(field(3), Qt::Key_Return);
    EXPECT_TRUE(screen->button()->isBusy());
    ASSERT_TRUE(waitUntil([&] { return app->currentKind() == RootScreen::MainShell; }));
    ASSERT_TRUE(app->state().user().has_value());
    EXPECT_EQ(app->state().user()->fullName, shared_text::kSystemAdministrator);
    EXPECT_EQ(app->state().user()->role, "client_admin");
    // The root must have learned that a user now exists, or it would choose the first-run screen
    // again.
    EXPECT_TRUE(app->state().anyUser());
    EXPECT_TRUE(AuthService::instance().currentUser().has_value());
    EXPECT_EQ(users(), 1);
}

// A signed-in account with a temporary password, on the change-password screen.
class ChangePasswordScreenTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        // The mark is set on the stored row, and signing in carries it over to the user object,
        // which the root goes by.
        userId = addUser("nurse", "pharmacist", "Temp12345", Row{{"must_change_password", 1}});
        const AppUser user = signIn(userId);
        ASSERT_TRUE(user.mustChangePassword);
        window.resize(1280, 720);
        app = new WexaApp(&window);
        window.setCentralWidget(app);
        window.show();
        QApplication::setActiveWindow(&window);
        // The user is handed over only after the start-up is done, since loading takes precedence
        // over any user and would keep the splash up.
        ASSERT_TRUE(waitUntil([&] { return !app->state().loading(); }));
        app->state().onLoggedIn(user);
        ASSERT_EQ(app->currentKind(), RootScreen::ChangePassword);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        screen = qobject_cast<ChangePasswordScreen*>(app->currentScreen());
        ASSERT_NE(screen, nullptr);
    }
    // Types as a person would: Return moves on from the first two fields and submits in the last.
    // The confirmation is asked during that last key press, so the answering dialogs must be
    // installed before the call.
    void type(const QString& current, const QString& replacement, const QString& confirmation) {
        QTest::keyClicks(screen->fields().at(0), current);
        QTest::keyClick(screen->fields().at(0), Qt::Key_Return);
        QTest::keyClicks(screen->fields().at(1), replacement);
        QTest::keyClick(screen->fields().at(1), Qt::Key_Return);
        QTest::keyClicks(screen->fields().at(2), confirmation);
        QTest::keyClick(screen->fields().at(2), Qt::Key_Return);
    }

    qint64 userId = 0;
    QMainWindow window;
    WexaApp* app = nullptr;
    ChangePasswordScreen* screen = nullptr;
};

TEST_F(ChangePasswordScreenTest, AWrongCurrentPasswordKeepsTheUserHereWithWhatWasTyped) {
    // Agreeing to the confirmation lets the attempt get as far as the check of the current
    // password.
    test::AnsweringDialogs dialogs(true);
    EXPECT_TRUE(screen->fields().at(0)->hasFocus());
    type("Wrong1234", "Fresh2024", "Fresh2024");
    ASSERT_TRUE(waitUntil([&] { return !screen->logic().busy(); }));
    EXPECT_EQ(screen->messageLabel()->text(), access_text::kCurrentPasswordWrong);
    EXPECT_EQ(screen->fields().at(0)->text(), "Wrong1234");
    EXPECT_EQ(screen->fields().at(2)->text(), "Fresh2024");
    EXPECT_EQ(app->currentKind(), RootScreen::ChangePassword);
}

TEST_F(ChangePasswordScreenTest, DecliningWritesNothingAndSuccessOpensTheUsersPage) {
    test::AnsweringDialogs dialogs(false);
    type("Temp12345", "Fresh2024", "Fresh2024");
    // No wait is needed, since the question is asked and answered before type() returns.
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).message, frame_text::kChangePasswordConfirmMessage);
    EXPECT_EQ(toInt(userRow(userId).value("must_change_password")), 1);

    // The fields still hold what was typed before declining, so a click is enough to submit the
    // same passwords again.
    dialogs.answer = true;
    QTest::mouseClick(screen->button(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return app->currentKind() == RootScreen::MainShell; }));
    // Both copies of the mark have to be cleared: the root's user, which selects the screen now,
    // and the stored row, which counts at the next sign-in.
    EXPECT_FALSE(app->state().user()->mustChangePassword);
    EXPECT_EQ(toInt(userRow(userId).value("must_change_password")), 0);
}

}  // namespace
}  // namespace wexa
