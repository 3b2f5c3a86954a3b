#include "db/database_file.h"

#include "db/sql_executor.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/logging.h"
#include "support/values.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace wexa {

namespace {

// What SQLite keeps beside a database. Left behind by a database that is gone,
// they would be replayed into a new file of the same name and damage it.
const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// -1 when nothing is at the path.
qint64 sizeOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ENOENT) {
            return -1;
        }
        throw StateError(QStringLiteral("Cannot read %1: %2").arg(path, systemReason(errno)));
    }
    return S_ISREG(info.st_mode) ? static_cast<qint64>(info.st_size) : qint64(1);
}

// No file, or a zero-byte one whose write-ahead log holds nothing either.
bool holdsNoDatabase(const QString& path) {
    const qint64 size = sizeOf(path);
    return size < 0 || (size == 0 && sizeOf(path + QStringLiteral("-wal")) <= 0);
}

void removeFile(const QString& path, const char* why) {
    const qint64 size = sizeOf(path);
    if (size < 0) {
        return;
    }
    qCWarning(lcDb).noquote() << "Database start-up: removing" << path << "(" << size << "bytes,"
                              << why << ")";
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
        throw StateError(QStringLiteral("Cannot remove %1: %2").arg(path, systemReason(errno)));
    }
}

void removeLeftovers(const QString& path, const QString& marker) {
    removeFile(path, "an empty database");
    for (const char* suffix : kCompanionSuffixes) {
        removeFile(path + QLatin1String(suffix), "left by a database that is gone");
    }
    const QDir folder = QFileInfo(path).dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (isTemporaryFileOf(path, name) || isTemporaryFileOf(marker, name)) {
            removeFile(folder.filePath(name), "a copy a stopped start-up left");
        }
    }
}

}  // namespace

QString startupLockPath(const QString& databasePath) {
    return databasePath + QStringLiteral(".startup-lock");
}

void prepareDatabaseFile(const QString& path, const QString& marker,
                         const std::function<QByteArray()>& templateBytes) {
    if (!holdsNoDatabase(path)) {
        return;
    }
    const QByteArray bytes = templateBytes();
    // The marker goes first and is removed only once the copy has been
    // emptied, so a stop anywhere in between is finished at the next start.
    writeFileAtomically(marker, QByteArrayLiteral("template copy waiting to be emptied\n"));
    removeLeftovers(path, marker);
    if (!writeNewFileAtomically(path, bytes)) {
        qCWarning(lcDb).noquote() << "Database start-up:" << path
                                  << "was created by another process; it is kept";
    }
}

bool templateWasEmptied(const DatabaseHandle& db) {
    return db.tableExists(QStringLiteral("app_config")) &&
           toInt(db.scalar(QStringLiteral("SELECT COUNT(*) FROM app_config WHERE key "
                                          "= 'tenant_template_cleared_at'"))) > 0;
}

}  // namespace wexa
