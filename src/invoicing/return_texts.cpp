/*
 * Defines the texts that the return and the deletion of an invoice show to users, together with
 * the fixed strings they store or compare. Constants at namespace scope are private to their
 * source file by default, so it is the extern declarations in the included header that let other
 * files link to them. A text added here needs its declaration there.
 */
#include "invoicing/return_texts.h"

#include "support/texts_first.h"

namespace wexa::return_text {

WEXA_TEXT_FIRST const QString kOriginalInvoiceNotFound =
    QStringLiteral("الفاتورة الأصلية غير موجودة");
// Names the field invoice_id literally inside the Arabic message.
WEXA_TEXT_FIRST const QString kInvalidInvoiceId = QStringLiteral("invoice_id غير صحيح");
WEXA_TEXT_FIRST const QString kDeleteReasonRequired = QStringLiteral("سبب الحذف إلزامي");
WEXA_TEXT_FIRST const QString kNoPurchaseReturnItems = QStringLiteral("لا يوجد أصناف مرتجعة");
WEXA_TEXT_FIRST const QString kItemNotOnOriginal =
    QStringLiteral("الصنف غير موجود في الفاتورة الأصلية");
WEXA_TEXT_FIRST const QString kQuantityAboveRemaining =
    QStringLiteral("كمية المرجع أكبر من المتاح لبعض الأصناف");
WEXA_TEXT_FIRST const QString kAlreadyFullyReturned =
    QStringLiteral("تم إرجاع كامل قيمة الفاتورة مسبقًا");
WEXA_TEXT_FIRST const QString kInvalidReturnValue = QStringLiteral("قيمة المرجع غير صحيحة");
WEXA_TEXT_FIRST const QString kUnbalancedSettlement =
    QStringLiteral("توزيع مبلغ المرجع غير متوازن مع قيمة الفاتورة");
WEXA_TEXT_FIRST const QString kOriginalOutsideScope =
    QStringLiteral("فاتورة المرجع غير موجودة ضمن الشركة والسنة المالية الحالية");
WEXA_TEXT_FIRST const QString kItemOutsideCompany =
    QStringLiteral("أحد أصناف المرجع غير تابع للشركة الحالية");
WEXA_TEXT_FIRST const QString kPurchaseReturnAboveStock =
    QStringLiteral("لا يمكن إرجاع كمية شراء أكبر من المخزون الحالي للصنف");
WEXA_TEXT_FIRST const QString kZeroValueInvoice =
    QStringLiteral("قيمة الفاتورة الأصلية صفر فلا يوجد مبلغ يمكن إرجاعه");
WEXA_TEXT_FIRST const QString kOriginalInvoiceSuffix = QStringLiteral(")");
// This and the next name are data matched against payment methods, not wording to translate.
WEXA_TEXT_FIRST const QString kCashMethodName = QStringLiteral("Cash");
WEXA_TEXT_FIRST const QString kBankMethodName = QStringLiteral("Bank");
// Stored at the start of a return's notes. Changing it, even its trailing space, would stop
// returns already marked from matching.
WEXA_TEXT_FIRST const QString kReversalMarker = QStringLiteral("[WEXA_DELETE_REVERSAL] ");
// Unlike kDeleteReasonRequired, this wording also asks that the reason be clear.
WEXA_TEXT_FIRST const QString kDeletionReasonRequired =
    QStringLiteral("سبب الحذف إلزامي ويجب أن يكون واضحًا");
WEXA_TEXT_FIRST const QString kNothingLeftToDelete =
    QStringLiteral("لا يوجد رصيد متبقٍ في الفاتورة يمكن حذفه محاسبيًا");
WEXA_TEXT_FIRST const QString kAlreadyReversed = QStringLiteral("الفاتورة محذوفة/معكوسة مسبقًا");
WEXA_TEXT_FIRST const QString kDeletionNotFull =
    QStringLiteral("الحذف يتطلب عكس كامل الكمية المتبقية من الفاتورة");
WEXA_TEXT_FIRST const QString kAuditDeleteAction = QStringLiteral("DELETE");
WEXA_TEXT_FIRST const QString kAuditOldTotalPrefix = QStringLiteral("total=");
// Ends at the equals sign so that the id of the reversing return can follow directly.
WEXA_TEXT_FIRST const QString kAuditNewValuesPrefix =
    QStringLiteral("soft_deleted=1; reversal_return_id=");

}  // namespace wexa::return_text
