#pragma once

#include "support/shared_texts.h"

#include <QString>

// The texts the local store shows or writes: its state error, the column
// defaults of the unit names, the walk-in customer's marker, the back-filled
// sales-invoice notification and the runtime rows of the installation.
// Their wording is in db_texts.cpp.
namespace wexa::db_text {

// Any statement before the database is open or after it was closed.
extern const QString kNotInitialized;

// The `phone` of the walk-in customer row; that customer never gets
// notifications or a portal account.
extern const QString kWalkInCustomerPhone;

// Default unit names of stock lines and medicine cards.

// A notification of a registered customer's sales invoice: the message is the
// prefix, the invoice number, the infix and the total with two decimals.

// Used only when the installation's identity gives no company name.
extern const QString kDefaultCompanyName;
// Stands in for the tenant id when the installation has no identity.
extern const QString kPlaceholderTenantId;
extern const QString kDefaultTenantSchema;
// Prefix of the stand-in installation id, followed by the milliseconds since 1970.
extern const QString kFallbackInstallationPrefix;

extern const QString kCompanyGroupNote;
extern const QString kCompanyNote;
extern const QString kFiscalYearNote;

}  // namespace wexa::db_text
