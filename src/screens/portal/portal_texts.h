#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The customer portal's own texts.
namespace wexa::portal_text {

inline const QString kTitlePrefix = QStringLiteral("بوابة الزبون - ");
inline const QString kLogout = QStringLiteral("خروج");
inline const QString kBalance = QStringLiteral("الرصيد الحالي");
inline const QString& kInvoiceCount = shared_text::kInvoiceCount;
inline const QString kPendingCount = QStringLiteral("دفعات بانتظار المطابقة");
inline const QString kUnreadCount = QStringLiteral("إشعارات جديدة");
inline const QString kNotificationsTitle = QStringLiteral("إشعاراتي ");
inline const QString kNewSuffix = QStringLiteral(" جديد)");
inline const QString kMarkAllRead = QStringLiteral("تحديد الكل كمقروء");
inline const QString kNoNotifications = QStringLiteral("لا توجد إشعارات حالياً");
inline const QString kFormTitle = QStringLiteral("تسجيل إشعار تحويل جديد");
inline const QString& kAmount = ui_text::kAmountLabel;
inline const QString kReference = QStringLiteral("رقم المرجع / العملية");
inline const QString& kNotes = ui_text::kNotes;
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
inline const QString& kInvoiceNumber = ui_text::kInvoiceNumber;
inline const QString& kDate = ui_text::kColDate;
inline const QString& kTotal = ui_text::kHeadTotal;
inline const QString& kCash = ui_text::kCash;
inline const QString& kBank = ui_text::kBank;
inline const QString& kOnAccount = ui_text::kOnAccount;
inline const QString& kNoticesTitle = ui_text::kNoticesTitle;
inline const QString& kNoticeAmount = ui_text::kColAmount;
inline const QString& kTransferDate = ui_text::kColTransferDate;
inline const QString& kNoticeReference = ui_text::kColReference;
inline const QString kReviewState = QStringLiteral("حالة المراجعة");
inline const QString& kSending = ui_text::kColSync;
inline const QString kPicture = QStringLiteral("الصورة");
inline const QString& kApproved = ui_text::kApprovedWord;
inline const QString& kRejected = ui_text::kRejectedWord;
inline const QString& kPendingReview = ui_text::kPendingWord;
inline const QString& kSent = ui_text::kSyncSent;
inline const QString& kWaiting = ui_text::kSyncWaiting;
inline const QString kUploaded = QStringLiteral("تم رفعها للسيرفر");
inline const QString kAwaitingUpload = QStringLiteral("بانتظار الرفع للسيرفر");
inline const QString& kUnknownCustomer = shared_text::kUnknownCustomer;

}  // namespace wexa::portal_text
