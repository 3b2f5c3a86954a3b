#pragma once

#include "access/app_user.h"

#include <QObject>
#include <QString>

#include <functional>

namespace wexa {

// The sign-in screen's behaviour: the typed name and password, the theme and
// language chosen before signing in, and the sign-in itself, whose password
// check runs on a worker thread while the screen stays responsive.
class LoginLogic : public QObject {
    Q_OBJECT
public:
    using LoggedIn = std::function<void(const AppUser&)>;
    using RefreshSettings = std::function<void()>;

    LoginLogic(LoggedIn onLoggedIn, RefreshSettings refreshSettings, QObject* parent = nullptr);

    // Shows the theme and language the application runs with, as its start-up
    // read them; an empty code keeps "dark" or "ar".
    void showStoredChoice(const QString& theme, const QString& language);
    // Stores both codes and has the root apply them; a failure is not shown.
    void chooseTheme(const QString& theme);
    void chooseLanguage(const QString& language);

    void setUsername(const QString& text) { _username = text; }
    void setPassword(const QString& text) { _password = text; }
    void togglePasswordHidden();
    void setRememberUsername(bool remember) { _rememberUsername = remember; }
    void saveUsername();
    // Checks the name and password off the UI thread; ignored while busy.
    void signIn();

    QString username() const { return _username; }
    QString password() const { return _password; }
    QString theme() const { return _theme; }
    QString language() const { return _language; }
    bool busy() const { return _busy; }
    bool passwordHidden() const { return _passwordHidden; }
    bool rememberUsername() const { return _rememberUsername; }
    QString message() const { return _message; }

signals:
    void changed();

private:
    void storeChoice();

    LoggedIn _onLoggedIn;
    RefreshSettings _refreshSettings;
    QString _username;
    QString _password;
    QString _theme = QStringLiteral("dark");
    QString _language = QStringLiteral("ar");
    bool _busy = false;
    bool _passwordHidden = true;
    bool _rememberUsername = true;
    QString _message;
};

}  // namespace wexa
