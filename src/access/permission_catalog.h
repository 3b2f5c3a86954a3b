#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>

namespace wexa {

// One permission any check may name: a module key, a full stop and an action.
struct WexaPermissionDef {
    QString name;
    // Shown in the permission checklist.
    QString description;
    // The checklist groups by this key; a few permissions sit under another
    // module than their name's prefix (accounting.post under accounts).
    QString module;
};

// A built-in role with the permissions it grants.
struct WexaRoleDef {
    QString code;
    QString name;
    QStringList permissions;
    // Only the vendor's super administrator may grant it.
    bool wexaOnly = false;
};

// Role codes as stored in users.role and roles.code.
namespace role_code {
inline constexpr QLatin1String kClientAdmin{"client_admin"};
inline constexpr QLatin1String kManager{"manager"};
inline constexpr QLatin1String kAccountant{"accountant"};
inline constexpr QLatin1String kPharmacist{"pharmacist"};
inline constexpr QLatin1String kCashier{"cashier"};
inline constexpr QLatin1String kInventoryClerk{"inventory_clerk"};
inline constexpr QLatin1String kWexaSuperAdmin{"wexa_super_admin"};
// A customer-portal user: a valid code with no role definition and no permissions.
inline constexpr QLatin1String kCustomer{"customer"};
}  // namespace role_code

// The access vocabulary of the whole application. The lists are built once,
// on first use, and never change.
class PermissionCatalog {
public:
    // The 64 permissions, in the order they are seeded and listed.
    static const QList<WexaPermissionDef>& permissions();
    // Every permission a business user can hold: the catalogue without the
    // vendor-only ones, in catalogue order.
    static const QStringList& allClientPermissions();
    // The seven built-in roles, in order.
    static const QList<WexaRoleDef>& roles();

    // Maps stored role text, including the older role names, to a role code;
    // anything unknown becomes the least privileged staff role, cashier.
    static QString normalizeRole(const QString& role);
    // The Arabic name of the role with exactly this code, else the code itself.
    static QString roleLabel(const QString& code);
    // Held by the vendor's super administrator alone, whatever a list says.
    static bool isVendorOnly(const QString& permissionName);
};

}  // namespace wexa
