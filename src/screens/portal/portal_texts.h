/*
 * Gathers the names of the customer portal's texts in one namespace, so that its screens need no
 * knowledge of where a wording is kept. The extern names are defined in portal_texts.cpp, while
 * the others are references to strings owned by shared_text or ui_text. A new extern name also
 * needs its definition there, or its users fail to link.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The customer portal's own texts.
// Their wording is in portal_texts.cpp.
namespace wexa::portal_text {

extern const QString kTitle;
extern const QString kLogout;
extern const QString kBalance;
// A reference, not a copy: both names stand for one string, so a wording changed in shared_text
// changes here too. A copy could be made during start-up before the other file's string is
// constructed.
inline const QString& kInvoiceCount = shared_text::kInvoiceCount;
extern const QString kPendingCount;
extern const QString kUnreadCount;
extern const QString kNotificationsTitle;
extern const QString kNewSuffix;
extern const QString kMarkAllRead;
extern const QString kNoNotifications;
extern const QString kFormTitle;
extern const QString kReference;
inline const QString& kNotes = ui_text::kNotes;
extern const QString kPickPicture;
extern const QString kPickedFile;
extern const QString kSubmit;
extern const QString kSubmitting;
extern const QString kBadAmount;
extern const QString kConfirmTitle;
extern const QString kConfirmPayment;
extern const QString kRecording;
extern const QString kSavedForReview;
extern const QString kFailed;
extern const QString kInvoicesTitle;
inline const QString& kInvoiceNumber = ui_text::kInvoiceNumber;
inline const QString& kDate = shared_text::kDate;
inline const QString& kTotal = shared_text::kTotal;
inline const QString& kBank = ui_text::kBank;
inline const QString& kOnAccount = ui_text::kOnAccount;
inline const QString& kNoticesTitle = ui_text::kNoticesTitle;
extern const QString kReviewState;
extern const QString kPicture;
extern const QString kUploaded;
extern const QString kAwaitingUpload;
inline const QString& kUnknownCustomer = shared_text::kUnknownCustomer;

}  // namespace wexa::portal_text
