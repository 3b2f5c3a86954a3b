/*
 * Provides the queries and the password write that AuthService builds on. The functions keep no
 * session and take the executor from the caller where they need the database. Permission sets pass
 * through idSet, so callers get unique ids of 1 or more.
 */
#include "access/auth_storage.h"

#include "access/password_hasher.h"
#include "access/permission_catalog.h"
#include "db/schema_upgrade.h"
#include "db/sql_executor.h"
#include "support/values.h"

namespace wexa::auth_storage {

QSet<qint64> idSet(const Rows& rows) {
    QSet<qint64> ids;
    for (const Row& row : rows) {
        // Only the first column counts, so a query passed here has to select the id first.
        const qint64 id = row.isEmpty() ? 0 : toInt(row.valueAt(0), 0);
        if (id >= 1) {
            ids.insert(id);
        }
    }
    return ids;
}

// Joins through all roles of the user, not just the primary one; a permission granted by two roles
// appears once.
QSet<qint64> rolePermissionIdsOfUser(const SqlExecutor& db, qint64 userId) {
    return idSet(
        db.rawQuery("SELECT rp.permission_id FROM role_permissions rp "
                    "JOIN user_roles ur ON ur.role_id = rp.role_id WHERE ur.user_id = ?",
                    {userId}));
}

const QString& unknownUserHash() {
    // A fixed salt and an all-zero key: the derivation runs in full and
    // matches no password.
    static const QString hash =
        QString::fromLatin1(PasswordHasher::kSchemePrefix) +
        QString::number(PasswordHasher::kIterations) + QLatin1Char('$') +
        QString::fromLatin1(QByteArray(PasswordHasher::kSaltBytes, '\x5a')
                                .toBase64(QByteArray::Base64UrlEncoding)) +
        QLatin1Char('$') +
        QString::fromLatin1(
            QByteArray(PasswordHasher::kKeyBytes, '\0').toBase64(QByteArray::Base64UrlEncoding));
    return hash;
}

// Tests the raw row, so it trims and lowers the values itself.
bool isSuperAdminRow(const Row& user) {
    const QString vendor = role_code::kWexaSuperAdmin;
    return toText(user.value("role")).trimmed().toLower() == vendor ||
           toText(user.value("user_type")).trimmed().toLower() == vendor;
}

// Matches by name or by module, ignoring case and outer blanks. COALESCE lets a permission without
// a module be judged by its name alone.
QSet<qint64> vendorOnlyPermissionIds(const SqlExecutor& db) {
    return idSet(
        db.rawQuery("SELECT id FROM permissions WHERE lower(trim(name)) LIKE 'wexa.%' "
                    "OR lower(trim(name)) = 'companies.view' "
                    "OR lower(trim(COALESCE(module, ''))) IN ('companies', 'wexa')"));
}

void storeNewPassword(const SqlExecutor& db, qint64 userId, const QString& hash,
                      bool clearMustChange) {
    QString sql = QStringLiteral("UPDATE users SET password = ?, updated_at = CURRENT_TIMESTAMP");
    // The column is not in every database, and naming a missing one would make the update fail.
    if (columnExists(db, "users", "password_hash")) {
        sql += QStringLiteral(", password_hash = NULL");
    }
    if (clearMustChange) {
        sql += QStringLiteral(", must_change_password = 0");
    }
    // The optional parts add no placeholders, so the two arguments fit every variant.
    db.rawUpdate(sql + QStringLiteral(" WHERE id = ?"), {hash, userId});
}

}  // namespace wexa::auth_storage
