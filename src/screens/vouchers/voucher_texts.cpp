/*
 * Defines the Arabic texts of the voucher screens: labels, hints, questions, notices and button
 * captions. Some are complete, others are patterns whose %1 and %2 the caller fills with
 * QString::arg(), so a rewording must keep the same markers. These are words for display: the type
 * codes that the history filter and the page's badge work with, such as RECEIPT and PAYMENT, are
 * written separately in that code.
 */
#include "screens/vouchers/voucher_texts.h"

#include "support/texts_first.h"

namespace wexa::voucher_text {

// The page's badge shows this or kPayment, choosing by the type code and not by the text, so the
// wording can change without affecting the choice.
WEXA_TEXT_FIRST const QString kReceipt = QStringLiteral("سند قبض");
WEXA_TEXT_FIRST const QString kPayment = QStringLiteral("سند صرف");
WEXA_TEXT_FIRST const QString kCustomer = QStringLiteral("زبون");
WEXA_TEXT_FIRST const QString kSupplier = QStringLiteral("مورد");
WEXA_TEXT_FIRST const QString kEmployee = QStringLiteral("موظف");
WEXA_TEXT_FIRST const QString kCash = QStringLiteral("نقداً");
WEXA_TEXT_FIRST const QString kCheque = QStringLiteral("شيك (تحت التحصيل)");
WEXA_TEXT_FIRST const QString kAdvance = QStringLiteral("سلفة موظف");
WEXA_TEXT_FIRST const QString kSalary = QStringLiteral("راتب / أجر");
// Two values go in here. Chained arg() calls fill the lowest marker left, so the first call fills
// the part before the dash and the second the voucher number.
WEXA_TEXT_FIRST const QString kNextNumber = QStringLiteral("%1 — رقم السند التالي: %2");
WEXA_TEXT_FIRST const QString kReceiptMode = QStringLiteral("✅ سند قبض");
WEXA_TEXT_FIRST const QString kPaymentMode = QStringLiteral("⛔ سند صرف");
WEXA_TEXT_FIRST const QString kVoucherDate = QStringLiteral("تاريخ السند");
// Filled with kMonday, for example, it reads "Day: Monday" in Arabic.
WEXA_TEXT_FIRST const QString kWeekday = QStringLiteral("اليوم: %1");
WEXA_TEXT_FIRST const QString kToday = QStringLiteral("تاريخ اليوم");
WEXA_TEXT_FIRST const QString kEmployeePayType = QStringLiteral("نوع صرف الموظف");
WEXA_TEXT_FIRST const QString kPaidAmount = QStringLiteral("المبلغ المدفوع");
WEXA_TEXT_FIRST const QString kSettlementDiscount = QStringLiteral("خصم تسوية");
WEXA_TEXT_FIRST const QString kBalanceDown = QStringLiteral("تنزيل الرصيد: %1");
WEXA_TEXT_FIRST const QString kNotesLabel = QStringLiteral("ملاحظات:");
WEXA_TEXT_FIRST const QString kOtherPartyName = QStringLiteral("اسم الجهة (أخرى)");
WEXA_TEXT_FIRST const QString kPickPartyHint = QStringLiteral("اضغط لاختيار الجهة...");
// The marker stands for the kind of party: with kCustomer the title reads "Choose customer".
WEXA_TEXT_FIRST const QString kPickTitle = QStringLiteral("اختيار %1");
WEXA_TEXT_FIRST const QString kPickSearchHint =
    QStringLiteral("بحث مباشر بالاسم أو الهاتف أو الكود…");
WEXA_TEXT_FIRST const QString kNoName = QStringLiteral("بدون اسم");
WEXA_TEXT_FIRST const QString kNoResults = QStringLiteral("لا توجد نتائج");
// The spaces belong to the text: two parts A and B joined with it give "A / B".
WEXA_TEXT_FIRST const QString kExtraSeparator = QStringLiteral(" / ");
WEXA_TEXT_FIRST const QString kNoDate = QStringLiteral("—");
// The days run from Monday to Sunday, as QDate::dayOfWeek() numbers them from 1 to 7. They are
// separate constants, so their order here selects nothing.
WEXA_TEXT_FIRST const QString kMonday = QStringLiteral("الاثنين");
WEXA_TEXT_FIRST const QString kTuesday = QStringLiteral("الثلاثاء");
WEXA_TEXT_FIRST const QString kWednesday = QStringLiteral("الأربعاء");
WEXA_TEXT_FIRST const QString kThursday = QStringLiteral("الخميس");
WEXA_TEXT_FIRST const QString kFriday = QStringLiteral("الجمعة");
WEXA_TEXT_FIRST const QString kSaturday = QStringLiteral("السبت");
WEXA_TEXT_FIRST const QString kSunday = QStringLiteral("الأحد");
// The star marks a required field, and kChequeNumberRequired is the matching complaint. The
// cheque's bank and due date say in their own labels that they are optional.
WEXA_TEXT_FIRST const QString kChequeNumber = QStringLiteral("رقم الشيك *");
WEXA_TEXT_FIRST const QString kChequeBank = QStringLiteral("اسم بنك الشيك (اختياري)");
WEXA_TEXT_FIRST const QString kChequeDueDate =
    QStringLiteral("تاريخ الاستحقاق (YYYY-MM-DD) اختياري");
WEXA_TEXT_FIRST const QString kNotesHint = QStringLiteral("ملاحظات...");
WEXA_TEXT_FIRST const QString kClearTitle = QStringLiteral("تأكيد تفريغ السند");
WEXA_TEXT_FIRST const QString kClearMessage =
    QStringLiteral("سيتم مسح بيانات السند الحالي غير المحفوظة. هل تريد المتابعة؟");
WEXA_TEXT_FIRST const QString kClearConfirm = QStringLiteral("تفريغ السند");
// F2 is only part of the caption and binds no key, so it has to be kept in step with the shortcut
// by hand.
WEXA_TEXT_FIRST const QString kSaveButton = QStringLiteral("حفظ السند  F2");
WEXA_TEXT_FIRST const QString kNoSavePermission = QStringLiteral("لا توجد صلاحية للحفظ");
WEXA_TEXT_FIRST const QString kPartyRequired = QStringLiteral("اسم الجهة مطلوب");
WEXA_TEXT_FIRST const QString kChooseFirst = QStringLiteral("اختر %1 أولاً");
// Worded so that either amount is enough: a discount of 5 with nothing paid meets it, zero in both
// does not.
WEXA_TEXT_FIRST const QString kAmountRequired =
    QStringLiteral("أدخل مبلغ مدفوع أو خصم تسوية أكبر من صفر");
WEXA_TEXT_FIRST const QString kChequeNumberRequired = QStringLiteral("رقم الشيك مطلوب");
WEXA_TEXT_FIRST const QString kConfirmSaveTitle = QStringLiteral("تأكيد الحفظ");
WEXA_TEXT_FIRST const QString kConfirmSave = QStringLiteral("هل تريد حفظ %1؟");
// These lines carry their own label and colon, so one can be left out of a message without
// touching the others.
WEXA_TEXT_FIRST const QString kNumberLine = QStringLiteral("رقم السند: %1");
WEXA_TEXT_FIRST const QString kPartyLine = QStringLiteral("الجهة: %1");
WEXA_TEXT_FIRST const QString kDiscountLine = QStringLiteral("خصم التسوية: %1");
WEXA_TEXT_FIRST const QString kMethodLine = QStringLiteral("طريقة الدفع: %1");
WEXA_TEXT_FIRST const QString kEmployeePayLine = QStringLiteral("نوع صرف الموظف: %1");
WEXA_TEXT_FIRST const QString kSaveConfirm = QStringLiteral("حفظ السند");
// Shorter than kSalary, which names salary and wage together.
WEXA_TEXT_FIRST const QString kSalaryWord = QStringLiteral("راتب");
WEXA_TEXT_FIRST const QString kJoin = QStringLiteral(" | ");
WEXA_TEXT_FIRST const QString kDiscountWord = QStringLiteral("خصم تسوية %1");
// The first marker is what was saved, the second its number: kReceipt and 57 give "receipt voucher
// saved, voucher number 57".
WEXA_TEXT_FIRST const QString kSaved = QStringLiteral("تم حفظ %1 ✅ رقم السند: %2");
WEXA_TEXT_FIRST const QString kSaveFailed = QStringLiteral("فشل حفظ السند: %1");
WEXA_TEXT_FIRST const QString kHistory = QStringLiteral("السجل");
WEXA_TEXT_FIRST const QString kAdminWriteOff = QStringLiteral("شطب إداري");
WEXA_TEXT_FIRST const QString kAdminEdit = QStringLiteral("تعديل إداري");
WEXA_TEXT_FIRST const QString kRefresh = QStringLiteral("🔄 تحديث");
WEXA_TEXT_FIRST const QString kHistoryTitle = QStringLiteral("📄 سجل السندات");
WEXA_TEXT_FIRST const QString kSearchHint = QStringLiteral("بحث بالاسم / الوصف ...");
// The filter's caption for the RECEIPT code; the full name is kReceipt.
WEXA_TEXT_FIRST const QString kReceiptShort = QStringLiteral("قبض");
// Has no marker and ends in "#", so a number is appended straight after it, as in "#41".
WEXA_TEXT_FIRST const QString kSelectedPrefix = QStringLiteral("المحدد: سند #");
WEXA_TEXT_FIRST const QString kNoVouchers = QStringLiteral("لا توجد سندات");
WEXA_TEXT_FIRST const QString kCashBox = QStringLiteral("صندوق");
// Leaves out the "under collection" remark that kCheque carries.
WEXA_TEXT_FIRST const QString kChequeShort = QStringLiteral("شيك");
// With kCashBox in the marker it reads "cash box + discount".
WEXA_TEXT_FIRST const QString kWithDiscount = QStringLiteral("%1 + خصم");
WEXA_TEXT_FIRST const QString kReasonTitle = QStringLiteral("سبب الشطب الإداري");
WEXA_TEXT_FIRST const QString kReasonLabel = QStringLiteral("اكتب سبب شطب السند");
WEXA_TEXT_FIRST const QString kReasonHint = QStringLiteral("مثال: خطأ في المبلغ / تكرار السند");
WEXA_TEXT_FIRST const QString kNoWriteOffPermission =
    QStringLiteral("لا توجد صلاحية للشطب الإداري للسندات");
WEXA_TEXT_FIRST const QString kSelectForWriteOff =
    QStringLiteral("اختر السند أولاً من السجل ثم اضغط شطب إداري");
WEXA_TEXT_FIRST const QString kWriteOffTitle = QStringLiteral("تأكيد الشطب الإداري");
// Says only that a reversing voucher may be created, since there are two success notices:
// kWrittenOffPosted reports a hidden reversal, kWrittenOff does not mention one.
WEXA_TEXT_FIRST const QString kWriteOffMessage = QStringLiteral(
    "سيتم شطب السند رقم %1، وقد يتم إنشاء سند عكسي للحفاظ على الأثر المحاسبي. هل تريد المتابعة؟");
WEXA_TEXT_FIRST const QString kWriteOffConfirm = QStringLiteral("شطب السند");
WEXA_TEXT_FIRST const QString kWrittenOffPosted =
    QStringLiteral("تم شطب السند وإنشاء قيد/سند عكسي مخفي للحفاظ على الرصيد");
WEXA_TEXT_FIRST const QString kWrittenOff = QStringLiteral("تم شطب السند إداريًا");
// The history view puts the user's wording of the error in the marker, here and in kEditFailed.
WEXA_TEXT_FIRST const QString kWriteOffFailed = QStringLiteral("فشل شطب السند: %1");
WEXA_TEXT_FIRST const QString kEditTitle =
    QStringLiteral("✏️ تعديل إداري للسند رقم %1");
// Tells the user that an edit does not overwrite: the old voucher is hidden and a new, corrected
// one is created, with the reason kept.
WEXA_TEXT_FIRST const QString kEditNote = QStringLiteral(
    "سيتم حفظ السبب وإخفاء السند القديم وإنشاء سند مصحح جديد للحفاظ على الأثر المحاسبي.");
WEXA_TEXT_FIRST const QString kEditReason = QStringLiteral("سبب التعديل الإداري *");
WEXA_TEXT_FIRST const QString kSaveCorrected = QStringLiteral("حفظ كسند مصحح");
WEXA_TEXT_FIRST const QString kNoEditPermission =
    QStringLiteral("لا توجد صلاحية للتعديل الإداري للسندات");
WEXA_TEXT_FIRST const QString kSelectForEdit =
    QStringLiteral("اختر السند أولاً من السجل ثم اضغط تعديل إداري");
WEXA_TEXT_FIRST const QString kEditConfirmTitle = QStringLiteral("تأكيد التعديل الإداري");
WEXA_TEXT_FIRST const QString kEditConfirmMessage =
    QStringLiteral("سيتم حفظ السند القديم كسجل تدقيقي وإنشاء سند مصحح جديد. هل تريد المتابعة؟");
// The notice for an edit that also created a hidden reversing voucher; kEdited is the one without
// it.
WEXA_TEXT_FIRST const QString kEditedPosted =
    QStringLiteral("تم إخفاء السند القديم وإنشاء سند عكسي مخفي وسند مصحح جديد");
WEXA_TEXT_FIRST const QString kEdited =
    QStringLiteral("تم إخفاء السند القديم وإنشاء سند مصحح جديد");
WEXA_TEXT_FIRST const QString kEditFailed = QStringLiteral("فشل تعديل السند: %1");
WEXA_TEXT_FIRST const QString kPageSubtitle =
    QStringLiteral("إنشاء سند قبض أو صرف ومراجعة الأرشيف من نفس مساحة العمل");
WEXA_TEXT_FIRST const QString kNewVoucher = QStringLiteral("سند جديد");

}  // namespace wexa::voucher_text
