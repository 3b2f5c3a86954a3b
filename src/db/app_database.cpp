#include "db/app_database.h"

#include "db/account_balances.h"
#include "db/connection.h"
#include "db/database_file.h"
#include "db/db_texts.h"
#include "db/startup_steps.h"
#include "support/errors.h"
#include "support/failure_kinds.h"
#include "support/files.h"
#include "support/logging.h"
#include "support/values.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <mutex>

#include <sqlite3.h>

namespace wexa {

const QString AppDatabase::kFileName = QStringLiteral("wexa_pharmacy.db");
const QString AppDatabase::kFreshCopyMarkerSuffix = QStringLiteral(".fresh");
const QString AppDatabase::kTemplateResource = QStringLiteral(":/assets/database/wexa_pharmacy.db");

namespace {

// The connection settings, in this order. synchronous is FULL rather than
// NORMAL: with NORMAL a power cut can take back sales already reported saved.
// The busy time-out comes first as well: journal_mode needs a lock, and
// without it a second copy of the application opening the database while
// the first closes it would fail at once with "database is locked".
const char* const kConnectionPragmas[] = {
    "PRAGMA busy_timeout = 5000", "PRAGMA foreign_keys = ON",   "PRAGMA journal_mode = WAL",
    "PRAGMA synchronous = FULL",  "PRAGMA temp_store = MEMORY", "PRAGMA cache_size = -20000",
    "PRAGMA busy_timeout = 5000",
};

void checkSqliteLibrary() {
    configureSqlite();
    sqlite3* probe = nullptr;
    const int rc = sqlite3_open(":memory:", &probe);
    sqlite3_close(probe);
    if (rc != SQLITE_OK) {
        throw DbError(rc, rc, QStringLiteral("SQLite cannot open an in-memory database"));
    }
}

QByteArray readTemplate() {
    QFile file(AppDatabase::kTemplateResource);
    if (!file.open(QIODevice::ReadOnly)) {
        throw StateError(QStringLiteral("Cannot read the template database %1: %2")
                             .arg(AppDatabase::kTemplateResource, file.errorString()));
    }
    return file.readAll();
}

// The schema steps commit statement by statement, a few hundred commits on a
// first start, each waiting for the disk with synchronous = FULL. They are
// repeated at every start, so a power cut that takes some back loses nothing
// (WAL stays consistent with NORMAL): they run with NORMAL, and FULL is back
// before anything else commits. The next FULL commit syncs the whole log, so
// the schema is on disk before the template is emptied and its marker
// removed; other threads' writes wait for the start-up's writer lock.
class SchemaStepsWithoutSyncs {
public:
    explicit SchemaStepsWithoutSyncs(const DatabaseHandle& db) : _db(db) {
        _db.execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
    ~SchemaStepsWithoutSyncs() {
        try {
            _db.execute(QStringLiteral("PRAGMA synchronous = FULL"));
        } catch (const AppError& error) {
            // Only a closed connection refuses it, and nothing commits on that.
            qCWarning(lcDb).noquote()
                << "Database start-up: synchronous not restored:" << error.message();
        }
    }
    SchemaStepsWithoutSyncs(const SchemaStepsWithoutSyncs&) = delete;
    SchemaStepsWithoutSyncs& operator=(const SchemaStepsWithoutSyncs&) = delete;

private:
    const DatabaseHandle& _db;
};

}  // namespace

AppDatabase& AppDatabase::instance() {
    static AppDatabase database;
    return database;
}

std::shared_ptr<Connections> AppDatabase::connections() const {
    QMutexLocker lock(&_stateMutex);
    if (!_connections || !_connections->isOpen()) {
        throw StateError(db_text::kNotInitialized);
    }
    return _connections;
}

bool AppDatabase::isOpen() const {
    QMutexLocker lock(&_stateMutex);
    return _connections && _connections->isOpen();
}

QString AppDatabase::databasePath() const {
    QMutexLocker lock(&_stateMutex);
    return _path;
}

DatabaseHandle AppDatabase::db() const {
    return DatabaseHandle(connections());
}

void AppDatabase::readOnWriter(const std::function<void()>& reads) const {
    const auto held = connections();
    std::lock_guard onWriter(held->writerLock());
    reads();
}

Rows AppDatabase::rawQuery(const QString& sql, const QVariantList& args) const {
    return db().rawQuery(sql, args);
}

qint64 AppDatabase::rawInsert(const QString& sql, const QVariantList& args) const {
    return db().rawInsert(sql, args);
}

int AppDatabase::rawUpdate(const QString& sql, const QVariantList& args) const {
    return db().rawUpdate(sql, args);
}

int AppDatabase::rawDelete(const QString& sql) const {
    return db().rawDelete(sql);
}

void AppDatabase::openConnection(const QString& path) {
    auto connection = std::make_shared<Connection>(path);
    try {
        for (const char* pragma : kConnectionPragmas) {
            connection->run(QString::fromLatin1(pragma), {}, false);
        }
        const auto version = connection->run(QStringLiteral("PRAGMA user_version"), {}, true);
        if (version.rows.isEmpty() || toInt(version.rows.first().valueAt(0)) != 1) {
            connection->run(QStringLiteral("BEGIN EXCLUSIVE"), {}, false);
            try {
                connection->run(QStringLiteral("PRAGMA user_version = 1"), {}, false);
                connection->run(QStringLiteral("COMMIT"), {}, false);
            } catch (...) {
                connection->rollbackTransactionQuietly();
                throw;
            }
        }
    } catch (...) {
        connection->close();
        throw;
    }
    // Readers are opened on the same file when a read first needs one.
    auto connections = std::make_shared<Connections>(std::move(connection), path);
    QMutexLocker lock(&_stateMutex);
    _connections = std::move(connections);
}

void AppDatabase::init(const StartupInputs& inputs) {
    QMutexLocker initLock(&_initMutex);
    if (isOpen()) {
        return;
    }
    checkSqliteLibrary();
    const QString& folder = inputs.databaseFolder;
    if (folder.trimmed().isEmpty()) {
        throw StateError(QStringLiteral("No tenant database folder was given"));
    }
    makePrivateDirs(folder);
    const QString path = QDir(folder).filePath(kFileName);
    {
        QMutexLocker lock(&_stateMutex);
        _path = path;
    }
    const QString marker = path + kFreshCopyMarkerSuffix;
    // Another copy of the application starting this tenant waits here until
    // this start-up has finished, then finds a started database.
    const ExclusiveFileLock startupLock(startupLockPath(path), kStartupLockWaitMs);
    prepareDatabaseFile(path, marker, readTemplate);
    openConnection(path);

    const DatabaseHandle handle = db();
    // The steps' own reads run on the writer: they follow its schema changes
    // at once, and no reader is opened and fed each change for them. Other
    // threads' reads still go to readers, and their writes wait until the end.
    const auto startup = connections();
    std::lock_guard startupWrites(startup->writerLock());
    // Other processes may be writing already (a second counter, a copy that
    // waited for this start-up's lock), each for longer than one busy wait.
    // Every step can be repeated and a busy one committed nothing, so the
    // steps are run again, within the bound a sale waits, before the start
    // reports the busy database.
    bool probe = false;
    retriedWhileBusy([&] {
        // A fresh copy of the template is probed whatever it says of itself.
        probe = QFile::exists(marker) || !schemaMarkIsCurrent(handle);
        {
            SchemaStepsWithoutSyncs unsynced(handle);
            if (probe) {
                ensureOnlineOfflineSchema(handle);
                ensurePerformanceIndexes(handle);
                ensureItemSearchIndex(handle);
            } else {
                runDataBackfills(handle);
            }
            // Looked at on every start: a store whose triggers were dropped
            // behind the application's back is rebuilt before anything reads it.
            ensureAccountBalances(handle);
        }
        if (QFile::exists(marker)) {
            // The emptying records itself in the same transaction, so a marker
            // beside a database that says it was emptied is stale (a database
            // restored into the folder after a failed first start).
            if (templateWasEmptied(handle)) {
                qCWarning(lcDb).noquote() << "Database start-up: stale marker" << marker
                                          << "beside an emptied database; nothing is deleted";
            } else {
                emptyTemplateTables(handle);
            }
            QFile markerFile(marker);
            if (!markerFile.remove()) {
                throw StateError(
                    QStringLiteral("Cannot remove %1: %2").arg(marker, markerFile.errorString()));
            }
        }
        ensureRuntimeRows(handle, inputs.identity, inputs.apiBaseUrl);
        if (inputs.seedAccessRows) {
            inputs.seedAccessRows(handle);
        }
        runLightHousekeeping(handle);
        if (probe) {
            ensureItemArchiveGuard(handle);
            recordSchemaMark(handle);
        }
    });
    _probingStepsRun.store(probe ? kProbingSteps : 0);
}

int AppDatabase::probingStepsRun() const {
    return _probingStepsRun.load();
}

void AppDatabase::close() {
    QMutexLocker initLock(&_initMutex);
    std::shared_ptr<Connections> connections;
    {
        QMutexLocker lock(&_stateMutex);
        connections = std::move(_connections);
        _connections.reset();
        if (connections) {
            _path.clear();
        }
    }
    if (connections) {
        connections->close();
    }
}

}  // namespace wexa
