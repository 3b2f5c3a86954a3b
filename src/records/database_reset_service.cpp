#include "records/database_reset_service.h"

#include "access/auth_service.h"
#include "context/branch_context_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "db/startup_steps.h"
#include "records/records_texts.h"
#include "records/sync_tables.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/identifiers.h"
#include "support/json.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wexa {

namespace {

const QStringList& keptTables() {
    static const QStringList tables{
        "app_config",
        "app_runtime_state",
        "app_settings",
        "company_groups",
        "companies",
        "fiscal_years",
        "stores",
        "accounts",
        "payment_methods",
        "permissions",
        "roles",
        "role_permissions",
        "users",
        "user_roles",
        "user_permissions",
        "user_permission_overrides",
        "user_scopes",
        "user_settings",
        // The administrator's branch limits are part of the users' set-up.
        "user_branch_scopes",
    };
    return tables;
}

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

void runIgnoring(const DatabaseHandle& db, const QString& sql) {
    try {
        db.execute(sql);
    } catch (const DbError& error) {
        qWarning().noquote() << "Database reset: ignored" << error.message();
    }
}

bool tableExists(const SqlExecutor& db, const QString& table) {
    return BranchContextService::_tableExists(db, table);
}

QStringList columnsOf(const SqlExecutor& db, const QString& table) {
    QStringList columns;
    for (const Row& row :
         db.rawQuery(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})) {
        columns.append(toText(row.value(QStringLiteral("name"))));
    }
    return columns;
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
    return keptTables().contains(name) || name.contains(QLatin1String("migration")) ||
           name.contains(QLatin1String("schema_version"));
}

DatabaseResetResult DatabaseResetService::resetLocalBusinessDatabase(
    const QString& reason, const ProgressCallback& progress) const {
    const auto signedIn = AuthService::instance().currentUser();
    if (!signedIn || !canReset(*signedIn)) {
        throw UserError(records_text::kResetAdminOnly);
    }
    const AppUser user = *signedIn;
    const QString why = reason.trimmed();
    if (why.size() < 3) {
        throw UserError(records_text::kResetReasonRequired);
    }

    report(progress, DatabaseResetProgress::Stage::Backup);
    DatabaseResetResult result;
    result.backupPath = _createLocalBackup();

    const QDateTime time = QDateTime::currentDateTime();
    const QString stamp = isoStamp(time);
    const DatabaseHandle db = AppDatabase::instance().db();
    QStringList toEmpty;
    for (const Row& row : db.rawQuery(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
             "ORDER BY name"))) {
        const QString name = toText(row.value(QStringLiteral("name"))).trimmed();
        // The item search index is no business data: its triggers empty it
        // with the items, and emptying its storage tables by hand would break it.
        if (name.startsWith(QLatin1String("item_search"))) {
            continue;
        }
        if (!name.isEmpty() && !isKeptTable(name)) {
            toEmpty.append(name);
        }
    }

    report(progress, DatabaseResetProgress::Stage::Clearing, 0, toEmpty.size());
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    std::exception_ptr failure;
    try {
        db.transaction([&](Transaction& tx) {
            tx.execute(
                QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteName(kItemArchiveGuard)));
            result.deletedRows += _deleteCustomerUsers(tx, user.id);
            const bool hasSequence = tableExists(tx, QStringLiteral("sqlite_sequence"));
            for (int i = 0; i < toEmpty.size(); ++i) {
                const QString quoted = quoteName(toEmpty[i]);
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
                                   {toEmpty[i]});
                    } catch (const DbError& error) {
                        qWarning().noquote() << "Database reset: numbering of" << toEmpty[i]
                                             << "not restarted:" << error.message();
                    }
                }
                report(progress, DatabaseResetProgress::Stage::Clearing, i + 1, toEmpty.size());
            }
            if (tableExists(tx, QStringLiteral("payment_methods")) &&
                columnsOf(tx, QStringLiteral("payment_methods")).contains("balance")) {
                tx.execute(QStringLiteral(
                    "UPDATE payment_methods SET balance = 0 WHERE balance IS NOT 0"));
            }
            if (tableExists(tx, QStringLiteral("app_config"))) {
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
                    tx.execute(QStringLiteral(
                                   "INSERT OR REPLACE INTO app_config (key, value) VALUES (?, ?)"),
                               {key, value});
                }
            }
            if (tableExists(tx, QStringLiteral("audit_log"))) {
                Json counts = Json::object();
                counts["backup_path"] = toStd(result.backupPath);
                counts["deleted_rows"] = result.deletedRows;
                counts["cleared_tables"] = result.clearedTables;
                tx.execute(
                    QStringLiteral("INSERT INTO audit_log (table_name, record_id, document_no, "
                                   "action_type, old_values, new_values, action_by, action_at, "
                                   "reason, company_id, fiscal_year_id) VALUES ('DATABASE', 0, "
                                   "'LOCAL_RESET', 'DATABASE_RESET', NULL, ?, ?, ?, ?, 1, 1)"),
                    {jsonText(counts), user.id, stamp, why});
            }
        });
    } catch (...) {
        failure = std::current_exception();
    }
    // Back on before a failure is passed on, so no later statement runs unchecked.
    try {
        db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    } catch (const AppError& error) {
        if (!failure) {
            throw;
        }
        qWarning().noquote() << "Database reset: foreign keys not restored:" << error.message();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }

    report(progress, DatabaseResetProgress::Stage::Reseeding);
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
        qWarning().noquote() << "Database reset: branch tables left to the next start:"
                             << error.message();
    }

    report(progress, DatabaseResetProgress::Stage::Compacting);
    runIgnoring(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    runIgnoring(db, QStringLiteral("VACUUM"));
    try {
        _writeBackupMetadata(user, result.backupPath, result.clearedTables, result.deletedRows, why,
                             time);
    } catch (const AppError& error) {
        qWarning().noquote() << "Database reset: backup description not written:"
                             << error.message();
    }
    report(progress, DatabaseResetProgress::Stage::Done, toEmpty.size(), toEmpty.size());
    return result;
}

qint64 DatabaseResetService::_deleteCustomerUsers(Transaction& tx, qint64 actingUserId) const {
    const QStringList columns = columnsOf(tx, QStringLiteral("users"));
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
        if (tableExists(tx, name) && columnsOf(tx, name).contains(QStringLiteral("user_id"))) {
            tx.rawDelete(
                QStringLiteral("DELETE FROM %1 WHERE user_id IN (%2)").arg(quoteName(name), in),
                ids);
        }
    }
    return tx.rawDelete(QStringLiteral("DELETE FROM users WHERE id IN (%1)").arg(in), ids);
}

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

QString DatabaseResetService::_createLocalBackup() const {
    auto& database = AppDatabase::instance();
    const QString source = database.databasePath();
    if (source.trimmed().isEmpty()) {
        throw UserError(records_text::kNoDatabasePath);
    }
    if (!QFileInfo::exists(source)) {
        throw UserError(records_text::kDatabaseFileMissing);
    }
    const QDir folder(_backupDirectory(source));
    makePrivateDirs(folder.path());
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
    try {
        // The path travels as a bound value, never spliced into the statement.
        db.execute(QStringLiteral("VACUUM INTO ?"), {backup});
    } catch (const DbError& error) {
        qWarning().noquote() << "Database reset: VACUUM INTO failed, copying the file:"
                             << error.message();
        database.close();
        // A failed VACUUM INTO may leave part of the backup behind under the
        // name chosen above, which was free: the copy takes its place.
        QFile::remove(backup);
        QFile copy(source);
        const bool copied = copy.copy(backup);
        openTenantDatabase();
        BranchContextService::instance().initializeLocalSchema();
        if (!copied) {
            qWarning().noquote() << "Database reset: copying the file failed:"
                                 << copy.errorString();
            QFile::remove(backup);
            throw UserError(records_text::kBackupFailed);
        }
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
