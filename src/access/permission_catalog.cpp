#include "access/permission_catalog.h"

#include "access/access_texts.h"
#include "support/shared_texts.h"

namespace wexa {

namespace {

// Seeded in this order, so a fresh database numbers its permissions the same way.
const QList<WexaPermissionDef>& catalogue() {
    static const QList<WexaPermissionDef> list = {
        {QStringLiteral("dashboard.view"), access_text::kPermissionDashboardView,
         QStringLiteral("dashboard")},
        {QStringLiteral("sales.view"), access_text::kPermissionSalesView, QStringLiteral("sales")},
        {QStringLiteral("sales.create"), access_text::kPermissionSalesCreate,
         QStringLiteral("sales")},
        {QStringLiteral("sales.edit"), access_text::kPermissionSalesEdit, QStringLiteral("sales")},
        {QStringLiteral("sales.delete"), access_text::kPermissionSalesDelete,
         QStringLiteral("sales")},
        {QStringLiteral("sales.discount_override"), access_text::kPermissionSalesDiscountOverride,
         QStringLiteral("sales")},
        {QStringLiteral("customers.view"), access_text::kPermissionCustomersView,
         QStringLiteral("customers")},
        {QStringLiteral("customers.create"), access_text::kPermissionCustomersCreate,
         QStringLiteral("customers")},
        {QStringLiteral("customers.edit"), access_text::kPermissionCustomersEdit,
         QStringLiteral("customers")},
        {QStringLiteral("customers.delete"), access_text::kPermissionCustomersDelete,
         QStringLiteral("customers")},
        {QStringLiteral("purchase.view"), access_text::kPermissionPurchaseView,
         QStringLiteral("purchase")},
        {QStringLiteral("purchase.create"), access_text::kPermissionPurchaseCreate,
         QStringLiteral("purchase")},
        {QStringLiteral("purchase.edit"), access_text::kPermissionPurchaseEdit,
         QStringLiteral("purchase")},
        {QStringLiteral("purchase.delete"), access_text::kPermissionPurchaseDelete,
         QStringLiteral("purchase")},
        {QStringLiteral("suppliers.view"), access_text::kPermissionSuppliersView,
         QStringLiteral("suppliers")},
        {QStringLiteral("suppliers.create"), access_text::kPermissionSuppliersCreate,
         QStringLiteral("suppliers")},
        {QStringLiteral("suppliers.edit"), access_text::kPermissionSuppliersEdit,
         QStringLiteral("suppliers")},
        {QStringLiteral("suppliers.delete"), access_text::kPermissionSuppliersDelete,
         QStringLiteral("suppliers")},
        {QStringLiteral("inventory.view"), access_text::kPermissionInventoryView,
         QStringLiteral("inventory")},
        {QStringLiteral("inventory.create"), access_text::kPermissionInventoryCreate,
         QStringLiteral("inventory")},
        {QStringLiteral("inventory.edit"), access_text::kPermissionInventoryEdit,
         QStringLiteral("inventory")},
        {QStringLiteral("inventory.delete"), access_text::kPermissionInventoryDelete,
         QStringLiteral("inventory")},
        {QStringLiteral("inventory.adjust"), access_text::kPermissionInventoryAdjust,
         QStringLiteral("inventory")},
        {QStringLiteral("inventory.transfer"), access_text::kPermissionInventoryTransfer,
         QStringLiteral("inventory")},
        {QStringLiteral("pharmacy.view"), access_text::kPermissionPharmacyView,
         QStringLiteral("pharmacy")},
        {QStringLiteral("pharmacy.create"), access_text::kPermissionPharmacyCreate,
         QStringLiteral("pharmacy")},
        {QStringLiteral("pharmacy.edit"), access_text::kPermissionPharmacyEdit,
         QStringLiteral("pharmacy")},
        {QStringLiteral("pharmacy.delete"), access_text::kPermissionPharmacyDelete,
         QStringLiteral("pharmacy")},
        {QStringLiteral("employees.view"), access_text::kPermissionEmployeesView,
         QStringLiteral("employees")},
        {QStringLiteral("employees.create"), access_text::kPermissionEmployeesCreate,
         QStringLiteral("employees")},
        {QStringLiteral("employees.edit"), access_text::kPermissionEmployeesEdit,
         QStringLiteral("employees")},
        {QStringLiteral("employees.delete"), access_text::kPermissionEmployeesDelete,
         QStringLiteral("employees")},
        {QStringLiteral("payments.view"), access_text::kPermissionPaymentsView,
         QStringLiteral("payments")},
        {QStringLiteral("payments.create"), access_text::kPermissionPaymentsCreate,
         QStringLiteral("payments")},
        {QStringLiteral("payments.edit"), access_text::kPermissionPaymentsEdit,
         QStringLiteral("payments")},
        {QStringLiteral("payments.delete"), access_text::kPermissionPaymentsDelete,
         QStringLiteral("payments")},
        {QStringLiteral("partners.view"), access_text::kPermissionPartnersView,
         QStringLiteral("partners")},
        {QStringLiteral("partners.create"), shared_text::kAddPartner, QStringLiteral("partners")},
        {QStringLiteral("partners.edit"), access_text::kPermissionPartnersEdit,
         QStringLiteral("partners")},
        {QStringLiteral("assets.view"), access_text::kPermissionAssetsView,
         QStringLiteral("assets")},
        {QStringLiteral("assets.create"), access_text::kPermissionAssetsCreate,
         QStringLiteral("assets")},
        {QStringLiteral("assets.edit"), access_text::kPermissionAssetsEdit,
         QStringLiteral("assets")},
        {QStringLiteral("assets.delete"), access_text::kPermissionAssetsDelete,
         QStringLiteral("assets")},
        {QStringLiteral("dayclose.view"), shared_text::kDayClose, QStringLiteral("dayclose")},
        {QStringLiteral("reports.view"), access_text::kPermissionReportsView,
         QStringLiteral("reports")},
        {QStringLiteral("accounts.view"), access_text::kPermissionAccountsView,
         QStringLiteral("accounts")},
        {QStringLiteral("accounts.create"), access_text::kPermissionAccountsCreate,
         QStringLiteral("accounts")},
        {QStringLiteral("accounts.edit"), access_text::kPermissionAccountsEdit,
         QStringLiteral("accounts")},
        {QStringLiteral("accounts.delete"), access_text::kPermissionAccountsDelete,
         QStringLiteral("accounts")},
        {QStringLiteral("accounting.post"), access_text::kPermissionAccountingPost,
         QStringLiteral("accounts")},
        {QStringLiteral("bank_accounts.view"), access_text::kPermissionBankAccountsView,
         QStringLiteral("accounts")},
        {QStringLiteral("bank_accounts.manage"), access_text::kPermissionBankAccountsManage,
         QStringLiteral("accounts")},
        {QStringLiteral("branches.view"), access_text::kPermissionBranchesView,
         QStringLiteral("branches")},
        {QStringLiteral("branches.manage"), access_text::kPermissionBranchesManage,
         QStringLiteral("branches")},
        {QStringLiteral("branches.assign_users"), access_text::kPermissionBranchesAssignUsers,
         QStringLiteral("branches")},
        {QStringLiteral("users.view"), access_text::kPermissionUsersView, QStringLiteral("users")},
        {QStringLiteral("users.manage"), shared_text::kManageUsers, QStringLiteral("users")},
        {QStringLiteral("settings.view"), access_text::kPermissionSettingsView,
         QStringLiteral("settings")},
        {QStringLiteral("settings.edit"), access_text::kPermissionSettingsEdit,
         QStringLiteral("settings")},
        {QStringLiteral("sync.view"), access_text::kPermissionSyncView, QStringLiteral("sync")},
        {QStringLiteral("sync.transfer"), access_text::kPermissionSyncTransfer,
         QStringLiteral("sync")},
        {QStringLiteral("audit.view"), access_text::kPermissionAuditView, QStringLiteral("audit")},
        {QStringLiteral("companies.view"), access_text::kPermissionCompaniesView,
         QStringLiteral("companies")},
        {QStringLiteral("wexa.companies.manage"), access_text::kPermissionWexaCompaniesManage,
         QStringLiteral("wexa")},
    };
    return list;
}

// The administrator roles follow the catalogue, so a new permission reaches them
// without touching this list; the others grant exactly what is written here.
QList<WexaRoleDef> buildRoles() {
    QStringList managerSet = PermissionCatalog::allClientPermissions();
    managerSet.removeAll(QStringLiteral("users.manage"));
    return {
        {QString(role_code::kClientAdmin), shared_text::kSystemAdministrator,
         PermissionCatalog::allClientPermissions(), false},
        {QString(role_code::kManager), access_text::kRoleManager, managerSet, false},
        {QString(role_code::kAccountant),
         access_text::kRoleAccountant,
         {QStringLiteral("dashboard.view"),
          QStringLiteral("sales.view"),
          QStringLiteral("purchase.view"),
          QStringLiteral("customers.view"),
          QStringLiteral("suppliers.view"),
          QStringLiteral("payments.view"),
          QStringLiteral("payments.create"),
          QStringLiteral("payments.edit"),
          QStringLiteral("payments.delete"),
          QStringLiteral("partners.view"),
          QStringLiteral("assets.view"),
          QStringLiteral("assets.create"),
          QStringLiteral("assets.edit"),
          QStringLiteral("reports.view"),
          QStringLiteral("accounts.view"),
          QStringLiteral("accounts.create"),
          QStringLiteral("accounts.edit"),
          QStringLiteral("accounts.delete"),
          QStringLiteral("accounting.post"),
          QStringLiteral("bank_accounts.view"),
          QStringLiteral("bank_accounts.manage"),
          QStringLiteral("inventory.view"),
          QStringLiteral("pharmacy.view"),
          QStringLiteral("branches.view"),
          QStringLiteral("sync.view"),
          QStringLiteral("sync.transfer"),
          QStringLiteral("audit.view")},
         false},
        {QString(role_code::kPharmacist),
         access_text::kRolePharmacist,
         {QStringLiteral("dashboard.view"),   QStringLiteral("sales.view"),
          QStringLiteral("sales.create"),     QStringLiteral("sales.edit"),
          QStringLiteral("customers.view"),   QStringLiteral("customers.create"),
          QStringLiteral("customers.edit"),   QStringLiteral("purchase.view"),
          QStringLiteral("suppliers.view"),   QStringLiteral("inventory.view"),
          QStringLiteral("inventory.create"), QStringLiteral("inventory.edit"),
          QStringLiteral("pharmacy.view"),    QStringLiteral("pharmacy.create"),
          QStringLiteral("pharmacy.edit"),    QStringLiteral("payments.view"),
          QStringLiteral("reports.view"),     QStringLiteral("branches.view"),
          QStringLiteral("sync.view"),        QStringLiteral("sync.transfer")},
         false},
        {QString(role_code::kCashier),
         access_text::kRoleCashier,
         {QStringLiteral("dashboard.view"), QStringLiteral("sales.view"),
          QStringLiteral("sales.create"), QStringLiteral("customers.view"),
          QStringLiteral("customers.create"), QStringLiteral("inventory.view"),
          QStringLiteral("pharmacy.view"), QStringLiteral("payments.view"),
          QStringLiteral("branches.view"), QStringLiteral("sync.view")},
         false},
        {QString(role_code::kInventoryClerk),
         access_text::kRoleInventoryClerk,
         {QStringLiteral("dashboard.view"), QStringLiteral("purchase.view"),
          QStringLiteral("purchase.create"), QStringLiteral("suppliers.view"),
          QStringLiteral("suppliers.create"), QStringLiteral("inventory.view"),
          QStringLiteral("inventory.create"), QStringLiteral("inventory.edit"),
          QStringLiteral("inventory.adjust"), QStringLiteral("inventory.transfer"),
          QStringLiteral("pharmacy.view"), QStringLiteral("pharmacy.create"),
          QStringLiteral("pharmacy.edit"), QStringLiteral("reports.view"),
          QStringLiteral("branches.view"), QStringLiteral("sync.view"),
          QStringLiteral("sync.transfer")},
         false},
        {QString(role_code::kWexaSuperAdmin),
         access_text::kRoleWexaSuperAdmin,
         {QStringLiteral("wexa.companies.manage"), QStringLiteral("companies.view")},
         true},
    };
}

}  // namespace

const QList<WexaPermissionDef>& PermissionCatalog::permissions() {
    return catalogue();
}

const QStringList& PermissionCatalog::allClientPermissions() {
    static const QStringList names = [] {
        QStringList list;
        for (const auto& permission : catalogue()) {
            if (!isVendorOnly(permission.name)) {
                list.append(permission.name);
            }
        }
        return list;
    }();
    return names;
}

const QList<WexaRoleDef>& PermissionCatalog::roles() {
    static const QList<WexaRoleDef> list = buildRoles();
    return list;
}

QString PermissionCatalog::normalizeRole(const QString& role) {
    const QString value = role.trimmed().toLower();
    if (value == QLatin1String("admin") || value == role_code::kClientAdmin) {
        return role_code::kClientAdmin;
    }
    if (value == QLatin1String("sales") || value == role_code::kPharmacist) {
        return role_code::kPharmacist;
    }
    if (value == QLatin1String("inventory") || value == role_code::kInventoryClerk) {
        return role_code::kInventoryClerk;
    }
    for (const QLatin1String code :
         {role_code::kManager, role_code::kAccountant, role_code::kCashier,
          role_code::kWexaSuperAdmin, role_code::kCustomer}) {
        if (value == code) {
            return code;
        }
    }
    return role_code::kCashier;
}

QString PermissionCatalog::roleLabel(const QString& code) {
    for (const auto& role : roles()) {
        if (role.code == code) {
            return role.name;
        }
    }
    return code;
}

bool PermissionCatalog::isVendorOnly(const QString& permissionName) {
    const QString name = permissionName.trimmed().toLower();
    return name.startsWith(QLatin1String("wexa.")) || name == QLatin1String("companies.view");
}

}  // namespace wexa
