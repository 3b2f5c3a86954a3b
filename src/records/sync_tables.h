#pragma once

#include <QString>
#include <QStringList>

namespace wexa {

class SqlExecutor;

// The tables the cloud transfer moves, parents before children: the upload
// order, the tables accepted from the pull and the set handed to the merge.
const QStringList& fullSyncTables();

// The app_config key of this database's identity salt.
inline const QString kSyncIdentitySaltKey = QStringLiteral("sync_identity_salt");

// A fresh random salt (16 lower-case hexadecimal digits).
QString newSyncIdentitySalt();

// The salt that new global identities of this database carry, created on
// first use. A local reset writes a new one, so a row numbered again after a
// reset never takes the identity an older row already holds on the server.
QString syncIdentitySalt(const SqlExecutor& db);

// The global identity given to a row that has none: the device, the table,
// the row's integer key and the database's salt, joined by colons.
QString globalIdentity(const QString& deviceUuid, const QString& table, qint64 key,
                       const QString& salt);

}  // namespace wexa
