/*
 * Defines the Arabic wording that belongs to the payment review screen alone; words shared with
 * other screens are aliases in the header. Including that header matters: a namespace-level const
 * is private to its source file unless an extern declaration came first. Texts with %1 are
 * patterns for QString::arg(), and a translation or rewording has to keep the marker.
 */
#include "screens/payment_review/payment_review_texts.h"

#include "support/texts_first.h"

namespace wexa::payment_review_screen_text {

WEXA_TEXT_FIRST const QString kSubtitle =
    QStringLiteral("راجع صورة الإشعار قبل الاعتماد. الاعتماد ينشئ سند قبض وقيدًا محاسبيًا.");
WEXA_TEXT_FIRST const QString kTotalCounter = QStringLiteral("إجمالي الإشعارات");
WEXA_TEXT_FIRST const QString kColumnNotice = QStringLiteral("الإشعار");
WEXA_TEXT_FIRST const QString kReject = QStringLiteral("رفض");
WEXA_TEXT_FIRST const QString kSyncedTip = QStringLiteral("تمت المزامنة");
WEXA_TEXT_FIRST const QString kWaitingSyncTip = QStringLiteral("بانتظار المزامنة");
WEXA_TEXT_FIRST const QString kShowPicture = QStringLiteral("عرض الصورة");
WEXA_TEXT_FIRST const QString kShowLocal = QStringLiteral("عرض محلي");
// Two lengths of the same answer: this one says "none", the next says that no picture is attached.
WEXA_TEXT_FIRST const QString kNoPictureCompact = QStringLiteral("لا يوجد");
WEXA_TEXT_FIRST const QString kNoPictureFull = QStringLiteral("لا توجد صورة مرفقة");
WEXA_TEXT_FIRST const QString kPictureTitle = QStringLiteral("صورة إشعار التحويل");
WEXA_TEXT_FIRST const QString kNoPictureAvailable =
    QStringLiteral("لا توجد صورة متاحة. قد تكون الدفعة لم تُرفع للسيرفر بعد.");
// Ends in a colon and has no %1, so a reason has to be appended; arg() would find no place for it.
WEXA_TEXT_FIRST const QString kPictureLoadFailed = QStringLiteral("تعذر تحميل الصورة من السيرفر:");
WEXA_TEXT_FIRST const QString kLocalOpenFailed = QStringLiteral("تعذر فتح الملف المحلي");
WEXA_TEXT_FIRST const QString kChooseNotice =
    QStringLiteral("اختر دفعة من الجدول لمراجعة تفاصيلها وصورة الإشعار");
WEXA_TEXT_FIRST const QString kDetailsTitle = QStringLiteral("تفاصيل الدفعة");
WEXA_TEXT_FIRST const QString kSentToServer = QStringLiteral("الإرسال للسيرفر");
WEXA_TEXT_FIRST const QString kApproveNotice = QStringLiteral("اعتماد الدفعة");
WEXA_TEXT_FIRST const QString kConfirmApproveTitle = QStringLiteral("تأكيد اعتماد الدفعة");
// %1 is the payment's amount, and the sentence announces the receipt voucher that approval
// creates.
WEXA_TEXT_FIRST const QString kConfirmApprove =
    QStringLiteral("سيتم اعتماد الدفعة بقيمة %1 وإنشاء سند قبض مرتبط بها. هل تريد المتابعة؟");
WEXA_TEXT_FIRST const QString kApproving = QStringLiteral("جاري اعتماد الدفعة وإنشاء سند القبض...");
// %1 is the receipt voucher's number. The sentence tells the reviewer that the approval is local
// and reaches the server with the manual posting.
WEXA_TEXT_FIRST const QString kApproved = QStringLiteral(
    "تم اعتماد الدفعة محلياً وإنشاء سند قبض رقم %1. ستُرحّل للسيرفر مع الترحيل اليدوي.");
WEXA_TEXT_FIRST const QString kApproveFailed = QStringLiteral("فشل اعتماد الدفعة: %1");
WEXA_TEXT_FIRST const QString kConfirmRejectTitle = QStringLiteral("تأكيد رفض الدفعة");
// %1 is the notice's number: 42 makes the question ask about payment notice number 42.
WEXA_TEXT_FIRST const QString kConfirmReject =
    QStringLiteral("هل تريد رفض إشعار الدفعة رقم %1؟ سيتم حفظ قرار الرفض وإشعار الزبون.");
WEXA_TEXT_FIRST const QString kRejectNotice = QStringLiteral("رفض الدفعة");
WEXA_TEXT_FIRST const QString kRejecting = QStringLiteral("جاري رفض الإشعار...");
WEXA_TEXT_FIRST const QString kRejectedDone =
    QStringLiteral("تم رفض الإشعار محلياً، وسيُرحّل التحديث للسيرفر مع الترحيل اليدوي.");
WEXA_TEXT_FIRST const QString kRejectFailed = QStringLiteral("فشل رفض الإشعار: %1");

}  // namespace wexa::payment_review_screen_text
