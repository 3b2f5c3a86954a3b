#pragma once

#include "support/shared_texts.h"

#include <QString>

// The customer portal's own texts, exactly as users see them.
namespace wexa::customers_text {

// The walk-in customer of unregistered sales never gets a portal account.
inline const QString kWalkInPhone = QStringLiteral("__WEXA_WALK_IN__");

// Payment notices.
inline const QString kNoPermissionForPayment = QStringLiteral("لا توجد صلاحية لتسجيل هذه الدفعة");
inline const QString& kUnknownCustomer = shared_text::kUnknownCustomer;
inline const QString& kAmountNotPositive = shared_text::kAmountNotPositive;
// Our own: the attached slip must be an image that the review can show.
inline const QString kAttachmentMissing = QStringLiteral("ملف إشعار التحويل غير موجود");
inline const QString kAttachmentNotImage =
    QStringLiteral("ملف إشعار التحويل يجب أن يكون صورة لا يتجاوز حجمها 10 ميغابايت");

// Notifications: titles and the pieces of their messages.
inline const QString& kSalesInvoiceTitle = shared_text::kSaleNotificationTitle;
inline const QString& kSalesInvoiceMessageNumber = shared_text::kSaleNotificationNumber;
inline const QString& kSalesInvoiceMessageTotal = shared_text::kValueInfix;
inline const QString& kSalesInvoiceMessagePaid = shared_text::kSaleNotificationPaid;
inline const QString& kSalesInvoiceMessageDue = shared_text::kSaleNotificationDue;
inline const QString kSalesInvoiceMessageEnd = QStringLiteral(".");
inline const QString kPaymentSubmittedTitle = QStringLiteral("تم استلام إشعار التحويل");
inline const QString kPaymentSubmittedMessageStart = QStringLiteral("تم إرسال إشعار تحويل بقيمة ");
inline const QString kPaymentSubmittedMessageEnd =
    QStringLiteral(" وهو الآن بانتظار مراجعة المحاسب.");
// Our own: a customer reads only his own notifications.
inline const QString kNoPermissionForNotifications =
    QStringLiteral("لا توجد صلاحية لعرض إشعارات هذا الزبون");

}  // namespace wexa::customers_text
