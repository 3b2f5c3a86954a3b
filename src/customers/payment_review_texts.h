#pragma once

#include <QString>

// The texts of the accountant's review of customer payment notices, exactly
// as users see them.
// Their wording is in payment_review_texts.cpp.
namespace wexa::payment_review_text {

extern const QString kRejectionReason;
extern const QString kNotPendingForApproval;
extern const QString kVoucherDescription;
extern const QString kApprovedMessage;
extern const QString kApprovedTitle;
extern const QString kRejectedMessage;
extern const QString kRejectedTitle;
// Our own: what the review refuses beyond the fixed texts.
extern const QString kCannotApprove;
extern const QString kNotPendingForRejection;
extern const QString kNoticeNotFound;
extern const QString kNoPermissionToReview;

}  // namespace wexa::payment_review_text
