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

// Asked for by requireManager, so this one permission decides whether a caller gets into any of
// the operations below.
const QString kUsersManage = QStringLiteral("users.manage");

// The columns an administrator sets from the users screen. The customer link
// and user type belong to portal accounts only; password hashes, login stamps
// and anything else are never taken from a caller.
const QStringList kStaffColumns = {"username", "password",  "full_name",
                                   "role",     "is_active", "must_change_password"};
// checkedUserValues lets these through only when the same values also set the role to customer; a
// super admin may in addition send user_type for other roles.
const QStringList kPortalColumns = {"customer_id", "user_type"};

// Checked first so the usual case gets its sentence without a failed write;
// the unique index still refuses a name taken between this read and the write.
void refuseTakenUsernameTx(Transaction& tx, const Row& values, qint64 exceptId) {
    // An update that leaves the name alone has no name to compare.
    if (!values.contains("username")) {
        return;
    }
    // The excepted id lets an account keep its own name when it is saved again. createUser passes
    // 0 because there is no account yet to leave out.
    const Rows taken = tx.rawQuery("SELECT 1 FROM users WHERE username = ? AND id <> ? LIMIT 1",
                                   {values.value("username"), exceptId});
    if (!taken.isEmpty()) {
        throw UserError(access_text::kUsernameTaken);
    }
}

// A write that loses the race for a name ends in the same sentence as the check above, so the user
// cannot tell the two cases apart.
const std::initializer_list<ConstraintMessage> kUserConstraintMessages = {
    {DbError::Constraint::Unique, QStringLiteral("users.username"), access_text::kUsernameTaken},
};

}  // namespace

// Fails alike when nobody is signed in and when the permission is missing. The user is returned by
// value, so one operation makes all its super admin checks against the same snapshot.
AppUser AuthService::requireManager() const {
    const auto current = currentUser();
    if (!current || !current->hasPermission(kUsersManage)) {
        throw UserError(access_text::kNoPermissionToManageUsers);
    }
    return *current;
}

// Takes any executor: updateUser and deleteUser pass the plain database, while setUserPermissions
// passes its transaction so that the account is read under the same lock as the writes.
Row AuthService::requireTarget(const SqlExecutor& db, qint64 userId, const AppUser& manager) const {
    const Rows rows = db.rawQuery("SELECT * FROM users WHERE id = ?", {userId});
    if (rows.isEmpty()) {
        throw UserError(access_text::kUserNotFound);
    }
    // Only a super admin may touch a super admin's account. Since editing, deleting and setting
    // permissions all come through here, the rule is kept in one place.
    if (auth_storage::isSuperAdminRow(rows.first()) && !manager.isWexaSuperAdmin()) {
        throw UserError(access_text::kCannotManageWexaAccount);
    }
    return rows.first();
}

// Compares the normalized role, the form createUser and updateUser store, so another spelling that
// normalizes to the protected role is refused as well.
void AuthService::checkRequestedRole(const Row& values, const AppUser& manager) const {
    const QString role = PermissionCatalog::normalizeRole(toText(values.value("role")));
    if (role == role_code::kWexaSuperAdmin && !manager.isWexaSuperAdmin()) {
        throw UserError(access_text::kCannotGrantWexaAdminRole);
    }
}

// Works as an allow list: a column in neither list makes the whole call fail instead of being
// dropped silently. The values come back unchanged, with the password still in clear text, so
// callers must take it out before writing.
Row AuthService::checkedUserValues(const Row& values, const AppUser& manager) const {
    // Judged from the values sent, not from the stored account. An update that sends customer_id
    // without a customer role beside it is therefore refused.
    const bool portal =
        values.contains("role") &&
        PermissionCatalog::normalizeRole(toText(values.value("role"))) == role_code::kCustomer;
    QSet<QString> seen;
    for (const auto& [column, value] : values) {
        // Only the first of two equal names would be checked, the last written.
        if (seen.contains(column)) {
            throw UserError(access_text::kFieldRepeated.arg(column));
        }
        seen.insert(column);
        const bool allowed = kStaffColumns.contains(column) ||
                             (kPortalColumns.contains(column) &&
                              (portal || (column == "user_type" && manager.isWexaSuperAdmin())));
        if (!allowed) {
            throw UserError(access_text::kFieldNotAllowed.arg(column));
        }
    }
    // checkRequestedRole looks at the role column only. A manager may send user_type for a portal
    // account, so the protected code has to be refused here too, whatever its letter case or
    // surrounding blanks.
    const QString userType = toText(values.value("user_type")).trimmed().toLower();
    if (userType == role_code::kWexaSuperAdmin && !manager.isWexaSuperAdmin()) {
        throw UserError(access_text::kCannotGrantWexaAdminRole);
    }
    return values;
}

qint64 AuthService::createUser(const Row& values) const {
    const AppUser manager = requireManager();
    checkRequestedRole(values, manager);
    Row row = checkedUserValues(values, manager);
    const QString password = toText(row.value("password"));
    // The clear text leaves the row at once; the column comes back below holding only the hash.
    row.remove("password");
    checkUsername(toText(row.value("username")));
    // A new account needs a password, whereas updateUser reads a blank one as no change.
    if (password.trimmed().isEmpty()) {
        throw UserError(access_text::kPasswordRequired);
    }
    checkPasswordRules(password, toText(row.value("username")));
    // Without a role the account becomes a cashier. The normalized code is used both for the
    // column and for the role assignment, so the two agree.
    const QString role = row.contains("role")
                             ? PermissionCatalog::normalizeRole(toText(row.value("role")))
                             : QString(role_code::kCashier);
    row.set("role", role);
    // Hashed before the transaction opens, so the work of hashing does not lengthen it.
    row.set("password", PasswordHasher::hash(password));

    const auto db = AppDatabase::instance().db();
    return withConstraintMessages(kUserConstraintMessages, [&] {
        return db.transaction([&](Transaction& tx) {
            refuseTakenUsernameTx(tx, row, 0);
            const qint64 newId = tx.insert("users", row);
            // A customer gets no primary staff role; the role column alone marks the account.
            if (role != role_code::kCustomer) {
                assignPrimaryRoleTx(tx, newId, role);
            }
            return newId;
        });
    });
}

// Changes only the columns present in the values. All checks and the hashing come before the
// transaction, which then holds just the name check and the writes.
void AuthService::updateUser(qint64 userId, const Row& values) const {
    const AppUser manager = requireManager();
    requireTarget(AppDatabase::instance().db(), userId, manager);
    checkRequestedRole(values, manager);
    Row row = checkedUserValues(values, manager);
    if (row.contains("username")) {
        checkUsername(toText(row.value("username")));
    }
    const QString password = toText(row.value("password"));
    row.remove("password");
    if (!password.trimmed().isEmpty()) {
        checkPasswordRules(password, toText(row.value("username")));
    }
    // Left empty when no role was sent, so the role assignment below is not touched by an
    // unrelated edit.
    std::optional<QString> role;
    if (row.contains("role")) {
        role = PermissionCatalog::normalizeRole(toText(row.value("role")));
        row.set("role", *role);
    }
    // An empty hash stands for "keep the present password" inside the transaction.
    const QString hash = password.trimmed().isEmpty() ? QString() : PasswordHasher::hash(password);

    const auto db = AppDatabase::instance().db();
    withConstraintMessages(kUserConstraintMessages, [&] {
        db.transaction([&](Transaction& tx) {
            refuseTakenUsernameTx(tx, row, userId);
            // When only a password was sent, the row is empty by now and there is no column to
            // update.
            if (!row.isEmpty()) {
                tx.update("users", row, "id = ?", {userId});
            }
            if (!hash.isEmpty()) {
                auth_storage::storeNewPassword(tx, userId, hash, false);
            }
            if (role && *role != role_code::kCustomer) {
                assignPrimaryRoleTx(tx, userId, *role);
            }
        });
    });
}

// Refuses the manager's own account and the main administrator before anything is removed. The
// removals share one transaction, so a failure partway leaves the account whole.
void AuthService::deleteUser(qint64 userId) const {
    const AppUser manager = requireManager();
    const Row target = requireTarget(AppDatabase::instance().db(), userId, manager);
    if (userId == manager.id) {
        throw UserError(access_text::kCannotDeleteCurrentUser);
    }
    // Either sign is enough: the first id, or the name in any letter case with blanks around it,
    // so " Admin " is protected under any id.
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

// The given ids are the complete wanted set, not a change to the present one. It is stored in two
// forms: as differences from what the role grants, and as a flat list of what is wanted.
void AuthService::setUserPermissions(qint64 userId, const QSet<qint64>& permissionIds) const {
    const AppUser manager = requireManager();
    QSet<qint64> desired;
    for (const qint64 id : permissionIds) {
        if (id >= 1) {
            desired.insert(id);
        }
    }
    // Everything the overrides are computed from is read under the write lock,
    // so a role or permission changed meanwhile cannot leave them wrong.
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        requireTarget(tx, userId, manager);
        // Tested before the old rows are removed, so a refused request has written nothing.
        if (!manager.isWexaSuperAdmin() && !desired.isEmpty() &&
            desired.intersects(auth_storage::vendorOnlyPermissionIds(tx))) {
            throw UserError(access_text::kCannotGrantWexaPermissions);
        }
        const QSet<qint64> granted = auth_storage::rolePermissionIdsOfUser(tx, userId);
        // Walking the permissions table rather than the wanted ids means that an id without a
        // permission row is ignored.
        const Rows all = tx.rawQuery("SELECT id FROM permissions ORDER BY id");
        tx.remove("user_permission_overrides", "user_id = ?", {userId});
        tx.remove("user_permissions", "user_id = ?", {userId});
        for (const Row& row : all) {
            const qint64 id = toInt(row.valueAt(0), 0);
            if (id < 1) {
                continue;
            }
            const bool wanted = desired.contains(id);
            // An override is written only where the wish differs from the role. If the role grants
            // 1 and 2 and the wish is 2 and 3, then 1 gets "deny", 3 gets "allow" and 2 gets no
            // override, while the flat list receives 2 and 3.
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
