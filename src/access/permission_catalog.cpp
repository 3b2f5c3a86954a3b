#include "access/permission_catalog.h"

namespace wexa {

namespace {

// Seeded in this order, so a fresh database numbers its permissions the same way.
const QList<WexaPermissionDef>& catalogue() {
    static const QList<WexaPermissionDef> list = {
        {QStringLiteral("dashboard.view"), QStringLiteral("عرض اللوحة"),
         QStringLiteral("dashboard")},
        {QStringLiteral("sales.view"), QStringLiteral("عرض البيع"), QStringLiteral("sales")},
        {QStringLiteral("sales.create"), QStringLiteral("إضافة بيع"), QStringLiteral("sales")},
        {QStringLiteral("sales.edit"), QStringLiteral("تعديل بيع"), QStringLiteral("sales")},
        {QStringLiteral("sales.delete"), QStringLiteral("حذف بيع"), QStringLiteral("sales")},
        {QStringLiteral("sales.discount_override"), QStringLiteral("تجاوز حدود الخصم"),
         QStringLiteral("sales")},
        {QStringLiteral("customers.view"), QStringLiteral("عرض الزبائن"),
         QStringLiteral("customers")},
        {QStringLiteral("customers.create"), QStringLiteral("إضافة زبون"),
         QStringLiteral("customers")},
        {QStringLiteral("customers.edit"), QStringLiteral("تعديل زبون"),
         QStringLiteral("customers")},
        {QStringLiteral("customers.delete"), QStringLiteral("حذف زبون"),
         QStringLiteral("customers")},
        {QStringLiteral("purchase.view"), QStringLiteral("عرض الشراء"), QStringLiteral("purchase")},
        {QStringLiteral("purchase.create"), QStringLiteral("إضافة شراء"),
         QStringLiteral("purchase")},
        {QStringLiteral("purchase.edit"), QStringLiteral("تعديل شراء"), QStringLiteral("purchase")},
        {QStringLiteral("purchase.delete"), QStringLiteral("حذف شراء"), QStringLiteral("purchase")},
        {QStringLiteral("suppliers.view"), QStringLiteral("عرض الموردين"),
         QStringLiteral("suppliers")},
        {QStringLiteral("suppliers.create"), QStringLiteral("إضافة مورد"),
         QStringLiteral("suppliers")},
        {QStringLiteral("suppliers.edit"), QStringLiteral("تعديل مورد"),
         QStringLiteral("suppliers")},
        {QStringLiteral("suppliers.delete"), QStringLiteral("حذف مورد"),
         QStringLiteral("suppliers")},
        {QStringLiteral("inventory.view"), QStringLiteral("عرض المخزون"),
         QStringLiteral("inventory")},
        {QStringLiteral("inventory.create"), QStringLiteral("إضافة مخزون"),
         QStringLiteral("inventory")},
        {QStringLiteral("inventory.edit"), QStringLiteral("تعديل مخزون"),
         QStringLiteral("inventory")},
        {QStringLiteral("inventory.delete"), QStringLiteral("حذف مخزون"),
         QStringLiteral("inventory")},
        {QStringLiteral("inventory.adjust"), QStringLiteral("تسوية المخزون"),
         QStringLiteral("inventory")},
        {QStringLiteral("inventory.transfer"), QStringLiteral("تحويل مخزون بين الفروع"),
         QStringLiteral("inventory")},
        {QStringLiteral("pharmacy.view"), QStringLiteral("عرض بطاقة الدواء والدفعات"),
         QStringLiteral("pharmacy")},
        {QStringLiteral("pharmacy.create"), QStringLiteral("إضافة بطاقة دواء/دفعة"),
         QStringLiteral("pharmacy")},
        {QStringLiteral("pharmacy.edit"), QStringLiteral("تعديل بطاقة الدواء والدفعات"),
         QStringLiteral("pharmacy")},
        {QStringLiteral("pharmacy.delete"), QStringLiteral("حذف/إلغاء بيانات دوائية"),
         QStringLiteral("pharmacy")},
        {QStringLiteral("employees.view"), QStringLiteral("عرض الموظفين"),
         QStringLiteral("employees")},
        {QStringLiteral("employees.create"), QStringLiteral("إضافة موظف"),
         QStringLiteral("employees")},
        {QStringLiteral("employees.edit"), QStringLiteral("تعديل موظف"),
         QStringLiteral("employees")},
        {QStringLiteral("employees.delete"), QStringLiteral("حذف موظف"),
         QStringLiteral("employees")},
        {QStringLiteral("payments.view"), QStringLiteral("عرض السندات"),
         QStringLiteral("payments")},
        {QStringLiteral("payments.create"), QStringLiteral("إضافة سند"),
         QStringLiteral("payments")},
        {QStringLiteral("payments.edit"), QStringLiteral("تعديل سند"), QStringLiteral("payments")},
        {QStringLiteral("payments.delete"), QStringLiteral("حذف سند"), QStringLiteral("payments")},
        {QStringLiteral("partners.view"), QStringLiteral("عرض الشركاء"),
         QStringLiteral("partners")},
        {QStringLiteral("partners.create"), QStringLiteral("إضافة شريك"),
         QStringLiteral("partners")},
        {QStringLiteral("partners.edit"), QStringLiteral("تعديل شريك"), QStringLiteral("partners")},
        {QStringLiteral("assets.view"), QStringLiteral("عرض الأصول"), QStringLiteral("assets")},
        {QStringLiteral("assets.create"), QStringLiteral("إضافة أصل"), QStringLiteral("assets")},
        {QStringLiteral("assets.edit"), QStringLiteral("تعديل أصل"), QStringLiteral("assets")},
        {QStringLiteral("assets.delete"), QStringLiteral("حذف أصل"), QStringLiteral("assets")},
        {QStringLiteral("dayclose.view"), QStringLiteral("إقفال اليوم"),
         QStringLiteral("dayclose")},
        {QStringLiteral("reports.view"), QStringLiteral("عرض التقارير"), QStringLiteral("reports")},
        {QStringLiteral("accounts.view"), QStringLiteral("عرض الحسابات"),
         QStringLiteral("accounts")},
        {QStringLiteral("accounts.create"), QStringLiteral("إضافة حساب"),
         QStringLiteral("accounts")},
        {QStringLiteral("accounts.edit"), QStringLiteral("تعديل حساب"), QStringLiteral("accounts")},
        {QStringLiteral("accounts.delete"), QStringLiteral("حذف حساب"), QStringLiteral("accounts")},
        {QStringLiteral("accounting.post"), QStringLiteral("ترحيل القيود المحاسبية"),
         QStringLiteral("accounts")},
        {QStringLiteral("bank_accounts.view"), QStringLiteral("عرض الحسابات البنكية"),
         QStringLiteral("accounts")},
        {QStringLiteral("bank_accounts.manage"), QStringLiteral("إدارة الحسابات البنكية"),
         QStringLiteral("accounts")},
        {QStringLiteral("branches.view"), QStringLiteral("عرض الفروع"), QStringLiteral("branches")},
        {QStringLiteral("branches.manage"), QStringLiteral("إدارة الفروع"),
         QStringLiteral("branches")},
        {QStringLiteral("branches.assign_users"), QStringLiteral("تحديد فروع المستخدمين"),
         QStringLiteral("branches")},
        {QStringLiteral("users.view"), QStringLiteral("عرض المستخدمين"), QStringLiteral("users")},
        {QStringLiteral("users.manage"), QStringLiteral("إدارة المستخدمين والصلاحيات"),
         QStringLiteral("users")},
        {QStringLiteral("settings.view"), QStringLiteral("عرض الإعدادات"),
         QStringLiteral("settings")},
        {QStringLiteral("settings.edit"), QStringLiteral("تعديل الإعدادات"),
         QStringLiteral("settings")},
        {QStringLiteral("sync.view"), QStringLiteral("عرض حالة المزامنة"), QStringLiteral("sync")},
        {QStringLiteral("sync.transfer"), QStringLiteral("تنفيذ الترحيل/المزامنة"),
         QStringLiteral("sync")},
        {QStringLiteral("audit.view"), QStringLiteral("عرض سجل التدقيق"), QStringLiteral("audit")},
        {QStringLiteral("companies.view"), QStringLiteral("عرض الشركات - WEXA فقط"),
         QStringLiteral("companies")},
        {QStringLiteral("wexa.companies.manage"), QStringLiteral("إدارة شركات العملاء - WEXA فقط"),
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
        {QString(role_code::kClientAdmin), QStringLiteral("مدير النظام"),
         PermissionCatalog::allClientPermissions(), false},
        {QString(role_code::kManager), QStringLiteral("المدير"), managerSet, false},
        {QString(role_code::kAccountant),
         QStringLiteral("المحاسب"),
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
         QStringLiteral("الصيدلي"),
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
         QStringLiteral("الكاشير"),
         {QStringLiteral("dashboard.view"), QStringLiteral("sales.view"),
          QStringLiteral("sales.create"), QStringLiteral("customers.view"),
          QStringLiteral("customers.create"), QStringLiteral("inventory.view"),
          QStringLiteral("pharmacy.view"), QStringLiteral("payments.view"),
          QStringLiteral("branches.view"), QStringLiteral("sync.view")},
         false},
        {QString(role_code::kInventoryClerk),
         QStringLiteral("مسؤول المخزون"),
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
         QStringLiteral("WEXA Super Admin"),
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
