#pragma once

#include "ui/ui_texts.h"

#include <QString>

// The customer payment review screen's texts, exactly as users see them.
namespace wexa::payment_review_screen_text {

inline const QString& kTitle = ui_text::kSecCustomerPaymentsTitle;
inline const QString kSubtitle =
    QStringLiteral("راجع صورة الإشعار قبل الاعتماد. الاعتماد ينشئ سند قبض وقيدًا محاسبيًا.");
inline const QString& kRefresh = ui_text::kRefresh;
inline const QString& kPendingWord = ui_text::kPendingWord;
inline const QString& kApprovedWord = ui_text::kApprovedWord;
inline const QString kTotalCounter = QStringLiteral("إجمالي الإشعارات");
inline const QString& kColCustomer = ui_text::kCustomerLabel;
inline const QString& kColAmount = ui_text::kColAmount;
inline const QString& kColTransferDate = ui_text::kColTransferDate;
inline const QString& kColReference = ui_text::kColReference;
inline const QString& kColStatus = ui_text::kColStatus;
inline const QString& kColSync = ui_text::kColSync;
inline const QString kColNotice = QStringLiteral("الإشعار");
inline const QString& kColAction = ui_text::kColAction;
inline const QString& kApprove = ui_text::kApply;
inline const QString kReject = QStringLiteral("رفض");
inline const QString& kRejectedWord = ui_text::kRejectedWord;
inline const QString& kSyncSent = ui_text::kSyncSent;
inline const QString& kSyncWaiting = ui_text::kSyncWaiting;
inline const QString kSyncedTip = QStringLiteral("تمت المزامنة");
inline const QString kWaitingSyncTip = QStringLiteral("بانتظار المزامنة");
inline const QString kShowPicture = QStringLiteral("عرض الصورة");
inline const QString kShowLocal = QStringLiteral("عرض محلي");
inline const QString kNoPictureCompact = QStringLiteral("لا يوجد");
inline const QString kNoPictureFull = QStringLiteral("لا توجد صورة مرفقة");
inline const QString kPictureTitle = QStringLiteral("صورة إشعار التحويل");
inline const QString kNoPictureAvailable =
    QStringLiteral("لا توجد صورة متاحة. قد تكون الدفعة لم تُرفع للسيرفر بعد.");
inline const QString kPictureLoadFailed = QStringLiteral("تعذر تحميل الصورة من السيرفر:");
inline const QString kLocalOpenFailed = QStringLiteral("تعذر فتح الملف المحلي");
inline const QString kChooseNotice =
    QStringLiteral("اختر دفعة من الجدول لمراجعة تفاصيلها وصورة الإشعار");
inline const QString kDetailsTitle = QStringLiteral("تفاصيل الدفعة");
inline const QString& kDate = ui_text::kColDate;
inline const QString kSentToServer = QStringLiteral("الإرسال للسيرفر");
inline const QString kApproveNotice = QStringLiteral("اعتماد الدفعة");
inline const QString kConfirmApproveTitle = QStringLiteral("تأكيد اعتماد الدفعة");
inline const QString kConfirmApproveStart = QStringLiteral("سيتم اعتماد الدفعة بقيمة ");
inline const QString kConfirmApproveEnd =
    QStringLiteral(" وإنشاء سند قبض مرتبط بها. هل تريد المتابعة؟");
inline const QString kApproving = QStringLiteral("جاري اعتماد الدفعة وإنشاء سند القبض...");
inline const QString kApprovedStart = QStringLiteral("تم اعتماد الدفعة محلياً وإنشاء سند قبض رقم ");
inline const QString kApprovedEnd = QStringLiteral(". ستُرحّل للسيرفر مع الترحيل اليدوي.");
inline const QString kApproveFailed = QStringLiteral("فشل اعتماد الدفعة: ");
inline const QString kConfirmRejectTitle = QStringLiteral("تأكيد رفض الدفعة");
inline const QString kConfirmRejectStart = QStringLiteral("هل تريد رفض إشعار الدفعة رقم ");
inline const QString kConfirmRejectEnd = QStringLiteral("؟ سيتم حفظ قرار الرفض وإشعار الزبون.");
inline const QString kRejectNotice = QStringLiteral("رفض الدفعة");
inline const QString kRejecting = QStringLiteral("جاري رفض الإشعار...");
inline const QString kRejectedDone =
    QStringLiteral("تم رفض الإشعار محلياً، وسيُرحّل التحديث للسيرفر مع الترحيل اليدوي.");
inline const QString kRejectFailed = QStringLiteral("فشل رفض الإشعار: ");

}  // namespace wexa::payment_review_screen_text
