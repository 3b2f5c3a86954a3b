#pragma once

#include "access/app_user.h"
#include "context/app_settings_service.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace wexa {

// The top-level screens, in their order of precedence.
enum class RootScreen {
    StartupError,
    Splash,
    FirstRunAdmin,
    Login,
    ChangePassword,
    CustomerPortal,
    MainShell,
};

// What one run of the start-up sequence found.
struct StartupResult {
    bool ok = false;
    bool anyUser = false;
    AppSettings settings;
    QString error;
};

// The start-up sequence: binding, database, branch tables, users, settings.
// Runs on a worker thread; never throws.
StartupResult runStartupSequence();
// The last start-up step, run on a worker once the sequence has succeeded:
// the items' quantity cache of the current branch. Nothing the sign-in and
// first-run screens offer reads it, so they are shown without waiting for it;
// leaving either of them waits for it instead. Answers the failure's text,
// nothing when it succeeded; never throws.
std::optional<QString> runDeferredStartup();

// The root of the interface: runs the start-up off the UI thread, holds the
// signed-in user as the interface knows it with the theme and language, and
// decides which top-level screen is shown.
class AppRootLogic : public QObject {
    Q_OBJECT
public:
    // Starts forgetting the cloud device session and returns without waiting.
    using SessionRemoval = std::function<QFuture<void>()>;

    explicit AppRootLogic(QObject* parent = nullptr);
    // Waits for the deferred start-up step, which works on the database.
    ~AppRootLogic() override;

    // Runs the start-up sequence once, without waiting for it.
    void start();
    // Shows the splash, closes the database, then runs the sequence again.
    void retryStartup();
    // Reads the settings again and applies theme and language; never fails.
    void refreshSettings();
    // Both wait for the deferred start-up step first; when it failed, the
    // start-up error is shown instead and the user stays signed out.
    void onLoggedIn(const AppUser& user);
    void onAdminCreated(const AppUser& user);
    // Starts forgetting the cloud device session (not awaited), clears the
    // session user and returns to the sign-in screen. Refused (false, nothing
    // changed) while a cloud transfer runs: it acts for the signed-in user.
    bool onLogout();
    // The deferred start-up step waits for the first screen after the
    // start-up to be painted, so the two do not compete for a core; the view
    // calls this once it has been, and a timer calls it when nothing is.
    bool deferredStartupPending() const { return _deferredPending; }
    void startPendingDeferredStartup();

    RootScreen screen() const;
    static RootScreen chooseScreen(const std::optional<QString>& startupError, bool loading,
                                   bool anyUser, const std::optional<AppUser>& user);

    const std::optional<AppUser>& user() const { return _user; }
    bool loading() const { return _loading; }
    bool anyUser() const { return _anyUser; }
    QString theme() const { return _theme; }
    QString language() const { return _language; }
    const std::optional<QString>& startupError() const { return _startupError; }

    static bool isLightTheme(const QString& theme);
    // Only "en" exactly is English; everything else is Arabic, right to left.
    static bool isEnglish(const QString& language);
    static Qt::LayoutDirection directionFor(const QString& language);
    // The company name of the binding, or "WEXA Pharmacy" when it is blank.
    static QString title();

    // Replaces the removal of the cloud device session (tests).
    void setSessionRemoval(SessionRemoval removal) { _sessionRemoval = std::move(removal); }
    // The last removal started by a sign-out (tests wait for it).
    QFuture<void> lastSessionRemoval() const { return _lastRemoval; }

signals:
    void changed();

private:
    void load(bool closeFirst);
    void applyStartup(const StartupResult& result);
    void startDeferredStartup();
    // Waits for the deferred step; false (and the start-up error shown) when it failed.
    bool deferredStartupSucceeded();
    void showStartupError(const QString& error);

    std::optional<AppUser> _user;
    bool _loading = true;
    bool _anyUser = false;
    QString _theme = QStringLiteral("dark");
    QString _language = QStringLiteral("ar");
    std::optional<QString> _startupError;
    bool _started = false;
    SessionRemoval _sessionRemoval;
    QFuture<void> _lastRemoval;
    QFuture<std::optional<QString>> _deferred;
    bool _deferredStarted = false;
    bool _deferredPending = false;
    int _deferredRun = 0;
};

}  // namespace wexa
