/*
 * Drives the application's root widget through start-up, sign-in and sign-out and checks which
 * screen it shows at each point. The first two tests call the selection functions directly with
 * plain values. The others build a WexaApp, wait until its state has stopped loading, and move it
 * on with state() calls or clicks. The database, the session and the settings are shared by the
 * whole process, so a test prepares them around the application and reads the outcome back from
 * the same place.
 */
#include "screens/frame/signed_in_page.h"
#include "screens/frame/wexa_app.h"

#include "access/auth_service.h"
#include "cloud/cloud_device_session_service.h"
#include "context/app_settings_service.h"
#include "context/branch_context_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "db/database_file.h"
#include "fixtures/access_fixture.h"
#include "fixtures/widget_driving.h"
#include "screens/frame/login_screen.h"
#include "screens/frame/splash_screen.h"
#include "screens/frame/startup_error_screen.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/support_texts.h"
#include "support/values.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::waitUntil;

// Loading ends on success and on failure alike, so this only says that the start-up is over.
// Callers check currentKind() afterwards to learn how it ended.
bool settled(WexaApp& app) {
    return !app.state().loading();
}

TEST(AppRootLogicTest, ScreenPrecedence) {
    // The four users vary in just two things, staff or customer and temporary password or not,
    // which separates the last three screens from each other.
    AppUser staff{1, "u", "U", "manager"};
    AppUser temporary = staff;
    temporary.mustChangePassword = true;
    AppUser customer{2, "c", "C", "customer", {}, "customer", 7};
    AppUser temporaryCustomer = customer;
    temporaryCustomer.mustChangePassword = true;
    struct Case {
        const char* name;
        std::optional<QString> error;
        bool loading;
        bool anyUser;
        std::optional<AppUser> user;
        RootScreen expected;
    };
    // The rows drop one condition after another, in order of precedence. The first has an error,
    // loading and a signed-in user all at once, so only precedence can yield StartupError. The
    // third passes a user although anyUser is false: first run outranks a sign-in.
    const Case cases[] = {
        {"an error wins over loading", QString("x"), true, true, staff, RootScreen::StartupError},
        {"loading shows the splash", {}, true, false, {}, RootScreen::Splash},
        {"no user yet", {}, false, false, staff, RootScreen::FirstRunAdmin},
        {"nobody signed in", {}, false, true, {}, RootScreen::Login},
        {"temporary password", {}, false, true, temporary, RootScreen::ChangePassword},
        {"a customer with a temporary password changes it first",
         {},
         false,
         true,
         temporaryCustomer,
         RootScreen::ChangePassword},
        {"a customer", {}, false, true, customer, RootScreen::CustomerPortal},
        {"staff", {}, false, true, staff, RootScreen::MainShell},
    };
    for (const Case& c : cases) {
        // A failed EXPECT_EQ does not end the loop, so the trace is what tells which row it
        // belongs to.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppRootLogic::chooseScreen(c.error, c.loading, c.anyUser, c.user), c.expected);
    }
}

TEST(AppRootLogicTest, LanguageAndThemeCodes) {
    // The language code is matched exactly, so "EN" falls through to right to left, while the
    // theme code below is matched in any casing.
    EXPECT_EQ(AppRootLogic::directionFor("en"), Qt::LeftToRight);
    EXPECT_EQ(AppRootLogic::directionFor("EN"), Qt::RightToLeft);
    EXPECT_EQ(AppRootLogic::directionFor("ar"), Qt::RightToLeft);
    EXPECT_TRUE(AppRootLogic::isLightTheme("LIGHT"));
    EXPECT_FALSE(AppRootLogic::isLightTheme("Dark"));
}

TEST(WexaAppTest, UnboundStartShowsTheErrorAndARetryAfterBindingReachesFirstRun) {
    test::TestFolders folders;
    WexaApp app;
    // Splash is the kind from construction on. The outcome of the start-up arrives while waitUntil
    // lets events run.
    EXPECT_EQ(app.currentKind(), RootScreen::Splash);
    EXPECT_EQ(AppRootLogic::title(), "WEXA Pharmacy");
    ASSERT_TRUE(waitUntil([&] { return settled(app); }));
    ASSERT_EQ(app.currentKind(), RootScreen::StartupError);
    auto* error = qobject_cast<StartupErrorScreen*>(app.currentScreen());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->errorText(), "Tenant is not provisioned");
    EXPECT_EQ(error->titleText(), startupTitle("WEXA Pharmacy"));

    // The binding has to be stored before the click: the retry runs the start-up again and would
    // otherwise end on the same error.
    InstallationBindingService::instance()._saveBinding(test::sampleBinding());
    QTest::mouseClick(error->retryButton(), Qt::LeftButton);
    // The retry is back in the loading state before the click returns, so the wait below cannot
    // pass on the end of the first start-up.
    EXPECT_EQ(app.currentKind(), RootScreen::Splash);
    ASSERT_TRUE(waitUntil([&] { return settled(app); }));
    EXPECT_EQ(app.currentKind(), RootScreen::FirstRunAdmin);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "صيدلية الاختبار");
}

TEST(WexaAppTest, RetryClosesTheDatabaseBeforeOpeningItAgain) {
    test::TestFolders folders;
    folders.bindTenant();
    WexaApp app;
    ASSERT_TRUE(waitUntil([&] { return settled(app); }));
    // Kept from the first opening as a probe: it has to stop working once the retry has closed
    // that database.
    const DatabaseHandle before = AppDatabase::instance().db();
    // Called directly, with no error on screen, because a retry must also cope with a database
    // that did open.
    app.state().retryStartup();
    ASSERT_TRUE(waitUntil([&] { return settled(app); }));
    EXPECT_TRUE(AppDatabase::instance().isOpen());
    // The handle of the first opening was closed, not reused.
    EXPECT_THROW(before.scalar("SELECT 1"), StateError);
}

// Adds nothing of its own: the open database, the session and the helpers for users come from
// AccessFixture.
class WexaAppSignedInTest : public test::AccessFixture {};

TEST_F(WexaAppSignedInTest, SignOutStartsTheSessionRemovalFirstAndLandsOnSignIn) {
    const AppUser admin = signInAsAdmin();
    const auto db = database().db();
    // This row is the trace of the session removal: it is there before the sign-out and gone once
    // the removal has finished.
    db.rawInsert(
        "INSERT OR REPLACE INTO app_config (key, value) VALUES ('cloud_sync_cursor', '9')");
    WexaApp app;
    ASSERT_TRUE(waitUntil([&] { return settled(app); }));
    // Hands the root a user whom the fixture has already signed in, which skips the sign-in
    // screen. The root changes screens before the call returns, so no wait is needed.
    app.state().onLoggedIn(admin);
    ASSERT_EQ(app.currentKind(), RootScreen::MainShell);
    auto* page = qobject_cast<SignedInPage*>(app.currentScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->greeting().contains(admin.displayName()));

    // Every user gone meanwhile: sign-out still leads to sign-in, not first run.
    db.execute("DELETE FROM user_roles");
    db.execute("DELETE FROM users");
    QTest::mouseClick(page->signOutButton(), Qt::LeftButton);
    // Sign-in shows right after the click, without waiting for the removal. That is why the future
    // is waited for below before the row is looked up.
    EXPECT_EQ(app.currentKind(), RootScreen::Login);
    EXPECT_FALSE(auth().currentUser().has_value());
    app.state().lastSessionRemoval().waitForFinished();
    EXPECT_TRUE(
        database().rawQuery("SELECT 1 FROM app_config WHERE key = 'cloud_sync_cursor'").isEmpty());
}

// The splash of a process start waits a moment for the start-up; one that is
// still running then (here: another copy holds the start-up lock) shows it.
TEST_F(WexaAppSignedInTest, ASlowStartShowsTheSplashAfterAMomentThenTheSignIn) {
    signInAsAdmin();  // a user exists: the start-up leads to the sign-in
    // Read while the database is still open; the lock below is derived from this path.
    const QString path = database().databasePath();
    // With the database closed, the application's start-up has to open it again and so runs into
    // the lock.
    AppDatabase::instance().close();
    // Held in an optional so that reset() can release the lock in the middle of the test rather
    // than at its end.
    std::optional<ExclusiveFileLock> otherCopy(std::in_place, startupLockPath(path), 1000);
    WexaApp app;
    EXPECT_EQ(app.currentKind(), RootScreen::Splash);
    // The kind already says Splash while no widget exists yet, so a quick start never flashes a
    // splash. Code that uses currentScreen() has to expect null here.
    EXPECT_EQ(app.currentScreen(), nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return qobject_cast<SplashScreen*>(app.currentScreen()) != nullptr; }));
    // Still loading, so the splash appeared during the blocked start-up and not as a result of its
    // end.
    EXPECT_TRUE(app.state().loading());
    otherCopy.reset();
    ASSERT_TRUE(waitUntil([&] { return settled(app); }));
    EXPECT_EQ(app.currentKind(), RootScreen::Login);
    EXPECT_NE(qobject_cast<LoginScreen*>(app.currentScreen()), nullptr);
}

TEST_F(WexaAppSignedInTest, TheRemovalIsStartedWhileTheUserIsStillSignedIn) {
    const AppUser admin = signInAsAdmin();
    WexaApp app;
    ASSERT_TRUE(waitUntil([&] { return settled(app); }));
    app.state().onLoggedIn(admin);
    // Empty means that the removal was never started, which differs from one started too late
    // (false).
    std::optional<bool> signedInAtStart;
    app.state().setSessionRemoval([&] {
        signedInAtStart = auth().currentUser().has_value();
        // A future that is already finished leaves no background work behind, so the test sees the
        // order of the calls alone.
        return QtFuture::makeReadyFuture();
    });
    app.state().onLogout();
    ASSERT_TRUE(signedInAtStart.has_value());
    EXPECT_TRUE(*signedInAtStart);
    EXPECT_FALSE(auth().currentUser().has_value());
    EXPECT_EQ(app.currentKind(), RootScreen::Login);
}

TEST_F(WexaAppSignedInTest, StoredThemeAndLanguageApplyToTheWholeApplication) {
    struct Case {
        const char* name;
        const char* theme;
        const char* language;
        QColor window;
        Qt::LayoutDirection direction;
        bool arabicLabels;
    };
    // The theme ignores casing and the language does not: "LIGHT" gives the light window colour,
    // but "EN" counts as unknown and stays Arabic. Unknown codes such as "blue" and "fr" fall back
    // to dark and right to left.
    const Case cases[] = {
        {"LIGHT is light; EN is Arabic", "LIGHT", "EN", QColor(0xFFF5F7FA), Qt::RightToLeft, true},
        {"en is English, left to right", "dark", "en", QColor(0xFF08111D), Qt::LeftToRight, false},
        {"anything else is dark and Arabic", "blue", "fr", QColor(0xFF08111D), Qt::RightToLeft,
         true},
    };
    // One application serves all the rows, so each row must also undo what the row before it
    // applied, such as light to dark and back from left to right.
    WexaApp app;
    ASSERT_TRUE(waitUntil([&] { return settled(app); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight to the table, so the running application learns of the new codes only
        // through refreshSettings().
        database().rawUpdate("UPDATE app_settings SET theme = ?, language = ? WHERE id = 1",
                             {c.theme, c.language});
        app.state().refreshSettings();
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), c.window);
        EXPECT_EQ(app.layoutDirection(), c.direction);
        EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction);
        // This is the lookup behind Qt's own button labels. Without a translation Qt returns the
        // source text, so "Cancel" coming back unchanged means that no Arabic translator is in
        // place.
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        EXPECT_EQ(cancel != "Cancel", c.arabicLabels) << cancel.toStdString();
    }
}

// The items' quantity cache is refreshed while the sign-in shows: getting past
// the sign-in waits for it, and its failure keeps everyone out.
class WexaAppDeferredStartTest : public WexaAppSignedInTest {
protected:
    // An item whose cached quantity (8) is not its branch stock (3).
    qint64 addStaleItem() {
        // A start has been made before: the branch stock follows movements.
        BranchContextService::instance().initializeLocalSchema();
        const auto db = database().db();
        const qint64 item = db.insert("items", Row{{"name", "صنف"}, {"quantity", 0.0}});
        db.insert("inventory_movements",
                  Row{{"item_id", item}, {"movement_type", "IN"}, {"quantity", 3.0}});
        // Written after the movement so that 8 is what remains in the cache while the branch stock
        // is 3. A refresh is then visible as the change from 8 to 3.
        db.execute("UPDATE items SET quantity = 8 WHERE id = ?", {item});
        return item;
    }
    // Asks the database itself, so the tests compare what is stored and not a value held by a
    // screen or service.
    double cached(qint64 item) {
        return toDouble(database().db().scalar("SELECT quantity FROM items WHERE id = ?", {item}));
    }
};

TEST_F(WexaAppDeferredStartTest, SigningInFindsTheCacheRefreshed) {
    const AppUser admin = signInAsAdmin();
    const qint64 item = addStaleItem();
    WexaApp app;
    ASSERT_TRUE(waitUntil([&] { return settled(app); }));
    // The session opened by the fixture does not skip the sign-in: the root shows it until
    // onLoggedIn() is called.
    EXPECT_EQ(app.currentKind(), RootScreen::Login);
    app.state().onLoggedIn(admin);
    EXPECT_EQ(app.currentKind(), RootScreen::MainShell);
    // There is no wait before this check: onLoggedIn() must not return before the refresh is done,
    // or this could still read 8.
    EXPECT_DOUBLE_EQ(cached(item), 3);
}

// The refresh waits for the sign-in's first paint, so it does not compete
// with it, but it still runs while nobody signs in, painted or not.
TEST_F(WexaAppDeferredStartTest, TheRefreshRunsAfterTheFirstPaintOrWithoutOne) {
    signInAsAdmin();
    auth().clearSession();
    // Each pass needs its own stale item and its own application, because the first pass has
    // already brought the earlier item to 3.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "never shown");
        const qint64 item = addStaleItem();
        WexaApp app;
        app.resize(900, 700);
        ASSERT_TRUE(waitUntil([&] { return settled(app); }));
        EXPECT_EQ(app.currentKind(), RootScreen::Login);
        // Start-up has settled but the refresh is still to come, so the cache reads 8. This holds
        // in both passes, since nothing has been painted yet in either.
        EXPECT_TRUE(app.state().deferredStartupPending());
        EXPECT_DOUBLE_EQ(cached(item), 8);
        if (shown) {
            app.show();
        }
        EXPECT_TRUE(waitUntil([&] { return cached(item) == 3; }));
        EXPECT_FALSE(app.state().deferredStartupPending());
    }
}

TEST_F(WexaAppDeferredStartTest, AFailedRefreshShowsTheStartupErrorAndSignsNobodyIn) {
    const AppUser admin = signInAsAdmin();
    const qint64 item = addStaleItem();
    // Refuses every later update of a quantity, which makes the refresh fail. It has to come after
    // addStaleItem(), whose own update to 8 it would refuse as well.
    database().db().execute(
        "CREATE TRIGGER refuse_quantity BEFORE UPDATE OF quantity ON items "
        "BEGIN SELECT RAISE(ABORT, 'quantity refused'); END");
    WexaApp app;
    ASSERT_TRUE(waitUntil([&] { return settled(app); }));
    // Whether or not the failure has been shown yet, signing in ends on it.
    app.state().onLoggedIn(admin);
    EXPECT_EQ(app.currentKind(), RootScreen::StartupError);
    EXPECT_FALSE(app.state().user().has_value());
    // The session that signInAsAdmin() opened is dropped too, so the failure leaves nobody signed
    // in either in the root or in the service.
    EXPECT_FALSE(auth().currentUser().has_value());
    auto* error = qobject_cast<StartupErrorScreen*>(app.currentScreen());
    ASSERT_NE(error, nullptr);
    // The person reads the database's failure as a sentence; SQLite's own
    // text stays in the log.
    EXPECT_EQ(error->errorText(), support_text::kDatabaseFailure)
        << error->errorText().toStdString();
    EXPECT_DOUBLE_EQ(cached(item), 8);
}

TEST_F(WexaAppSignedInTest, ACustomerWithATemporaryPasswordChangesItFirst) {
    const AppUser staff = signInAsAdmin();
    const qint64 id = addUser("client", "customer", "Secret123",
                              Row{{"user_type", "customer"}, {"must_change_password", 1}});
    // Ends the administrator's session, so the customer is the one signed in from here on.
    auth().clearSession();
    WexaApp app;
    ASSERT_TRUE(waitUntil([&] { return settled(app); }));
    const AppUser customer = signIn(id);
    ASSERT_TRUE(customer.isCustomer());
    app.state().onLoggedIn(customer);
    EXPECT_EQ(app.currentKind(), RootScreen::ChangePassword);
    // Only this copy changes; the stored row keeps its mark. The root therefore chooses by the
    // user it is handed.
    AppUser changed = customer;
    changed.mustChangePassword = false;
    app.state().onLoggedIn(changed);
    EXPECT_EQ(app.currentKind(), RootScreen::CustomerPortal);
    EXPECT_NE(staff.id, 0);
}

}  // namespace
}  // namespace wexa
