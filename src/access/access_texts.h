#pragma once

#include "support/shared_texts.h"

#include <QString>

// The messages of sign-in, the authorization guard and user administration,
// exactly as the users see them.
namespace wexa::access_text {

inline const QString kPasswordTooShort =
    QStringLiteral("كلمة المرور يجب أن تكون 8 خانات على الأقل");
inline const QString kPasswordNeedsLettersAndDigits =
    QStringLiteral("كلمة المرور يجب أن تحتوي حروفاً وأرقاماً");
inline const QString kPasswordContainsUsername =
    QStringLiteral("كلمة المرور لا يجب أن تحتوي اسم المستخدم");
inline const QString kUnknownRolePrefix = QStringLiteral("الدور غير معروف: ");
inline const QString kCannotGrantWexaRole = QStringLiteral("لا يمكن منح دور WEXA من حساب عميل");
inline const QString kUsersAlreadySetUp =
    QStringLiteral("تم إعداد مستخدمين مسبقاً؛ لا يمكن تشغيل إعداد أول مرة");
inline const QString& kDefaultAdminFullName = shared_text::kSystemAdministrator;
inline const QString kNoPermissionToChangePassword =
    QStringLiteral("لا توجد صلاحية لتغيير كلمة المرور");
inline const QString kUserNotFound = QStringLiteral("المستخدم غير موجود");
inline const QString kCurrentPasswordWrong = QStringLiteral("كلمة المرور الحالية غير صحيحة");
inline const QString kSignInRequired = QStringLiteral("يجب تسجيل الدخول لتنفيذ العملية");
inline const QString& kActorMismatch = shared_text::kActorMismatch;
inline const QString kNoPermissionPrefix = QStringLiteral("لا توجد صلاحية: ");
inline const QString& kNoPermissionToManageUsers = shared_text::kNoPermissionToManageUsers;
inline const QString kCannotManageWexaAccount =
    QStringLiteral("لا يمكن إدارة حساب WEXA من حساب عميل");
inline const QString kCannotGrantWexaAdminRole =
    QStringLiteral("دور إدارة WEXA لا يمكن منحه من حساب عميل");
inline const QString kPasswordRequired = QStringLiteral("كلمة المرور مطلوبة");
inline const QString& kCannotDeleteCurrentUser = shared_text::kCannotDeleteCurrentUser;
inline const QString kCannotDeleteMainAdmin = QStringLiteral("ممنوع حذف المستخدم الرئيسي admin");
inline const QString kCannotGrantWexaPermissions =
    QStringLiteral("لا يمكن منح صلاحيات WEXA الداخلية من حساب عميل");
// Values a caller may not write, and a blank or taken user name.
inline const QString kFieldNotAllowedPrefix =
    QStringLiteral("لا يمكن تعديل هذا الحقل من إدارة المستخدمين: ");
inline const QString kFieldRepeatedPrefix = QStringLiteral("حقل مكرر في بيانات المستخدم: ");
inline const QString& kUsernameRequired = shared_text::kUsernameRequired;
inline const QString kUsernameTaken = QStringLiteral("اسم المستخدم مستخدم مسبقاً، اختر اسماً آخر");

// What the permission checklist shows for each permission, in catalogue order.
inline const QString kPermissionDashboardView = QStringLiteral("عرض اللوحة");
inline const QString kPermissionSalesView = QStringLiteral("عرض البيع");
inline const QString kPermissionSalesCreate = QStringLiteral("إضافة بيع");
inline const QString kPermissionSalesEdit = QStringLiteral("تعديل بيع");
inline const QString kPermissionSalesDelete = QStringLiteral("حذف بيع");
inline const QString kPermissionSalesDiscountOverride = QStringLiteral("تجاوز حدود الخصم");
inline const QString kPermissionCustomersView = QStringLiteral("عرض الزبائن");
inline const QString kPermissionCustomersCreate = QStringLiteral("إضافة زبون");
inline const QString kPermissionCustomersEdit = QStringLiteral("تعديل زبون");
inline const QString kPermissionCustomersDelete = QStringLiteral("حذف زبون");
inline const QString kPermissionPurchaseView = QStringLiteral("عرض الشراء");
inline const QString kPermissionPurchaseCreate = QStringLiteral("إضافة شراء");
inline const QString kPermissionPurchaseEdit = QStringLiteral("تعديل شراء");
inline const QString kPermissionPurchaseDelete = QStringLiteral("حذف شراء");
inline const QString kPermissionSuppliersView = QStringLiteral("عرض الموردين");
inline const QString kPermissionSuppliersCreate = QStringLiteral("إضافة مورد");
inline const QString kPermissionSuppliersEdit = QStringLiteral("تعديل مورد");
inline const QString kPermissionSuppliersDelete = QStringLiteral("حذف مورد");
inline const QString kPermissionInventoryView = QStringLiteral("عرض المخزون");
inline const QString kPermissionInventoryCreate = QStringLiteral("إضافة مخزون");
inline const QString kPermissionInventoryEdit = QStringLiteral("تعديل مخزون");
inline const QString kPermissionInventoryDelete = QStringLiteral("حذف مخزون");
inline const QString kPermissionInventoryAdjust = QStringLiteral("تسوية المخزون");
inline const QString kPermissionInventoryTransfer = QStringLiteral("تحويل مخزون بين الفروع");
inline const QString kPermissionPharmacyView = QStringLiteral("عرض بطاقة الدواء والدفعات");
inline const QString kPermissionPharmacyCreate = QStringLiteral("إضافة بطاقة دواء/دفعة");
inline const QString kPermissionPharmacyEdit = QStringLiteral("تعديل بطاقة الدواء والدفعات");
inline const QString kPermissionPharmacyDelete = QStringLiteral("حذف/إلغاء بيانات دوائية");
inline const QString kPermissionEmployeesView = QStringLiteral("عرض الموظفين");
inline const QString kPermissionEmployeesCreate = QStringLiteral("إضافة موظف");
inline const QString kPermissionEmployeesEdit = QStringLiteral("تعديل موظف");
inline const QString kPermissionEmployeesDelete = QStringLiteral("حذف موظف");
inline const QString kPermissionPaymentsView = QStringLiteral("عرض السندات");
inline const QString kPermissionPaymentsCreate = QStringLiteral("إضافة سند");
inline const QString kPermissionPaymentsEdit = QStringLiteral("تعديل سند");
inline const QString kPermissionPaymentsDelete = QStringLiteral("حذف سند");
inline const QString kPermissionPartnersView = QStringLiteral("عرض الشركاء");
inline const QString& kPermissionPartnersCreate = shared_text::kAddPartner;
inline const QString kPermissionPartnersEdit = QStringLiteral("تعديل شريك");
inline const QString kPermissionAssetsView = QStringLiteral("عرض الأصول");
inline const QString kPermissionAssetsCreate = QStringLiteral("إضافة أصل");
inline const QString kPermissionAssetsEdit = QStringLiteral("تعديل أصل");
inline const QString kPermissionAssetsDelete = QStringLiteral("حذف أصل");
inline const QString& kPermissionDaycloseView = shared_text::kDayClose;
inline const QString kPermissionReportsView = QStringLiteral("عرض التقارير");
inline const QString kPermissionAccountsView = QStringLiteral("عرض الحسابات");
inline const QString kPermissionAccountsCreate = QStringLiteral("إضافة حساب");
inline const QString kPermissionAccountsEdit = QStringLiteral("تعديل حساب");
inline const QString kPermissionAccountsDelete = QStringLiteral("حذف حساب");
inline const QString kPermissionAccountingPost = QStringLiteral("ترحيل القيود المحاسبية");
inline const QString kPermissionBankAccountsView = QStringLiteral("عرض الحسابات البنكية");
inline const QString kPermissionBankAccountsManage = QStringLiteral("إدارة الحسابات البنكية");
inline const QString kPermissionBranchesView = QStringLiteral("عرض الفروع");
inline const QString kPermissionBranchesManage = QStringLiteral("إدارة الفروع");
inline const QString kPermissionBranchesAssignUsers = QStringLiteral("تحديد فروع المستخدمين");
inline const QString kPermissionUsersView = QStringLiteral("عرض المستخدمين");
inline const QString& kPermissionUsersManage = shared_text::kManageUsers;
inline const QString kPermissionSettingsView = QStringLiteral("عرض الإعدادات");
inline const QString kPermissionSettingsEdit = QStringLiteral("تعديل الإعدادات");
inline const QString kPermissionSyncView = QStringLiteral("عرض حالة المزامنة");
inline const QString kPermissionSyncTransfer = QStringLiteral("تنفيذ الترحيل/المزامنة");
inline const QString kPermissionAuditView = QStringLiteral("عرض سجل التدقيق");
inline const QString kPermissionCompaniesView = QStringLiteral("عرض الشركات - WEXA فقط");
inline const QString kPermissionWexaCompaniesManage =
    QStringLiteral("إدارة شركات العملاء - WEXA فقط");

// The names of the built-in roles.
inline const QString& kRoleClientAdmin = shared_text::kSystemAdministrator;
inline const QString kRoleManager = QStringLiteral("المدير");
inline const QString kRoleAccountant = QStringLiteral("المحاسب");
inline const QString kRolePharmacist = QStringLiteral("الصيدلي");
inline const QString kRoleCashier = QStringLiteral("الكاشير");
inline const QString kRoleInventoryClerk = QStringLiteral("مسؤول المخزون");
inline const QString kRoleWexaSuperAdmin = QStringLiteral("WEXA Super Admin");

}  // namespace wexa::access_text
