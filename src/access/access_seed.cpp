#include "access/access_seed.h"

#include "access/permission_catalog.h"
#include "db/sql_executor.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QHash>
#include <QSet>

namespace wexa {

namespace {

const QString kMigratedKey = QStringLiteral("authorization_v2_migrated");

// An existing permission keeps its stored description and module. The unique
// index fails the start when the template holds a name twice. The names are
// read once; only a missing one is written.
void ensurePermissionSeed(const DatabaseHandle& db) {
    db.execute("CREATE UNIQUE INDEX IF NOT EXISTS ux_permissions_name ON permissions(name)");
    QSet<QString> stored;
    for (const Row& row : db.rawQuery("SELECT name FROM permissions")) {
        stored.insert(toText(row.valueAt(0)));
    }
    QList<const WexaPermissionDef*> missing;
    for (const auto& permission : PermissionCatalog::permissions()) {
        if (!stored.contains(permission.name)) {
            missing.append(&permission);
        }
    }
    if (missing.isEmpty()) {
        return;
    }
    db.batch(
        [&missing](Batch& batch) {
            for (const WexaPermissionDef* permission : std::as_const(missing)) {
                // NOT EXISTS as well as OR IGNORE: an ignored insert still moves
                // the AUTOINCREMENT counter.
                batch.execute(
                    "INSERT OR IGNORE INTO permissions (name, description, module) "
                    "SELECT ?1, ?2, ?3 WHERE NOT EXISTS (SELECT 1 FROM permissions WHERE name = "
                    "?1)",
                    {permission->name, permission->description, permission->module});
            }
        },
        true);
}

qint64 roleIdTx(Transaction& tx, const QString& code) {
    return toInt(tx.scalar("SELECT id FROM roles WHERE code=? LIMIT 1", {code}));
}

// After this, each built-in role grants exactly its set: a permission taken
// out of a set loses its row. Only what differs is written (a role's name or
// flag, a row to add or take away), so a start on an unchanged database
// writes nothing. One transaction, so no role is ever seen with half its
// permissions and the start does not wait on a sync per statement.
void ensureRoleSeedV2(const DatabaseHandle& db) {
    db.transaction([](Transaction& tx) {
        // Read once for all the roles, not once a granted permission.
        QHash<QString, qint64> permissionIdByName;
        for (const Row& row : tx.rawQuery("SELECT name, id FROM permissions")) {
            permissionIdByName.insert(toText(row.valueAt(0)), toInt(row.valueAt(1)));
        }
        for (const auto& role : PermissionCatalog::roles()) {
            const int wexaOnly = role.wexaOnly ? 1 : 0;
            tx.execute(
                "INSERT OR IGNORE INTO roles (code, name, is_system, is_wexa_only, updated_at) "
                "SELECT ?1, ?2, 1, ?3, ?4 WHERE NOT EXISTS (SELECT 1 FROM roles WHERE code = ?1)",
                {role.code, role.name, wexaOnly, nowStamp()});
            tx.updateIfChanged(QStringLiteral("roles"),
                               Row{{"name", role.name}, {"is_wexa_only", wexaOnly}},
                               QStringLiteral("code = ?"), {role.code},
                               QStringLiteral("updated_at = CURRENT_TIMESTAMP"));
            const qint64 roleId = roleIdTx(tx, role.code);
            if (roleId < 1) {
                continue;
            }
            QVariantList permissionIds;
            for (const QString& name : role.permissions) {
                const qint64 permissionId = permissionIdByName.value(name);
                if (permissionId >= 1) {
                    permissionIds.append(permissionId);
                }
            }
            QStringList marks(permissionIds.size(), QStringLiteral("?"));
            tx.execute(
                QStringLiteral("DELETE FROM role_permissions WHERE role_id = ?%1")
                    .arg(permissionIds.isEmpty() ? QString()
                                                 : QStringLiteral(" AND permission_id NOT IN (%1)")
                                                       .arg(marks.join(','))),
                QVariantList{roleId} + permissionIds);
            QSet<qint64> granted;
            for (const Row& row : tx.rawQuery(
                     "SELECT permission_id FROM role_permissions WHERE role_id = ?", {roleId})) {
                granted.insert(toInt(row.valueAt(0)));
            }
            for (const QVariant& permissionId : std::as_const(permissionIds)) {
                if (granted.contains(toInt(permissionId))) {
                    continue;
                }
                tx.execute(
                    "INSERT OR IGNORE INTO role_permissions (role_id, permission_id) "
                    "SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM role_permissions "
                    "WHERE role_id = ?1 AND permission_id = ?2)",
                    {roleId, permissionId});
            }
        }
    });
}

// Every start: users.role holds a current role code and each user's primary
// role row follows it. Only a changed role is written back, so synced users
// stay synced.
void normalizeUserRoles(const DatabaseHandle& db) {
    const Rows users = db.rawQuery("SELECT id, role FROM users");
    db.transaction([&](Transaction& tx) {
        for (const Row& user : users) {
            const qint64 userId = toInt(user.value("id"));
            if (userId < 1) {
                continue;
            }
            const QString role = PermissionCatalog::normalizeRole(toText(user.value("role")));
            tx.updateIfChanged(QStringLiteral("users"), Row{{"role", role}},
                               QStringLiteral("id = ?"), {userId});
            const qint64 roleId = roleIdTx(tx, role);
            if (roleId < 1) {
                continue;
            }
            // The primary row that already matches stays as it is.
            tx.execute(
                "DELETE FROM user_roles WHERE user_id = ?1 AND is_primary = 1 "
                "AND NOT (role_id = ?2 AND company_id IS 1)",
                {userId, roleId});
            tx.execute(
                "INSERT OR IGNORE INTO user_roles (user_id, role_id, company_id, is_primary) "
                "SELECT ?1, ?2, 1, 1 WHERE NOT EXISTS (SELECT 1 FROM user_roles "
                "WHERE user_id = ?1 AND role_id = ?2 AND company_id IS 1)",
                {userId, roleId});
        }
    });
}

// Once per database, the per-user grants of the old single-role model become
// allow overrides. Rows whose user or permission no longer exists are left
// behind: OR IGNORE does not cover foreign keys, so one such row would fail
// every start from then on.
void migrateLegacyAuthorizationV2(const DatabaseHandle& db) {
    const bool migrated =
        !db.rawQuery("SELECT 1 FROM app_config WHERE key = ? LIMIT 1", {kMigratedKey}).isEmpty();
    normalizeUserRoles(db);
    if (migrated) {
        return;
    }
    db.transaction([](Transaction& tx) {
        tx.execute(
            "INSERT OR IGNORE INTO user_permission_overrides (user_id, permission_id, effect) "
            "SELECT up.user_id, up.permission_id, 'allow' FROM user_permissions up "
            "WHERE EXISTS (SELECT 1 FROM users u WHERE u.id = up.user_id) "
            "AND EXISTS (SELECT 1 FROM permissions p WHERE p.id = up.permission_id)");
        tx.execute("INSERT OR REPLACE INTO app_config (key, value) VALUES (?, ?)",
                   {kMigratedKey, nowStamp()});
    });
}

}  // namespace

void seedAccessRows(const DatabaseHandle& db) {
    ensurePermissionSeed(db);
    ensureRoleSeedV2(db);
    migrateLegacyAuthorizationV2(db);
}

}  // namespace wexa
