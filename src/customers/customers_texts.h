#pragma once

#include "support/shared_texts.h"

#include <QString>

// The customer portal's own texts, exactly as users see them.
// Their wording is in customers_texts.cpp.
namespace wexa::customers_text {

// The walk-in customer of unregistered sales never gets a portal account.
extern const QString kWalkInPhone;

// Payment notices.
extern const QString kNoPermissionForPayment;
inline const QString& kUnknownCustomer = shared_text::kUnknownCustomer;
inline const QString& kAmountNotPositive = shared_text::kAmountNotPositive;
// Our own: the attached slip must be an image that the review can show.
extern const QString kAttachmentMissing;
extern const QString kAttachmentNotImage;

// Notifications: titles and the pieces of their messages.
extern const QString kSalesInvoiceMessageEnd;
extern const QString kPaymentSubmittedTitle;
extern const QString kPaymentSubmittedMessage;
// Our own: a customer reads only his own notifications.
extern const QString kNoPermissionForNotifications;

}  // namespace wexa::customers_text
