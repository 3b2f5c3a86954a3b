#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the records screen, copied from the system's own wording.
namespace wexa::entities_text {

inline const QString& kCustomersTitle = ui_text::kCustomersTitle;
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
inline const QString& kSuppliersTitle = ui_text::kSuppliersTitle;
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
inline const QString& kEmployeesTitle = ui_text::kEmployeesTitle;
inline const QString kEmployeesFormTitle = QStringLiteral("بيانات الموظف");
inline const QString kEmployeeStatementHint = QStringLiteral("فتح كشف حساب الموظف");
inline const QString kEmployeeVoucherLabel = QStringLiteral("💵 سند موظف");
inline const QString kEmployeeVoucherHint = QStringLiteral("إنشاء سند للموظف");
inline const QString& kExpensesTitle = ui_text::kSecExpensesTitle;
inline const QString& kExpensesFormTitle = ui_text::kExpensesFormTitle;
inline const QString& kExpensesSubtitle = ui_text::kExpensesSubtitle;
inline const QString kNoCreateRight = QStringLiteral("لا توجد صلاحية للإضافة");
inline const QString kCreditLimitHint = QStringLiteral("0 = بدون حد، ويظهر تنبيه عند تجاوزه");
inline const QString& kRequiredHint = ui_text::kRequiredHint;
inline const QString& kNoEditRight = ui_text::kNoEditRight;
inline const QString& kRequiredSuffix = ui_text::kRequiredSuffix;
inline const QString& kAddTitle = ui_text::kConfirmAddTitle;
inline const QString kAddMessage = QStringLiteral("هل تريد إضافة السجل الجديد وحفظ البيانات؟");
inline const QString& kAddConfirm = ui_text::kAddConfirm;
inline const QString& kEditTitle = ui_text::kEditTitle;
inline const QString& kEditMessagePrefix = ui_text::kEditMessagePrefix;
inline const QString& kQuestionMark = ui_text::kQuestionMark;
inline const QString& kEditConfirm = ui_text::kEditConfirm;
inline const QString kAddedPrefix = QStringLiteral("تمت الإضافة رقم ");
inline const QString& kSaved = ui_text::kSaved;
inline const QString& kSaveFailedPrefix = ui_text::kSaveFailedPrefix;
inline const QString kNoDeleteRight = QStringLiteral("لا توجد صلاحية للحذف");
inline const QString& kDeleteTitle = ui_text::kDeleteTitle;
inline const QString& kDeleteMessagePrefix = ui_text::kDeleteMessagePrefix;
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kDelete = ui_text::kDelete;
inline const QString& kDeleteFailedPrefix = ui_text::kDeleteFailedPrefix;
inline const QString kChooseRecordFirst = QStringLiteral("اختر سجلاً أولاً");
inline const QString kMatchStatement = QStringLiteral("كشف حساب");
inline const QString kMatchInvoices = QStringLiteral("فواتير");
inline const QString kNoSalesView = QStringLiteral("لا توجد صلاحية لعرض فواتير البيع");
inline const QString& kMatchSalesInvoice = ui_text::kMatchSalesInvoice;
inline const QString& kNoSalesCreate = ui_text::kNoSalesCreate;
inline const QString& kMatchVoucher = ui_text::kMatchVoucher;
inline const QString& kNoVoucherCreate = ui_text::kNoVoucherCreate;
inline const QString kNoPurchaseView = QStringLiteral("لا توجد صلاحية لعرض فواتير الشراء");
inline const QString& kMatchPurchaseInvoice = ui_text::kMatchPurchaseInvoice;
inline const QString& kNoPurchaseCreate = ui_text::kNoPurchaseCreate;
inline const QString& kNewSalesInvoiceBar = shared_text::kSaleNotificationTitle;
inline const QString kNewPurchaseInvoiceBar = QStringLiteral("فاتورة شراء جديدة");
inline const QString kNewPaymentVoucherBar = QStringLiteral("سند صرف جديد");
inline const QString kNewReceiptVoucherBar = QStringLiteral("سند قبض جديد");
inline const QString& kPagePrefix = ui_text::kPagePrefix;
inline const QString kShownInfix = QStringLiteral(" • ظاهر ");
inline const QString& kPrevious = ui_text::kPrevious;
inline const QString& kNext = ui_text::kNext;
inline const QString& kNoData = ui_text::kNoData;
inline const QString kEmojiPeople = QStringLiteral("👥");
inline const QString kEmojiShipping = QStringLiteral("🚚");
inline const QString kEmojiBadge = QStringLiteral("👷");
inline const QString kEmojiApartment = QStringLiteral("🏗️");
inline const QString kEmojiAdmin = QStringLiteral("👤");
inline const QString kEmojiMoneyOff = QStringLiteral("💸");
inline const QString& kSearchHint = ui_text::kSearchHint;
inline const QString& kRefresh = ui_text::kRefreshMarked;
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
