/*
 * Holds the wording of the cloud transfer's progress lines, results and errors as constants,
 * Arabic for users and English for program states. Some are whole sentences; others are fragments
 * that callers join with a value, so their blanks, colons and brackets are part of the wording.
 * Changing a fragment means checking the text that results from the join.
 */
#include "cloud/cloud_texts.h"

#include "support/texts_first.h"

namespace wexa::cloud_text {

WEXA_TEXT_FIRST const QString kProgressPull = QStringLiteral("جارٍ تنزيل ودمج تغييرات السحابة…");
WEXA_TEXT_FIRST const QString kProgressPrepareNothing =
    QStringLiteral("لا توجد سجلات محلية جديدة للرفع؛ جارٍ إكمال الدمج…");
// Prefix and suffix enclose a number and bring their own blanks: joined around 12 they read "تم
// تجهيز 12 سجل للرفع", followed by the rest of the suffix.
WEXA_TEXT_FIRST const QString kProgressPreparedPrefix = QStringLiteral("تم تجهيز ");
WEXA_TEXT_FIRST const QString kProgressPreparedSuffix =
    QStringLiteral(" سجل للرفع. جارٍ بدء النقل…");
WEXA_TEXT_FIRST const QString kProgressUploadPlain = QStringLiteral("جارٍ رفع البيانات المحلية");
// Ends in a colon and a blank because something follows it, unlike the plain line above.
WEXA_TEXT_FIRST const QString kProgressUploadPrefix = QStringLiteral("جارٍ رفع البيانات: ");
WEXA_TEXT_FIRST const QString kProgressFinalize =
    QStringLiteral("اكتمل الرفع. جارٍ تنزيل التأكيدات وإعادة دمج العناصر المؤجلة…");
WEXA_TEXT_FIRST const QString kProgressOther = QStringLiteral("جارٍ مزامنة بيانات الصيدلية…");
// Tells the user that no local data was changed, so it fits only where nothing has been written
// yet.
WEXA_TEXT_FIRST const QString kOffline =
    QStringLiteral("لا يوجد اتصال بالإنترنت. لم يتم تغيير أي بيانات محلية.");
// This text and the next both announce a halted upload; they differ in the cause, real merge
// conflicts here and merge errors there.
WEXA_TEXT_FIRST const QString kStoppedConflicts =
    QStringLiteral("تم إيقاف الرفع لحماية البيانات: توجد تعارضات فعلية في الدمج تحتاج مراجعة.");
WEXA_TEXT_FIRST const QString kStoppedMergeErrors =
    QStringLiteral("تم إيقاف الرفع لحماية البيانات: توجد أخطاء دمج تحتاج مراجعة.");
WEXA_TEXT_FIRST const QString kSignInBeforeSync = QStringLiteral("يجب تسجيل الدخول قبل المزامنة.");
WEXA_TEXT_FIRST const QString kCompleteRebuild =
    QStringLiteral("اكتملت إعادة بناء ومزامنة بيانات الصيدلية كاملة على السحابة.");
WEXA_TEXT_FIRST const QString kCompleteIncremental =
    QStringLiteral("اكتملت المزامنة التزايدية الكاملة بنجاح.");
// Like the merge-error and retry endings below, it assures the user that no data was deleted,
// which has to hold wherever it is shown.
WEXA_TEXT_FIRST const QString kEndedConflicts =
    QStringLiteral("انتهت المزامنة مع تعارضات فعلية محفوظة للمراجعة؛ لم يتم حذف أي بيانات.");
WEXA_TEXT_FIRST const QString kEndedMergeErrors =
    QStringLiteral("انتهت المزامنة مع أخطاء دمج تحتاج مراجعة؛ لم يتم حذف أي بيانات.");
// The number of postponed items goes between this and the suffix, which says they are linked again
// in the next cycle.
WEXA_TEXT_FIRST const QString kDeferredPrefix = QStringLiteral("تم رفع البيانات المحلية، وبقيت ");
WEXA_TEXT_FIRST const QString kDeferredSuffix =
    QStringLiteral(" عناصر مؤجلة لإعادة الربط في دورة المزامنة التالية.");
WEXA_TEXT_FIRST const QString kEndedRetry =
    QStringLiteral("انتهت المزامنة مع عناصر تحتاج إعادة محاولة؛ لم يتم حذف أي بيانات.");
WEXA_TEXT_FIRST const QString kInvalidPayloadPrefix = QStringLiteral("payload_json غير صالح: ");
// The bracket stays open: whoever appends the status also closes it, as in "(HTTP 503)".
WEXA_TEXT_FIRST const QString kPullFailedPrefix =
    QStringLiteral("فشل تنزيل تغييرات السحابة (HTTP ");
WEXA_TEXT_FIRST const QString kInvalidPullResponse =
    QStringLiteral("استجابة تنزيل السحابة غير صالحة");
WEXA_TEXT_FIRST const QString kAttachmentPathEmpty =
    QStringLiteral("مسار المرفق فارغ؛ لم يتم اعتبار السجل متزامناً.");
WEXA_TEXT_FIRST const QString kAttachmentMissingPrefix =
    QStringLiteral("ملف المرفق غير موجود على هذا الجهاز: ");
// ensureToken checks sign-in before the device binding, so with both lacking the user sees this
// text and not the next.
WEXA_TEXT_FIRST const QString kSessionSignInRequired =
    QStringLiteral("يلزم تسجيل الدخول قبل إنشاء جلسة المزامنة السحابية");
WEXA_TEXT_FIRST const QString kDeviceNotBound =
    QStringLiteral("الجهاز غير مربوط بمنشأة صيدلية صالحة");
// Followed by the server's error text or, failing that, a status such as "HTTP 503".
WEXA_TEXT_FIRST const QString kSessionFailedPrefix = QStringLiteral("تعذر إنشاء جلسة السحابة: ");
// For an answer that is valid JSON but no object; an object without a usable token gets the text
// after this one.
WEXA_TEXT_FIRST const QString kInvalidSessionResponse =
    QStringLiteral("استجابة جلسة السحابة غير صالحة");
WEXA_TEXT_FIRST const QString kNoAccessToken = QStringLiteral("الخادم لم يرجع access_token");
WEXA_TEXT_FIRST const QString kSignOutDuringTransfer =
    QStringLiteral("لا يمكن تسجيل الخروج أثناء نقل البيانات مع السحابة؛ انتظر حتى ينتهي.");
WEXA_TEXT_FIRST const QString kTransferReentered =
    QStringLiteral("A cloud transfer cannot be started from inside its own run");
WEXA_TEXT_FIRST const QString kMissingSyncTable = QStringLiteral("Missing sync table: ");
WEXA_TEXT_FIRST const QString kNoPrimaryKeyFor = QStringLiteral("No primary key for ");
WEXA_TEXT_FIRST const QString kBadServerId =
    QStringLiteral("Server id is neither text nor a whole number");
WEXA_TEXT_FIRST const QString kWrongKindPrefix =
    QStringLiteral("Value of the wrong kind for column ");
WEXA_TEXT_FIRST const QString kStillReferencedPrefix =
    QStringLiteral("Documents still refer to it: ");
WEXA_TEXT_FIRST const QString kMissingParentTable = QStringLiteral("Missing parent table: ");
// %1 takes the time-out in milliseconds: 25000 gives "Request timed out after 25000 ms".
WEXA_TEXT_FIRST const QString kRequestTimedOut = QStringLiteral("Request timed out after %1 ms");
WEXA_TEXT_FIRST const QString kBackendIdentity = QStringLiteral("namecheap-central-api-v1");

}  // namespace wexa::cloud_text
