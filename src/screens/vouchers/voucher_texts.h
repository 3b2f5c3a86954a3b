#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the vouchers screens, as the screens show them.
namespace wexa::voucher_text {

// --- codes and their labels
inline const QString kReceipt = QStringLiteral("سند قبض");
inline const QString kPayment = QStringLiteral("سند صرف");
inline const QString kCustomer = QStringLiteral("زبون");
inline const QString kSupplier = QStringLiteral("مورد");
inline const QString kEmployee = QStringLiteral("موظف");
inline const QString& kOther = ui_text::kCatOther;
inline const QString kCash = QStringLiteral("نقداً");
inline const QString& kBank = shared_text::kBankShort;
inline const QString kCheque = QStringLiteral("شيك (تحت التحصيل)");
inline const QString kAdvance = QStringLiteral("سلفة موظف");
inline const QString kSalary = QStringLiteral("راتب / أجر");

// --- the new voucher form
inline const QString kNextNumberInfix = QStringLiteral(" — رقم السند التالي: ");
inline const QString kReceiptMode = QStringLiteral("✅ سند قبض");
inline const QString kPaymentMode = QStringLiteral("⛔ سند صرف");
inline const QString kVoucherDate = QStringLiteral("تاريخ السند");
inline const QString kWeekdayPrefix = QStringLiteral("اليوم: ");
inline const QString kToday = QStringLiteral("تاريخ اليوم");
inline const QString& kEntityKind = shared_text::kPartyType;
inline const QString kEmployeePayType = QStringLiteral("نوع صرف الموظف");
inline const QString& kPaymentMethod = ui_text::kPaymentMethod;
inline const QString kPaidAmount = QStringLiteral("المبلغ المدفوع");
inline const QString kSettlementDiscount = QStringLiteral("خصم تسوية");
inline const QString kBalanceDownPrefix = QStringLiteral("تنزيل الرصيد: ");
inline const QString kNotesLabel = QStringLiteral("ملاحظات:");
inline const QString& kClear = ui_text::kClearTip;
inline const QString kOtherPartyName = QStringLiteral("اسم الجهة (أخرى)");
inline const QString kPickPartyHint = QStringLiteral("اضغط لاختيار الجهة...");
inline const QString kPickTitlePrefix = QStringLiteral("اختيار ");
inline const QString kPickSearchHint = QStringLiteral("بحث مباشر بالاسم أو الهاتف أو الكود…");
inline const QString& kCancel = ui_text::kCancel;
inline const QString kNoName = QStringLiteral("بدون اسم");
inline const QString kNoResults = QStringLiteral("لا توجد نتائج");
inline const QString kExtraSeparator = QStringLiteral(" / ");
inline const QString kNoDate = QStringLiteral("—");
inline const QString kMonday = QStringLiteral("الاثنين");
inline const QString kTuesday = QStringLiteral("الثلاثاء");
inline const QString kWednesday = QStringLiteral("الأربعاء");
inline const QString kThursday = QStringLiteral("الخميس");
inline const QString kFriday = QStringLiteral("الجمعة");
inline const QString kSaturday = QStringLiteral("السبت");
inline const QString kSunday = QStringLiteral("الأحد");
inline const QString kChequeNumber = QStringLiteral("رقم الشيك *");
inline const QString kChequeBank = QStringLiteral("اسم بنك الشيك (اختياري)");
inline const QString kChequeDueDate = QStringLiteral("تاريخ الاستحقاق (YYYY-MM-DD) اختياري");
inline const QString kNotesHint = QStringLiteral("ملاحظات...");
inline const QString kClearTitle = QStringLiteral("تأكيد تفريغ السند");
inline const QString kClearMessage =
    QStringLiteral("سيتم مسح بيانات السند الحالي غير المحفوظة. هل تريد المتابعة؟");
inline const QString kClearConfirm = QStringLiteral("تفريغ السند");
inline const QString kSaveButton = QStringLiteral("حفظ السند  F2");
inline const QString& kSaving = ui_text::kSaving;
inline const QString kNoSavePermission = QStringLiteral("لا توجد صلاحية للحفظ");
inline const QString& kNoCreatePermission = ui_text::kNoVoucherCreate;
inline const QString kPartyRequired = QStringLiteral("اسم الجهة مطلوب");
inline const QString kChoosePrefix = QStringLiteral("اختر ");
inline const QString kChooseSuffix = QStringLiteral(" أولاً");
inline const QString kAmountRequired = QStringLiteral("أدخل مبلغ مدفوع أو خصم تسوية أكبر من صفر");
inline const QString& kDiscountNotAllowed = shared_text::kVoucherDiscountNotAllowed;
inline const QString kChequeNumberRequired = QStringLiteral("رقم الشيك مطلوب");
inline const QString kConfirmSaveTitle = QStringLiteral("تأكيد الحفظ");
inline const QString kConfirmSaveQuestion = QStringLiteral("هل تريد حفظ ");
inline const QString& kQuestionMark = ui_text::kQuestionMark;
inline const QString kNumberLine = QStringLiteral("رقم السند: ");
inline const QString& kDateLine = ui_text::kDraftDate;
inline const QString kPartyLine = QStringLiteral("الجهة: ");
inline const QString& kPaidLine = ui_text::kCopyPaid;
inline const QString kDiscountLine = QStringLiteral("خصم التسوية: ");
inline const QString kMethodLine = QStringLiteral("طريقة الدفع: ");
inline const QString kEmployeePayLine = QStringLiteral("نوع صرف الموظف: ");
inline const QString kSaveConfirm = QStringLiteral("حفظ السند");
inline const QString kSalaryWord = QStringLiteral("راتب");
inline const QString kJoin = QStringLiteral(" | ");
inline const QString kDiscountWord = QStringLiteral("خصم تسوية ");
inline const QString kSavedPrefix = QStringLiteral("تم حفظ ");
inline const QString kSavedNumberInfix = QStringLiteral(" ✅ رقم السند: ");
inline const QString kSaveFailedPrefix = QStringLiteral("فشل حفظ السند: ");

// --- the vouchers history
inline const QString kHistory = QStringLiteral("السجل");
inline const QString kAdminWriteOff = QStringLiteral("شطب إداري");
inline const QString kAdminEdit = QStringLiteral("تعديل إداري");
inline const QString kRefresh = QStringLiteral("🔄 تحديث");
inline const QString kHistoryTitle = QStringLiteral("📄 سجل السندات");
inline const QString kSearchHint = QStringLiteral("بحث بالاسم / الوصف ...");
inline const QString& kTypeFilter = ui_text::kColType;
inline const QString& kAll = shared_text::kAll;
inline const QString kReceiptShort = QStringLiteral("قبض");
inline const QString& kPaymentShort = shared_text::kPayOut;
inline const QString kSelectedPrefix = QStringLiteral("المحدد: سند #");
inline const QString kNoVouchers = QStringLiteral("لا توجد سندات");
inline const QString& kColumnNumber = ui_text::kColumnNumber;
inline const QString& kColumnDate = ui_text::kColDate;
inline const QString& kColumnWeekday = ui_text::kToday;
inline const QString& kColumnEntity = ui_text::kColumnParty;
inline const QString& kColumnName = ui_text::kColumnName;
inline const QString& kColumnPaid = ui_text::kSumPaid;
inline const QString& kColumnPayment = ui_text::kShowPayment;
inline const QString& kMixed = ui_text::kStatusMixed;
inline const QString kCashBox = QStringLiteral("صندوق");
inline const QString kChequeShort = QStringLiteral("شيك");
inline const QString kWithDiscount = QStringLiteral(" + خصم");
inline const QString kReasonTitle = QStringLiteral("سبب الشطب الإداري");
inline const QString kReasonLabel = QStringLiteral("اكتب سبب شطب السند");
inline const QString kReasonHint = QStringLiteral("مثال: خطأ في المبلغ / تكرار السند");
inline const QString& kConfirm = ui_text::kConfirm;
inline const QString kNoWriteOffPermission = QStringLiteral("لا توجد صلاحية للشطب الإداري للسندات");
inline const QString kSelectForWriteOff =
    QStringLiteral("اختر السند أولاً من السجل ثم اضغط شطب إداري");
inline const QString kWriteOffTitle = QStringLiteral("تأكيد الشطب الإداري");
inline const QString kWriteOffMessagePrefix = QStringLiteral("سيتم شطب السند رقم ");
inline const QString kWriteOffMessageSuffix =
    QStringLiteral("، وقد يتم إنشاء سند عكسي للحفاظ على الأثر المحاسبي. هل تريد المتابعة؟");
inline const QString kWriteOffConfirm = QStringLiteral("شطب السند");
inline const QString kWrittenOffPosted =
    QStringLiteral("تم شطب السند وإنشاء قيد/سند عكسي مخفي للحفاظ على الرصيد");
inline const QString kWrittenOff = QStringLiteral("تم شطب السند إداريًا");
inline const QString kWriteOffFailedPrefix = QStringLiteral("فشل شطب السند: ");
inline const QString kEditTitlePrefix =
    QStringLiteral("✏️ تعديل إداري للسند رقم ");
inline const QString kEditNote = QStringLiteral(
    "سيتم حفظ السبب وإخفاء السند القديم وإنشاء سند مصحح جديد للحفاظ على الأثر المحاسبي.");
inline const QString& kVoucherType = shared_text::kVoucherType;
inline const QString& kCashShort = ui_text::kCash;
inline const QString& kTotal = ui_text::kHeadTotal;
inline const QString& kReference = ui_text::kColReference;
inline const QString& kDescription = ui_text::kDescriptionTitle;
inline const QString kEditReason = QStringLiteral("سبب التعديل الإداري *");
inline const QString kSaveCorrected = QStringLiteral("حفظ كسند مصحح");
inline const QString kNoEditPermission = QStringLiteral("لا توجد صلاحية للتعديل الإداري للسندات");
inline const QString kSelectForEdit =
    QStringLiteral("اختر السند أولاً من السجل ثم اضغط تعديل إداري");
inline const QString kEditConfirmTitle = QStringLiteral("تأكيد التعديل الإداري");
inline const QString kEditConfirmMessage =
    QStringLiteral("سيتم حفظ السند القديم كسجل تدقيقي وإنشاء سند مصحح جديد. هل تريد المتابعة؟");
inline const QString& kEditConfirm = ui_text::kEditConfirm;
inline const QString kEditedPosted =
    QStringLiteral("تم إخفاء السند القديم وإنشاء سند عكسي مخفي وسند مصحح جديد");
inline const QString kEdited = QStringLiteral("تم إخفاء السند القديم وإنشاء سند مصحح جديد");
inline const QString kEditFailedPrefix = QStringLiteral("فشل تعديل السند: ");

// --- the vouchers screen
inline const QString& kPageTitle = ui_text::kVouchers;
inline const QString kPageSubtitle =
    QStringLiteral("إنشاء سند قبض أو صرف ومراجعة الأرشيف من نفس مساحة العمل");
inline const QString kNewVoucher = QStringLiteral("سند جديد");

}  // namespace wexa::voucher_text
