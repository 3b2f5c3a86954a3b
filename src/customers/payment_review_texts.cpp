/*
 * Holds the wording used when payment notices are reviewed: refusals, notification texts and the
 * texts stored with a decision.
 */
#include "customers/payment_review_texts.h"

#include "support/texts_first.h"

namespace wexa::payment_review_text {

// Saved in the notice's rejection_reason column, not just displayed.
WEXA_TEXT_FIRST const QString kRejectionReason = QStringLiteral("تم الرفض من المحاسب");
WEXA_TEXT_FIRST const QString kNotPendingForApproval =
    QStringLiteral("لا يمكن اعتماد دفعة غير معلقة");
// %1 is the customer's reference, or the notice's id when that is blank.
WEXA_TEXT_FIRST const QString kVoucherDescription = QStringLiteral("اعتماد إشعار تحويل رقم %1");
// %1 is the formatted amount and %2 the voucher number; a reworded text must keep both markers.
WEXA_TEXT_FIRST const QString kApprovedMessage =
    QStringLiteral("تم اعتماد دفعة بقيمة %1 وإنشاء سند قبض رقم %2.");
WEXA_TEXT_FIRST const QString kApprovedTitle = QStringLiteral("تم اعتماد دفعتك");
WEXA_TEXT_FIRST const QString kRejectedMessage =
    QStringLiteral("تم رفض إشعار تحويل بقيمة %1. يرجى مراجعة الإدارة أو إرسال صورة أوضح.");
WEXA_TEXT_FIRST const QString kRejectedTitle = QStringLiteral("تم رفض إشعار التحويل");
WEXA_TEXT_FIRST const QString kCannotApprove =
    QStringLiteral("لا يمكن اعتماد هذه الدفعة: المبلغ أو الزبون أو رقم الإشعار غير صالح");
WEXA_TEXT_FIRST const QString kNotPendingForRejection =
    QStringLiteral("لا يمكن رفض دفعة غير معلقة");
WEXA_TEXT_FIRST const QString kNoticeNotFound =
    QStringLiteral("إشعار الدفعة غير موجود في الشركة الحالية");
WEXA_TEXT_FIRST const QString kNoPermissionToReview =
    QStringLiteral("لا توجد صلاحية لمراجعة دفعات الزبائن");

}  // namespace wexa::payment_review_text
