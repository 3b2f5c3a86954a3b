/*
 * Gives the receipt one namespace for its texts, drawn from two sources. Texts of its own are
 * extern constants defined once in the .cpp, while wording shared with the screens is bound by
 * reference to the ui_text constant, so a change there reaches the receipt too.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The printed receipt's own texts.
// Their wording is in receipt_texts.cpp.
namespace wexa::receipt_text {

extern const QString kJobPrefix;
extern const QString kJobSales;
extern const QString kJobPurchase;
extern const QString kJobInvoice;
extern const QString kJobSuffix;
// A reference makes no second string, and inline lets every including file share this one
// definition. Giving the receipt different wording means replacing the alias with an extern
// constant and defining it in the .cpp.
inline const QString& kPharmacyName = ui_text::kPharmacyName;
extern const QString kLatinName;
extern const QString kLatinBranch;
extern const QString kSlogan;
extern const QString kTitleTaxSale;
extern const QString kLabelColon;
extern const QString kEmptyValue;
inline const QString& kInvoiceNumber = ui_text::kInvoiceNumber;
extern const QString kDateTime;
extern const QString kCustomer;
inline const QString& kSupplier = ui_text::kSupplier;
extern const QString kPhone;
inline const QString& kPaymentMethod = ui_text::kPaymentMethod;
extern const QString kSubtotal;
inline const QString& kNet = ui_text::kNet;
extern const QString kPaidCash;
extern const QString kPaidBank;
extern const QString kPaidTotal;
extern const QString kRemaining;
extern const QString kChange;
inline const QString& kBankAccount = ui_text::kBankAccount;
extern const QString kTransferReference;
inline const QString& kNotes = ui_text::kNotes;
extern const QString kSalesThanks;
extern const QString kSalesWishes;
extern const QString kPurchaseFooter;
extern const QString kPurchaseFooterOwn;
inline const QString& kOnAccount = ui_text::kOnAccount;
extern const QString kPartialOnAccount;
extern const QString kMixed;
inline const QString& kBank = ui_text::kBank;
extern const QString kUnspecified;

}  // namespace wexa::receipt_text
