#pragma once

#include "support/shared_texts.h"

#include <QString>

// The texts the local store shows or writes: its state error, the column
// defaults of the unit names, the walk-in customer's marker, the back-filled
// sales-invoice notification and the runtime rows of the installation.
namespace wexa::db_text {

// Any statement before the database is open or after it was closed.
inline const QString kNotInitialized = QStringLiteral("Database has not been initialized");

// The `phone` of the walk-in customer row; that customer never gets
// notifications or a portal account.
inline const QString kWalkInCustomerPhone = QStringLiteral("__WEXA_WALK_IN__");

// Default unit names of stock lines and medicine cards.
inline const QString& kUnitNamePiece = shared_text::kPieceUnit;
inline const QString& kUnitNamePill = shared_text::kPillUnit;
inline const QString& kUnitNameStrip = shared_text::kStripUnit;
inline const QString& kUnitNameBox = shared_text::kBoxUnit;

// A notification of a registered customer's sales invoice: the message is the
// prefix, the invoice number, the infix and the total with two decimals.
inline const QString& kSalesInvoiceNotificationTitle = shared_text::kSaleNotificationTitle;
inline const QString& kSalesInvoiceNotificationMessagePrefix = shared_text::kSaleNotificationNumber;
inline const QString& kSalesInvoiceNotificationAmountInfix = shared_text::kValueInfix;

// Used only when the installation's identity gives no company name.
inline const QString kDefaultCompanyName = QStringLiteral("الصيدلية");
// Stands in for the tenant id when the installation has no identity.
inline const QString kPlaceholderTenantId = QStringLiteral("local-tenant");
inline const QString kDefaultTenantSchema = QStringLiteral("public");
// Prefix of the stand-in installation id, followed by the milliseconds since 1970.
inline const QString kFallbackInstallationPrefix = QStringLiteral("POS-");

inline const QString kCompanyGroupNote = QStringLiteral("مجموعة الشركات الخاصة بهذا التثبيت");
inline const QString kCompanyNote = QStringLiteral("الشركة الخاصة بهذا التثبيت");
inline const QString kFiscalYearNote = QStringLiteral("السنة المالية الافتراضية لهذا التثبيت");

}  // namespace wexa::db_text
