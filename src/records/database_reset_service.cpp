#include "records/database_reset_service.h"

#include "access/auth_service.h"
#include "context/branch_context_service.h"
#include "context/tenant_database.h"
#include "db/account_balances.h"
#include "db/app_database.h"
#include "db/startup_steps.h"
#include "db/table_facts.h"
#include "records/records_texts.h"
#include "records/sync_tables.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/identifiers.h"
#include "support/json.h"
#include "support/logging.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wexa {

namespace {

// The item guard archives a referenced item instead of deleting it; the reset
// empties every referencing table too, so the items must really go. The
// start-up step rebuilds the guard afterwards.
const QString kItemArchiveGuard = QStringLiteral("trg_wexa_items_archive_on_delete");

// A name read from the schema, quoted as it stands.
QString quoteName(const QString& name) {
    return quoteIdentifier(name, NameSource::Schema);
}

void report(const DatabaseResetService::ProgressCallback& progress,
            DatabaseResetProgress::Stage stage, int done = 0, int total = 0) {
    if (progress) {
        progress({stage, done, total});
    }
}

// While VACUUM INTO writes the backup, the statement holds the thread: a
// thread of its own reports the file's growth against the pages the source
// holds in use, in KiB, every tenth of a second. The last report says the
// copy is complete. The reset's own reports come only before it starts and
// after it has stopped, so the callback is never called from two threads at once.
class BackupProgressWatch {
public:
    BackupProgressWatch(const DatabaseResetService::ProgressCallback& progress, QString path,
                        qint64 expectedBytes)
        : _progress(progress),
          _path(std::move(path)),
          _totalKib(static_cast<int>(std::clamp<qint64>(expectedBytes / 1024, 1, INT_MAX))) {
        if (!_progress) {
            return;
        }
        report(0);
        _thread = std::thread([this] {
            std::unique_lock lock(_mutex);
            while (
                !_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return _stop; })) {
                // The estimate leaves out what VACUUM compacts away and adds
                // nothing for its own pages: the bar stops short of full until the copy ends.
                const qint64 kib = QFileInfo(_path).size() / 1024;
                report(static_cast<int>(std::min<qint64>(kib, _totalKib - 1)));
            }
        });
    }
    ~BackupProgressWatch() { stop(); }
    BackupProgressWatch(const BackupProgressWatch&) = delete;
    BackupProgressWatch& operator=(const BackupProgressWatch&) = delete;

    // Stops the reports; once the copy is whole, says so.
    void finish() {
        stop();
        if (_progress) {
            report(_totalKib);
        }
    }

private:
    void stop() {
        if (!_thread.joinable()) {
            return;
        }
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    void report(int kib) const {
        _progress({DatabaseResetProgress::Stage::Backup, std::max(kib, 0), _totalKib});
    }

    const DatabaseResetService::ProgressCallback& _progress;
    const QString _path;
    const int _totalKib;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    std::thread _thread;
};

void runIgnoring(const DatabaseHandle& db, const QString& sql) {
    try {
        db.execute(sql);
    } catch (const DbError& error) {
        qCWarning(lcRecords).noquote() << "reset: ignored" << error.what();
    }
}

}  // namespace

DatabaseResetService& DatabaseResetService::instance() {
    static DatabaseResetService service;
    return service;
}

bool DatabaseResetService::canReset(const AppUser& user) {
    const QString role = user.role.trimmed().toLower();
    return user.isWexaSuperAdmin() || role == QLatin1String("client_admin") ||
           role == QLatin1String("admin");
}

bool DatabaseResetService::isKeptTable(const QString& table) {
    const QString name = table.trimmed().toLower();
    return resetKeptTables().contains(name) || name.contains(QLatin1String("migration")) ||
           name.contains(QLatin1String("schema_version"));
}

namespace {

// Every table but those the reset keeps, as the schema names them.
QStringList tablesToEmpty(const SqlExecutor& db) {
    QStringList names;
    for (const Row& row : db.rawQuery(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
             "ORDER BY name"))) {
        const QString name = toText(row.value(QStringLiteral("name"))).trimmed();
        // The item search index is no business data: its triggers empty it
        // with the items, and emptying its storage tables by hand would break it.
        if (name.startsWith(QLatin1String("item_search"))) {
            continue;
        }
        // The same for the kept account totals: the journal's triggers empty
        // them with the journal, and emptying them first would leave the
        // journal's deletions taken out of nothing.
        if (name == QLatin1String(kAccountBalancesTable)) {
            continue;
        }
        if (!name.isEmpty() && !DatabaseResetService::isKeptTable(name)) {
            names.append(name);
        }
    }
    return names;
}

// Empties the tables and restarts their numbering; adds what it deleted to the result.
void emptyTablesTx(Transaction& tx, const QStringList& tables, DatabaseResetResult& result,
                   const DatabaseResetService::ProgressCallback& progress) {
    const bool hasSequence = tx.tableExists(QStringLiteral("sqlite_sequence"));
    for (int i = 0; i < tables.size(); ++i) {
        const QString quoted = quoteName(tables[i]);
        const qint64 count =
            toInt(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted)));
        if (count > 0) {
            tx.execute(QStringLiteral("DELETE FROM %1").arg(quoted));
            result.deletedRows += count;
        }
        ++result.clearedTables;
        if (hasSequence) {
            try {
                tx.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"),
                           {tables[i]});
            } catch (const DbError& error) {
                qCWarning(lcRecords).noquote()
                    << "reset: numbering of" << tables[i] << "not restarted:" << error.what();
            }
        }
        report(progress, DatabaseResetProgress::Stage::Clearing, i + 1, tables.size());
    }
    if (tx.tableExists(QStringLiteral("payment_methods")) &&
        tx.columnsOf(QStringLiteral("payment_methods")).contains("balance")) {
        tx.execute(QStringLiteral("UPDATE payment_methods SET balance = 0 WHERE balance IS NOT 0"));
    }
}

// Who reset, when and why, in app_config and the audit log.
void recordResetTx(Transaction& tx, const AppUser& user, const QString& why, const QString& stamp,
                   const DatabaseResetResult& result) {
    if (tx.tableExists(QStringLiteral("app_config"))) {
        const std::pair<QString, QString> keys[] = {
            {"last_local_database_reset_at", stamp},
            {"last_local_database_reset_by",
             QString::number(user.id) + QLatin1Char(':') + user.username},
            {"last_local_database_reset_reason", why},
            {"last_local_database_backup_path", result.backupPath},
            // Rows are numbered from 1 again: new global identities
            // must not repeat those the server already holds.
            {kSyncIdentitySaltKey, newSyncIdentitySalt()},
        };
        for (const auto& [key, value] : keys) {
            tx.execute(
                QStringLiteral("INSERT OR REPLACE INTO app_config (key, value) VALUES (?, ?)"),
                {key, value});
        }
    }
    if (tx.tableExists(QStringLiteral("audit_log"))) {
        Json counts = Json::object();
        counts["backup_path"] = toStd(result.backupPath);
        counts["deleted_rows"] = result.deletedRows;
        counts["cleared_tables"] = result.clearedTables;
        tx.execute(QStringLiteral("INSERT INTO audit_log (table_name, record_id, document_no, "
                                  "action_type, old_values, new_values, action_by, action_at, "
                                  "reason, company_id, fiscal_year_id) VALUES ('DATABASE', 0, "
                                  "'LOCAL_RESET', 'DATABASE_RESET', NULL, ?, ?, ?, ?, 1, 1)"),
                   {jsonText(counts), user.id, stamp, why});
    }
}

// The rows every start writes, written again at once so the emptied
// database is usable without a restart.
void reseed(const DatabaseHandle& db) {
    const StartupInputs inputs = tenantStartupInputs();
    ensureRuntimeRows(db, inputs.identity, inputs.apiBaseUrl);
    if (inputs.seedAccessRows) {
        inputs.seedAccessRows(db);
    }
    // The committed reset stands even when this fails: the next start
    // repeats it (branch mirror rows and the item guard).
    try {
        BranchContextService::instance().initializeLocalSchema();
    } catch (const AppError& error) {
        qCWarning(lcRecords).noquote()
            << "reset: branch tables left to the next start:" << error.what();
    }
}

}  // namespace

AppUser DatabaseResetService::requireResetter(const QString& why) {
    const auto signedIn = AuthService::instance().currentUser();
    if (!signedIn || !canReset(*signedIn)) {
        throw UserError(records_text::kResetAdminOnly);
    }
    if (why.size() < 3) {
        throw UserError(records_text::kResetReasonRequired);
    }
    return *signedIn;
}

DatabaseResetResult DatabaseResetService::resetLocalBusinessDatabase(
    const QString& reason, const ProgressCallback& progress) const {
    const QString why = reason.trimmed();
    const AppUser user = requireResetter(why);

    report(progress, DatabaseResetProgress::Stage::Backup);
    DatabaseResetResult result;
    result.backupPath = _createLocalBackup(progress);

    const QDateTime time = QDateTime::currentDateTime();
    const QString stamp = isoStamp(time);
    const DatabaseHandle db = AppDatabase::instance().db();
    const QStringList toEmpty = tablesToEmpty(db);

    report(progress, DatabaseResetProgress::Stage::Clearing, 0, toEmpty.size());
    db.transactionWithoutForeignKeys([&](Transaction& tx) {
        tx.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteName(kItemArchiveGuard)));
        // The next start probes again, should the guard not be rebuilt below.
        clearSchemaMarkTx(tx);
        result.deletedRows += _deleteCustomerUsers(tx, user.id);
        emptyTablesTx(tx, toEmpty, result, progress);
        recordResetTx(tx, user, why, stamp, result);
    });

    report(progress, DatabaseResetProgress::Stage::Reseeding);
    reseed(db);

    report(progress, DatabaseResetProgress::Stage::Compacting);
    runIgnoring(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    runIgnoring(db, QStringLiteral("VACUUM"));
    try {
        _writeBackupMetadata(user, result.backupPath, result.clearedTables, result.deletedRows, why,
                             time);
    } catch (const AppError& error) {
        qCWarning(lcRecords).noquote() << "reset: backup description not written:" << error.what();
    }
    report(progress, DatabaseResetProgress::Stage::Done, toEmpty.size(), toEmpty.size());
    return result;
}

qint64 DatabaseResetService::_deleteCustomerUsers(Transaction& tx, qint64 actingUserId) const {
    const QStringList columns = tx.columnsOf(QStringLiteral("users"));
    const bool hasType = columns.contains(QStringLiteral("user_type"));
    const bool hasCustomer = columns.contains(QStringLiteral("customer_id"));
    if (!hasType && !hasCustomer) {
        return 0;
    }
    QStringList tests{QStringLiteral("LOWER(COALESCE(role,''))='customer'")};
    if (hasType) {
        tests.append(QStringLiteral("LOWER(COALESCE(user_type,''))='customer'"));
    }
    if (hasCustomer) {
        tests.append(QStringLiteral("customer_id IS NOT NULL"));
    }
    QVariantList ids;
    for (const Row& row :
         tx.rawQuery(QStringLiteral("SELECT id FROM users WHERE (%1) AND id > 0 AND id <> ?")
                         .arg(tests.join(QStringLiteral(" OR "))),
                     {actingUserId})) {
        ids.append(toInt(row.value(QStringLiteral("id"))));
    }
    if (ids.isEmpty()) {
        return 0;
    }
    QStringList marks(ids.size(), QStringLiteral("?"));
    const QString in = marks.join(QLatin1Char(','));
    for (const char* table : {"user_permission_overrides", "user_scopes", "user_roles",
                              "user_permissions", "user_settings"}) {
        const QString name = QString::fromLatin1(table);
        if (tx.tableExists(name) && tx.columnsOf(name).contains(QStringLiteral("user_id"))) {
            tx.rawDelete(
                QStringLiteral("DELETE FROM %1 WHERE user_id IN (%2)").arg(quoteName(name), in),
                ids);
        }
    }
    return tx.rawDelete(QStringLiteral("DELETE FROM users WHERE id IN (%1)").arg(in), ids);
}

namespace {

// The backup folder, created owner-only; below the database's folder it and
// the folders between are ours, so they are tightened even when an older
// version left them open to others.
QString ownBackupFolder(const QString& databaseFile, const QString& wanted) {
    const QString databaseFolder = QFileInfo(databaseFile).absolutePath();
    const QString relative = QDir(databaseFolder).relativeFilePath(wanted);
    if (QDir::isAbsolutePath(relative) || relative.startsWith(QLatin1String(".."))) {
        makePrivateDirs(wanted);
        return wanted;
    }
    return makeOwnFolders(databaseFolder, relative);
}

// An empty file readable and writable by its owner only, at a free name.
bool createOwnerOnlyFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace

QString DatabaseResetService::_backupDirectory(const QString& databaseFile) {
#ifdef Q_OS_WIN
    if (QDir(QStringLiteral("D:/")).exists()) {
        return QStringLiteral("D:/WEXA_Local_DB_Backups/Dr_Ostrel_Pharm");
    }
#endif
    return QDir(QFileInfo(databaseFile).absolutePath())
        .filePath(QStringLiteral("backups/database_reset"));
}

QString DatabaseResetService::_fileStamp(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString DatabaseResetService::_createLocalBackup(const ProgressCallback& progress) const {
    auto& database = AppDatabase::instance();
    const QString source = database.databasePath();
    if (source.trimmed().isEmpty()) {
        throw UserError(records_text::kNoDatabasePath);
    }
    if (!QFileInfo::exists(source)) {
        throw UserError(records_text::kDatabaseFileMissing);
    }
    const QDir folder(ownBackupFolder(source, _backupDirectory(source)));
    // A second reset in the same second gets a name of its own instead of
    // overwriting the first one's backup.
    const QString base =
        QStringLiteral("wexa_pharmacy_before_reset_") + _fileStamp(QDateTime::currentDateTime());
    QString backup = folder.filePath(base + QStringLiteral(".db"));
    for (int n = 2;
         QFileInfo::exists(backup) || QFileInfo::exists(backup + QStringLiteral(".info.txt"));
         ++n) {
        backup = folder.filePath(base + QStringLiteral("_%1.db").arg(n));
    }

    const DatabaseHandle db = database.db();
    runIgnoring(db, QStringLiteral("PRAGMA wal_checkpoint(FULL)"));
    // VACUUM INTO creates its file with SQLite's default mode, readable by
    // everyone; an empty file made owner-only first is written into instead,
    // so the copy of the books and the password hashes is never open to others.
    if (!createOwnerOnlyFile(backup)) {
        qCWarning(lcRecords).noquote() << "Database reset: cannot create the backup file" << backup;
        throw UserError(records_text::kBackupFailed);
    }
    try {
        const qint64 pagesInUse =
            toInt(db.scalar(QStringLiteral("SELECT page_count - freelist_count FROM "
                                           "pragma_page_count(), pragma_freelist_count()")));
        BackupProgressWatch watch(
            progress, backup, pagesInUse * toInt(db.scalar(QStringLiteral("PRAGMA page_size"))));
        // VACUUM INTO gives the new file the connection's page cache: at the
        // connection's 20 MB the copy took about twice the CPU time it takes
        // at SQLite's default 2 MB, so it runs at the default and the
        // connection's own size comes back after it.
        const QVariant cacheSize = db.scalar(QStringLiteral("PRAGMA cache_size"));
        db.execute(QStringLiteral("PRAGMA cache_size = -2000"));
        const auto restoreCache = [&] {
            if (!cacheSize.isNull()) {
                db.execute(QStringLiteral("PRAGMA cache_size = %1").arg(toInt(cacheSize)));
            }
        };
        try {
            // The path travels as a bound value, never spliced into the statement.
            db.execute(QStringLiteral("VACUUM INTO ?"), {backup});
        } catch (const DbError&) {
            restoreCache();
            throw;
        }
        restoreCache();
        watch.finish();
    } catch (const DbError& error) {
        qCWarning(lcRecords).noquote()
            << "reset: VACUUM INTO failed, copying the file:" << error.message();
        database.close();
        // A failed VACUUM INTO may leave part of the backup behind under the
        // name chosen above, which was free: the copy takes its place.
        QFile::remove(backup);
        QFile copy(source);
        const bool copied = copy.copy(backup);
        openTenantDatabase();
        BranchContextService::instance().initializeLocalSchema();
        if (!copied) {
            qCWarning(lcRecords).noquote()
                << "reset: copying the file failed:" << copy.errorString();
            QFile::remove(backup);
            throw UserError(records_text::kBackupFailed);
        }
    }
    if (!QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QFile::remove(backup);
        throw UserError(records_text::kBackupFailed);
    }
    if (QFileInfo(backup).size() <= 0) {
        throw UserError(records_text::kBackupFailed);
    }
    return backup;
}

void DatabaseResetService::_writeBackupMetadata(const AppUser& user, const QString& backupPath,
                                                int clearedTables, qint64 deletedRows,
                                                const QString& reason,
                                                const QDateTime& time) const {
    const QStringList lines{
        records_text::kBackupInfoTitle,
        QStringLiteral("Reset time: ") + isoStamp(time),
        QStringLiteral("Admin: ") + user.username + QStringLiteral(" (#") +
            QString::number(user.id) + QLatin1Char(')'),
        QStringLiteral("Reason: ") + reason,
        QStringLiteral("Cleared tables: ") + QString::number(clearedTables),
        QStringLiteral("Deleted rows: ") + QString::number(deletedRows),
        QStringLiteral("Backup: ") + backupPath,
        records_text::kBackupInfoScope,
    };
    writeFileAtomically(backupPath + QStringLiteral(".info.txt"),
                        lines.join(QLatin1Char('\n')).toUtf8());
}

}  // namespace wexa
