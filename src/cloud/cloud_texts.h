#pragma once

#include <QString>

// The messages and progress lines of the cloud transfer, exactly as the users
// see them, and the few English texts of program states.
namespace wexa::cloud_text {

inline const QString kProgressPull = QStringLiteral("جارٍ تنزيل ودمج تغييرات السحابة…");
inline const QString kProgressPrepareNothing =
    QStringLiteral("لا توجد سجلات محلية جديدة للرفع؛ جارٍ إكمال الدمج…");
inline const QString kProgressPreparedPrefix = QStringLiteral("تم تجهيز ");
inline const QString kProgressPreparedSuffix = QStringLiteral(" سجل للرفع. جارٍ بدء النقل…");
inline const QString kProgressUploadPlain = QStringLiteral("جارٍ رفع البيانات المحلية");
inline const QString kProgressUploadPrefix = QStringLiteral("جارٍ رفع البيانات: ");
inline const QString kProgressFinalize =
    QStringLiteral("اكتمل الرفع. جارٍ تنزيل التأكيدات وإعادة دمج العناصر المؤجلة…");
inline const QString kProgressOther = QStringLiteral("جارٍ مزامنة بيانات الصيدلية…");
inline const QString kOffline =
    QStringLiteral("لا يوجد اتصال بالإنترنت. لم يتم تغيير أي بيانات محلية.");
inline const QString kStoppedConflicts =
    QStringLiteral("تم إيقاف الرفع لحماية البيانات: توجد تعارضات فعلية في الدمج تحتاج مراجعة.");
inline const QString kStoppedMergeErrors =
    QStringLiteral("تم إيقاف الرفع لحماية البيانات: توجد أخطاء دمج تحتاج مراجعة.");
inline const QString kSignInBeforeSync = QStringLiteral("يجب تسجيل الدخول قبل المزامنة.");
inline const QString kCompleteRebuild =
    QStringLiteral("اكتملت إعادة بناء ومزامنة بيانات الصيدلية كاملة على السحابة.");
inline const QString kCompleteIncremental =
    QStringLiteral("اكتملت المزامنة التزايدية الكاملة بنجاح.");
inline const QString kEndedConflicts =
    QStringLiteral("انتهت المزامنة مع تعارضات فعلية محفوظة للمراجعة؛ لم يتم حذف أي بيانات.");
inline const QString kEndedMergeErrors =
    QStringLiteral("انتهت المزامنة مع أخطاء دمج تحتاج مراجعة؛ لم يتم حذف أي بيانات.");
inline const QString kDeferredPrefix = QStringLiteral("تم رفع البيانات المحلية، وبقيت ");
inline const QString kDeferredSuffix =
    QStringLiteral(" عناصر مؤجلة لإعادة الربط في دورة المزامنة التالية.");
inline const QString kEndedRetry =
    QStringLiteral("انتهت المزامنة مع عناصر تحتاج إعادة محاولة؛ لم يتم حذف أي بيانات.");
inline const QString kInvalidPayloadPrefix = QStringLiteral("payload_json غير صالح: ");
inline const QString kPullFailedPrefix = QStringLiteral("فشل تنزيل تغييرات السحابة (HTTP ");
inline const QString kInvalidPullResponse = QStringLiteral("استجابة تنزيل السحابة غير صالحة");
inline const QString kAttachmentPathEmpty =
    QStringLiteral("مسار المرفق فارغ؛ لم يتم اعتبار السجل متزامناً.");
inline const QString kAttachmentMissingPrefix =
    QStringLiteral("ملف المرفق غير موجود على هذا الجهاز: ");
inline const QString kSessionSignInRequired =
    QStringLiteral("يلزم تسجيل الدخول قبل إنشاء جلسة المزامنة السحابية");
inline const QString kDeviceNotBound = QStringLiteral("الجهاز غير مربوط بمنشأة صيدلية صالحة");
inline const QString kSessionFailedPrefix = QStringLiteral("تعذر إنشاء جلسة السحابة: ");
inline const QString kInvalidSessionResponse = QStringLiteral("استجابة جلسة السحابة غير صالحة");
inline const QString kNoAccessToken = QStringLiteral("الخادم لم يرجع access_token");

// Not part of the system's own texts: what the frame says when sign-out is
// asked for while a transfer still runs, and the run that meets itself.
inline const QString kSignOutDuringTransfer =
    QStringLiteral("لا يمكن تسجيل الخروج أثناء نقل البيانات مع السحابة؛ انتظر حتى ينتهي.");
inline const QString kTransferReentered =
    QStringLiteral("A cloud transfer cannot be started from inside its own run");
inline const QString kMissingSyncTable = QStringLiteral("Missing sync table: ");
inline const QString kNoPrimaryKeyFor = QStringLiteral("No primary key for ");
// Why a pulled row was kept as an error instead of merged.
inline const QString kBadServerId = QStringLiteral("Server id is neither text nor a whole number");
inline const QString kWrongKindPrefix = QStringLiteral("Value of the wrong kind for column ");
inline const QString kStillReferencedPrefix = QStringLiteral("Documents still refer to it: ");
inline const QString kMissingParentTable = QStringLiteral("Missing parent table: ");
inline const QString kRequestTimedOut = QStringLiteral("Request timed out after %1 ms");

// The backend marker written with a complete run.
inline const QString kBackendIdentity = QStringLiteral("namecheap-central-api-v1");

}  // namespace wexa::cloud_text
