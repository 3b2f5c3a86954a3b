/*
 * Holds the state behind the sign-in card and announces each change of it through changed(), upon
 * which the screen reads everything again. A theme or language choice is shown first, then stored,
 * then applied through the refresh callback. Signing in copies the name and password to a
 * background job, and its result returns to this object to set the message, clear the busy flag
 * and call the logged-in callback.
 */
#include "screens/frame/login_logic.h"

#include "access/auth_service.h"
#include "context/app_settings_service.h"
#include "screens/frame/frame_texts.h"
#include "support/background_task.h"
#include "support/errors.h"
#include "support/logging.h"

#include <QDebug>

#include <optional>

namespace wexa {

namespace {

// Carries one of three outcomes from the worker: a user, an error text, or neither, which means
// the credentials were refused.
struct SignInResult {
    std::optional<AppUser> user;
    QString error;
};

}  // namespace

LoginLogic::LoginLogic(LoggedIn onLoggedIn, RefreshSettings refreshSettings, QObject* parent)
    : QObject(parent),
      _onLoggedIn(std::move(onLoggedIn)),
      _refreshSettings(std::move(refreshSettings)) {}

// Only displays the codes; nothing is stored, as they are already in use. With "light" and an
// empty language, the theme changes and the language stays as it was.
void LoginLogic::showStoredChoice(const QString& theme, const QString& language) {
    if (!theme.isEmpty())
        _theme = theme;
    if (!language.isEmpty())
        _language = language;
    emit changed();
}

void LoginLogic::chooseTheme(const QString& theme) {
    _theme = theme.isEmpty() ? QStringLiteral("dark") : theme;
    storeChoice();
}

void LoginLogic::chooseLanguage(const QString& language) {
    _language = language.isEmpty() ? QStringLiteral("ar") : language;
    storeChoice();
}

// Both codes are written together, whichever was chosen. If the write throws, the refresh is
// skipped, but the screen keeps showing the new choice.
void LoginLogic::storeChoice() {
    emit changed();
    try {
        AppSettingsService::instance().updateThemeLanguage(_language, _theme);
    } catch (const std::exception& error) {
        qCDebug(lcScreens).noquote() << "sign-in settings store failed:" << error.what();
        return;
    }
    // The refresh callback may be empty, and calling an empty std::function would throw.
    if (_refreshSettings) {
        _refreshSettings();
    }
}

void LoginLogic::togglePasswordHidden() {
    _passwordHidden = !_passwordHidden;
    emit changed();
}

void LoginLogic::saveUsername() {
    _message = frame_text::kUsernameSaved;
    emit changed();
}

void LoginLogic::signIn() {
    if (_busy) {
        return;
    }
    _busy = true;
    _message.clear();
    emit changed();
    runInBackground(
        this,
        [username = _username, password = _password] {
            SignInResult result;
            try {
                auto& auth = AuthService::instance();
                const std::optional<AppUser> user = auth.authenticate(username, password);
                if (user.has_value()) {
                    // Permissions are loaded in the same background job, so the callback receives
                    // a complete user.
                    result.user = auth.hydratePermissions(*user);
                }
            } catch (const std::exception& error) {
                // Exceptions are turned into text here, inside the job, so the result can carry
                // them back.
                result.error = userText(error);
            }
            return result;
        },
        [this](const SignInResult& result) {
            if (!result.error.isEmpty()) {
                _message = result.error;
            } else if (!result.user.has_value()) {
                _message = frame_text::kBadCredentials;
            }
            // Cleared before the callback runs, so if that throws, the button is already usable
            // and the error can be shown.
            _busy = false;
            emit changed();
            if (result.error.isEmpty() && result.user.has_value()) {
                try {
                    _onLoggedIn(*result.user);
                } catch (const std::exception& error) {
                    _message = userText(error);
                    emit changed();
                }
            }
        });
}

}  // namespace wexa
