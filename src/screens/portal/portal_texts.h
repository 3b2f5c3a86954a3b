#pragma once

#include <QString>

// The customer portal's own texts.
namespace wexa::portal_text {

inline const QString kTitlePrefix = QStringLiteral("بوابة الزبون - ");
inline const QString kLogout = QStringLiteral("خروج");
inline const QString kBalance = QStringLiteral("الرصيد الحالي");
inline const QString kInvoiceCount = QStringLiteral("عدد الفواتير");
inline const QString kPendingCount = QStringLiteral("دفعات بانتظار المطابقة");
inline const QString kUnreadCount = QStringLiteral("إشعارات جديدة");
inline const QString kNotificationsTitle = QStringLiteral("إشعاراتي ");
inline const QString kNewSuffix = QStringLiteral(" جديد)");
inline const QString kMarkAllRead = QStringLiteral("تحديد الكل كمقروء");
inline const QString kNoNotifications = QStringLiteral("لا توجد إشعارات حالياً");
inline const QString kFormTitle = QStringLiteral("تسجيل إشعار تحويل جديد");
inline const QString kAmount = QStringLiteral("المبلغ *");
inline const QString kReference = QStringLiteral("رقم المرجع / العملية");
inline const QString kNotes = QStringLiteral("ملاحظات");
inline const QString kPickPicture = QStringLiteral("اختيار صورة الإشعار");
inline const QString kPicked = QStringLiteral("تم اختيار: ");
inline const QString kSubmit = QStringLiteral("إرسال للمراجعة");
inline const QString kSubmitting = QStringLiteral("جاري الإرسال...");
inline const QString kBadAmount = QStringLiteral("أدخل مبلغًا صحيحًا أكبر من صفر.");
inline const QString kConfirmTitle = QStringLiteral("تأكيد إرسال الدفعة");
inline const QString kConfirmPrefix = QStringLiteral("هل تريد تسجيل إشعار دفعة بقيمة ");
inline const QString kConfirmSuffix = QStringLiteral(" وإرساله للمراجعة؟");
inline const QString kRecording = QStringLiteral("جاري تسجيل الدفعة محلياً...");
inline const QString kSavedPrefix = QStringLiteral("تم حفظ الدفعة رقم ");
inline const QString kSavedSuffix = QStringLiteral(
    " محلياً للمراجعة. ستُرفع صورة الإشعار والدفعة إلى السيرفر عند تنفيذ الترحيل اليدوي.");
inline const QString kFailedPrefix = QStringLiteral("فشل تسجيل الدفعة: ");
inline const QString kInvoicesTitle = QStringLiteral("آخر الفواتير");
inline const QString kInvoiceNumber = QStringLiteral("رقم الفاتورة");
inline const QString kDate = QStringLiteral("التاريخ");
inline const QString kTotal = QStringLiteral("الإجمالي");
inline const QString kCash = QStringLiteral("نقدي");
inline const QString kBank = QStringLiteral("بنكي");
inline const QString kOnAccount = QStringLiteral("على الحساب");
inline const QString kNoticesTitle = QStringLiteral("إشعارات التحويل");
inline const QString kNoticeAmount = QStringLiteral("المبلغ");
inline const QString kTransferDate = QStringLiteral("تاريخ التحويل");
inline const QString kNoticeReference = QStringLiteral("المرجع");
inline const QString kReviewState = QStringLiteral("حالة المراجعة");
inline const QString kSending = QStringLiteral("الإرسال");
inline const QString kPicture = QStringLiteral("الصورة");
inline const QString kApproved = QStringLiteral("معتمدة");
inline const QString kRejected = QStringLiteral("مرفوضة");
inline const QString kPendingReview = QStringLiteral("بانتظار المراجعة");
inline const QString kSent = QStringLiteral("مرسلة");
inline const QString kWaiting = QStringLiteral("معلقة");
inline const QString kUploaded = QStringLiteral("تم رفعها للسيرفر");
inline const QString kAwaitingUpload = QStringLiteral("بانتظار الرفع للسيرفر");
inline const QString kUnknownCustomer = QStringLiteral("حساب الزبون غير معروف");

}  // namespace wexa::portal_text
