#pragma once

#include <QString>

// The texts of the accountant's review of customer payment notices, exactly
// as users see them.
namespace wexa::payment_review_text {

inline const QString kRejectionReason = QStringLiteral("تم الرفض من المحاسب");
inline const QString kNotPendingForApproval = QStringLiteral("لا يمكن اعتماد دفعة غير معلقة");
inline const QString kVoucherDescription = QStringLiteral("اعتماد إشعار تحويل رقم ");
inline const QString kApprovedMessageStart = QStringLiteral("تم اعتماد دفعة بقيمة ");
inline const QString kApprovedMessageVoucher = QStringLiteral(" وإنشاء سند قبض رقم ");
inline const QString kApprovedTitle = QStringLiteral("تم اعتماد دفعتك");
inline const QString kRejectedMessageStart = QStringLiteral("تم رفض إشعار تحويل بقيمة ");
inline const QString kRejectedMessageEnd =
    QStringLiteral(". يرجى مراجعة الإدارة أو إرسال صورة أوضح.");
inline const QString kRejectedTitle = QStringLiteral("تم رفض إشعار التحويل");
inline const QString kApprovedMessageEnd = QStringLiteral(".");
// Our own: what the review refuses beyond the fixed texts.
inline const QString kCannotApprove =
    QStringLiteral("لا يمكن اعتماد هذه الدفعة: المبلغ أو الزبون أو رقم الإشعار غير صالح");
inline const QString kNotPendingForRejection = QStringLiteral("لا يمكن رفض دفعة غير معلقة");
inline const QString kNoticeNotFound = QStringLiteral("إشعار الدفعة غير موجود في الشركة الحالية");
inline const QString kNoPermissionToReview = QStringLiteral("لا توجد صلاحية لمراجعة دفعات الزبائن");

}  // namespace wexa::payment_review_text
