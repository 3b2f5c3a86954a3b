#pragma once

#include "support/shared_texts.h"

#include <QString>

// The messages, descriptions and names of the return of an invoice, exactly as
// users see them.
// Their wording is in return_texts.cpp.
namespace wexa::return_text {

// Return information.
extern const QString kOriginalInvoiceNotFound;

// Refusals of a return, in the order they are met.
extern const QString kInvalidInvoiceId;
extern const QString kDeleteReasonRequired;
inline const QString& kNoSalesReturnItems = shared_text::kNoSalesReturnItems;
extern const QString kNoPurchaseReturnItems;
extern const QString kItemNotOnOriginal;
extern const QString kQuantityAboveRemaining;
extern const QString kAlreadyFullyReturned;
extern const QString kInvalidReturnValue;
extern const QString kUnbalancedSettlement;
extern const QString kOriginalOutsideScope;
extern const QString kItemOutsideCompany;
extern const QString kPurchaseReturnAboveStock;
// An invoice of no value has nothing to refund: saying it was "already
// returned" would send the user looking for a return that never happened.
extern const QString kZeroValueInvoice;

// Journal entry descriptions: prefix + return number [+ infix + invoice id + ")"].
extern const QString kOriginalInvoiceSuffix;

// Payment methods a refund falls back on, tried in this order; the first is
// the name of one created when none exists.
extern const QString kCashMethodName;
extern const QString kBankMethodName;

// Marks a return made by deleting its invoice (with its trailing space); the
// archive hides returns whose notes begin with it.
extern const QString kReversalMarker;

// Deleting an invoice by full reversal.
extern const QString kDeletionReasonRequired;
extern const QString kNothingLeftToDelete;
extern const QString kAlreadyReversed;
extern const QString kDeletionNotFull;
extern const QString kAuditDeleteAction;
extern const QString kAuditOldTotalPrefix;
extern const QString kAuditNewValuesPrefix;

}  // namespace wexa::return_text
