/*
 * Checks the settings screen at two levels: its logic object alone, without a window, and the
 * whole page over a signed-in test database. The logic tests follow the single message line
 * through refusals, progress and outcomes. The page tests press real buttons while installed
 * doubles take the place of the dialogs and of the customer login service. A test sets a double's
 * answer before the press and afterwards reads what the page handed to it. Loading and the reset
 * go on after the call that starts them, so the tests wait for a state or message before judging
 * the result.
 */
#include "screens/shell/reset_dialog.h"
#include "screens/shell/settings_dialogs.h"
#include "screens/shell/system_settings_page.h"

#include "cloud/cloud_texts.h"
#include "context/app_settings_service.h"
#include "context/branch_context_service.h"
#include "fixtures/access_fixture.h"
#include "fixtures/add_customer.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/invariant_fixture.h"
#include "fixtures/widget_driving.h"
#include "screens/shell/generic_table_page.h"
#include "screens/shell/shell_texts.h"
#include "support/values.h"
#include "ui/wexa_summary_strip.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::waitUntil;

// Each refused request is also wrong in the checks that come later, so the message tells which
// check ran first. The first case has a short reason, a wrong phrase and no password, and must
// complain about the reason.
TEST(ResetRequestTest, ChecksRunInOrderAndTrimReasonAndPhrase) {
    const QString phrase = shell_text::kResetDatabase;
    struct Case {
        const char* name;
        ResetRequest request;
        QString message;  // empty: accepted
    };
    // The request fields are reason, password and phrase, in that order, although the phrase is
    // checked before the password.
    const Case cases[] = {
        {"a short reason is refused before the phrase",
         {" ab ", "", "x"},
         shell_text::kResetReasonRequired},
        {"a wrong phrase is refused before the password",
         {"بداية العمل", "", "تفريغ قاعدة بيانات"},
         shell_text::kResetPhraseWrong},
        {"an empty password",
         {"بداية العمل", "", "  " + phrase + " "},
         shell_text::kResetPasswordRequired},
        {"accepted, the password as typed", {"  بداية العمل ", " pw ", phrase + "  "}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemSettingsLogic state(AppUser{1, "owner", "", "client_admin"});
        // A copy, because checkResetRequest trims the request in place and the table is const.
        ResetRequest request = c.request;
        EXPECT_EQ(state.checkResetRequest(request), c.message.isEmpty());
        EXPECT_EQ(state.message, c.message);
        if (c.message.isEmpty()) {
            EXPECT_EQ(request.reason, "بداية العمل");
            EXPECT_EQ(request.phrase, phrase);
            // The blanks around the password survive, since they may belong to it; reason and
            // phrase lose theirs.
            EXPECT_EQ(request.password, " pw ");
        }
    }
}

TEST(SystemSettingsLogicTest, TheTransferNeedsTheManagerAndShowsItsOutcomeOnOneLine) {
    struct Case {
        const char* name;
        AppUser user;
        bool allowed;
    };
    // The vendor is let in by the last field although the role is staff and the permission list is
    // empty. The cashier is refused even while holding sync.transfer: that permission does not
    // open the transfer.
    const Case cases[] = {
        {"the vendor", AppUser{1, "v", "", "staff", {}, "wexa_super_admin"}, true},
        {"a holder of users.manage", AppUser{2, "m", "", "manager", {"users.manage"}}, true},
        {"a cashier", AppUser{3, "c", "", "cashier", {"settings.view", "sync.transfer"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemSettingsLogic state(c.user);
        // A marker text: an allowed call must leave it alone, a refused one must replace it.
        state.message = "قبل";
        EXPECT_EQ(state.mayStartSync(), c.allowed);
        EXPECT_EQ(state.message, c.allowed ? "قبل" : shell_text::kSyncAdminOnly);
    }

    SystemSettingsLogic state(AppUser{1, "owner", "", "client_admin"});
    state.startSync();
    EXPECT_FALSE(state.syncButtonEnabled());
    EXPECT_FALSE(state.statusButtonEnabled());
    EXPECT_FALSE(state.resetButtonEnabled());
    // A press while the transfer started here runs does nothing.
    EXPECT_FALSE(state.mayStartSync());
    EXPECT_EQ(state.message, shell_text::kSyncRunning);
    // The numbers 3, 1 and 10 must read as 4 / 10, and 4 of 10 is 40%.
    state.showSyncProgress({"upload", "items", 3, 1, 10});
    EXPECT_EQ(state.message, cloud_text::kProgressUploadPrefix + "4 / 10 (40%) — items");
    state.finishSync({5, 1, 2, 7, 6, 0, "تمت"});
    using namespace shell_text;
    // The outcome text comes first in the summary, and the counts follow in another order than in
    // the result: first, fourth, fifth, sixth, second, third. The six counts all differ, so a
    // swapped pair would show.
    EXPECT_EQ(state.message, kSyncSummary.arg("تمت", "5", "7", "6", "0", "1", "2"));
    EXPECT_TRUE(state.syncButtonEnabled());
    // A line arriving after the end does not replace the outcome.
    state.showSyncProgress({"finalize", {}, 0, 0, 0});
    EXPECT_TRUE(state.message.startsWith("تمت"));
    // The same object takes a second run after a finished one. A failure has to end the running
    // state as well as set the message, or the buttons would stay off.
    state.startSync();
    state.failSync("لا صلاحية");
    EXPECT_EQ(state.message, shell_text::kSyncFailed.arg("لا صلاحية"));
    EXPECT_FALSE(state.syncing);
}

// Takes the place of the settings dialogs for as long as it lives: the constructor installs it and
// the destructor installs null. It must therefore be in scope before the button is pressed. The
// answers are scripted in `reset`, and what the page passes in is kept for the test to read.
class ScriptedSettingsDialogs : public SettingsDialogs {
public:
    ScriptedSettingsDialogs() { install(this); }
    ~ScriptedSettingsDialogs() override { install(nullptr); }
    std::optional<ResetRequest> askReset(QWidget*, const QString& username) override {
        askedFor = username;
        return reset;
    }
    void showResetDone(QWidget*, const DatabaseResetResult& result) override { done = result; }
    void showCustomerLogins(QWidget*, const QList<ProvisionedLogin>& logins) override {
        shownLogins = logins;
    }
    // Left empty, it plays a user who cancels the reset dialog.
    std::optional<ResetRequest> reset;
    QString askedFor;
    // Stays empty until the page reports a finished reset, so a missing report can be told from
    // one with blank fields.
    std::optional<DatabaseResetResult> done;
    QList<ProvisionedLogin> shownLogins;
};

// Installed in the same way as the dialogs above. It creates no accounts and returns the same list
// on each call; the initial empty list means that no customer lacks a login.
class FixedLogins : public CustomerLoginProvisioner {
public:
    FixedLogins() { install(this); }
    ~FixedLogins() override { install(nullptr); }
    QList<ProvisionedLogin> provisionMissingCustomerAccounts() override { return logins; }
    QList<ProvisionedLogin> logins;
};

class SystemSettingsPageTest : public test::AccessFixture {
protected:
    // The base fixture goes first, as the branch schema is set up on what it has prepared.
    void SetUp() override {
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
    }
    // Counts in the database itself, so the reset tests do not depend on what the page shows.
    qint64 customers() { return toInt(database().db().scalar("SELECT COUNT(*) FROM customers")); }
    static void open(SystemSettingsPage& page) {
        page.resize(1200, 900);
        page.show();
        ASSERT_TRUE(waitUntil([&] { return page.loaded(); }));
    }
};

TEST_F(SystemSettingsPageTest, CardsAndActionsFollowTheUser) {
    struct Case {
        const char* name;
        const char* role;
        bool danger;
        bool technical;
    };
    const Case cases[] = {
        {"vendor", "wexa_super_admin", true, true},
        {"client administrator", "client_admin", true, false},
        {"manager", "manager", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The role is part of the name, as in "u_manager", which keeps the accounts of the three
        // rounds apart. The vendor needs the matching user_type as well as the role.
        const AppUser user = signIn(
            addUser(QString("u_") + c.role, c.role, "Secret123",
                    Row{{"user_type",
                         QString(c.role) == "wexa_super_admin" ? "wexa_super_admin" : "staff"}}));
        SystemSettingsPage page(user);
        open(page);
        // A card or button the user may not have is not merely hidden: its accessor returns null.
        EXPECT_EQ(page.resetButton() != nullptr, c.danger);
        EXPECT_EQ(page.technicalCard() != nullptr, c.technical);
        EXPECT_TRUE(page.statusStrip()->isVisible());
        EXPECT_TRUE(page.syncButton()->isEnabled());
        EXPECT_TRUE(page.databasePathLabel()->text().endsWith("wexa_pharmacy.db"));
        if (c.technical) {
            EXPECT_FALSE(page.apiField()->text().isEmpty());
            // The internal tables, read-only, listed for this user.
            auto* tables = page.technicalCard()->findChild<GenericTablePage*>();
            ASSERT_NE(tables, nullptr);
            ASSERT_TRUE(waitUntil([&] { return !tables->state().loading(); }));
            EXPECT_FALSE(tables->state().can(TableAction::Create));
            EXPECT_EQ(tables->state().tables().size(), 3);
        }
    }
}

TEST_F(SystemSettingsPageTest, TheAppearanceIsStoredOnlyWhenConfirmed) {
    const AppUser admin = signInAsAdmin();
    int saved = 0;
    SystemSettingsPage page(admin, [&] { ++saved; });
    open(page);
    ASSERT_EQ(page.themeList()->currentData(), "dark");
    // The key moves the selection from dark to light, which changes the page's state at once. The
    // stored setting must stay dark until the save is confirmed.
    page.themeList()->setFocus();
    QTest::keyClick(page.themeList(), Qt::Key_Down);
    EXPECT_EQ(page.state().theme, "light");
    EXPECT_EQ(AppSettingsService::instance().getSettings().theme, "dark");

    test::AnsweringDialogs dialogs(false);
    QTest::mouseClick(page.saveAppearanceButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.asked.last().title, shell_text::kSaveAppearanceTitle);
    EXPECT_EQ(AppSettingsService::instance().getSettings().theme, "dark");
    // The callback belongs to a completed save, so a declined dialog must not call it.
    EXPECT_EQ(saved, 0);
    dialogs.answer = true;
    QTest::mouseClick(page.saveAppearanceButton(), Qt::LeftButton);
    EXPECT_EQ(AppSettingsService::instance().getSettings().theme, "light");
    EXPECT_EQ(saved, 1);
}

TEST_F(SystemSettingsPageTest, CustomerLoginsNeedUsersManageAndAreShownOnce) {
    const AppUser manager = signIn(addUser("boss", "manager"));
    FixedLogins provisioner;
    {
        // This user is built by hand with settings.view alone. The refusal must follow from the
        // user given to the page, whose permissions lack users.manage.
        SystemSettingsPage page(AppUser{manager.id, "boss", "", "manager", {"settings.view"}});
        open(page);
        QTest::mouseClick(page.provisionButton(), Qt::LeftButton);
        EXPECT_EQ(page.messageLabel()->text(), shell_text::kNoCustomerLoginPermission);
    }
    const AppUser admin = signInAsAdmin();
    SystemSettingsPage page(admin);
    open(page);
    ScriptedSettingsDialogs shown;
    test::AnsweringDialogs dialogs(true);
    QTest::mouseClick(page.provisionButton(), Qt::LeftButton);
    // The provisioner's list is still empty here, so the page reports that there is nothing new.
    EXPECT_EQ(page.messageLabel()->text(), shell_text::kNoNewCustomers);
    EXPECT_TRUE(shown.shownLogins.isEmpty());
    provisioner.logins = {{"c1", "Pw1"}, {"c2", "Pw2"}};
    QTest::mouseClick(page.provisionButton(), Qt::LeftButton);
    EXPECT_EQ(page.messageLabel()->text(), "تم إنشاء 2 حساب زبون بكلمات مرور مؤقتة منفصلة.");
    ASSERT_EQ(shown.shownLogins.size(), 2);
    // A blank line separates two accounts, and nothing follows the last one.
    EXPECT_EQ(SystemSettingsLogic::credentialsText(shown.shownLogins),
              "اسم المستخدم: c1\nكلمة المرور المؤقتة: Pw1\n\n"
              "اسم المستخدم: c2\nكلمة المرور المؤقتة: Pw2");
}

TEST_F(SystemSettingsPageTest, RefusedResetsWriteNothing) {
    // The password ends in a blank on purpose; the rest of the test turns on it.
    const AppUser admin = signIn(addUser("owner", "client_admin", "Secret123 "));
    test::addCustomer("سالم");
    SystemSettingsPage page(admin);
    open(page);
    ScriptedSettingsDialogs reset;
    test::AnsweringDialogs dialogs(true);

    // Cancelled: the message line is unchanged.
    QTest::mouseClick(page.resetButton(), Qt::LeftButton);
    EXPECT_EQ(reset.askedFor, "owner");
    EXPECT_TRUE(page.messageLabel()->text().isEmpty());

    // The password is checked as typed: without its trailing blank it is wrong.
    reset.reset = ResetRequest{"بداية العمل", "Secret123", shell_text::kResetDatabase};
    QTest::mouseClick(page.resetButton(), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return page.messageLabel()->text() == shell_text::kResetPasswordWrong; }));
    // A wrong password stops the reset before the final confirmation is asked.
    EXPECT_TRUE(dialogs.asked.isEmpty());

    // A correct password and a declined final confirmation delete nothing.
    dialogs.answer = false;
    // The wrong-password text is still on the line. Without clearing it, the empty message
    // expected below could not show that declining adds none.
    page.state().message.clear();
    reset.reset->password = "Secret123 ";
    QTest::mouseClick(page.resetButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !dialogs.asked.isEmpty(); }));
    EXPECT_EQ(dialogs.asked.last().title, shell_text::kResetFinalTitle);
    EXPECT_TRUE(page.messageLabel()->text().isEmpty());
    EXPECT_EQ(customers(), 1);
    EXPECT_TRUE(page.resetButton()->isEnabled());
}

TEST_F(SystemSettingsPageTest, ThePasswordMustBeTheScreenUsersOwn) {
    signInAsAdmin();
    const qint64 other = addUser("other", "cashier", "Other1234");
    // The screen's user, whose name now leads to another account.
    const AppUser renamed{other + 100, "other", "", "client_admin"};
    SystemSettingsLogic state(renamed);
    EXPECT_FALSE(state.passwordMatches("Other1234"));
    const AppUser self = signIn(other);
    EXPECT_TRUE(SystemSettingsLogic(self).passwordMatches("Other1234"));
}

TEST_F(SystemSettingsPageTest, AConfirmedResetEmptiesTheDataAndShowsTheBackup) {
    const AppUser admin = signIn(addUser("owner", "client_admin", "Secret123"));
    test::addCustomer("سالم");
    SystemSettingsPage page(admin);
    open(page);
    ScriptedSettingsDialogs reset;
    test::AnsweringDialogs dialogs(true);
    reset.reset = ResetRequest{"بداية العمل", "Secret123", shell_text::kResetDatabase};
    QTest::mouseClick(page.resetButton(), Qt::LeftButton);
    // Two waits, for the start and then for the end. Waiting for the end alone could succeed
    // before the reset had begun, and the busy button would go unchecked.
    ASSERT_TRUE(waitUntil([&] { return page.state().resetting; }));
    EXPECT_FALSE(page.resetButton()->isEnabled());
    EXPECT_EQ(page.resetButton()->text(), shell_text::kResetting);
    ASSERT_TRUE(waitUntil([&] { return !page.state().resetting; }));
    ASSERT_TRUE(reset.done.has_value());
    EXPECT_TRUE(QFileInfo::exists(reset.done->backupPath));
    // Compares the part of the text before %1, which is the same whatever value is filled in.
    EXPECT_TRUE(page.messageLabel()->text().startsWith(
        shell_text::kResetDone.section(QStringLiteral("%1"), 0, 0)));
    EXPECT_EQ(customers(), 0);
    // An emptied database must still satisfy the general data rules, beyond having no customers.
    test::expectInvariantsHold();
    EXPECT_TRUE(page.resetButton()->isEnabled());
    EXPECT_EQ(page.resetButton()->text(), shell_text::kResetDatabase);
}

// No phrase is typed, yet Continue accepts. The dialog just collects the texts; judging them is
// left to checkResetRequest, so blanks must reach it untouched.
TEST_F(SystemSettingsPageTest, TheResetDialogGivesTheTextsAsTyped) {
    ResetDialog dialog("owner");
    dialog.show();
    QTest::keyClicks(dialog.passwordField(), "Secret123 ");
    dialog.reasonField()->setPlainText("reason");
    QTest::mouseClick(dialog.continueButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.request().password, "Secret123 ");
    EXPECT_EQ(dialog.request().reason, "reason");
    EXPECT_EQ(dialog.passwordField()->echoMode(), QLineEdit::Password);
}

}  // namespace
}  // namespace wexa
