#include "screens/frame/app_root_logic.h"

#include "access/auth_service.h"
#include "cloud/cloud_device_session_service.h"
#include "cloud/full_tenant_sync_service.h"
#include "context/branch_context_service.h"
#include "context/installation_binding_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "screens/frame/frame_texts.h"
#include "support/background_task.h"
#include "support/errors.h"
#include "support/freed_memory.h"
#include "support/logging.h"

#include <QDebug>
#include <QTimer>

namespace wexa {

namespace {

QFuture<void> startSessionRemoval() {
    return QtConcurrent::run([] {
        try {
            CloudDeviceSessionService::instance().clear();
        } catch (const std::exception& error) {
            // Its outcome does not concern the sign-out.
            qCDebug(lcScreens).noquote() << "cloud device session removal failed:" << error.what();
        }
    });
}

// How long the deferred start-up step waits for the first screen's paint
// before it starts anyway (a window never shown, a screen never painted).
constexpr int kDeferredStartFallbackMs = 500;

// The start-up's own texts for an installation not yet bound are shown as
// they stand; every other failure reads as its sentence.
QString startupFailureText(const std::exception& error) {
    if (const std::optional<QString> own = unboundTenantText(error))
        return *own;
    return userText(error);
}

}  // namespace

StartupResult runStartupSequence() {
    // What the start-up's worker allocates: the connection, its schema, its
    // pages and statements.
    prefaultArena(std::size_t{4} << 20);
    StartupResult result;
    try {
        // A retry reads the binding file again while unbound, so a binding
        // written meanwhile is found.
        InstallationBindingService::instance().init();
        openTenantDatabase();
        BranchContextService::instance().prepareLocalSchema();
        AppDatabase::instance().readOnWriter([&result] {
            result.anyUser = AuthService::instance().hasAnyUser();
            result.settings = AppSettingsService::instance().getSettings();
        });
        result.ok = true;
    } catch (const std::exception& error) {
        result.error = startupFailureText(error);
        qCWarning(lcScreens).noquote() << frame_text::kStartupErrorLog.arg(result.error);
    }
    return result;
}

std::optional<QString> runDeferredStartup() {
    try {
        BranchContextService::instance().refreshCurrentItemQuantities();
        return std::nullopt;
    } catch (const std::exception& error) {
        const QString text = startupFailureText(error);
        qCWarning(lcScreens).noquote() << frame_text::kStartupErrorLog.arg(text);
        return text;
    }
}

AppRootLogic::AppRootLogic(QObject* parent)
    : QObject(parent), _sessionRemoval(startSessionRemoval) {}

AppRootLogic::~AppRootLogic() {
    _deferred.waitForFinished();
}

void AppRootLogic::start() {
    if (_started) {
        return;
    }
    _started = true;
    load(false);
}

void AppRootLogic::load(bool closeFirst) {
    runInBackground(
        this,
        [closeFirst, deferred = _deferred]() mutable {
            if (closeFirst) {
                // The last start's deferred step works on the database closed here.
                deferred.waitForFinished();
                try {
                    AppDatabase::instance().close();
                } catch (const std::exception& error) {
                    qCWarning(lcScreens).noquote()
                        << frame_text::kCloseDuringRetryLog.arg(QString::fromUtf8(error.what()));
                }
            }
            return runStartupSequence();
        },
        [this](const StartupResult& result) { applyStartup(result); });
}

void AppRootLogic::applyStartup(const StartupResult& result) {
    if (result.ok) {
        _anyUser = result.anyUser;
        _theme = result.settings.theme;
        _language = result.settings.language;
        _startupError.reset();
        // Started once the next screen has been painted (see the view), or
        // after a short while when no screen is painted.
        _deferredPending = true;
        QTimer::singleShot(kDeferredStartFallbackMs, this,
                           [this] { startPendingDeferredStartup(); });
    } else {
        _startupError = result.error;
    }
    _loading = false;
    emit changed();
}

void AppRootLogic::startPendingDeferredStartup() {
    if (!_deferredPending) {
        return;
    }
    _deferredPending = false;
    startDeferredStartup();
}

void AppRootLogic::startDeferredStartup() {
    const int run = ++_deferredRun;
    _deferredStarted = true;
    _deferred = QtConcurrent::run(runDeferredStartup);
    auto* watcher = new QFutureWatcher<std::optional<QString>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, run] {
        watcher->deleteLater();
        // A failure is shown at once, whatever screen is up; a later start's
        // result stands over an earlier one's.
        const std::optional<QString> failure = watcher->result();
        if (failure && run == _deferredRun) {
            showStartupError(*failure);
        }
    });
    watcher->setFuture(_deferred);
}

bool AppRootLogic::deferredStartupSucceeded() {
    startPendingDeferredStartup();
    if (!_deferredStarted) {
        return true;
    }
    // Normally long finished: nobody signs in as fast as the step runs.
    _deferred.waitForFinished();
    const std::optional<QString> failure = _deferred.result();
    if (!failure) {
        return true;
    }
    showStartupError(*failure);
    return false;
}

void AppRootLogic::showStartupError(const QString& error) {
    // The sign-in or the first-run step may have signed someone in already.
    AuthService::instance().clearSession();
    _user.reset();
    if (_startupError != error) {
        _startupError = error;
        emit changed();
    }
}

void AppRootLogic::retryStartup() {
    _deferredPending = false;
    _loading = true;
    _startupError.reset();
    _user.reset();
    emit changed();
    load(true);
}

void AppRootLogic::refreshSettings() {
    try {
        const AppSettings settings = AppSettingsService::instance().getSettings();
        _theme = settings.theme;
        _language = settings.language;
        emit changed();
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote()
            << frame_text::kSettingsRefreshLog.arg(QString::fromUtf8(error.what()));
    }
}

void AppRootLogic::onLoggedIn(const AppUser& user) {
    if (!deferredStartupSucceeded()) {
        return;
    }
    _user = user;
    emit changed();
}

void AppRootLogic::onAdminCreated(const AppUser& user) {
    _anyUser = true;
    if (!deferredStartupSucceeded()) {
        return;
    }
    _user = user;
    emit changed();
}

bool AppRootLogic::onLogout() {
    if (FullTenantSyncService::instance().isRunning()) {
        return false;
    }
    // Started before the session is cleared and never awaited.
    _lastRemoval = _sessionRemoval();
    AuthService::instance().clearSession();
    _user.reset();
    emit changed();
    return true;
}

RootScreen AppRootLogic::screen() const {
    return chooseScreen(_startupError, _loading, _anyUser, _user);
}

RootScreen AppRootLogic::chooseScreen(const std::optional<QString>& startupError, bool loading,
                                      bool anyUser, const std::optional<AppUser>& user) {
    if (startupError.has_value()) {
        return RootScreen::StartupError;
    }
    if (loading) {
        return RootScreen::Splash;
    }
    if (!anyUser) {
        return RootScreen::FirstRunAdmin;
    }
    if (!user.has_value()) {
        return RootScreen::Login;
    }
    // Before the customer test, so a customer with a temporary password changes it first.
    if (user->mustChangePassword) {
        return RootScreen::ChangePassword;
    }
    return user->isCustomer() ? RootScreen::CustomerPortal : RootScreen::MainShell;
}

bool AppRootLogic::isLightTheme(const QString& theme) {
    return theme.toLower() == QStringLiteral("light");
}

bool AppRootLogic::isEnglish(const QString& language) {
    return language == QStringLiteral("en");
}

Qt::LayoutDirection AppRootLogic::directionFor(const QString& language) {
    return isEnglish(language) ? Qt::LeftToRight : Qt::RightToLeft;
}

QString AppRootLogic::title() {
    const QString name = InstallationBindingService::instance().companyName();
    return name.trimmed().isEmpty() ? frame_text::kDefaultTitle : name;
}

}  // namespace wexa
