/*
 * Supplies the table list of the transfer and composes row identities. globalIdentity joins text
 * without touching the database, so its salt must be fetched beforehand through syncIdentitySalt.
 */
#include "records/sync_tables.h"

#include "db/sql_executor.h"
#include "db/table_facts.h"
#include "support/values.h"

#include <QRandomGenerator>

namespace wexa {

const QStringList& fullSyncTables() {
    return transferTables();
}

QString newSyncIdentitySalt() {
    const quint64 value = QRandomGenerator::system()->generate64();
    // Zero padding keeps the width fixed: the value 255 gives 00000000000000ff.
    return QStringLiteral("%1").arg(value, 16, 16, QLatin1Char('0'));
}

QString syncIdentitySalt(const SqlExecutor& db) {
    const QString stored =
        toText(db.scalar(QStringLiteral("SELECT value FROM app_config WHERE key=? LIMIT 1"),
                         {kSyncIdentitySaltKey}))
            .trimmed();
    if (!stored.isEmpty()) {
        return stored;
    }
    const QString salt = newSyncIdentitySalt();
    // Two first users at once must agree on one salt: the first write wins.
    db.execute(QStringLiteral("INSERT OR IGNORE INTO app_config (key, value) VALUES (?, ?)"),
               {kSyncIdentitySaltKey, salt});
    // Read back instead of returning the new salt, because a concurrent caller's insert may have
    // won. This relies on key being unique in app_config.
    return toText(db.scalar(QStringLiteral("SELECT value FROM app_config WHERE key=? LIMIT 1"),
                            {kSyncIdentitySaltKey}))
        .trimmed();
}

QString globalIdentity(const QString& deviceUuid, const QString& table, qint64 key,
                       const QString& salt) {
    return deviceUuid + QLatin1Char(':') + table + QLatin1Char(':') + QString::number(key) +
           QLatin1Char(':') + salt;
}

}  // namespace wexa
