#pragma once

#include "access/app_user.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace wexa {

class Transaction;

struct DatabaseResetResult {
    QString backupPath;
    int clearedTables = 0;   // tables emptied, those already empty included
    qint64 deletedRows = 0;  // customer users included
};

// Where a running reset stands, for the screen's progress indicator.
struct DatabaseResetProgress {
    enum class Stage { Backup, Clearing, Reseeding, Compacting, Done };
    Stage stage = Stage::Backup;
    // Clearing: tables emptied so far and tables to empty. Backup: KiB of the
    // copy written and the KiB it is expected to take (none before the copy starts).
    int done = 0;
    int total = 0;
};

// Empties the business data of this installation's database, keeping its
// configuration, chart of accounts, payment methods, users and permissions,
// after taking a full backup of the file. The cloud is not touched. Long
// work: synchronous, the screen runs it on a worker.
class DatabaseResetService {
public:
    using ProgressCallback = std::function<void(const DatabaseResetProgress&)>;

    static DatabaseResetService& instance();

    // The vendor's super administrator and client administrators (or the
    // older "admin" role).
    static bool canReset(const AppUser& user);

    // Acts for the signed-in user. Throws UserError for a user who may not
    // reset, a reason under 3 characters or a failed backup, before anything
    // is deleted; a failure while deleting rolls every deletion back.
    DatabaseResetResult resetLocalBusinessDatabase(const QString& reason,
                                                   const ProgressCallback& progress = {}) const;

    // The signed-in user when that user may reset for this reason (trimmed);
    // otherwise the UserError the reset refuses with.
    static AppUser requireResetter(const QString& why);

    // Whether the reset keeps the table (compared in lower case).
    static bool isKeptTable(const QString& table);

    // A new backup file of the open database; never overwrites an earlier one.
    // Reports the copy's progress while it is written.
    QString _createLocalBackup(const ProgressCallback& progress = {}) const;
    static QString _backupDirectory(const QString& databaseFile);
    static QString _fileStamp(const QDateTime& time);
    void _writeBackupMetadata(const AppUser& user, const QString& backupPath, int clearedTables,
                              qint64 deletedRows, const QString& reason,
                              const QDateTime& time) const;
    // Customer users and their rows, never the acting user; the number of users deleted.
    qint64 _deleteCustomerUsers(Transaction& tx, qint64 actingUserId) const;

private:
    DatabaseResetService() = default;
};

}  // namespace wexa
