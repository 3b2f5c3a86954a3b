/*
 * Holds the wording of the customer texts declared in the header, each defined once for all its
 * users.
 */
#include "customers/customers_texts.h"

#include "support/texts_first.h"

namespace wexa::customers_text {

WEXA_TEXT_FIRST const QString kWalkInPhone = QStringLiteral("__WEXA_WALK_IN__");
WEXA_TEXT_FIRST const QString kNoPermissionForPayment =
    QStringLiteral("لا توجد صلاحية لتسجيل هذه الدفعة");
WEXA_TEXT_FIRST const QString kAttachmentMissing = QStringLiteral("ملف إشعار التحويل غير موجود");
// The limit named here must agree with CustomerPaymentService::kMaxAttachmentBytes, which is 10 *
// 1024 * 1024.
WEXA_TEXT_FIRST const QString kAttachmentNotImage =
    QStringLiteral("ملف إشعار التحويل يجب أن يكون صورة لا يتجاوز حجمها 10 ميغابايت");
WEXA_TEXT_FIRST const QString kSalesInvoiceMessageEnd = QStringLiteral(".");
WEXA_TEXT_FIRST const QString kPaymentSubmittedTitle = QStringLiteral("تم استلام إشعار التحويل");
// %1 receives the amount as formatted by moneyText.
WEXA_TEXT_FIRST const QString kPaymentSubmittedMessage =
    QStringLiteral("تم إرسال إشعار تحويل بقيمة %1 وهو الآن بانتظار مراجعة المحاسب.");
WEXA_TEXT_FIRST const QString kNoPermissionForNotifications =
    QStringLiteral("لا توجد صلاحية لعرض إشعارات هذا الزبون");

}  // namespace wexa::customers_text
