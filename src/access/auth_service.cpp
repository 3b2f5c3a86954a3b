/*
 * Signs users in, works out what they may do and changes their passwords. Sign-in takes two calls:
 * authenticate checks the name and password and returns a user without permissions, then
 * hydratePermissions adds them and makes that user the session user. Until the second call,
 * currentUser stays as it was, and the checks in changePassword and assignPrimaryRoleTx see the
 * old session or none. Permissions are computed from the database as ids and turned into names at
 * the end. The mutex guards only the session user, which is handed out as a copy.
 */
#include "access/auth_service.h"

#include "access/access_texts.h"
#include "access/auth_storage.h"
#include "access/password_hasher.h"
#include "access/permission_catalog.h"
#include "db/app_database.h"
#include "support/errors.h"
#include "support/identifiers.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <QMutexLocker>

namespace wexa {

namespace {

// The template's authorisation rows of users, emptied before the first user.
const QStringList kStaleAuthorizationTables = {
    QStringLiteral("user_permission_overrides"), QStringLiteral("user_roles"),
    QStringLiteral("user_permissions"),          QStringLiteral("user_scopes"),
    QStringLiteral("user_branch_scopes"),
};

// Counts ASCII letters and the block U+0600 to U+06FF as letters, so a password may be written in
// Latin or Arabic script. An accented letter such as é falls outside both ranges and does not meet
// the letter rule.
bool isLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 0x0600 && u <= 0x06FF);
}

// ASCII digits only; Arabic-Indic digits do not meet the digit rule.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// password_hash is read only when password is NULL, never as a second try after a mismatch.
// storeNewPassword always fills password, so an account moves off the fallback with its first new
// hash.
QString storedPasswordOf(const Row& row) {
    const QVariant password = row.value("password");
    return toText(password.isNull() ? row.value("password_hash") : password);
}

}  // namespace

// Built on the first call; C++ guarantees that a local static is initialised once even when
// several threads arrive together.
AuthService& AuthService::instance() {
    static AuthService service;
    return service;
}

AppUser AuthService::userFromRow(const Row& row) {
    AppUser user;
    user.id = toInt(row.value("id"), 0);
    user.username = toText(row.value("username"));
    user.fullName = toText(row.value("full_name"));
    user.role = PermissionCatalog::normalizeRole(toText(row.value("role")));
    const QVariant type = row.value("user_type");
    user.userType = type.isNull() ? QStringLiteral("staff") : toText(type);
    // Ids start at 1, so a customer_id of 0 leaves customerId empty instead of pointing at a
    // customer that cannot exist.
    const qint64 customer = toInt(row.value("customer_id"), 0);
    if (customer >= 1) {
        user.customerId = customer;
    }
    user.mustChangePassword = toInt(row.value("must_change_password"), 0) == 1;
    return user;
}

bool AuthService::hasAnyUser() const {
    return !AppDatabase::instance().rawQuery("SELECT 1 FROM users LIMIT 1").isEmpty();
}

std::optional<AppUser> AuthService::authenticate(const QString& username,
                                                 const QString& password) const {
    // Only the name is trimmed. Blanks around a password are part of it.
    const QString name = username.trimmed();
    if (name.isEmpty() || password.isEmpty()) {
        return std::nullopt;
    }
    const auto db = AppDatabase::instance().db();
    const Rows rows = db.rawQuery("SELECT * FROM users WHERE username = ? LIMIT 1", {name});
    // An unknown name and an inactive account cost the same derivation as a
    // wrong password, so the time taken does not tell which names exist.
    const QString stored =
        rows.isEmpty() ? auth_storage::unknownUserHash() : storedPasswordOf(rows.first());
    // Has to stay ahead of the test below: placed inside it after rows.isEmpty(), the || would
    // skip the derivation for unknown names.
    const bool verified = PasswordHasher::verify(stored, password);
    if (rows.isEmpty() || !verified || toInt(rows.first().value("is_active"), 1) == 0) {
        return std::nullopt;
    }
    const Row& row = rows.first();
    const qint64 id = toInt(row.value("id"), 0);
    // The plain password is at hand only during sign-in, so this is where an older form can be
    // replaced. Passing false keeps must_change_password, because the user has not chosen a new
    // password.
    if (PasswordHasher::needsUpgrade(stored)) {
        auth_storage::storeNewPassword(db, id, PasswordHasher::hash(password), false);
    }
    db.rawUpdate("UPDATE users SET last_login = CURRENT_TIMESTAMP WHERE id = ?", {id});
    return userFromRow(row);
}

// The permissions are read before the lock is taken, so other threads asking for currentUser do
// not wait for the database.
AppUser AuthService::hydratePermissions(const AppUser& user) {
    AppUser hydrated = user;
    hydrated.permissions = permissionsForUser(user.id, user.role);
    QMutexLocker lock(&_mutex);
    _currentUser = hydrated;
    return hydrated;
}

QStringList AuthService::permissionsForUser(qint64 userId, const QString& role) const {
    // Customers get no stored permissions; AppUser::hasPermission judges them by the "customer."
    // prefix instead.
    if (PermissionCatalog::normalizeRole(role) == role_code::kCustomer) {
        return {};
    }
    const QSet<qint64> ids = effectivePermissionIds(userId);
    if (ids.isEmpty()) {
        return {};
    }
    // Builds one placeholder for each id, in step with the arguments: ids 3 and 7 give IN (?,?).
    // The set has no fixed order, so ORDER BY is what makes the resulting list stable.
    QStringList marks;
    QVariantList args;
    for (const qint64 id : ids) {
        marks.append(QStringLiteral("?"));
        args.append(id);
    }
    const Rows rows = AppDatabase::instance().rawQuery(
        QStringLiteral("SELECT name FROM permissions WHERE id IN (%1) ORDER BY module, name")
            .arg(marks.join(',')),
        args);
    QStringList names;
    for (const Row& row : rows) {
        const QString name = toText(row.value("name"));
        if (!name.isEmpty()) {
            names.append(name);
        }
    }
    return names;
}

QSet<qint64> AuthService::rolePermissionIdsForUser(qint64 userId) const {
    return auth_storage::rolePermissionIdsOfUser(AppDatabase::instance().db(), userId);
}

// Grants of the role itself, whoever holds it. The code is normalised first, so spellings that
// normalizeRole maps together give the same set.
QSet<qint64> AuthService::rolePermissionIds(const QString& role) const {
    return auth_storage::idSet(
        AppDatabase::instance().rawQuery("SELECT rp.permission_id FROM role_permissions rp "
                                         "JOIN roles r ON r.id = rp.role_id WHERE r.code = ?",
                                         {PermissionCatalog::normalizeRole(role)}));
}

// Starts from the grants of the user's roles, applies the overrides, then removes vendor-only ids
// unless the users row is a super administrator's. With role grants 1, 2, 3, a deny on 2 and an
// allow on 9, the result is 1, 3, 9; if 9 is vendor-only, 1 and 3 remain. The removal comes last
// so that an allow override cannot bring such a permission back.
QSet<qint64> AuthService::effectivePermissionIds(qint64 userId) const {
    const auto db = AppDatabase::instance().db();
    QSet<qint64> ids = rolePermissionIdsForUser(userId);
    const Rows overrides = db.rawQuery(
        "SELECT permission_id, effect FROM user_permission_overrides WHERE user_id = ?", {userId});
    for (const Row& row : overrides) {
        const qint64 id = toInt(row.value("permission_id"), 0);
        if (id < 1) {
            continue;
        }
        // Anything other than deny, in whatever case, acts as an allow.
        if (toText(row.value("effect")).compare("deny", Qt::CaseInsensitive) == 0) {
            ids.remove(id);
        } else {
            ids.insert(id);
        }
    }
    if (ids.isEmpty()) {
        return ids;
    }
    const Rows user = db.rawQuery("SELECT role, user_type FROM users WHERE id = ?", {userId});
    if (!user.isEmpty() && auth_storage::isSuperAdminRow(user.first())) {
        return ids;
    }
    for (const qint64 id : auth_storage::vendorOnlyPermissionIds(db)) {
        ids.remove(id);
    }
    return ids;
}

void AuthService::checkPasswordRules(const QString& password, const QString& username) {
    if (password.size() < 8) {
        throw UserError(access_text::kPasswordTooShort);
    }
    if (std::none_of(password.begin(), password.end(), isLetter) ||
        std::none_of(password.begin(), password.end(), isDigit)) {
        throw UserError(access_text::kPasswordNeedsLettersAndDigits);
    }
    const QString name = username.trimmed();
    // The blank test is needed because every string contains the empty one, so a blank name would
    // refuse all passwords. With the name Admin, the password admin2024 is refused, as both sides
    // are lowered.
    if (!name.isEmpty() && password.toLower().contains(name.toLower())) {
        throw UserError(access_text::kPasswordContainsUsername);
    }
}

void AuthService::checkUsername(const QString& username) {
    if (username.trimmed().isEmpty()) {
        throw UserError(access_text::kUsernameRequired);
    }
}

// The code is matched exactly as given, so callers pass a normalised one. Throwing here leaves the
// caller's transaction to undo its earlier writes.
void AuthService::assignPrimaryRoleTx(Transaction& tx, qint64 userId,
                                      const QString& roleCode) const {
    const Rows roles =
        tx.rawQuery("SELECT id, is_wexa_only FROM roles WHERE code = ? LIMIT 1", {roleCode});
    if (roles.isEmpty()) {
        throw UserError(access_text::kUnknownRole.arg(roleCode));
    }
    if (toInt(roles.first().value("is_wexa_only"), 0) == 1) {
        const auto current = currentUser();
        // A vendor-only role may be set by the vendor's super administrator, or by users on their
        // own account. With nobody signed in it is refused.
        if (!current || !(current->isWexaSuperAdmin() || current->id == userId)) {
            throw UserError(access_text::kCannotGrantWexaRole);
        }
    }
    // Removes only the primary row; further roles of the user stay and keep adding their grants.
    tx.rawDelete("DELETE FROM user_roles WHERE user_id = ? AND is_primary = 1", {userId});
    tx.rawInsert(
        "INSERT OR IGNORE INTO user_roles (user_id, role_id, company_id, is_primary) "
        "VALUES (?, ?, 1, 1)",
        {userId, roles.first().value("id")});
}

AppUser AuthService::createInitialAdmin(const QString& fullName, const QString& password,
                                        const QString& username) const {
    if (hasAnyUser()) {
        throw UserError(access_text::kUsersAlreadySetUp);
    }
    checkUsername(username);
    checkPasswordRules(password, username);
    const auto db = AppDatabase::instance().db();
    // Derived before the transaction opens, so the write lock is not held during the slow hashing.
    const QString hash = PasswordHasher::hash(password);
    const QString name =
        fullName.trimmed().isEmpty() ? shared_text::kSystemAdministrator : fullName.trimmed();
    // Asked again under the write lock: two first runs that both passed the
    // check above would otherwise both create an administrator. The row is
    // read back before the commit, so nothing after it can fail the creation.
    const Row created = db.transaction([&](Transaction& tx) {
        if (!tx.rawQuery("SELECT 1 FROM users LIMIT 1").isEmpty()) {
            throw UserError(access_text::kUsersAlreadySetUp);
        }
        // Rows of users the template never had: the first user starts clean.
        for (const QString& table : kStaleAuthorizationTables) {
            if (tx.tableExists(table)) {
                tx.execute(QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(table)));
            }
        }
        // The name is stored trimmed because authenticate looks it up trimmed.
        const qint64 newId = tx.insert("users", Row{
                                                    {"username", username.trimmed()},
                                                    {"password", hash},
                                                    {"full_name", name},
                                                    {"role", QString(role_code::kClientAdmin)},
                                                    {"is_active", 1},
                                                    {"must_change_password", 0},
                                                    {"user_type", "staff"},
                                                });
        // Puts the role in user_roles as well, since permissions are computed from there and not
        // from users.role.
        assignPrimaryRoleTx(tx, newId, role_code::kClientAdmin);
        return tx.rawQuery("SELECT * FROM users WHERE id = ?", {newId}).value(0);
    });
    return userFromRow(created);
}

void AuthService::changePassword(const QString& currentPassword, const QString& newPassword,
                                 qint64 userId) const {
    const auto current = currentUser();
    if (!current || !(current->id == userId || current->hasPermission("users.manage"))) {
        throw UserError(access_text::kNoPermissionToChangePassword);
    }
    const auto db = AppDatabase::instance().db();
    const Rows rows = db.rawQuery("SELECT * FROM users WHERE id = ?", {userId});
    if (rows.isEmpty()) {
        throw UserError(access_text::kUserNotFound);
    }
    // The password asked for is that of the target account, even when a holder of users.manage
    // makes the change.
    if (!PasswordHasher::verify(storedPasswordOf(rows.first()), currentPassword)) {
        throw UserError(access_text::kCurrentPasswordWrong);
    }
    checkPasswordRules(newPassword, toText(rows.first().value("username")));
    auth_storage::storeNewPassword(db, userId, PasswordHasher::hash(newPassword), true);
}

void AuthService::clearSession() {
    QMutexLocker lock(&_mutex);
    _currentUser.reset();
}

// Returns a copy, so the caller can keep using it after the lock is released or the session is
// cleared.
std::optional<AppUser> AuthService::currentUser() const {
    QMutexLocker lock(&_mutex);
    return _currentUser;
}

}  // namespace wexa
