/*
 * Defines the Arabic wording that portal_texts.h declares for the customer portal. The strings are
 * plain constants read by name, and this file has no logic. Including the header first matters: a
 * const at namespace scope is local to its file by default, and the earlier extern declaration is
 * what lets other files link to it. Texts with %1 are patterns the caller fills with QString::arg.
 */
#include "screens/portal/portal_texts.h"

#include "support/texts_first.h"

namespace wexa::portal_text {

WEXA_TEXT_FIRST const QString kTitle = QStringLiteral("بوابة الزبون - %1");
WEXA_TEXT_FIRST const QString kLogout = QStringLiteral("خروج");
WEXA_TEXT_FIRST const QString kBalance = QStringLiteral("الرصيد الحالي");
WEXA_TEXT_FIRST const QString kPendingCount = QStringLiteral("دفعات بانتظار المطابقة");
WEXA_TEXT_FIRST const QString kUnreadCount = QStringLiteral("إشعارات جديدة");
// Ends in a space because more text is meant to follow. kNewSuffix brings a closing parenthesis
// and neither text has the opening one, so the code that joins them has to supply it.
WEXA_TEXT_FIRST const QString kNotificationsTitle = QStringLiteral("إشعاراتي ");
WEXA_TEXT_FIRST const QString kNewSuffix = QStringLiteral(" جديد)");
WEXA_TEXT_FIRST const QString kMarkAllRead = QStringLiteral("تحديد الكل كمقروء");
WEXA_TEXT_FIRST const QString kNoNotifications = QStringLiteral("لا توجد إشعارات حالياً");
WEXA_TEXT_FIRST const QString kFormTitle = QStringLiteral("تسجيل إشعار تحويل جديد");
WEXA_TEXT_FIRST const QString kReference = QStringLiteral("رقم المرجع / العملية");
WEXA_TEXT_FIRST const QString kPickPicture = QStringLiteral("اختيار صورة الإشعار");
WEXA_TEXT_FIRST const QString kPickedFile = QStringLiteral("تم اختيار: %1");
WEXA_TEXT_FIRST const QString kSubmit = QStringLiteral("إرسال للمراجعة");
WEXA_TEXT_FIRST const QString kSubmitting = QStringLiteral("جاري الإرسال...");
WEXA_TEXT_FIRST const QString kBadAmount = QStringLiteral("أدخل مبلغًا صحيحًا أكبر من صفر.");
WEXA_TEXT_FIRST const QString kConfirmTitle = QStringLiteral("تأكيد إرسال الدفعة");
// Keep exactly one %1 here: arg() without a marker drops the value and the amount would not be
// shown.
WEXA_TEXT_FIRST const QString kConfirmPayment =
    QStringLiteral("هل تريد تسجيل إشعار دفعة بقيمة %1 وإرساله للمراجعة؟");
WEXA_TEXT_FIRST const QString kRecording = QStringLiteral("جاري تسجيل الدفعة محلياً...");
// The compiler joins the two literals into one string, so the space that ends the first keeps the
// words on either side of the break apart.
WEXA_TEXT_FIRST const QString kSavedForReview = QStringLiteral(
    "تم حفظ الدفعة رقم %1 محلياً للمراجعة. ستُرفع صورة الإشعار والدفعة إلى السيرفر عند تنفيذ الترحيل "
    "اليدوي.");
WEXA_TEXT_FIRST const QString kFailed = QStringLiteral("فشل تسجيل الدفعة: %1");
WEXA_TEXT_FIRST const QString kInvoicesTitle = QStringLiteral("آخر الفواتير");
WEXA_TEXT_FIRST const QString kReviewState = QStringLiteral("حالة المراجعة");
WEXA_TEXT_FIRST const QString kPicture = QStringLiteral("الصورة");
WEXA_TEXT_FIRST const QString kUploaded = QStringLiteral("تم رفعها للسيرفر");
WEXA_TEXT_FIRST const QString kAwaitingUpload = QStringLiteral("بانتظار الرفع للسيرفر");

}  // namespace wexa::portal_text
