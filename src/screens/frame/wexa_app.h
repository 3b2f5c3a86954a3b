#pragma once

#include "screens/frame/app_root_logic.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace wexa {

// The page a signed-in user sees: given the user and the sign-out action.
using SignedInPageFactory =
    std::function<QWidget*(const AppUser& user, std::function<void()> onLogout, QWidget* parent)>;

// The root view: shows the screen AppRootLogic chooses and applies its theme,
// locale (with the toolkit's own translations) and reading direction to the
// whole application. A screen is built anew only when the choice or the user
// changes, so a theme or language change keeps what was typed.
class WexaApp : public QWidget {
    Q_OBJECT
public:
    explicit WexaApp(QWidget* parent = nullptr, bool startNow = true);
    ~WexaApp() override;

    AppRootLogic& state() { return *_state; }
    QWidget* currentScreen() const { return _screen; }
    RootScreen currentKind() const { return _kind; }

    // The staff user's page and the customer's page; both default to a plain
    // page naming the user with a sign-out button.
    void setMainShellFactory(SignedInPageFactory factory);
    void setCustomerPortalFactory(SignedInPageFactory factory);

    // Applies a theme and language to the running application.
    static void applyAppearance(const QString& theme, const QString& language);

private:
    void update();
    QWidget* build(RootScreen kind);
    void prepareWhileLoading(int step);

    AppRootLogic* _state;
    QVBoxLayout* _layout;
    QPointer<QWidget> _screen;
    RootScreen _kind = RootScreen::Splash;
    std::optional<AppUser> _shownUser;
    bool _built = false;
    // At a process start the splash waits a moment: a start-up that ends
    // meanwhile leads straight to the next screen, and a splash that would be
    // replaced as soon as it is painted is never built.
    bool _holdingSplash = false;
    QString _appliedTheme;
    QString _appliedLanguage;
    SignedInPageFactory _mainShell;
    SignedInPageFactory _customerPortal;
};

}  // namespace wexa
