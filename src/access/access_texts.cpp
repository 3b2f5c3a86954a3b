/*
 * Holds the wording users read when access is refused, followed by the labels of the permissions
 * and the names of the roles. Almost all of it is Arabic. Including the header first matters: a
 * const object at namespace scope is private to its file unless an extern declaration came before
 * it, so a text defined here but not declared there could not be linked from elsewhere. Texts
 * containing %1 are templates that the thrower fills with arg(); the others are thrown as they
 * stand. The texts decide nothing themselves, since the checks compare codes and permission names.
 */
#include "access/access_texts.h"

#include "support/texts_first.h"

namespace wexa::access_text {

// The 8 is fixed wording, not a placeholder, and has to agree with the limit in
// AuthService::checkPasswordRules. A password of seven characters gets this message, one of eight
// goes on to the next rule.
WEXA_TEXT_FIRST const QString kPasswordTooShort =
    QStringLiteral("كلمة المرور يجب أن تكون 8 خانات على الأقل");
// One message serves two failures: checkPasswordRules throws it when no letter is found and also
// when no digit is found, so the wording has to name both.
WEXA_TEXT_FIRST const QString kPasswordNeedsLettersAndDigits =
    QStringLiteral("كلمة المرور يجب أن تحتوي حروفاً وأرقاماً");
WEXA_TEXT_FIRST const QString kPasswordContainsUsername =
    QStringLiteral("كلمة المرور لا يجب أن تحتوي اسم المستخدم");
// %1 takes the role code that assignPrimaryRoleTx could not find in roles. A rewording has to keep
// the placeholder, or arg() has nowhere to put the code.
WEXA_TEXT_FIRST const QString kUnknownRole = QStringLiteral("الدور غير معروف: %1");
// The word عميل in these messages means the account of a client company, as opposed to the vendor.
// The customers of a shop are called زبون in the permission labels further down, so the two words
// are not interchangeable.
WEXA_TEXT_FIRST const QString kCannotGrantWexaRole =
    QStringLiteral("لا يمكن منح دور WEXA من حساب عميل");
// createInitialAdmin throws this both before and inside its transaction, so a user who loses the
// race between two first runs reads the same text as one who came late.
WEXA_TEXT_FIRST const QString kUsersAlreadySetUp =
    QStringLiteral("تم إعداد مستخدمين مسبقاً؛ لا يمكن تشغيل إعداد أول مرة");
WEXA_TEXT_FIRST const QString kNoPermissionToChangePassword =
    QStringLiteral("لا توجد صلاحية لتغيير كلمة المرور");
WEXA_TEXT_FIRST const QString kUserNotFound = QStringLiteral("المستخدم غير موجود");
// Refers to the stored password of the account being changed, which is not necessarily the account
// of the person reading the message.
WEXA_TEXT_FIRST const QString kCurrentPasswordWrong =
    QStringLiteral("كلمة المرور الحالية غير صحيحة");
WEXA_TEXT_FIRST const QString kSignInRequired = QStringLiteral("يجب تسجيل الدخول لتنفيذ العملية");
// A template: the text for %1 follows the colon at the end of the sentence, so a translation
// should leave room for it there.
WEXA_TEXT_FIRST const QString kNoPermission = QStringLiteral("لا توجد صلاحية: %1");
WEXA_TEXT_FIRST const QString kCannotManageWexaAccount =
    QStringLiteral("لا يمكن إدارة حساب WEXA من حساب عميل");
WEXA_TEXT_FIRST const QString kCannotGrantWexaAdminRole =
    QStringLiteral("دور إدارة WEXA لا يمكن منحه من حساب عميل");
WEXA_TEXT_FIRST const QString kPasswordRequired = QStringLiteral("كلمة المرور مطلوبة");
WEXA_TEXT_FIRST const QString kCannotDeleteMainAdmin =
    QStringLiteral("ممنوع حذف المستخدم الرئيسي admin");
WEXA_TEXT_FIRST const QString kCannotGrantWexaPermissions =
    QStringLiteral("لا يمكن منح صلاحيات WEXA الداخلية من حساب عميل");
// %1 names the refused field, which tells the caller which of several submitted values to remove.
WEXA_TEXT_FIRST const QString kFieldNotAllowed =
    QStringLiteral("لا يمكن تعديل هذا الحقل من إدارة المستخدمين: %1");
WEXA_TEXT_FIRST const QString kFieldRepeated = QStringLiteral("حقل مكرر في بيانات المستخدم: %1");
WEXA_TEXT_FIRST const QString kUsernameTaken =
    QStringLiteral("اسم المستخدم مستخدم مسبقاً، اختر اسماً آخر");
WEXA_TEXT_FIRST const QString kPermissionDashboardView = QStringLiteral("عرض اللوحة");
WEXA_TEXT_FIRST const QString kPermissionSalesView = QStringLiteral("عرض البيع");
WEXA_TEXT_FIRST const QString kPermissionSalesCreate = QStringLiteral("إضافة بيع");
WEXA_TEXT_FIRST const QString kPermissionSalesEdit = QStringLiteral("تعديل بيع");
WEXA_TEXT_FIRST const QString kPermissionSalesDelete = QStringLiteral("حذف بيع");
WEXA_TEXT_FIRST const QString kPermissionSalesDiscountOverride = QStringLiteral("تجاوز حدود الخصم");
// Uses زبون for a buyer, in contrast to عميل in the messages above.
WEXA_TEXT_FIRST const QString kPermissionCustomersView = QStringLiteral("عرض الزبائن");
WEXA_TEXT_FIRST const QString kPermissionCustomersCreate = QStringLiteral("إضافة زبون");
WEXA_TEXT_FIRST const QString kPermissionCustomersEdit = QStringLiteral("تعديل زبون");
WEXA_TEXT_FIRST const QString kPermissionCustomersDelete = QStringLiteral("حذف زبون");
WEXA_TEXT_FIRST const QString kPermissionPurchaseView = QStringLiteral("عرض الشراء");
WEXA_TEXT_FIRST const QString kPermissionPurchaseCreate = QStringLiteral("إضافة شراء");
WEXA_TEXT_FIRST const QString kPermissionPurchaseEdit = QStringLiteral("تعديل شراء");
WEXA_TEXT_FIRST const QString kPermissionPurchaseDelete = QStringLiteral("حذف شراء");
WEXA_TEXT_FIRST const QString kPermissionSuppliersView = QStringLiteral("عرض الموردين");
WEXA_TEXT_FIRST const QString kPermissionSuppliersCreate = QStringLiteral("إضافة مورد");
WEXA_TEXT_FIRST const QString kPermissionSuppliersEdit = QStringLiteral("تعديل مورد");
WEXA_TEXT_FIRST const QString kPermissionSuppliersDelete = QStringLiteral("حذف مورد");
WEXA_TEXT_FIRST const QString kPermissionInventoryView = QStringLiteral("عرض المخزون");
WEXA_TEXT_FIRST const QString kPermissionInventoryCreate = QStringLiteral("إضافة مخزون");
WEXA_TEXT_FIRST const QString kPermissionInventoryEdit = QStringLiteral("تعديل مخزون");
WEXA_TEXT_FIRST const QString kPermissionInventoryDelete = QStringLiteral("حذف مخزون");
WEXA_TEXT_FIRST const QString kPermissionInventoryAdjust = QStringLiteral("تسوية المخزون");
WEXA_TEXT_FIRST const QString kPermissionInventoryTransfer =
    QStringLiteral("تحويل مخزون بين الفروع");
WEXA_TEXT_FIRST const QString kPermissionPharmacyView = QStringLiteral("عرض بطاقة الدواء والدفعات");
WEXA_TEXT_FIRST const QString kPermissionPharmacyCreate = QStringLiteral("إضافة بطاقة دواء/دفعة");
WEXA_TEXT_FIRST const QString kPermissionPharmacyEdit =
    QStringLiteral("تعديل بطاقة الدواء والدفعات");
WEXA_TEXT_FIRST const QString kPermissionPharmacyDelete = QStringLiteral("حذف/إلغاء بيانات دوائية");
WEXA_TEXT_FIRST const QString kPermissionEmployeesView = QStringLiteral("عرض الموظفين");
WEXA_TEXT_FIRST const QString kPermissionEmployeesCreate = QStringLiteral("إضافة موظف");
WEXA_TEXT_FIRST const QString kPermissionEmployeesEdit = QStringLiteral("تعديل موظف");
WEXA_TEXT_FIRST const QString kPermissionEmployeesDelete = QStringLiteral("حذف موظف");
WEXA_TEXT_FIRST const QString kPermissionPaymentsView = QStringLiteral("عرض السندات");
WEXA_TEXT_FIRST const QString kPermissionPaymentsCreate = QStringLiteral("إضافة سند");
WEXA_TEXT_FIRST const QString kPermissionPaymentsEdit = QStringLiteral("تعديل سند");
WEXA_TEXT_FIRST const QString kPermissionPaymentsDelete = QStringLiteral("حذف سند");
WEXA_TEXT_FIRST const QString kPermissionPartnersView = QStringLiteral("عرض الشركاء");
WEXA_TEXT_FIRST const QString kPermissionPartnersEdit = QStringLiteral("تعديل شريك");
WEXA_TEXT_FIRST const QString kPermissionAssetsView = QStringLiteral("عرض الأصول");
WEXA_TEXT_FIRST const QString kPermissionAssetsCreate = QStringLiteral("إضافة أصل");
WEXA_TEXT_FIRST const QString kPermissionAssetsEdit = QStringLiteral("تعديل أصل");
WEXA_TEXT_FIRST const QString kPermissionAssetsDelete = QStringLiteral("حذف أصل");
WEXA_TEXT_FIRST const QString kPermissionReportsView = QStringLiteral("عرض التقارير");
WEXA_TEXT_FIRST const QString kPermissionAccountsView = QStringLiteral("عرض الحسابات");
WEXA_TEXT_FIRST const QString kPermissionAccountsCreate = QStringLiteral("إضافة حساب");
WEXA_TEXT_FIRST const QString kPermissionAccountsEdit = QStringLiteral("تعديل حساب");
WEXA_TEXT_FIRST const QString kPermissionAccountsDelete = QStringLiteral("حذف حساب");
// Here ترحيل means posting journal entries. The label of kPermissionSyncTransfer uses the same
// word for moving data during synchronisation, so a search and replace on it would mix two
// meanings.
WEXA_TEXT_FIRST const QString kPermissionAccountingPost = QStringLiteral("ترحيل القيود المحاسبية");
WEXA_TEXT_FIRST const QString kPermissionBankAccountsView = QStringLiteral("عرض الحسابات البنكية");
WEXA_TEXT_FIRST const QString kPermissionBankAccountsManage =
    QStringLiteral("إدارة الحسابات البنكية");
WEXA_TEXT_FIRST const QString kPermissionBranchesView = QStringLiteral("عرض الفروع");
WEXA_TEXT_FIRST const QString kPermissionBranchesManage = QStringLiteral("إدارة الفروع");
WEXA_TEXT_FIRST const QString kPermissionBranchesAssignUsers =
    QStringLiteral("تحديد فروع المستخدمين");
WEXA_TEXT_FIRST const QString kPermissionUsersView = QStringLiteral("عرض المستخدمين");
WEXA_TEXT_FIRST const QString kPermissionSettingsView = QStringLiteral("عرض الإعدادات");
WEXA_TEXT_FIRST const QString kPermissionSettingsEdit = QStringLiteral("تعديل الإعدادات");
WEXA_TEXT_FIRST const QString kPermissionSyncView = QStringLiteral("عرض حالة المزامنة");
WEXA_TEXT_FIRST const QString kPermissionSyncTransfer = QStringLiteral("تنفيذ الترحيل/المزامنة");
WEXA_TEXT_FIRST const QString kPermissionAuditView = QStringLiteral("عرض سجل التدقيق");
// The suffix saying that this is for the vendor alone is only information for the reader. The
// restriction itself comes from auth_storage::vendorOnlyPermissionIds, which picks out
// companies.view by name, whatever this label says.
WEXA_TEXT_FIRST const QString kPermissionCompaniesView = QStringLiteral("عرض الشركات - WEXA فقط");
WEXA_TEXT_FIRST const QString kPermissionWexaCompaniesManage =
    QStringLiteral("إدارة شركات العملاء - WEXA فقط");
// Role names are for display. AuthService looks roles up by roles.code, so rewording a name here
// leaves its lookups unchanged.
WEXA_TEXT_FIRST const QString kRoleManager = QStringLiteral("المدير");
WEXA_TEXT_FIRST const QString kRoleAccountant = QStringLiteral("المحاسب");
WEXA_TEXT_FIRST const QString kRolePharmacist = QStringLiteral("الصيدلي");
WEXA_TEXT_FIRST const QString kRoleCashier = QStringLiteral("الكاشير");
WEXA_TEXT_FIRST const QString kRoleInventoryClerk = QStringLiteral("مسؤول المخزون");
// Written in Latin letters, unlike the other role names.
WEXA_TEXT_FIRST const QString kRoleWexaSuperAdmin = QStringLiteral("WEXA Super Admin");

}  // namespace wexa::access_text
