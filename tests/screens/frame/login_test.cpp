/*
 * Drives the sign-in screen with simulated keys and clicks inside a running application. The
 * fixture stores one user, shows the application in an active window and keeps a pointer to its
 * sign-in screen. The tests type into that screen and then wait for the root's kind or for the end
 * of the busy state, because a sign-in finishes after the key press has returned. Theme and
 * language reach past the screen, so they are checked on the application and in the stored
 * settings as well.
 */
#include "screens/frame/login_screen.h"

#include "context/app_settings_service.h"
#include "fixtures/access_fixture.h"
#include "fixtures/widget_driving.h"
#include "screens/frame/card_page.h"
#include "screens/frame/frame_texts.h"
#include "screens/frame/wexa_app.h"
#include "ui/busy_button.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::waitUntil;

// The application as the host shows it, started on a tenant with one user,
// and waiting on its sign-in screen.
class LoginScreenTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        // Has to precede the application: with no user stored, the start-up would lead to the
        // first-run screen and the wait below would fail.
        addUser("pharmacist", "pharmacist", "Secret123");
        window.resize(1280, 720);
        app = new WexaApp(&window);
        // The window owns the application widget from here on and deletes it, so the fixture keeps
        // a plain pointer.
        window.setCentralWidget(app);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(waitUntil([&] { return app->currentKind() == RootScreen::Login; }));
        // Keyboard focus exists only in an active window; without this wait the hasFocus() checks
        // could fail at random.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        screen = qobject_cast<LoginScreen*>(app->currentScreen());
        ASSERT_NE(screen, nullptr);
    }
    // Return in the user name only moves on to the password; Return there submits. Keys add to the
    // text already in a field, so callers clear it first if needed. The call does not wait for the
    // result.
    void signInBy(const QString& username, const QString& password) {
        QTest::keyClicks(screen->usernameField(), username);
        QTest::keyClick(screen->usernameField(), Qt::Key_Return);
        QTest::keyClicks(screen->passwordField(), password);
        QTest::keyClick(screen->passwordField(), Qt::Key_Return);
    }
    bool idle() { return !screen->logic().busy(); }

    QMainWindow window;
    WexaApp* app = nullptr;
    // Valid while this sign-in screen is up. After a sign-in and sign-out the root shows another
    // object.
    LoginScreen* screen = nullptr;
};

TEST_F(LoginScreenTest, OpensInTheUserNameAndTabAndEnterMoveThroughTheFields) {
    EXPECT_TRUE(screen->usernameField()->hasFocus());
    // The key goes to whichever widget really has the focus, so a wrong step in the order is not
    // hidden by addressing the expected field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(screen->passwordField()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(screen->usernameField()->hasFocus());
    QTest::keyClick(screen->usernameField(), Qt::Key_Return);
    EXPECT_TRUE(screen->passwordField()->hasFocus());
    EXPECT_EQ(screen->passwordField()->echoMode(), QLineEdit::Password);
}

// The logo is scaled ahead on a worker as an image: its pixels are those of
// the asset's pixmap scaled smoothly, soft edges included.
TEST_F(LoginScreenTest, ShowsTheLogoAsTheAssetsPixmapScaledToItsHeight) {
    const auto* logo = screen->findChild<QLabel*>(QStringLiteral("logo:login_logo.png"));
    ASSERT_NE(logo, nullptr);
    // Images are compared pixel by pixel, so another height, a faster scaling mode or lost
    // transparency at the edges would all show up here.
    const QImage expected = QPixmap(QStringLiteral(":/assets/images/login_logo.png"))
                                .scaledToHeight(118, Qt::SmoothTransformation)
                                .toImage();
    EXPECT_EQ(logo->pixmap().toImage(), expected);
}

TEST_F(LoginScreenTest, EnterInThePasswordSignsInAndTheRootShowsTheUsersPage) {
    // The blanks around the name must not matter: the signed-in user below is "pharmacist" without
    // them.
    signInBy("  pharmacist ", "Secret123");
    // The button turns busy before the key press returns, while the result is still awaited.
    EXPECT_TRUE(screen->signInButton()->isBusy());
    ASSERT_TRUE(waitUntil([&] { return app->currentKind() == RootScreen::MainShell; }));
    ASSERT_TRUE(app->state().user().has_value());
    EXPECT_EQ(app->state().user()->username, "pharmacist");
    EXPECT_FALSE(app->state().user()->permissions.isEmpty());
}

TEST_F(LoginScreenTest, FailuresShowTheMessageAndKeepWhatWasTyped) {
    struct Case {
        const char* name;
        const char* username;
        const char* password;
    };
    // All four rows expect the same message, so the screen does not reveal whether the name or the
    // password was wrong. "secret123" differs from the stored password only in the casing of its
    // first letter.
    const Case cases[] = {
        {"both empty", "", ""},
        {"empty password", "pharmacist", ""},
        {"wrong password", "pharmacist", "secret123"},
        {"unknown user", "nobody", "Secret123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed sign-in keeps the typed text, so without clearing, the next row's keys would be
        // added to the last row's.
        screen->usernameField()->clear();
        screen->passwordField()->clear();
        screen->usernameField()->setFocus();
        signInBy(c.username, c.password);
        ASSERT_TRUE(waitUntil([&] { return idle(); }));
        EXPECT_EQ(screen->messageLabel()->text(), frame_text::kBadCredentials);
        EXPECT_FALSE(screen->messageLabel()->isHidden());
        EXPECT_EQ(screen->usernameField()->text(), c.username);
        EXPECT_EQ(screen->passwordField()->text(), c.password);
        EXPECT_TRUE(screen->signInButton()->isEnabled());
        EXPECT_EQ(app->currentKind(), RootScreen::Login);
    }
}

TEST_F(LoginScreenTest, ThemeAndLanguageApplyAtOnceAndKeepWhatWasTyped) {
    QTest::keyClicks(screen->usernameField(), "pharmacist");
    QTest::keyClicks(screen->passwordField(), "Secr");
    // Looked up by code, since the visible label may change with the language. Changing the index
    // is enough to apply and store the theme; there is no button to confirm it.
    screen->themeSelector()->setCurrentIndex(screen->themeSelector()->findData("light"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xFFF5F7FA));
    EXPECT_EQ(AppSettingsService::instance().getSettings().theme, "light");
    screen->languageSelector()->setCurrentIndex(screen->languageSelector()->findData("en"));
    EXPECT_EQ(app->layoutDirection(), Qt::LeftToRight);
    // The card itself stays right to left.
    EXPECT_EQ(screen->page()->card()->layoutDirection(), Qt::RightToLeft);
    window.resize(600, 500);
    // Lets the resize reach the layout before the card is measured: 580 is the window's 600 less
    // 20.
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->page()->card()->width(), 580);
    // Same screen, same text, after the theme, the language and a resize.
    EXPECT_EQ(app->currentScreen(), screen);
    EXPECT_EQ(screen->usernameField()->text(), "pharmacist");
    EXPECT_EQ(screen->passwordField()->text(), "Secr");
    // Palette and direction belong to the QApplication, which outlives this test, so the last step
    // returns to dark and Arabic.
    screen->themeSelector()->setCurrentIndex(screen->themeSelector()->findData("dark"));
    screen->languageSelector()->setCurrentIndex(screen->languageSelector()->findData("ar"));
    EXPECT_EQ(app->layoutDirection(), Qt::RightToLeft);
}

// The sign-in shows the codes the application runs with: after a sign-out,
// the theme and language chosen at the last sign-in.
TEST_F(LoginScreenTest, AfterASignOutShowsTheThemeAndLanguageChosenBefore) {
    screen->themeSelector()->setCurrentIndex(screen->themeSelector()->findData("light"));
    screen->languageSelector()->setCurrentIndex(screen->languageSelector()->findData("en"));
    signInBy("pharmacist", "Secret123");
    ASSERT_TRUE(waitUntil([&] { return app->currentKind() == RootScreen::MainShell; }));
    ASSERT_TRUE(app->state().onLogout());
    ASSERT_EQ(app->currentKind(), RootScreen::Login);
    auto* again = qobject_cast<LoginScreen*>(app->currentScreen());
    ASSERT_NE(again, nullptr);
    // The root built a new sign-in screen, so the selectors must have taken their codes from the
    // application and not from leftover widgets.
    EXPECT_NE(again, screen);
    EXPECT_EQ(again->themeSelector()->currentData().toString(), "light");
    EXPECT_EQ(again->languageSelector()->currentData().toString(), "en");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xFFF5F7FA));
}

TEST_F(LoginScreenTest, TheEyeShowsAndHidesThePassword) {
    EXPECT_EQ(screen->eyeAction()->toolTip(), frame_text::kShowPassword);
    screen->eyeAction()->trigger();
    EXPECT_EQ(screen->passwordField()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(screen->eyeAction()->toolTip(), frame_text::kHidePassword);
    // Nothing has been typed, so the button reports its message even for an empty user name.
    QTest::mouseClick(screen->saveUserButton(), Qt::LeftButton);
    EXPECT_EQ(screen->messageLabel()->text(), frame_text::kUsernameSaved);
}

}  // namespace
}  // namespace wexa
