#include "access/auth_storage.h"

#include "access/permission_catalog.h"
#include "db/schema_upgrade.h"
#include "db/sql_executor.h"
#include "support/values.h"

namespace wexa::auth_storage {

QSet<qint64> idSet(const Rows& rows) {
    QSet<qint64> ids;
    for (const Row& row : rows) {
        const qint64 id = row.isEmpty() ? 0 : toInt(row.valueAt(0), 0);
        if (id >= 1) {
            ids.insert(id);
        }
    }
    return ids;
}

bool isSuperAdminRow(const Row& user) {
    const QString vendor = role_code::kWexaSuperAdmin;
    return toText(user.value("role")).trimmed().toLower() == vendor ||
           toText(user.value("user_type")).trimmed().toLower() == vendor;
}

QSet<qint64> vendorOnlyPermissionIds(const SqlExecutor& db) {
    return idSet(
        db.rawQuery("SELECT id FROM permissions WHERE lower(trim(name)) LIKE 'wexa.%' "
                    "OR lower(trim(name)) = 'companies.view' "
                    "OR lower(trim(COALESCE(module, ''))) IN ('companies', 'wexa')"));
}

void storeNewPassword(const SqlExecutor& db, qint64 userId, const QString& hash,
                      bool clearMustChange) {
    QString sql = QStringLiteral("UPDATE users SET password = ?, updated_at = CURRENT_TIMESTAMP");
    if (columnExists(db, "users", "password_hash")) {
        sql += QStringLiteral(", password_hash = NULL");
    }
    if (clearMustChange) {
        sql += QStringLiteral(", must_change_password = 0");
    }
    db.rawUpdate(sql + QStringLiteral(" WHERE id = ?"), {hash, userId});
}

}  // namespace wexa::auth_storage
