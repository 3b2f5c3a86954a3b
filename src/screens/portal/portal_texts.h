#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The customer portal's own texts.
// Their wording is in portal_texts.cpp.
namespace wexa::portal_text {

extern const QString kTitlePrefix;
extern const QString kLogout;
extern const QString kBalance;
inline const QString& kInvoiceCount = shared_text::kInvoiceCount;
extern const QString kPendingCount;
extern const QString kUnreadCount;
extern const QString kNotificationsTitle;
extern const QString kNewSuffix;
extern const QString kMarkAllRead;
extern const QString kNoNotifications;
extern const QString kFormTitle;
inline const QString& kAmount = ui_text::kAmountLabel;
extern const QString kReference;
inline const QString& kNotes = ui_text::kNotes;
extern const QString kPickPicture;
extern const QString kPicked;
extern const QString kSubmit;
extern const QString kSubmitting;
extern const QString kBadAmount;
extern const QString kConfirmTitle;
extern const QString kConfirmPrefix;
extern const QString kConfirmSuffix;
extern const QString kRecording;
extern const QString kSavedPrefix;
extern const QString kSavedSuffix;
extern const QString kFailedPrefix;
extern const QString kInvoicesTitle;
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
extern const QString kReviewState;
inline const QString& kSending = ui_text::kColSync;
extern const QString kPicture;
inline const QString& kApproved = ui_text::kApprovedWord;
inline const QString& kRejected = ui_text::kRejectedWord;
inline const QString& kPendingReview = ui_text::kPendingWord;
inline const QString& kSent = ui_text::kSyncSent;
inline const QString& kWaiting = ui_text::kSyncWaiting;
extern const QString kUploaded;
extern const QString kAwaitingUpload;
inline const QString& kUnknownCustomer = shared_text::kUnknownCustomer;

}  // namespace wexa::portal_text
