// The administration side of AuthService: user accounts and their permission
// checklists. Every operation checks first and then writes in one transaction.
#include "access/access_texts.h"
#include "access/auth_service.h"
#include "access/auth_storage.h"
#include "access/password_hasher.h"
#include "access/permission_catalog.h"
#include "db/app_database.h"
#include "support/errors.h"
#include "support/values.h"

#include <optional>

namespace wexa {

namespace {

const QString kUsersManage = QStringLiteral("users.manage");
const QString kCustomerRole = role_code::kCustomer;
const QString kSuperAdminRole = role_code::kWexaSuperAdmin;

// The columns an administrator sets from the users screen. The customer link
// and user type belong to portal accounts only; password hashes, login stamps
// and anything else are never taken from a caller.
const QStringList kStaffColumns = {"username", "password",  "full_name",
                                   "role",     "is_active", "must_change_password"};
const QStringList kPortalColumns = {"customer_id", "user_type"};

void refuseTakenUsername(const SqlExecutor& tx, const Row& values, qint64 exceptId) {
    if (!values.contains("username")) {
        return;
    }
    const Rows taken = tx.rawQuery("SELECT 1 FROM users WHERE username = ? AND id <> ? LIMIT 1",
                                   {values.value("username"), exceptId});
    if (!taken.isEmpty()) {
        throw UserError(access_text::kUsernameTaken);
    }
}

// A unique index may still refuse a name taken between our check and the write.
template <class Work>
void withUsernameGuard(Work&& work) {
    try {
        work();
    } catch (const DbError& error) {
        if (error.extendedCode() == 2067 /* SQLITE_CONSTRAINT_UNIQUE */ &&
            error.message().contains("users.username")) {
            throw UserError(access_text::kUsernameTaken);
        }
        throw;
    }
}

}  // namespace

AppUser AuthService::requireManager() const {
    const auto current = currentUser();
    if (!current || !current->hasPermission(kUsersManage)) {
        throw UserError(access_text::kNoPermissionToManageUsers);
    }
    return *current;
}

Row AuthService::requireTarget(qint64 userId, const AppUser& manager) const {
    const Rows rows =
        AppDatabase::instance().rawQuery("SELECT * FROM users WHERE id = ?", {userId});
    if (rows.isEmpty()) {
        throw UserError(access_text::kUserNotFound);
    }
    if (auth_storage::isSuperAdminRow(rows.first()) && !manager.isWexaSuperAdmin()) {
        throw UserError(access_text::kCannotManageWexaAccount);
    }
    return rows.first();
}

void AuthService::checkRequestedRole(const Row& values, const AppUser& manager) const {
    const QString role = PermissionCatalog::normalizeRole(toText(values.value("role")));
    if (role == kSuperAdminRole && !manager.isWexaSuperAdmin()) {
        throw UserError(access_text::kCannotGrantWexaAdminRole);
    }
}

Row AuthService::checkedUserValues(const Row& values, const AppUser& manager) const {
    const bool portal =
        values.contains("role") &&
        PermissionCatalog::normalizeRole(toText(values.value("role"))) == kCustomerRole;
    QSet<QString> seen;
    for (const auto& [column, value] : values) {
        // Only the first of two equal names would be checked, the last written.
        if (seen.contains(column)) {
            throw UserError(access_text::kFieldRepeatedPrefix + column);
        }
        seen.insert(column);
        const bool allowed = kStaffColumns.contains(column) ||
                             (kPortalColumns.contains(column) &&
                              (portal || (column == "user_type" && manager.isWexaSuperAdmin())));
        if (!allowed) {
            throw UserError(access_text::kFieldNotAllowedPrefix + column);
        }
    }
    const QString userType = toText(values.value("user_type")).trimmed().toLower();
    if (userType == kSuperAdminRole && !manager.isWexaSuperAdmin()) {
        throw UserError(access_text::kCannotGrantWexaAdminRole);
    }
    return values;
}

qint64 AuthService::createUser(const Row& values) const {
    const AppUser manager = requireManager();
    checkRequestedRole(values, manager);
    Row row = checkedUserValues(values, manager);
    const QString password = toText(row.value("password"));
    row.remove("password");
    if (password.trimmed().isEmpty()) {
        throw UserError(access_text::kPasswordRequired);
    }
    checkPasswordRules(password, toText(row.value("username")));
    const QString role = row.contains("role")
                             ? PermissionCatalog::normalizeRole(toText(row.value("role")))
                             : QString(role_code::kCashier);
    row.set("role", role);
    row.set("password", PasswordHasher::hash(password));

    const auto db = AppDatabase::instance().db();
    qint64 id = 0;
    withUsernameGuard([&] {
        id = db.transaction([&](Transaction& tx) {
            refuseTakenUsername(tx, row, 0);
            const qint64 newId = tx.insert("users", row);
            if (role != kCustomerRole) {
                assignPrimaryRoleTx(tx, newId, role);
            }
            return newId;
        });
    });
    return id;
}

void AuthService::updateUser(qint64 userId, const Row& values) const {
    const AppUser manager = requireManager();
    requireTarget(userId, manager);
    checkRequestedRole(values, manager);
    Row row = checkedUserValues(values, manager);
    const QString password = toText(row.value("password"));
    row.remove("password");
    if (!password.trimmed().isEmpty()) {
        checkPasswordRules(password, toText(row.value("username")));
    }
    std::optional<QString> role;
    if (row.contains("role")) {
        role = PermissionCatalog::normalizeRole(toText(row.value("role")));
        row.set("role", *role);
    }
    const QString hash = password.trimmed().isEmpty() ? QString() : PasswordHasher::hash(password);

    const auto db = AppDatabase::instance().db();
    withUsernameGuard([&] {
        db.transaction([&](Transaction& tx) {
            refuseTakenUsername(tx, row, userId);
            if (!row.isEmpty()) {
                tx.update("users", row, "id = ?", {userId});
            }
            if (!hash.isEmpty()) {
                auth_storage::storeNewPassword(tx, userId, hash, false);
            }
            if (role && *role != kCustomerRole) {
                assignPrimaryRoleTx(tx, userId, *role);
            }
        });
    });
}

void AuthService::deleteUser(qint64 userId) const {
    const AppUser manager = requireManager();
    const Row target = requireTarget(userId, manager);
    if (userId == manager.id) {
        throw UserError(access_text::kCannotDeleteCurrentUser);
    }
    if (userId == 1 ||
        toText(target.value("username")).trimmed().compare("admin", Qt::CaseInsensitive) == 0) {
        throw UserError(access_text::kCannotDeleteMainAdmin);
    }
    // Every per-user row goes with the account, so a later user who gets a
    // reused id inherits nothing.
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        for (const char* table : {"user_permission_overrides", "user_scopes", "user_roles",
                                  "user_permissions", "user_settings"}) {
            tx.remove(table, "user_id = ?", {userId});
        }
        tx.remove("users", "id = ?", {userId});
    });
}

void AuthService::setUserPermissions(qint64 userId, const QSet<qint64>& permissionIds) const {
    const AppUser manager = requireManager();
    requireTarget(userId, manager);
    QSet<qint64> desired;
    for (const qint64 id : permissionIds) {
        if (id >= 1) {
            desired.insert(id);
        }
    }
    const auto db = AppDatabase::instance().db();
    if (!manager.isWexaSuperAdmin() && !desired.isEmpty() &&
        desired.intersects(auth_storage::vendorOnlyPermissionIds(db))) {
        throw UserError(access_text::kCannotGrantWexaPermissions);
    }
    const QSet<qint64> granted = rolePermissionIdsForUser(userId);
    const Rows all = db.rawQuery("SELECT id FROM permissions ORDER BY id");

    db.transaction([&](Transaction& tx) {
        tx.remove("user_permission_overrides", "user_id = ?", {userId});
        tx.remove("user_permissions", "user_id = ?", {userId});
        for (const Row& row : all) {
            const qint64 id = toInt(row.valueAt(0), 0);
            if (id < 1) {
                continue;
            }
            const bool wanted = desired.contains(id);
            if (granted.contains(id) != wanted) {
                tx.rawInsert(
                    "INSERT INTO user_permission_overrides (user_id, permission_id, effect) "
                    "VALUES (?, ?, ?)",
                    {userId, id, wanted ? "allow" : "deny"});
            }
            if (wanted) {
                tx.rawInsert("INSERT INTO user_permissions (user_id, permission_id) VALUES (?, ?)",
                             {userId, id});
            }
        }
    });
}

}  // namespace wexa
