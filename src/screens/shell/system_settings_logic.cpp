/*
 * Holds the state and the rules of the settings screen, and leaves the drawing to the page. Each
 * action comes as a permission check that may set the message, a start that raises a flag, static
 * work that can run on a worker, and a finish or fail that turns the outcome into the message. The
 * InBackground methods chain these steps and hand control back through callbacks on the screen's
 * thread. The syncing and resetting flags are shared by the checks and the button states, so a
 * start must come before its worker and be followed by its finish or fail.
 */
#include "screens/shell/system_settings_logic.h"

#include "access/auth_service.h"
#include "context/api_config_service.h"
#include "db/app_database.h"
#include "screens/shell/shell_texts.h"
#include "support/background_task.h"
#include "support/errors.h"
#include "support/logging.h"

#include <QMetaObject>
#include <QPointer>

namespace wexa {

SystemSettingsLogic::SystemSettingsLogic(AppUser user) : _user(std::move(user)) {}

// Static and free of members: it gathers everything into a local Loaded, so a worker can run it
// while the screen goes on using its own state.
SystemSettingsLogic::Loaded SystemSettingsLogic::read() {
    Loaded loaded;
    loaded.settings = AppSettingsService::instance().getSettings();
    loaded.apiAddress = ApiConfigService::instance().apiBaseUrl();
    loaded.status = readSyncStatus();
    loaded.databasePath = AppDatabase::instance().databasePath();
    return loaded;
}

// Replaces the theme and language held here, so a choice not yet saved is lost when a load
// arrives. The message is left alone, which lets the outcome of a reset stay readable through the
// reload that follows it.
void SystemSettingsLogic::apply(const Loaded& loaded) {
    theme = loaded.settings.theme;
    language = loaded.settings.language;
    databasePath = loaded.databasePath;
    apiAddress = loaded.apiAddress;
    syncStatus = loaded.status;
}

QList<std::pair<QString, QString>> SystemSettingsLogic::statusItems() const {
    using namespace shell_text;
    // No status has been read yet: an empty list tells the page to leave the strip as it is,
    // rather than show zeros that nobody counted.
    if (!syncStatus)
        return {};
    const SyncCardStatus& s = *syncStatus;
    return {
        {kUnsyncedRows, QString::number(s.unsyncedRows)},
        {kOutboxPending, QString::number(s.outboxPending)},
        {kOutboxFailed, QString::number(s.outboxFailed)},
        {kConflicts, QString::number(s.conflicts)},
        {kWaitingForMerge, QString::number(s.waitingForMerge)},
        {kLastSync, s.lastManualTransfer.isEmpty() ? kNeverSynced : s.lastManualTransfer},
    };
}

bool SystemSettingsLogic::canResetDatabase() const {
    return DatabaseResetService::canReset(_user);
}

// The read runs without `this`; only the callbacks touch members. On failure the error text is
// dropped and settled(false) still runs, so the caller can finish its own waiting state.
void SystemSettingsLogic::load(std::function<void(bool taken)> settled) {
    _load.run([] { return read(); },
              [this, settled](const Loaded& loaded) {
                  apply(loaded);
                  settled(true);
              },
              [settled](const QString&) { settled(false); });
}

void SystemSettingsLogic::refreshSyncStatus() {
    try {
        // The assignment happens only after the read has returned, so an exception leaves the
        // previous counters in place.
        syncStatus = readSyncStatus();
    } catch (const std::exception& error) {
        qCWarning(lcScreens) << "Sync status failed:" << error.what();
    }
}

SyncCardStatus SystemSettingsLogic::readSyncStatus() {
    const SyncQueueStatus status = FullTenantSyncService::instance().getStatus();
    // The fields are filled by position, so this order must follow SyncCardStatus: the queue's
    // counts become the outbox counts, and inboxPending becomes waitingForMerge.
    return {status.unsyncedRows,   status.queuePending, status.queueFailed,
            status.inboxConflicts, status.inboxPending, status.lastManualTransferAt};
}

bool SystemSettingsLogic::mayStartSync() {
    // Tested before the permission, and silently, so that the progress text of the running
    // transfer is not replaced by a refusal.
    if (syncing)
        return false;
    if (_user.isWexaSuperAdmin() || _user.hasPermission(QStringLiteral("users.manage")))
        return true;
    message = shell_text::kSyncAdminOnly;
    return false;
}

void SystemSettingsLogic::startSync() {
    syncing = true;
    message = shell_text::kSyncRunning;
}

void SystemSettingsLogic::showSyncProgress(const FullTenantSyncProgress& progress) {
    // Steps arrive through the event queue; one that is handled after the transfer has ended must
    // not overwrite the summary or the failure.
    if (syncing)
        message = progress.message();
}

// The exception is turned into text on the worker, so the outcome crosses threads as a plain
// value: a SyncResult for success, a QString for failure.
std::variant<SyncResult, QString> SystemSettingsLogic::runSync(
    const FullTenantSyncService::ProgressCallback& progress) {
    try {
        return FullTenantSyncService::instance().synchronize(progress);
    } catch (const std::exception& error) {
        return userText(error);
    }
}

void SystemSettingsLogic::finishSync(const SyncResult& result) {
    using namespace shell_text;
    // All seven values go into one arg call, which replaces the placeholders in a single pass.
    // With chained calls, a "%2" inside result.message would be taken for a placeholder.
    message = kSyncSummary.arg(result.message, QString::number(result.sent),
                               QString::number(result.pulled), QString::number(result.applied),
                               QString::number(result.conflicts), QString::number(result.failed),
                               QString::number(result.remaining));
    syncing = false;
}

void SystemSettingsLogic::failSync(const QString& failure) {
    message = shell_text::kSyncFailed.arg(failure);
    syncing = false;
}

void SystemSettingsLogic::saveAppearance() const {
    AppSettingsService::instance().updateThemeLanguage(language, theme);
}

bool SystemSettingsLogic::mayProvisionCustomers() {
    if (_user.hasPermission(QStringLiteral("users.manage")))
        return true;
    message = shell_text::kNoCustomerLoginPermission;
    return false;
}

QList<ProvisionedLogin> SystemSettingsLogic::provisionCustomers() {
    CustomerLoginProvisioner* provisioner = CustomerLoginProvisioner::current();
    // Without an account service the list is empty and the message stays as it was, unlike a run
    // that found no customer to add.
    if (provisioner == nullptr)
        return {};
    const QList<ProvisionedLogin> created = provisioner->provisionMissingCustomerAccounts();
    message = created.isEmpty() ? shell_text::kNoNewCustomers
                                : shell_text::kProvisioned.arg(QString::number(created.size()));
    return created;
}

QString SystemSettingsLogic::credentialsText(const QList<ProvisionedLogin>& logins) {
    QStringList blocks;
    for (const ProvisionedLogin& login : logins) {
        // A single two-argument call, so a user name that contains "%2" is not filled with the
        // password. Blocks are joined by a blank line, with none after the last.
        blocks.append(shell_text::kLoginCredentials.arg(login.username, login.temporaryPassword));
    }
    return blocks.join(QStringLiteral("\n\n"));
}

bool SystemSettingsLogic::mayEditApi() {
    if (_user.isWexaSuperAdmin())
        return true;
    message = shell_text::kApiVendorOnly;
    return false;
}

void SystemSettingsLogic::saveApi(const QString& address) {
    ApiConfigService::instance().setApiBaseUrl(address);
    // Reached only when the address was stored; an exception goes to the caller with the message
    // unchanged.
    message = shell_text::kApiSaved;
}

bool SystemSettingsLogic::mayStartReset() {
    if (!canResetDatabase()) {
        message = shell_text::kResetAdminOnly;
        return false;
    }
    return !syncing && !resetting;
}

// Trims reason and phrase in place, so the caller goes on with the trimmed reason. " ok " shrinks
// to two characters and is refused, while " fix " keeps three and passes. The password is left
// untrimmed, as spaces may belong to it.
bool SystemSettingsLogic::checkResetRequest(ResetRequest& request) {
    request.reason = request.reason.trimmed();
    request.phrase = request.phrase.trimmed();
    if (request.reason.size() < 3) {
        message = shell_text::kResetReasonRequired;
        return false;
    }
    // An exact, case-sensitive comparison with the button's caption.
    if (request.phrase != shell_text::kResetDatabase) {
        message = shell_text::kResetPhraseWrong;
        return false;
    }
    if (request.password.isEmpty()) {
        message = shell_text::kResetPasswordRequired;
        return false;
    }
    return true;
}

bool SystemSettingsLogic::passwordMatches(const QString& password) const {
    // Signing in by name alone could vouch for another account of a similar
    // name; only the screen's own user may confirm the reset.
    const std::optional<AppUser> checked =
        AuthService::instance().authenticate(_user.username, password);
    return checked.has_value() && checked->id == _user.id;
}

void SystemSettingsLogic::refusePassword() {
    message = shell_text::kResetPasswordWrong;
}

std::variant<DatabaseResetResult, QString> SystemSettingsLogic::runReset(
    const QString& reason, const DatabaseResetService::ProgressCallback& progress) {
    try {
        return DatabaseResetService::instance().resetLocalBusinessDatabase(reason, progress);
    } catch (const std::exception& error) {
        return userText(error);
    }
}

void SystemSettingsLogic::startReset() {
    resetting = true;
    message = shell_text::kResetRunning;
}

// Leaves `resetting` true on purpose: the page clears it once its closing dialog is gone, and
// until then neither a transfer nor another reset can start. failReset clears it at once.
void SystemSettingsLogic::finishReset(const DatabaseResetResult& result) {
    message = shell_text::kResetDone.arg(QString::number(result.deletedRows),
                                         QString::number(result.clearedTables));
}

void SystemSettingsLogic::failReset(const QString& failure) {
    message = shell_text::kResetFailed.arg(failure);
    resetting = false;
}

namespace {

// Calls `show` with `value` on the screen's thread, if the screen still lives
// by then; for progress reported from a worker.
template <class Value, class Show>
void showOnScreen(const QPointer<QObject>& screen, const Value& value, const Show& show) {
    // The value is captured by copy because the call runs later, when the worker's own step may be
    // gone. The pointer is tested inside the queued call, since the screen can close between
    // posting and running.
    QMetaObject::invokeMethod(
        screen.data(),
        [screen, value, show] {
            if (screen)
                show(value);
        },
        Qt::QueuedConnection);
}

}  // namespace

void SystemSettingsLogic::syncInBackground(QObject* screen, std::function<void()> progressed,
                                           std::function<void()> done) {
    // Raised before the worker exists, so the page's next repaint already shows the transfer as
    // running and its button disabled.
    startSync();
    const QPointer<QObject> alive(screen);
    auto progress = [this, alive, progressed](const FullTenantSyncProgress& step) {
        // The inner lambda uses `this`, which holds only while the screen owns this object; the
        // liveness test in showOnScreen then covers both.
        showOnScreen(alive, step, [this, progressed](const FullTenantSyncProgress& shown) {
            showSyncProgress(shown);
            progressed();
        });
    };
    runInBackground(
        screen, [progress] { return runSync(progress); },
        [this, done](const std::variant<SyncResult, QString>& outcome) {
            if (const auto* failure = std::get_if<QString>(&outcome))
                failSync(*failure);
            else
                finishSync(std::get<SyncResult>(outcome));
            // Runs after the flag is cleared and the message set, so the caller repaints the final
            // state.
            done();
        });
}

void SystemSettingsLogic::checkPasswordInBackground(
    QObject* screen, const QString& password,
    std::function<void(const std::variant<bool, QString>&)> checked) {
    runInBackground(
        screen,
        [this, password]() -> std::variant<bool, QString> {
            // A failed check must stay distinct from a wrong password: false means the account did
            // not match, a QString means that no answer was reached.
            try {
                return passwordMatches(password);
            } catch (const std::exception& error) {
                return userText(error);
            }
        },
        std::move(checked));
}

// Works like syncInBackground, except that the steps go straight to `progressed`; the message line
// keeps the running text until the end.
void SystemSettingsLogic::resetInBackground(
    QObject* screen, const QString& reason,
    std::function<void(const DatabaseResetProgress&)> progressed,
    std::function<void(const std::optional<DatabaseResetResult>&)> done) {
    startReset();
    const QPointer<QObject> alive(screen);
    auto progress = [alive, progressed](const DatabaseResetProgress& step) {
        showOnScreen(alive, step, progressed);
    };
    runInBackground(
        screen, [reason, progress] { return runReset(reason, progress); },
        [this, done](const std::variant<DatabaseResetResult, QString>& outcome) {
            if (const auto* failure = std::get_if<QString>(&outcome)) {
                failReset(*failure);
                // The failure text is already in the message, so the caller needs only the empty
                // result to know that there is nothing to present.
                done(std::nullopt);
                return;
            }
            const auto& result = std::get<DatabaseResetResult>(outcome);
            finishReset(result);
            done(result);
        });
}

}  // namespace wexa
