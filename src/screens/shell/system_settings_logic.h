#pragma once

#include "access/app_user.h"
#include "cloud/full_tenant_sync_service.h"
#include "context/app_settings_service.h"
#include "db/newest_load.h"
#include "records/database_reset_service.h"
#include "screens/shell/customer_login_provisioner.h"

#include <QList>
#include <QString>

class QObject;

#include <functional>
#include <optional>
#include <variant>

namespace wexa {

// The counters of the synchronisation, in the order the card shows them.
struct SyncCardStatus {
    qint64 unsyncedRows = 0;
    qint64 outboxPending = 0;
    qint64 outboxFailed = 0;
    qint64 conflicts = 0;
    qint64 waitingForMerge = 0;
    QString lastManualTransfer;  // as stored; empty when there was none
};

// What the reset dialog gives back, as typed.
struct ResetRequest {
    QString reason;
    QString password;
    QString phrase;
};

// The system settings screen without widgets: what it shows, who may do
// what, and each action's effect on the message line. Every rule is decided
// on the screen's user.
class SystemSettingsLogic {
public:
    explicit SystemSettingsLogic(AppUser user);

    const AppUser& user() const { return _user; }

    // What one load reads, on any thread.
    struct Loaded {
        AppSettings settings;
        QString apiAddress;
        SyncCardStatus status;
        QString databasePath;
    };
    static Loaded read();
    void apply(const Loaded& loaded);
    // Reads on a worker; `settled` runs once the newest answer came back,
    // with whether it was taken (a failure keeps what is shown).
    void load(std::function<void(bool taken)> settled);

    QString theme = QStringLiteral("dark");
    QString language = QStringLiteral("ar");
    QString databasePath;
    QString apiAddress;
    QString message;
    std::optional<SyncCardStatus> syncStatus;
    bool syncing = false;
    bool resetting = false;

    // The six items of the status strip: label and value.
    QList<std::pair<QString, QString>> statusItems() const;

    bool canResetDatabase() const;
    bool showsTechnicalSettings() const { return _user.isWexaSuperAdmin(); }
    bool syncButtonEnabled() const { return !syncing; }
    bool statusButtonEnabled() const { return !syncing; }
    bool resetButtonEnabled() const { return !syncing && !resetting; }

    // The transfer's counters, read through its service (on any thread).
    static SyncCardStatus readSyncStatus();
    // Reads the counters again; a failure keeps those shown.
    void refreshSyncStatus();

    // The manual transfer. Before the dialog: false while one started here
    // runs, and false with the message set for a user who is neither the
    // vendor's super administrator nor holds users.manage.
    bool mayStartSync();
    void startSync();
    void showSyncProgress(const FullTenantSyncProgress& progress);
    // Runs the transfer for the signed-in user, on a worker; the sentence to
    // show when it fails. Joins a transfer already running. The progress
    // callback is called on that worker.
    static std::variant<SyncResult, QString> runSync(
        const FullTenantSyncService::ProgressCallback& progress);
    void finishSync(const SyncResult& result);
    void failSync(const QString& failure);
    // startSync, then runSync on a worker. Each step of the transfer is shown
    // through `progressed` and the end through `done` (once finishSync or
    // failSync has taken it), both on the screen's thread and only while
    // `screen` lives.
    void syncInBackground(QObject* screen, std::function<void()> progressed,
                          std::function<void()> done);

    // Appearance: stores the chosen language and theme (settings.edit).
    void saveAppearance() const;

    // Customer logins: false, with the message set, when the user may not.
    bool mayProvisionCustomers();
    // Creates the missing logins and sets the message; the logins to show once.
    QList<ProvisionedLogin> provisionCustomers();
    static QString credentialsText(const QList<ProvisionedLogin>& logins);

    // API address: false, with the message set, for anyone but the vendor.
    bool mayEditApi();
    void saveApi(const QString& address);

    // The reset flow. Before the dialog: false, with the message set when
    // the user may not; false without a word while a transfer or reset runs.
    bool mayStartReset();
    // The typed answers checked in order (reason, phrase, then a password
    // given at all); sets the message and answers false at the first refusal.
    bool checkResetRequest(ResetRequest& request);
    // The password against the screen's user's own account: the account that
    // signs in with it must be this user (by id). On any thread.
    bool passwordMatches(const QString& password) const;
    void refusePassword();
    // passwordMatches on a worker, as at sign-in; `checked` gets the answer,
    // or the sentence to show when the check itself failed, on the screen's
    // thread and only while `screen` lives.
    void checkPasswordInBackground(QObject* screen, const QString& password,
                                   std::function<void(const std::variant<bool, QString>&)> checked);
    // Runs the reset for the signed-in user, on a worker; the sentence to
    // show when it fails. The progress callback is called on that worker.
    static std::variant<DatabaseResetResult, QString> runReset(
        const QString& reason, const DatabaseResetService::ProgressCallback& progress);
    void startReset();
    void finishReset(const DatabaseResetResult& result);
    void failReset(const QString& failure);
    // startReset, then runReset on a worker. `progressed` gets each step and
    // `done` the result once finishReset has taken it (nothing when failReset
    // has), both on the screen's thread and only while `screen` lives.
    void resetInBackground(QObject* screen, const QString& reason,
                           std::function<void(const DatabaseResetProgress&)> progressed,
                           std::function<void(const std::optional<DatabaseResetResult>&)> done);

private:
    AppUser _user;
    NewestLoad _load{QStringLiteral("system settings")};
};

}  // namespace wexa
