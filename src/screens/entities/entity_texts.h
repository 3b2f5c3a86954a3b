#pragma once

#include <QString>

// The texts of the records screen, copied from the system's own wording.
namespace wexa::entities_text {

inline const QString kCustomersTitle = QStringLiteral("الزبائن");
inline const QString kCustomersFormTitle = QStringLiteral("بيانات الزبون");
inline const QString kStatementLabel = QStringLiteral("📄 كشف حساب");
inline const QString kCustomerStatementHint = QStringLiteral("فتح كشف حساب الزبون");
inline const QString kCustomerInvoicesLabel = QStringLiteral("🧾 فواتير الزبون");
inline const QString kCustomerInvoicesHint = QStringLiteral("فتح أرشيف فواتير الزبون");
inline const QString kSalesInvoiceLabel = QStringLiteral("🧾 فاتورة بيع");
inline const QString kSalesInvoiceHint = QStringLiteral("افتح نقطة البيع من القائمة الجانبية");
inline const QString kCustomerVouchersLabel = QStringLiteral("💵 سندات الزبون");
inline const QString kCustomerVouchersHint =
    QStringLiteral("افتح سندات الزبون من مركز الخزينة والمصروفات");
inline const QString kSuppliersTitle = QStringLiteral("الموردين");
inline const QString kSuppliersFormTitle = QStringLiteral("بيانات المورد");
inline const QString kSupplierStatementHint = QStringLiteral("فتح كشف حساب المورد");
inline const QString kSupplierInvoicesLabel = QStringLiteral("🧾 فواتير المورد");
inline const QString kSupplierInvoicesHint = QStringLiteral("فتح أرشيف فواتير المورد");
inline const QString kPurchaseInvoiceLabel = QStringLiteral("🧾 فاتورة شراء");
inline const QString kPurchaseInvoiceHint =
    QStringLiteral("افتح مشتريات الأدوية من القائمة الجانبية");
inline const QString kSupplierVouchersLabel = QStringLiteral("💵 سندات المورد");
inline const QString kSupplierVouchersHint =
    QStringLiteral("افتح سندات المورد من مركز الخزينة والمصروفات");
inline const QString kEmployeesTitle = QStringLiteral("فريق الصيدلية");
inline const QString kEmployeesFormTitle = QStringLiteral("بيانات الموظف");
inline const QString kEmployeeStatementHint = QStringLiteral("فتح كشف حساب الموظف");
inline const QString kEmployeeVoucherLabel = QStringLiteral("💵 سند موظف");
inline const QString kEmployeeVoucherHint = QStringLiteral("إنشاء سند للموظف");
inline const QString kExpensesTitle = QStringLiteral("المصاريف");
inline const QString kExpensesFormTitle = QStringLiteral("بيانات المصروف");
inline const QString kExpensesSubtitle =
    QStringLiteral("تسجيل وإدارة المصاريف وربط النقدي بالصندوق والبنكي بالحساب البنكي");
inline const QString kNoCreateRight = QStringLiteral("لا توجد صلاحية للإضافة");
inline const QString kCreditLimitHint = QStringLiteral("0 = بدون حد، ويظهر تنبيه عند تجاوزه");
inline const QString kRequiredHint = QStringLiteral("مطلوب");
inline const QString kNoEditRight = QStringLiteral("لا توجد صلاحية للتعديل");
inline const QString kRequiredSuffix = QStringLiteral(" مطلوب");
inline const QString kAddTitle = QStringLiteral("تأكيد الإضافة");
inline const QString kAddMessage = QStringLiteral("هل تريد إضافة السجل الجديد وحفظ البيانات؟");
inline const QString kAddConfirm = QStringLiteral("إضافة وحفظ");
inline const QString kEditTitle = QStringLiteral("تأكيد التعديل");
inline const QString kEditMessagePrefix = QStringLiteral("هل تريد حفظ التعديلات على السجل رقم ");
inline const QString kQuestionMark = QStringLiteral("؟");
inline const QString kEditConfirm = QStringLiteral("حفظ التعديل");
inline const QString kAddedPrefix = QStringLiteral("تمت الإضافة رقم ");
inline const QString kSaved = QStringLiteral("تم الحفظ");
inline const QString kSaveFailedPrefix = QStringLiteral("فشل الحفظ: ");
inline const QString kNoDeleteRight = QStringLiteral("لا توجد صلاحية للحذف");
inline const QString kDeleteTitle = QStringLiteral("تأكيد الحذف");
inline const QString kDeleteMessagePrefix = QStringLiteral("حذف السجل رقم ");
inline const QString kCancel = QStringLiteral("إلغاء");
inline const QString kDelete = QStringLiteral("حذف");
inline const QString kDeleteFailedPrefix = QStringLiteral("فشل الحذف: ");
inline const QString kChooseRecordFirst = QStringLiteral("اختر سجلاً أولاً");
inline const QString kMatchStatement = QStringLiteral("كشف حساب");
inline const QString kMatchInvoices = QStringLiteral("فواتير");
inline const QString kNoSalesView = QStringLiteral("لا توجد صلاحية لعرض فواتير البيع");
inline const QString kMatchSalesInvoice = QStringLiteral("فاتورة بيع");
inline const QString kNoSalesCreate = QStringLiteral("لا توجد صلاحية لإنشاء فاتورة بيع");
inline const QString kMatchVoucher = QStringLiteral("سند");
inline const QString kNoVoucherCreate = QStringLiteral("لا توجد صلاحية لإنشاء سند");
inline const QString kNoPurchaseView = QStringLiteral("لا توجد صلاحية لعرض فواتير الشراء");
inline const QString kMatchPurchaseInvoice = QStringLiteral("فاتورة شراء");
inline const QString kNoPurchaseCreate = QStringLiteral("لا توجد صلاحية لإنشاء فاتورة شراء");
inline const QString kNewSalesInvoiceBar = QStringLiteral("فاتورة بيع جديدة");
inline const QString kNewPurchaseInvoiceBar = QStringLiteral("فاتورة شراء جديدة");
inline const QString kNewPaymentVoucherBar = QStringLiteral("سند صرف جديد");
inline const QString kNewReceiptVoucherBar = QStringLiteral("سند قبض جديد");
inline const QString kPagePrefix = QStringLiteral("صفحة ");
inline const QString kShownInfix = QStringLiteral(" • ظاهر ");
inline const QString kPrevious = QStringLiteral("السابق");
inline const QString kNext = QStringLiteral("التالي");
inline const QString kNoData = QStringLiteral("لا توجد بيانات");
inline const QString kEmojiPeople = QStringLiteral("👥");
inline const QString kEmojiShipping = QStringLiteral("🚚");
inline const QString kEmojiBadge = QStringLiteral("👷");
inline const QString kEmojiApartment = QStringLiteral("🏗️");
inline const QString kEmojiAdmin = QStringLiteral("👤");
inline const QString kEmojiMoneyOff = QStringLiteral("💸");
inline const QString kSearchHint = QStringLiteral("بحث سريع");
inline const QString kRefresh = QStringLiteral("⟳ تحديث");
inline const QString kNew = QStringLiteral("➕ جديد (F4)");
inline const QString kSave = QStringLiteral("💾 حفظ (F2)");
inline const QString kDeleteButton = QStringLiteral("🗑 حذف (Del)");
inline const QString kNewRecord = QStringLiteral("سجل جديد");

// The shell's subtitles of the three record pages.
inline const QString kCustomersSubtitle =
    QStringLiteral("جدول زبائن + بيانات الزبون + اختصارات الحساب والفواتير");
inline const QString kSuppliersSubtitle =
    QStringLiteral("جدول موردين + بيانات المورد + اختصارات كشف الحساب والشراء");
inline const QString kEmployeesSubtitle =
    QStringLiteral("جدول + بيانات الموظف + حفظ/حذف واختصارات");
// "<label> غير صالح": a number field whose text does not read as a number.
inline const QString kInvalidSuffix = QStringLiteral(" غير صالح");
// A save or delete that committed, whose page could not be read again after it.
inline const QString kReloadFailedPrefix = QStringLiteral("تعذر تحميل السجلات: ");

}  // namespace wexa::entities_text
