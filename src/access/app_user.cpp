#include "access/app_user.h"

#include "access/permission_catalog.h"

namespace wexa {

namespace {

QString folded(const QString& text) {
    return text.trimmed().toLower();
}

}  // namespace

bool AppUser::isWexaSuperAdmin() const {
    return folded(role) == role_code::kWexaSuperAdmin ||
           folded(userType) == role_code::kWexaSuperAdmin;
}

// Not trimmed, unlike the other predicates: a stored " customer" is not a
// portal user.
bool AppUser::isCustomer() const {
    return userType.toLower() == role_code::kCustomer || role.toLower() == role_code::kCustomer;
}

// A user named admin whose stored role was unknown reads as cashier after
// normalisation; it stays the administrator it always was.
bool AppUser::isClientAdmin() const {
    const QString code = folded(role);
    return code == role_code::kClientAdmin ||
           (folded(username) == QLatin1String("admin") && code == role_code::kCashier);
}

bool AppUser::hasPermission(const QString& permissionName) const {
    const QString name = folded(permissionName);
    if (name.isEmpty()) {
        return false;
    }
    if (PermissionCatalog::isVendorOnly(name)) {
        return isWexaSuperAdmin();
    }
    if (isWexaSuperAdmin()) {
        return true;
    }
    if (isCustomer()) {
        return name.startsWith(QLatin1String("customer."));
    }
    if (isClientAdmin()) {
        return true;
    }
    for (const QString& held : permissions) {
        if (folded(held) == name) {
            return true;
        }
    }
    return false;
}

QString AppUser::displayName() const {
    return fullName.trimmed().isEmpty() ? username : fullName;
}

}  // namespace wexa
