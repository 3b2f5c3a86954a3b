#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace wexa {

// The signed-in user and what that user may do. A value: a user whose
// permissions or password state change is a new record, never one edited in
// place, so a copy handed to a worker thread cannot change under it.
struct AppUser {
    qint64 id = 0;
    QString username;
    QString fullName;
    // A role code as given by PermissionCatalog::normalizeRole.
    QString role;
    // Effective permission names; empty until the user is hydrated at sign-in.
    QStringList permissions;
    // staff, customer for a portal user, or the vendor's role code.
    QString userType = QStringLiteral("staff");
    std::optional<qint64> customerId;
    bool mustChangePassword = false;

    // Names are compared trimmed and in lower case. Vendor-only permissions
    // go to the vendor's super administrator alone; a customer passes no staff
    // check, not even as a client administrator.
    bool hasPermission(const QString& permissionName) const;
    bool isClientAdmin() const;
    bool isCustomer() const;
    bool isWexaSuperAdmin() const;
    // The full name when it has more than blanks, else the user name.
    QString displayName() const;

    bool operator==(const AppUser&) const = default;
};

}  // namespace wexa
