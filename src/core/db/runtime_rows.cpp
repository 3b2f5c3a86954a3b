#include "core/db/runtime_rows_texts.h"
#include "core/db/sql_executor.h"
#include "core/db/startup_steps.h"
#include "core/security/permission_catalog.h"
#include "core/services/api_config_service.h"
#include "core/services/installation_binding_service.h"
#include "core/support/time_text.h"
#include "core/support/values.h"

#include <QDate>
#include <QDateTime>

namespace wexa {

namespace {

const QString kMigratedKey = QStringLiteral("authorization_v2_migrated");

// What the rows of this installation are named and keyed by.
struct RuntimeIdentity {
    QString companyName;
    QString tenantId;
    QString tenantSchema;
    QString installationId;
};

QString orFallback(const QString& value, const QString& fallback) {
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// The database folder already needs a usable binding, so the fallbacks only
// serve a caller that runs without one.
RuntimeIdentity runtimeIdentity() {
    const auto identity = InstallationBindingService::instance().identity();
    const InstallationIdentity held = identity.value_or(InstallationIdentity{});
    return {
        orFallback(held.companyName, runtime_text::kDefaultCompanyName.toString()),
        orFallback(held.tenantId, runtime_text::kPlaceholderTenantId),
        orFallback(held.tenantSchema, runtime_text::kDefaultTenantSchema),
        orFallback(held.installationId, runtime_text::kFallbackInstallationPrefix +
                                            QString::number(QDateTime::currentMSecsSinceEpoch())),
    };
}

// Group 1 and company 1 always carry the installation's name and key, even
// after a user renamed them. The update is skipped when nothing differs, so a
// synchronised row is not sent again after every start.
void ensureCompanyRows(const DatabaseHandle& db, const RuntimeIdentity& identity) {
    const QString groupNote = runtime_text::kCompanyGroupNote.toString();
    const QString companyNote = runtime_text::kCompanyNote.toString();
    db.execute(
        "INSERT INTO company_groups (id, name, code, notes, is_active) SELECT 1, ?, ?, ?, 1 "
        "WHERE NOT EXISTS (SELECT 1 FROM company_groups WHERE id = 1)",
        {identity.companyName, identity.tenantId, groupNote});
    db.execute(
        "INSERT INTO companies (id, group_id, name, code, notes, is_active) "
        "SELECT 1, 1, ?, ?, ?, 1 WHERE NOT EXISTS (SELECT 1 FROM companies WHERE id = 1)",
        {identity.companyName, identity.tenantId, companyNote});
    db.rawUpdate(
        "UPDATE company_groups SET name = ?1, code = ?2, notes = ?3 WHERE id = 1 "
        "AND (name IS NOT ?1 OR code IS NOT ?2 OR notes IS NOT ?3)",
        {identity.companyName, identity.tenantId, groupNote});
    db.rawUpdate(
        "UPDATE companies SET name = ?1, code = ?2, notes = ?3 WHERE id = 1 "
        "AND (name IS NOT ?1 OR code IS NOT ?2 OR notes IS NOT ?3)",
        {identity.companyName, identity.tenantId, companyNote});
}

// The year of the first start; later changes to the row are the user's.
void ensureFiscalYearRow(const DatabaseHandle& db) {
    const QString year = QString::number(QDate::currentDate().year()).rightJustified(4, '0');
    db.execute(
        "INSERT INTO fiscal_years (id, company_id, name, start_date, end_date, status, "
        "is_active, notes) SELECT 1, 1, ?, ?, ?, 'OPEN', 1, ? "
        "WHERE NOT EXISTS (SELECT 1 FROM fiscal_years WHERE id = 1)",
        {year, year + "-01-01", year + "-12-31", runtime_text::kFiscalYearNote.toString()});
}

void storeIdentityKeys(const DatabaseHandle& db, const RuntimeIdentity& identity) {
    const std::pair<QString, QString> keys[] = {
        {QStringLiteral("api_base_url"),
         ApiConfigService::normalize(ApiConfigService::builtInBaseUrl())},
        {QStringLiteral("device_uuid"), identity.installationId},
        {QStringLiteral("tenant_id"), identity.tenantId},
        {QStringLiteral("tenant_schema"), identity.tenantSchema},
    };
    for (const auto& [key, value] : keys) {
        db.execute("INSERT OR REPLACE INTO app_config (key, value) VALUES (?, ?)", {key, value});
    }
}

// An existing permission keeps its stored description and module. The unique
// index fails the start when the template holds a name twice.
void ensurePermissionSeed(const DatabaseHandle& db) {
    db.execute("CREATE UNIQUE INDEX IF NOT EXISTS ux_permissions_name ON permissions(name)");
    db.batch(
        [](Batch& batch) {
            for (const auto& permission : PermissionCatalog::permissions()) {
                batch.execute(
                    "INSERT OR IGNORE INTO permissions (name, description, module) "
                    "VALUES (?, ?, ?)",
                    {permission.name, permission.description, permission.module});
            }
        },
        true);
}

qint64 roleIdTx(const SqlExecutor& tx, const QString& code) {
    return toInt(tx.scalar("SELECT id FROM roles WHERE code=? LIMIT 1", {code}));
}

// After this, each built-in role grants exactly its set: a permission taken
// out of a set loses its row. One transaction, so no role is ever seen with
// half its permissions and the start does not wait on a sync per statement.
void ensureRoleSeedV2(const DatabaseHandle& db) {
    db.transaction([](Transaction& tx) {
        for (const auto& role : PermissionCatalog::roles()) {
            const int wexaOnly = role.wexaOnly ? 1 : 0;
            tx.execute(
                "INSERT OR IGNORE INTO roles (code, name, is_system, is_wexa_only, updated_at) "
                "VALUES (?, ?, 1, ?, ?)",
                {role.code, role.name, wexaOnly, nowStamp()});
            tx.execute(
                "UPDATE roles SET name = ?, is_wexa_only = ?, updated_at = CURRENT_TIMESTAMP "
                "WHERE code = ?",
                {role.name, wexaOnly, role.code});
            const qint64 roleId = roleIdTx(tx, role.code);
            if (roleId < 1) {
                continue;
            }
            tx.execute("DELETE FROM role_permissions WHERE role_id = ?", {roleId});
            for (const QString& name : role.permissions) {
                const qint64 permissionId =
                    toInt(tx.scalar("SELECT id FROM permissions WHERE name=? LIMIT 1", {name}));
                if (permissionId < 1) {
                    continue;
                }
                tx.execute(
                    "INSERT OR IGNORE INTO role_permissions (role_id, permission_id) "
                    "VALUES (?, ?)",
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
            tx.rawUpdate("UPDATE users SET role = ?1 WHERE id = ?2 AND role IS NOT ?1",
                         {role, userId});
            const qint64 roleId = roleIdTx(tx, role);
            if (roleId < 1) {
                continue;
            }
            tx.execute("DELETE FROM user_roles WHERE user_id = ? AND is_primary = 1", {userId});
            tx.execute(
                "INSERT OR IGNORE INTO user_roles (user_id, role_id, company_id, is_primary) "
                "VALUES (?, ?, 1, 1)",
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

void ensureRuntimeRows(const DatabaseHandle& db) {
    const RuntimeIdentity identity = runtimeIdentity();
    db.execute(
        "INSERT INTO app_settings (id, language, theme, current_group_id, current_company_id, "
        "current_fiscal_year_id) SELECT 1, 'ar', 'dark', 1, 1, 1 "
        "WHERE NOT EXISTS (SELECT 1 FROM app_settings WHERE id = 1)");
    ensureCompanyRows(db, identity);
    ensureFiscalYearRow(db);
    storeIdentityKeys(db, identity);
    ensurePermissionSeed(db);
    ensureRoleSeedV2(db);
    migrateLegacyAuthorizationV2(db);
}

}  // namespace wexa
