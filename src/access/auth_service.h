#pragma once

#include "access/app_user.h"
#include "support/row.h"

#include <QMutex>
#include <QSet>
#include <QString>

#include <optional>

namespace wexa {

class SqlExecutor;
class Transaction;

// Who is signed in, sign-in and password changes, and the administration of
// user accounts. The session lives in memory only and is guarded by a mutex,
// so a service running on a worker thread reads the same user.
class AuthService {
public:
    static AuthService& instance();

    // --- sign-in and session ---
    bool hasAnyUser() const;
    // The user whose name (trimmed) and password match an active account, or
    // nothing; stamps last_login and upgrades an older stored password form.
    std::optional<AppUser> authenticate(const QString& username, const QString& password) const;
    // A copy of the user carrying its effective permission names; it becomes the session user.
    AppUser hydratePermissions(const AppUser& user);
    QStringList permissionsForUser(qint64 userId, const QString& role) const;
    QSet<qint64> effectivePermissionIds(qint64 userId) const;
    QSet<qint64> rolePermissionIdsForUser(qint64 userId) const;
    QSet<qint64> rolePermissionIds(const QString& role) const;
    // The first administrator of a fresh database (not signed in).
    AppUser createInitialAdmin(const QString& fullName, const QString& password,
                               const QString& username) const;
    void changePassword(const QString& currentPassword, const QString& newPassword,
                        qint64 userId) const;
    void clearSession();
    std::optional<AppUser> currentUser() const;

    // --- user administration (holders of users.manage) ---
    // Values are users columns: username, password (plain), full_name, role,
    // is_active, must_change_password, and on the customer-portal path
    // customer_id and user_type. Any other column is refused.
    qint64 createUser(const Row& values) const;
    void updateUser(qint64 userId, const Row& values) const;
    void deleteUser(qint64 userId) const;
    void setUserPermissions(qint64 userId, const QSet<qint64>& permissionIds) const;

    // Throws UserError with the first rule the password breaks.
    static void checkPasswordRules(const QString& password, const QString& username);
    // Throws UserError when the name is blank: such an account could never sign in.
    static void checkUsername(const QString& username);
    // Makes the role the user's primary role inside the caller's transaction.
    void assignPrimaryRoleTx(Transaction& tx, qint64 userId, const QString& roleCode) const;
    // Reads a users row into a user without permissions.
    static AppUser userFromRow(const Row& row);

private:
    AuthService() = default;
    AppUser requireManager() const;
    Row requireTarget(const SqlExecutor& db, qint64 userId, const AppUser& manager) const;
    void checkRequestedRole(const Row& values, const AppUser& manager) const;
    Row checkedUserValues(const Row& values, const AppUser& manager) const;

    mutable QMutex _mutex;
    std::optional<AppUser> _currentUser;
};

}  // namespace wexa
