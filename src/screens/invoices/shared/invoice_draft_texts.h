#pragma once

#include <QString>

// The lines of an invoice's copied draft that the counter and the purchase page share,
// each ending in the comma before its figure.
// Their wording is in invoice_draft_texts.cpp.
namespace wexa::invoice_draft_text {

extern const QString kDraftSubtotal;
extern const QString kDraftDiscount;
extern const QString kDraftTax;
extern const QString kDraftTotal;
extern const QString kDraftCash;
extern const QString kDraftBank;
extern const QString kDraftBankAccount;
extern const QString kDraftRemaining;

}  // namespace wexa::invoice_draft_text
