/*
 * Gathers the names the payment review screen uses for its wording in one namespace. Some are
 * constants of its own, declared here and defined once in the source file; the others are
 * references to shared texts, so a change to the shared wording shows here too.
 */
#pragma once

#include "ui/ui_texts.h"

#include <QString>

// The customer payment review screen's texts, exactly as users see them.
// Their wording is in payment_review_texts.cpp.
namespace wexa::payment_review_screen_text {

extern const QString kSubtitle;
// An alias, not a copy: the reference names the same QString object, so no second text has to be
// built or kept in step.
inline const QString& kRefresh = ui_text::kRefresh;
inline const QString& kPendingWord = ui_text::kPendingWord;
inline const QString& kApprovedWord = ui_text::kApprovedWord;
extern const QString kTotalCounter;
extern const QString kColumnNotice;
extern const QString kReject;
inline const QString& kRejectedWord = ui_text::kRejectedWord;
inline const QString& kSyncSent = ui_text::kSyncSent;
inline const QString& kSyncWaiting = ui_text::kSyncWaiting;
extern const QString kSyncedTip;
extern const QString kWaitingSyncTip;
extern const QString kShowPicture;
extern const QString kShowLocal;
extern const QString kNoPictureCompact;
extern const QString kNoPictureFull;
extern const QString kPictureTitle;
extern const QString kNoPictureAvailable;
extern const QString kPictureLoadFailed;
extern const QString kLocalOpenFailed;
extern const QString kChooseNotice;
extern const QString kDetailsTitle;
// Comes from shared_text, which is reached through ui/ui_texts.h.
inline const QString& kDate = shared_text::kDate;
extern const QString kSentToServer;
extern const QString kApproveNotice;
extern const QString kConfirmApproveTitle;
extern const QString kConfirmApprove;
extern const QString kApproving;
extern const QString kApproved;
extern const QString kApproveFailed;
extern const QString kConfirmRejectTitle;
extern const QString kConfirmReject;
extern const QString kRejectNotice;
extern const QString kRejecting;
extern const QString kRejectedDone;
extern const QString kRejectFailed;

}  // namespace wexa::payment_review_screen_text
