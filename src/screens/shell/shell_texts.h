#pragma once

#include <QString>

// The texts of the main shell and the table screens, exactly as the users see them.
namespace wexa::shell_text {

inline const QString kPageDashboard = QStringLiteral("لوحة الصيدلية");
inline const QString kPageSales = QStringLiteral("نقطة البيع");
inline const QString kPageCustomers = QStringLiteral("الزبائن");
inline const QString kPagePurchases = QStringLiteral("مشتريات الأدوية");
inline const QString kPageSuppliers = QStringLiteral("الموردين");
inline const QString kPagePharmacy = QStringLiteral("الأدوية والمخزون");
inline const QString kPageInventory = QStringLiteral("المخازن والجرد");
inline const QString kPageEmployees = QStringLiteral("فريق الصيدلية");
inline const QString kPagePaymentsCenter = QStringLiteral("الخزينة والمصروفات");
inline const QString kPageAccountingCenter = QStringLiteral("المالية والتقارير");
inline const QString kPageUsers = QStringLiteral("المستخدمون والصلاحيات");
inline const QString kPageCompaniesYears = QStringLiteral("إدارة WEXA");
inline const QString kPageSystemSettings = QStringLiteral("إعدادات الصيدلية");
inline const QString kNoPermissions = QStringLiteral("لا توجد صلاحيات لهذا المستخدم");
inline const QString kSignOut = QStringLiteral("تسجيل الخروج");
inline const QString kNoAllowedBranch = QStringLiteral("لا يوجد فرع مسموح");
inline const QString kBranchLoadFailed = QStringLiteral("تعذر تحميل الفرع");
inline const QString kChooseBranch = QStringLiteral("اختيار الفرع");
inline const QString kChooseBranchHint = QStringLiteral("ستُسجل الحركات الجديدة على الفرع المحدد.");
inline const QString kCurrentBranchPrefix = QStringLiteral("الفرع الحالي: ");
inline const QString kDefaultBusinessName = QStringLiteral("WEXA Pharmacy");
inline const QString kCurrentUser = QStringLiteral("المستخدم الحالي");
inline const QString kBack = QStringLiteral("رجوع");
inline const QString kChangeBranch = QStringLiteral("تغيير الفرع");
inline const QString kMenu = QStringLiteral("القائمة");
inline const QString kSubContextSeparator = QStringLiteral(" • ");
inline const QString kAddTitle = QStringLiteral("تأكيد الإضافة");
inline const QString kAddMessage = QStringLiteral("هل تريد إضافة هذا السجل وحفظ البيانات؟");
inline const QString kAddConfirm = QStringLiteral("إضافة وحفظ");
inline const QString kEditTitle = QStringLiteral("تأكيد التعديل");
inline const QString kEditMessagePrefix = QStringLiteral("هل تريد حفظ التعديلات على السجل رقم ");
inline const QString kQuestionMark = QStringLiteral("؟");
inline const QString kEditConfirm = QStringLiteral("حفظ التعديل");
inline const QString kSaveFailedPrefix = QStringLiteral("فشل الحفظ: ");
inline const QString kDeleteTitle = QStringLiteral("تأكيد الحذف");
inline const QString kDeleteMessagePrefix = QStringLiteral("حذف السجل رقم ");
inline const QString kCancel = QStringLiteral("إلغاء");
inline const QString kDelete = QStringLiteral("حذف");
inline const QString kDeleteFailedPrefix = QStringLiteral("فشل الحذف: ");
inline const QString kRequiredHelper = QStringLiteral("مطلوب");
inline const QString kRequiredSuffix = QStringLiteral(" مطلوب");
inline const QString kSave = QStringLiteral("حفظ");
inline const QString kSearchHint = QStringLiteral("بحث سريع");
inline const QString kRefresh = QStringLiteral("تحديث");
inline const QString kAdd = QStringLiteral("إضافة");
inline const QString kEmpty = QStringLiteral("لا توجد بيانات");
inline const QString kEmptyHint = QStringLiteral("استخدم زر الإضافة أو حدّث البحث لعرض النتائج");
inline const QString kActions = QStringLiteral("إجراءات");
inline const QString kEdit = QStringLiteral("تعديل");
inline const QString kAddDialogPrefix = QStringLiteral("إضافة ");
inline const QString kEditDialogPrefix = QStringLiteral("تعديل ");
// Shown on a page whose screen this build does not have yet.
inline const QString kNotYetAvailable = QStringLiteral("هذه الصفحة غير متاحة بعد في هذا الإصدار.");

}  // namespace wexa::shell_text
