#pragma once

#include "support/shared_texts.h"

#include <QString>

// The messages, descriptions and names of the return of an invoice, exactly as
// users see them.
namespace wexa::return_text {

// Return information.
inline const QString& kPieceUnitName = shared_text::kPieceUnit;
inline const QString kOriginalInvoiceNotFound = QStringLiteral("الفاتورة الأصلية غير موجودة");

// Refusals of a return, in the order they are met.
inline const QString kInvalidInvoiceId = QStringLiteral("invoice_id غير صحيح");
inline const QString kDeleteReasonRequired = QStringLiteral("سبب الحذف إلزامي");
inline const QString& kNoSalesReturnItems = shared_text::kNoSalesReturnItems;
inline const QString kNoPurchaseReturnItems = QStringLiteral("لا يوجد أصناف مرتجعة");
inline const QString kItemNotOnOriginal = QStringLiteral("الصنف غير موجود في الفاتورة الأصلية");
inline const QString kQuantityAboveRemaining =
    QStringLiteral("كمية المرجع أكبر من المتاح لبعض الأصناف");
inline const QString kAlreadyFullyReturned = QStringLiteral("تم إرجاع كامل قيمة الفاتورة مسبقًا");
inline const QString kInvalidReturnValue = QStringLiteral("قيمة المرجع غير صحيحة");
inline const QString kUnbalancedSettlement =
    QStringLiteral("توزيع مبلغ المرجع غير متوازن مع قيمة الفاتورة");
inline const QString kOriginalOutsideScope =
    QStringLiteral("فاتورة المرجع غير موجودة ضمن الشركة والسنة المالية الحالية");
inline const QString kItemOutsideCompany =
    QStringLiteral("أحد أصناف المرجع غير تابع للشركة الحالية");
inline const QString kPurchaseReturnAboveStock =
    QStringLiteral("لا يمكن إرجاع كمية شراء أكبر من المخزون الحالي للصنف");
// An invoice of no value has nothing to refund: saying it was "already
// returned" would send the user looking for a return that never happened.
inline const QString kZeroValueInvoice =
    QStringLiteral("قيمة الفاتورة الأصلية صفر فلا يوجد مبلغ يمكن إرجاعه");

// Journal entry descriptions: prefix + return number [+ infix + invoice id + ")"].
inline const QString& kSalesReturnEntry = shared_text::kSalesReturnEntryPrefix;
inline const QString& kOriginalInvoiceInfix = shared_text::kReturnOriginalInvoiceOpen;
inline const QString kOriginalInvoiceSuffix = QStringLiteral(")");
inline const QString& kSalesReturnRefundEntry = shared_text::kSalesReturnRefundEntryPrefix;
inline const QString& kSalesReturnCogsEntry = shared_text::kSalesReturnCostEntryPrefix;
inline const QString& kPurchaseReturnEntry = shared_text::kPurchaseReturnEntryPrefix;
inline const QString& kPurchaseReturnRefundEntry = shared_text::kPurchaseReturnRefundEntryPrefix;

// Payment methods a refund falls back on, tried in this order; the first is
// the name of one created when none exists.
inline const QString kCashMethodName = QStringLiteral("Cash");
inline const QString& kCashMethodNameArabic = shared_text::kCash;
inline const QString& kCashMethodNameColloquial = shared_text::kCashColloquial;
inline const QString kBankMethodName = QStringLiteral("Bank");
inline const QString& kBankMethodNameArabic = shared_text::kBank;
inline const QString& kBankMethodNameShort = shared_text::kBankShort;

// Marks a return made by deleting its invoice (with its trailing space); the
// archive hides returns whose notes begin with it.
inline const QString kReversalMarker = QStringLiteral("[WEXA_DELETE_REVERSAL] ");

// Deleting an invoice by full reversal.
inline const QString kDeletionReasonRequired =
    QStringLiteral("سبب الحذف إلزامي ويجب أن يكون واضحًا");
inline const QString kNothingLeftToDelete =
    QStringLiteral("لا يوجد رصيد متبقٍ في الفاتورة يمكن حذفه محاسبيًا");
inline const QString kAlreadyReversed = QStringLiteral("الفاتورة محذوفة/معكوسة مسبقًا");
inline const QString kDeletionNotFull =
    QStringLiteral("الحذف يتطلب عكس كامل الكمية المتبقية من الفاتورة");
inline const QString kAuditDeleteAction = QStringLiteral("DELETE");
inline const QString kAuditOldTotalPrefix = QStringLiteral("total=");
inline const QString kAuditNewValuesPrefix = QStringLiteral("soft_deleted=1; reversal_return_id=");

}  // namespace wexa::return_text
